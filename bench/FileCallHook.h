#pragma once
// Counts the file-system calls of the program that includes it (once, in one file): it defines the
// libc entry points that name a path (open, stat, readlink, opendir, ...) and forwards each to the next
// definition. Calls made inside libc itself (fopen's own open) are not seen; the engine's, the standard
// library's and SDL's are.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>

namespace {
std::atomic<uint64_t> g_fileCalls{0};

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

#define MB_FORWARD(ret, name, params, args)                            \
  extern "C" ret name params {                                         \
    static const auto next = Next<ret(*) params>(#name);               \
    g_fileCalls.fetch_add(1, std::memory_order_relaxed);               \
    return next args;                                                  \
  }

MB_FORWARD(int, stat, (const char* p, struct stat* b), (p, b))
MB_FORWARD(int, lstat, (const char* p, struct stat* b), (p, b))
MB_FORWARD(int, stat64, (const char* p, struct stat64* b), (p, b))
MB_FORWARD(int, lstat64, (const char* p, struct stat64* b), (p, b))
MB_FORWARD(int, fstatat, (int d, const char* p, struct stat* b, int f), (d, p, b, f))
MB_FORWARD(int, fstatat64, (int d, const char* p, struct stat64* b, int f), (d, p, b, f))
MB_FORWARD(int, statx, (int d, const char* p, int f, unsigned m, struct statx* b), (d, p, f, m, b))
MB_FORWARD(ssize_t, readlink, (const char* p, char* b, size_t n), (p, b, n))
MB_FORWARD(int, access, (const char* p, int m), (p, m))
MB_FORWARD(DIR*, opendir, (const char* p), (p))
MB_FORWARD(char*, realpath, (const char* p, char* r), (p, r))
#undef MB_FORWARD

extern "C" int open(const char* p, int f, ...) {
  static const auto next = Next<int (*)(const char*, int, ...)>("open");
  va_list ap;
  va_start(ap, f);
  const mode_t m = (f & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(ap, int)) : 0;
  va_end(ap);
  g_fileCalls.fetch_add(1, std::memory_order_relaxed);
  return next(p, f, m);
}
extern "C" int open64(const char* p, int f, ...) {
  static const auto next = Next<int (*)(const char*, int, ...)>("open64");
  va_list ap;
  va_start(ap, f);
  const mode_t m = (f & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(ap, int)) : 0;
  va_end(ap);
  g_fileCalls.fetch_add(1, std::memory_order_relaxed);
  return next(p, f, m);
}
extern "C" int openat(int d, const char* p, int f, ...) {
  static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  va_list ap;
  va_start(ap, f);
  const mode_t m = (f & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(ap, int)) : 0;
  va_end(ap);
  g_fileCalls.fetch_add(1, std::memory_order_relaxed);
  return next(d, p, f, m);
}
