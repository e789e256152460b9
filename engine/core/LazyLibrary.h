#pragma once
// A shared library opened at the first call into it instead of at start-up. A headless battle draws
// nothing, plays no sound and goes nowhere online, yet SDL, its mixer, image and font libraries and
// libcurl with their dependencies (about a hundred files) were most of its start-up time. Each function
// the program uses is defined once, under the library's own name and signature (LAZY_LIBRARY_FUNCTION),
// and forwards to the real one; the program does not link the library itself.
#include <atomic>
#include <mutex>

namespace engine {

class LazyLibrary {
 public:
  constexpr explicit LazyLibrary(const char* soname) : soname_(soname) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // The library's definition of `name`, opening the library first. A missing library or function ends
  // the program with a message, as a missing dependency at start-up would have.
  void* Symbol(const char* name);
  // Whether a call has opened it (a library never opened has no state to ask about).
  bool opened() const;

 private:
  const char* soname_;
  std::once_flag once_;
  std::atomic<void*> handle_ = nullptr;
};

}  // namespace engine

// As LAZY_LIBRARY_FUNCTION for a query whose answer for a library never opened is known (`unopened`):
// asking it does not load the library.
#define LAZY_LIBRARY_QUERY(library, ret, name, params, args, unopened)                               \
  extern "C" ret name params {                                                                      \
    if (!(library).opened()) return unopened;                                                       \
    static const auto real = reinterpret_cast<decltype(&::name)>((library).Symbol(#name));          \
    return real args;                                                                               \
  }

// Defines `name` from its header's declaration; the real function is looked up at the first call.
#define LAZY_LIBRARY_FUNCTION(library, ret, name, params, args)                                      \
  extern "C" ret name params {                                                                      \
    static const auto real = reinterpret_cast<decltype(&::name)>((library).Symbol(#name));          \
    return real args;                                                                               \
  }
