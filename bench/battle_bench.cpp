// Battle-scale costs of the engine's query and animation layers: sphere overlaps over a full
// battlefield of unit capsules, and stepping hundreds of animators.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

namespace {

using namespace engine;

// A headless engine with one empty scene loaded.
struct Battlefield {
  Battlefield() {
    Debug::SetQuiet(true);
    SceneManager::RegisterScene("BenchEmpty", [](Scene&) {});
    engine = std::make_unique<Engine>(EngineConfig{false, 1.0 / 60.0});
    SceneManager::LoadSceneNow("BenchEmpty");
  }
  std::unique_ptr<Engine> engine;
};

// 400 unit capsules spread over the 60 x 10 field (x -30..30, z -5..5).
void SpreadUnits(int count, RandomStream& rng) {
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("unit");
    go->layer = 15;
    go->transform()->SetPosition({rng.Range(-30.0f, 30.0f), 0.0f, rng.Range(-5.0f, 5.0f)});
    auto* cc = go->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    cc->radius = 0.5f;
    cc->height = 2.0f;
  }
}

void BM_OverlapSphere400(benchmark::State& state) {
  Battlefield field;
  RandomStream rng(7);
  SpreadUnits(400, rng);
  std::vector<Vector3> centres;
  for (int i = 0; i < 256; ++i) centres.push_back({rng.Range(-30.0f, 30.0f), 1.0f, rng.Range(-5.0f, 5.0f)});
  std::vector<Collider*> hits;
  size_t i = 0, total = 0;
  for (auto _ : state) {
    total += static_cast<size_t>(Physics::OverlapSphereNonAlloc(centres[i++ & 255], 10.0f, hits, LayerMask::Of(15)));
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/query"] = benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapSphere400);

void BM_OverlapSphere400Allocating(benchmark::State& state) {
  Battlefield field;
  RandomStream rng(7);
  SpreadUnits(400, rng);
  Vector3 c{0, 1, 0};
  for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphere(c, 10.0f, LayerMask::Of(15)));
}
BENCHMARK(BM_OverlapSphere400Allocating);

}  // namespace

BENCHMARK_MAIN();
