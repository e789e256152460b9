// Battle-scale costs of the engine's query and animation layers: sphere overlaps over a full
// battlefield of unit capsules, and stepping hundreds of animators.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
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

// Unit capsules spread over the 60 x 10 field (x -30..30, z -5..5), held by a pool object as the battle's are.
void SpreadUnits(int count, RandomStream& rng) {
  Transform* pool = GameObject::Create("pool")->transform();
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("unit");
    go->layer = 15;
    go->transform()->SetParent(pool);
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

// As in a battle frame: each unit steps a little, then looks around from where it stands.
void BM_OverlapSphere400EachAfterAMove(benchmark::State& state) {
  Battlefield field;
  RandomStream rng(7);
  SpreadUnits(400, rng);
  std::vector<Transform*> units;
  for (Collider* c : Physics::OverlapSphere({0, 1, 0}, 100.0f, LayerMask::Of(15))) units.push_back(c->transform());
  std::vector<Collider*> hits;
  size_t i = 0;
  float step = 0.05f;
  for (auto _ : state) {
    Transform* t = units[i++ % units.size()];
    if (i % units.size() == 0) step = -step;
    const Vector3 p = t->position() + Vector3(step, 0, 0);
    t->SetPosition(p);
    Physics::OverlapSphereNonAlloc(p + Vector3(0, 1, 0), 10.0f, hits, LayerMask::Of(15));
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_OverlapSphere400EachAfterAMove);

// A clustered melee: 280 of the 400 units (two sides, on layers 14 and 15) fight within 4 m of the
// centre, the others spread over the field; a query of a fighting unit's sight (8 m) finds about 280.
struct Melee {
  Melee() {
    RandomStream rng(11);
    Transform* pool = GameObject::Create("pool")->transform();
    for (int i = 0; i < 400; ++i) {
      GameObject* go = GameObject::Create("unit");
      go->layer = 14 + i % 2;
      go->transform()->SetParent(pool);
      const bool fighting = i < 280;
      const float r = fighting ? 4.0f * std::sqrt(rng.value()) : 0.0f, a = rng.Range(0.0f, 6.2832f);
      go->transform()->SetPosition(fighting ? Vector3(r * std::cos(a), 0.0f, r * std::sin(a))
                                            : Vector3(rng.Range(-30.0f, 30.0f), 0.0f, rng.Range(-5.0f, 5.0f)));
      auto* cc = go->AddComponent<CharacterController>();
      cc->center = {0, 1, 0};
      cc->radius = 0.5f;
      cc->height = 2.0f;
      cc->SetQueryGroup(static_cast<uint8_t>(go->layer - 13));  // the side, as units set it
      if (fighting) centres.push_back(go->transform()->position() + Vector3(0, 1, 0));
    }
  }
  Battlefield field;
  std::vector<Vector3> centres;
};

void BM_OverlapSphereMelee(benchmark::State& state) {
  Melee melee;
  std::vector<Collider*> hits;
  size_t i = 0, total = 0;
  for (auto _ : state) {
    total += static_cast<size_t>(Physics::OverlapSphereNonAlloc(melee.centres[i++ % 280], 8.0f, hits));
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/query"] = benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapSphereMelee);

// The game's own call: no layer mask, a fresh list each time.
void BM_OverlapSphereMeleeAllocating(benchmark::State& state) {
  Melee melee;
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphere(melee.centres[i++ % 280], 8.0f));
}
BENCHMARK(BM_OverlapSphereMeleeAllocating);

// The nearest-enemy scan: nearest first, stopping at the first unit of the other side, passing over
// the own side's query group as the units' scan does.
void BM_NearestEnemyMelee(benchmark::State& state) {
  Melee melee;
  size_t i = 0;
  for (auto _ : state) {
    const Vector3 c = melee.centres[i % 280];
    const int enemy = 14 + static_cast<int>((i + 1) % 2);
    const int own = 1 + static_cast<int>(i % 2);
    ++i;
    benchmark::DoNotOptimize(Physics::OverlapSphereFirst(
        c, 8.0f, [&](Collider* hit) { return hit->gameObject()->layer == enemy; }, Physics::AllLayers,
        QueryTriggerInteraction::UseGlobal, own));
  }
}
BENCHMARK(BM_NearestEnemyMelee);

// A troop-like controller: looping locomotion with foot events and root motion, a walk/run blend,
// one-shot attacks with a hit event and an any-state death.
const char* kController = R"({
  "parameters": [{"name": "MovingBlendWeight", "type": "Float"}, {"name": "Die", "type": "Trigger"}],
  "defaultState": "WalkOrRun",
  "clips": {
    "Idle": {"length": 1.2, "loop": true},
    "Walk": {"length": 1.0, "loop": true, "rootMotion": [0, 0, 1.5],
             "events": [{"time": 0.25, "name": "FootL"}, {"time": 0.75, "name": "FootR"}]},
    "Run": {"length": 0.6, "loop": true, "rootMotion": [0, 0, 4],
            "events": [{"time": 0.15, "name": "FootL"}, {"time": 0.45, "name": "FootR"}]},
    "Attack1": {"length": 0.8, "events": [{"time": 0.4, "name": "Hit"}]},
    "Death": {"length": 1.5}
  },
  "states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Run"}, {"name": "Attack1"}, {"name": "Death"},
             {"name": "WalkOrRun", "blend": {"parameter": "MovingBlendWeight",
               "motions": [{"motion": "Walk", "threshold": 0}, {"motion": "Run", "threshold": 3}]}}],
  "transitions": [{"from": "Any", "to": "Death", "duration": 0.1, "conditions": [{"parameter": "Die", "mode": "If"}]}]
})";

class FootCounter : public AnimationEventReceiver {
 public:
  int events = 0;
  Vector3 moved;
  void OnAnimationEvent(const std::string&, const AnimationEventArgs&) override { ++events; }
  void OnAnimatorMove(Vector3 d, Quaternion) override { moved += d; }
};

// 400 animators advanced by one 60 Hz frame each; every tenth is cross-fading into an attack.
void BM_AnimatorStep400(benchmark::State& state) {
  Battlefield field;
  auto controller = AnimatorController::FromJson(Json::parse(kController), "BenchTroop");
  RandomStream rng(11);
  std::vector<Animator*> animators;
  for (int i = 0; i < 400; ++i) {
    GameObject* go = GameObject::Create("troop");
    go->AddComponent<FootCounter>();
    Animator* a = go->AddComponent<Animator>();
    a->SetController(controller.get());
    a->SetFloat("MovingBlendWeight", rng.Range(0.0f, 4.0f));
    a->Update(rng.Range(0.0f, 1.0f));
    animators.push_back(a);
  }
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0)
      for (size_t i = static_cast<size_t>(frame / 30) % 10; i < animators.size(); i += 10)
        animators[i]->CrossFadeInFixedTime((frame / 30) % 2 ? "Attack1" : "WalkOrRun", 0.14f);
    for (Animator* a : animators) a->Update(1.0 / 60.0);
  }
}
BENCHMARK(BM_AnimatorStep400);

}  // namespace

BENCHMARK_MAIN();
