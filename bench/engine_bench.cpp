// Object-model costs: the frame function over many trivial behaviours, and Instantiate of a prefab.
//   build/bin/engine_bench [--benchmark_filter=...]
// "per_update" is frame time divided by the number of behaviours (aim: 50 ns or less).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"

namespace {

namespace fs = std::filesystem;

// The cheapest Update that still has an effect, so the measured frame time is nearly all the
// engine's own dispatch. It is added by type from code and needs no registered name.
struct BenchTick : engine::Behaviour {
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct BenchPart : engine::Behaviour {
  float speed = 1.0f;
  engine::Handle<engine::GameObject> next;
  // The keys passed here are the ones TwentyObjectPrefab writes, so renaming one means changing
  // the JSON text too. The prefab sets only "next", given there as a path from the root, and
  // leaves speed out.
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("speed", speed);
    v("next", next);
  }
};
// The name must equal the "type" value in the prefab text.
ENGINE_REGISTER_COMPONENT(BenchPart, "BenchPart");

void LoadEmptyScene() {
  engine::SceneManager::RegisterScene("BenchEmpty", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow("BenchEmpty");
}

void BM_FrameTrivialUpdate(benchmark::State& state) {
  engine::Debug::SetQuiet(true);
  engine::Engine e;
  LoadEmptyScene();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::GameObject::Create("Tick")->AddComponent<BenchTick>();
  e.Frame();  // runs every Start
  for (auto _ : state) e.Frame();
  // kIsRate with kInvert reports elapsed seconds divided by this total: 10000 behaviours in a 400
  // us frame give 40 ns.
  state.counters["per_update"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<int64_t>(count) * state.iterations());
}
BENCHMARK(BM_FrameTrivialUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Root, four arms of three segments each, three loose parts: 20 objects, each segment linked to the next.
std::string TwentyObjectPrefab() {
  std::string arms;
  for (int a = 0; a < 4; ++a) {
    std::string path = "Arm" + std::to_string(a);
    std::vector<std::string> paths;  // path of S0..S2 from the root
    // path grows with each push, so the entries for arm 0 are Arm0/S0, Arm0/S0/S1 and
    // Arm0/S0/S1/S2.
    for (int s = 0; s < 3; ++s) paths.push_back(path += "/S" + std::to_string(s));
    std::string seg;
    // Built from the innermost segment outwards, because each pass wraps the previous text as its
    // children. S2 ends the chain and gets no "next"; S1 gets paths[2].
    for (int s = 2; s >= 0; --s) {
      std::string next = s < 2 ? R"(, "next": ")" + paths[static_cast<size_t>(s) + 1] + "\"" : "";
      seg = R"({"name": "S)" + std::to_string(s) + R"(", "components": [{"type": "BenchPart")" + next + "}]" +
            (seg.empty() ? "" : R"(, "children": [)" + seg + "]") + "}";
    }
    arms += std::string(a ? "," : "") + R"({"name": "Arm)" + std::to_string(a) + R"(", "children": [)" + seg + "]}";
  }
  return R"({"name": "Unit", "components": [{"type": "BenchPart", "next": "Arm0/S0"}], "children": [)" + arms +
         R"(, {"name": "Chest"}, {"name": "LeftHand"}, {"name": "Launch"}]})";
}

// Counts the object itself plus its whole subtree: a leaf gives 1, an arm 4, the full prefab 1 + 4
// * 4 + 3 = 20.
int CountTree(engine::GameObject* go) {
  int n = 1;
  for (engine::Transform* c : go->transform()->children()) n += CountTree(c->gameObject());
  return n;
}

void BM_InstantiatePrefab20(benchmark::State& state) {
  engine::Debug::SetQuiet(true);
  // The process id keeps runs at the same time out of each other's directory.
  fs::path root = fs::temp_directory_path() / ("engine-bench-" + std::to_string(::getpid()));
  fs::create_directories(root);
  // The temporary stream closes at the end of this statement, so the file is complete before
  // LoadPrefab reads it.
  std::ofstream(root / "BenchUnit.prefab.json") << TwentyObjectPrefab();
  fs::path savedRoot = engine::Paths::ResourcesRoot();
  engine::Paths::SetResourcesRoot(root);
  {
    engine::Engine e;
    LoadEmptyScene();
    engine::GameObject* tmpl = engine::LoadPrefab("BenchUnit");
    // A partly loaded tree would still be timed, but as a smaller job, so the size is checked
    // first.
    if (!tmpl || CountTree(tmpl) != 20) {
      state.SkipWithError("prefab did not load as 20 objects");
    } else {
      std::vector<engine::GameObject*> live;
      live.reserve(1024);
      for (auto _ : state) {
        live.push_back(engine::Instantiate(tmpl));
        // Clearing in batches bounds the live copies to 1024 (20480 objects), and the pause keeps
        // destruction and the frame after it out of the Instantiate time.
        if (live.size() == 1024) {
          state.PauseTiming();
          for (engine::GameObject* go : live) engine::Destroy(go);
          live.clear();
          e.Frame();
          state.ResumeTiming();
        }
      }
      state.SetItemsProcessed(state.iterations());
    }
    engine::Resources::UnloadAll();
  }
  // The root is process-wide state, put back only after the engine's scope has closed.
  engine::Paths::SetResourcesRoot(savedRoot);
  fs::remove_all(root);
}
BENCHMARK(BM_InstantiatePrefab20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
