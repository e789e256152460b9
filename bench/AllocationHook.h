#pragma once
// Counts every heap allocation of the program that includes it (once, in one file): it replaces the
// global operator new. MB_ALLOC_STACKS=1 also records the call stack of each allocation made while
// g_inCountedFrame is set; PrintStacks lists the most frequent ones as "module+offset" frames (feed
// them to addr2line -Cfe).
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#include "engine/core/Object.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
// Heap allocations and engine objects (carved from the objects' own blocks, which the hook does not see;
// their stacks are not recorded).
uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed) + engine::Object::BlockAllocations(); }

constexpr int kStackDepth = 10;
using Stack = std::vector<void*>;
bool g_recordStacks = false;
bool g_inCountedFrame = false;
thread_local bool t_inHook = false;
std::map<Stack, uint64_t>* g_stacks = nullptr;

void Count() {
  if (t_inHook) return;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (!g_recordStacks || !g_inCountedFrame) return;
  t_inHook = true;
  void* frames[kStackDepth + 2];
  const int n = backtrace(frames, kStackDepth + 2);
  if (!g_stacks) g_stacks = new std::map<Stack, uint64_t>();
  ++(*g_stacks)[Stack(frames + std::min(n, 2), frames + n)];
  t_inHook = false;
}

void PrintStacks(uint64_t frames) {
  if (!g_stacks) return;
  t_inHook = true;
  std::vector<std::pair<uint64_t, const Stack*>> sorted;
  for (const auto& [stack, count] : *g_stacks) sorted.emplace_back(count, &stack);
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < sorted.size() && i < 40; ++i) {
    std::printf("%.3f/frame:", static_cast<double>(sorted[i].first) / static_cast<double>(frames ? frames : 1));
    for (void* frame : *sorted[i].second) {
      Dl_info info{};
      if (dladdr(frame, &info) && info.dli_fname)
        std::printf(" %s+%#lx", info.dli_fname,
                    static_cast<unsigned long>(static_cast<char*>(frame) - static_cast<char*>(info.dli_fbase) - 1));
    }
    std::printf("\n");
  }
  g_stacks->clear();
  t_inHook = false;
}

void* Allocate(std::size_t n) {
  Count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
  Count();
  const std::size_t align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
