// What a battle frame costs in heap allocations and resource look-ups reaching the file system, in
// whole campaign stages played headless by the automatic player through the game's own command line.
// Counted per frame after the first 10 s of battle time, while the battle runs; fs_lookups_early counts the
// look-ups of the frames before, from the end of the battle's loading. Targets: at most 10
// allocations a frame, no file-system look-up; fs_calls counts every path call into libc (FileCallHook.h).
// fs_calls_end counts them in the frames from the battle's end while the battle scene stays (the result
// dialog opens there), which must not touch the disk either.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocationHook.h"
#include "FileCallHook.h"

#include "app/App.h"
#include "battle/BattlefieldController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"


namespace {

namespace fs = std::filesystem;

struct FrameTally {
  uint64_t frames = 0, allocations = 0, worstFrame = 0, lookups = 0, fileCalls = 0, endFrames = 0, endFileCalls = 0;
  uint64_t earlyLookups = 0;  // look-ups from the battle's loading frames to its 10 s
};
FrameTally g_tally;

// Ticks once a frame in every engine of this program and counts from one frame's tick to the next.
class FrameCounter : public engine::EngineSystem {
 public:
  // The battle loads its resources in its first frames; a look-up after this is a frame waiting on the disk.
  static constexpr float kLoadedAfterSeconds = 0.5f;

  void Tick() override {
    const uint64_t allocations = Allocations();
    const uint64_t lookups = engine::Paths::ResourceFileLookups();
    const uint64_t fileCalls = g_fileCalls.load(std::memory_order_relaxed);
    const bool counted = counting_ && !BattlefieldController::isEndGame && BattlefieldController::timeElapsed > 10.0f;
    g_inCountedFrame = counted;
    const bool early = counting_ && !BattlefieldController::isEndGame && !counted &&
                       BattlefieldController::timeElapsed > kLoadedAfterSeconds;
    if (early) g_tally.earlyLookups += lookups - lastLookups_;
    if (counted) {
      const uint64_t frame = allocations - lastAllocations_;
      ++g_tally.frames;
      g_tally.allocations += frame;
      if (frame > g_tally.worstFrame) g_tally.worstFrame = frame;
      g_tally.lookups += lookups - lastLookups_;
      g_tally.fileCalls += fileCalls - lastFileCalls_;
      battleSeen_ = true;
    } else if (battleSeen_ && BattlefieldController::isEndGame && InBattleScene()) {
      ++g_tally.endFrames;
      g_tally.endFileCalls += fileCalls - lastFileCalls_;
    }
    counting_ = true;
    lastAllocations_ = allocations;
    lastLookups_ = lookups;
    lastFileCalls_ = fileCalls;
  }

 private:
  static bool InBattleScene() {
    return engine::SceneManager::GetSceneByName("Battle") != nullptr;
  }
  bool counting_ = false, battleSeen_ = false;
  uint64_t lastAllocations_ = 0, lastLookups_ = 0, lastFileCalls_ = 0;
};
ENGINE_REGISTER_SYSTEM(FrameCounter, engine::FramePhase::Tweens);

void BM_StageFrameAllocations(benchmark::State& state, const char* selection) {
  const fs::path data = fs::temp_directory_path() / "mythbattle-bench-alloc";
  const std::string resources = DefaultResources().string();
  g_recordStacks = std::getenv("MB_ALLOC_STACKS") != nullptr;
  const uint64_t callsBefore = g_fileCalls.load(std::memory_order_relaxed);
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
  state.counters["fs_calls"] = static_cast<double>(g_tally.fileCalls);
  state.counters["fs_lookups_early"] = static_cast<double>(g_tally.earlyLookups);
  state.counters["end_frames"] = static_cast<double>(g_tally.endFrames);
  state.counters["fs_calls_end"] = static_cast<double>(g_tally.endFileCalls);
  // The whole run's, loading included: shows the hook sees the program's calls.
  state.counters["fs_calls_run"] = static_cast<double>(g_fileCalls.load(std::memory_order_relaxed) - callsBefore);
}
BENCHMARK_CAPTURE(BM_StageFrameAllocations, stage_30_normal, "0:30:1")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageFrameAllocations, stage_53_hard, "0:53:2")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
