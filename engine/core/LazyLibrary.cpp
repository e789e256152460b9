#include "engine/core/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

void* LazyLibrary::Symbol(const char* name) {
  std::call_once(once_, [this] {
    void* handle = dlopen(soname_, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
      std::fprintf(stderr, "cannot load %s: %s\n", soname_, dlerror());
      std::abort();
    }
    handle_.store(handle, std::memory_order_release);
  });
  // Through the handle: the program's own function of that name is this forwarder.
  void* symbol = dlsym(handle_.load(std::memory_order_acquire), name);
  if (!symbol) {
    std::fprintf(stderr, "%s has no function %s\n", soname_, name);
    std::abort();
  }
  return symbol;
}

bool LazyLibrary::opened() const { return handle_.load(std::memory_order_acquire) != nullptr; }

}  // namespace engine
