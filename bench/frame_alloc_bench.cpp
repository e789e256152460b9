// What a battle frame costs in heap allocations and resource look-ups reaching the file system, in
// whole campaign stages played headless by the automatic player through the game's own command line.
// Counted per frame after the first 10 s of battle time, while the battle runs. Targets: at most 10
// allocations a frame, no file-system look-up.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/App.h"
#include "battle/BattlefieldController.h"
#include "engine/core/Engine.h"
#include "engine/io/Paths.h"

namespace {
std::atomic<uint64_t> g_allocations{0};

// MB_ALLOC_STACKS=1 records the call stack of every counted allocation and prints the most frequent ones
// as "module+offset" lists (feed them to addr2line -Cfe).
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

namespace {

namespace fs = std::filesystem;

struct FrameTally {
  uint64_t frames = 0, allocations = 0, worstFrame = 0, lookups = 0;
};
FrameTally g_tally;

// Ticks once a frame in every engine of this program and counts from one frame's tick to the next.
class FrameCounter : public engine::EngineSystem {
 public:
  void Tick() override {
    const uint64_t allocations = g_allocations.load(std::memory_order_relaxed);
    const uint64_t lookups = engine::Paths::ResourceFileLookups();
    const bool counted = counting_ && !BattlefieldController::isEndGame && BattlefieldController::timeElapsed > 10.0f;
    g_inCountedFrame = counted;
    if (counted) {
      const uint64_t frame = allocations - lastAllocations_;
      ++g_tally.frames;
      g_tally.allocations += frame;
      if (frame > g_tally.worstFrame) g_tally.worstFrame = frame;
      g_tally.lookups += lookups - lastLookups_;
    }
    counting_ = true;
    lastAllocations_ = allocations;
    lastLookups_ = lookups;
  }

 private:
  bool counting_ = false;
  uint64_t lastAllocations_ = 0, lastLookups_ = 0;
};
ENGINE_REGISTER_SYSTEM(FrameCounter, engine::FramePhase::Tweens);

void BM_StageFrameAllocations(benchmark::State& state, const char* selection) {
  const fs::path data = fs::temp_directory_path() / "mythbattle-bench-alloc";
  const std::string resources = DefaultResources().string();
  g_recordStacks = std::getenv("MB_ALLOC_STACKS") != nullptr;
  for (auto _ : state) {
    fs::remove_all(data);
    const std::string dataDir = data.string();
    const char* argv[] = {"mythbattle", "--headless", "--data-dir", dataDir.c_str(), "--resources", resources.c_str(),
                          "--battle", selection, "--autoplay", "--seed", "1", "--max-battle-seconds", "900"};
    g_tally = {};
    BattlefieldController::timeElapsed = 0.0f;
    if (RunApp(static_cast<int>(std::size(argv)), argv) != 0 || g_tally.frames == 0) {
      state.SkipWithError("the battle did not run");
      break;
    }
  }
  fs::remove_all(data);
  g_inCountedFrame = false;
  PrintStacks(g_tally.frames);
  state.counters["frames"] = static_cast<double>(g_tally.frames);
  state.counters["allocs/frame"] = static_cast<double>(g_tally.allocations) / static_cast<double>(g_tally.frames);
  state.counters["worst_frame_allocs"] = static_cast<double>(g_tally.worstFrame);
  state.counters["fs_lookups"] = static_cast<double>(g_tally.lookups);
}
BENCHMARK_CAPTURE(BM_StageFrameAllocations, stage_30_normal, "0:30:1")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageFrameAllocations, stage_53_hard, "0:53:2")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
