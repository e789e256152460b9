// What a frame costs in a window at the game's 1920x1080 render size: the home screen and a campaign
// battle played by the automatic player, each the whole game run through its own command line in real
// time. The window opens on the video driver named by SDL_VIDEODRIVER ("offscreen" when unset, so no
// display is needed; under Xvfb use "x11"); SDL_RENDER_DRIVER picks the renderer (unset, the game takes
// SDL's software renderer where OpenGL is drawn by the CPU). Reported per frame after the first seconds (the intro, the scene's first rasterisations):
// the wall time from one frame to the next less any wait for the frame-rate cap, the main thread's
// CPU time, the worst frame, the heap allocations a frame (MB_ALLOC_STACKS=1 lists where they come
// from); also the time to the first frame and the process's peak resident memory.
// Targets: at most 16.7 ms a frame in the menu and in the battle, the first menu frame within 300 ms,
// at most 150 MB resident in a battle, at most 10 allocations a frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationHook.h"
#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct FrameTally {
  double skipSeconds = 0;  // unscaled game time before frames are counted
  Clock::time_point started;
  double firstFrameMs = 0;
  std::vector<double> wallMs, cpuMs;
  uint64_t allocations = 0;  // in the counted frames
};
FrameTally g_tally;

// Ticks once a frame; a frame is counted from this tick to the next. The run loop's wait for the
// frame-rate cap is taken out by turning the cap off once counting starts.
class WindowFrameCounter : public engine::EngineSystem {
 public:
  void Tick() override {
    const Clock::time_point now = Clock::now();
    const double cpu = ThreadCpuMs();
    const uint64_t allocations = Allocations();
    if (!seen_) {
      seen_ = true;
      g_tally.firstFrameMs = std::chrono::duration<double, std::milli>(now - g_tally.started).count();
    } else if (engine::Time::unscaledTime() > g_tally.skipSeconds) {
      if (counting_) {
        g_tally.wallMs.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
        g_tally.cpuMs.push_back(cpu - lastCpu_);
        g_tally.allocations += allocations - lastAllocations_;
      }
      counting_ = true;
      g_inCountedFrame = true;
      engine::Screen::SetTargetFrameRate(-1);
    }
    last_ = now;
    lastCpu_ = cpu;
    lastAllocations_ = Allocations();
  }

 private:
  bool seen_ = false, counting_ = false;
  Clock::time_point last_;
  double lastCpu_ = 0;
  uint64_t lastAllocations_ = 0;
};
ENGINE_REGISTER_SYSTEM(WindowFrameCounter, engine::FramePhase::Tweens);

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// `extra` are the flags after the common ones; the run lasts `seconds` of real time, `skip` not counted.
void RunWindowed(benchmark::State& state, std::vector<std::string> extra, double seconds, double skip) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path data = fs::temp_directory_path() / "mythbattle-bench-window";
  const std::string resources = DefaultResources().string();
  const std::string secondsText = std::to_string(seconds);
  g_recordStacks = std::getenv("MB_ALLOC_STACKS") != nullptr;
  for (auto _ : state) {
    fs::remove_all(data);
    const std::string dataDir = data.string();
    std::vector<std::string> args{"mythbattle", "--data-dir", dataDir, "--resources", resources,
                                  "--seed",     "1",          "--seconds", secondsText};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    g_tally = {};
    g_tally.skipSeconds = skip;
    g_tally.wallMs.reserve(1 << 16);  // no growth inside counted frames
    g_tally.cpuMs.reserve(1 << 16);
    g_tally.started = Clock::now();
    const int rc = RunApp(static_cast<int>(argv.size()), argv.data());
    g_inCountedFrame = false;
    if (rc != 0 || g_tally.wallMs.empty()) {
      state.SkipWithError("the windowed run did not draw frames (is a video driver available?)");
      break;
    }
    state.SetIterationTime(Mean(g_tally.wallMs) / 1e3);
  }
  fs::remove_all(data);
  PrintStacks(g_tally.wallMs.size());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["frames"] = static_cast<double>(g_tally.wallMs.size());
  state.counters["frame_ms"] = Mean(g_tally.wallMs);
  state.counters["frame_p95_ms"] = Percentile(g_tally.wallMs, 0.95);
  state.counters["frame_cpu_ms"] = Mean(g_tally.cpuMs);
  state.counters["allocs_per_frame"] =
      g_tally.wallMs.empty() ? 0 : static_cast<double>(g_tally.allocations) / static_cast<double>(g_tally.wallMs.size());
  state.counters["first_frame_ms"] = g_tally.firstFrameMs;
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A new player's home: the intro (6 s) is over, the greeting shows over the line-up.
void BM_WindowedMenuFrame(benchmark::State& state) { RunWindowed(state, {}, 12.0, 8.0); }
BENCHMARK(BM_WindowedMenuFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Stage 1 on normal, the automatic player sending troops; counted after its first 10 s.
void BM_WindowedBattleFrame(benchmark::State& state) {
  RunWindowed(state, {"--battle", "0:1:1", "--autoplay"}, 25.0, 10.0);
}
BENCHMARK(BM_WindowedBattleFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
