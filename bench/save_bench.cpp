// Save and load of a full player record (every sub-record filled): the JSON encoding alone, the
// decoding alone, a whole save to the file (atomic write with fsync) and a whole first load (read,
// decode, refresh).
//   build/bin/save_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Log.h"
#include "data/AutoSaveData.h"
#include "data/DataUtility.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "platform/analytics/IAnalytics.h"
#include "services/analytics/GameAnalytics.h"
#include "tests/data/SaveSamples.h"

namespace {

namespace fs = std::filesystem;

// Implements the analytics interface with empty bodies, so events raised while records are
// encoded, saved or loaded cost next to nothing and leave nothing behind.
class QuietAnalytics : public platform::IAnalytics {
 public:
  // The parameters stay unnamed because nothing reads them; the JSON argument is still built by
  // the caller, so that cost remains in the timings.
  void LogEvent(std::string_view, const nlohmann::ordered_json&) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
  void SetUserId(std::string_view) override {}
};

// A temp data folder, no log output, analytics dropped.
struct BenchSetup {
  // The order matters: the data folder is set before any benchmark can save or load, and the log
  // sink and analytics are replaced before the sample record is built.
  BenchSetup() {
    // The process id keeps two runs started at the same time from writing into, or deleting, each
    // other's folder.
    dir = fs::temp_directory_path() / ("save-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Paths::SetDataDir(dir);
    engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    Log::SetMode(false);
    GameAnalytics::Instance().SetService(std::make_shared<QuietAnalytics>());
    // Encoded once and kept as text; each benchmark decodes its own record from it, so none
    // depends on what another left in memory.
    sample = DataUtility::ToJson(*savetest::FullRecord());
  }
  // Runs at program exit, since the one instance is a function-local static. The loaded data is
  // dropped first, then the folder it was saved in.
  ~BenchSetup() {
    DataUtility::Unload();
    // With an error code remove_all reports a failure instead of throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::string sample;
};

// Builds the shared setup on the first call and returns the same object afterwards. Every
// benchmark goes through here, so the folder and sinks are in place even when a filter runs just
// one of them.
BenchSetup& Setup() {
  static BenchSetup setup;
  return setup;
}

void BM_EncodeFullRecord(benchmark::State& state) {
  // Decoded before the loop, so the timed part is the encoding alone.
  auto record = DataUtility::FromJson(Setup().sample);
  for (auto _ : state) benchmark::DoNotOptimize(DataUtility::ToJson(*record));
  // The size of the sample text, not of the strings made in the loop.
  state.counters["bytes"] = static_cast<double>(Setup().sample.size());
}
BENCHMARK(BM_EncodeFullRecord);

void BM_DecodeFullRecord(benchmark::State& state) {
  const std::string& text = Setup().sample;
  // Each pass also destroys the decoded record, so freeing its memory is part of the measured
  // time.
  for (auto _ : state) benchmark::DoNotOptimize(DataUtility::FromJson(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeFullRecord);

void BM_SaveFullRecord(benchmark::State& state) {
  BenchSetup& setup = Setup();
  // Makes the decoded record the current one, which is what the save in the loop writes; this
  // happens before timing starts.
  DataUtility::SyncRoammingData(DataUtility::FromJson(setup.sample));
  AutoSaveData::ClearStack();
  for (auto _ : state) benchmark::DoNotOptimize(DataUtility::SaveRoammingData(false));
  // Read after the loop, when the file has been written; file_size throws if there is no file.
  state.counters["bytes"] = static_cast<double>(fs::file_size(DataUtility::RoammingDataPath()));
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRecord(benchmark::State& state) {
  BenchSetup& setup = Setup();
  DataUtility::SyncRoammingData(DataUtility::FromJson(setup.sample));
  // One untimed save puts the file in place that each pass of the loop reads back.
  DataUtility::SaveRoammingData(false);
  for (auto _ : state) {
    // Without dropping the record first, later passes would find it still in memory and measure no
    // load at all. The unload itself is timed too.
    DataUtility::Unload();
    // RoammingData() does the loading here, and the amount proves that the full record came back
    // rather than a blank one. It has to agree with the money savetest::FullRecord() fills in.
    if (DataUtility::RoammingData().Money() != 12345) {
      // SkipWithError marks the run as failed but does not leave the loop, hence the break.
      state.SkipWithError("the full record did not load");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(DataUtility::RoammingDataPath()));
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

// Stands outside the unnamed namespace because it defines main, which has to be at global scope.
BENCHMARK_MAIN();
