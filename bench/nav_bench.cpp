// Navigation costs: a mesh sample on the battlefield, and whole frames of walking units that ask their
// agents what a battle unit asks (on the mesh? which way? then reset the simulated position).
//   build/bin/nav_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

using engine::Vector3;

// Walks between the two ends of the field the way the battle's units do, one agent each.
struct NavBenchWalker : engine::Behaviour {
  engine::NavMeshAgent* agent = nullptr;
  Vector3 goal;
  float speed = 3.0f;

  void Update() override {
    engine::Transform* t = transform();
    Vector3 p = t->position();
    if (std::abs(goal.x - p.x) < 0.5f) goal.x = -goal.x;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    if (agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
      Vector3 dir = agent->desiredVelocity();
      if (dir == Vector3::zero()) dir = goal - p;
      dir = Vector3(dir.x, 0.0f, dir.z).normalized();
      t->SetPosition(p + dir * (speed * dt));
      agent->speed = speed;
      if ((agent->nextPosition() - t->position()).magnitude() > engine::Mathf::Epsilon)
        agent->SetNextPosition(t->position());
      if (agent->destination() != goal) agent->SetDestination(goal);
    }
  }
};
ENGINE_REGISTER_COMPONENT(NavBenchWalker, "NavBenchWalker");

void NavBenchScene() {
  engine::SceneManager::RegisterScene("NavBench", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow("NavBench");
  auto* surface = engine::GameObject::Create("NavMesh")->AddComponent<engine::NavMeshSurface>();
  surface->areas = {engine::Rect(-44.0f, -5.5f, 88.0f, 11.0f)};
}

void BM_NavSamplePosition(benchmark::State& state) {
  engine::Debug::SetQuiet(true);
  engine::Engine e;
  NavBenchScene();
  e.Frame();
  std::vector<Vector3> points;
  for (int i = 0; i < 64; ++i) points.push_back({-50.0f + 1.6f * static_cast<float>(i), 0.0f, -8.0f + 0.25f * static_cast<float>(i)});
  size_t i = 0;
  for (auto _ : state) {
    engine::NavMeshHit hit;
    benchmark::DoNotOptimize(engine::NavMesh::SamplePosition(points[i], hit, 1.0f));
    benchmark::DoNotOptimize(hit);
    i = (i + 1) % points.size();
  }
}
BENCHMARK(BM_NavSamplePosition)->Unit(benchmark::kNanosecond);

// One engine frame with `range(0)` walking units: their Update queries plus the agents' simulation.
void BM_NavWalkersFrame(benchmark::State& state) {
  engine::Debug::SetQuiet(true);
  engine::Engine e;
  NavBenchScene();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Walker");
    const float x = -40.0f + 80.0f * static_cast<float>(i) / static_cast<float>(count);
    const float z = -4.0f + 8.0f * static_cast<float>(i % 7) / 6.0f;
    go->transform()->SetPosition({x, 0.0f, z});
    auto* w = go->AddComponent<NavBenchWalker>();
    w->agent = go->AddComponent<engine::NavMeshAgent>();
    w->goal = {i % 2 ? 40.0f : -40.0f, 0.0f, -z};
    w->speed = 2.0f + static_cast<float>(i % 5) * 0.5f;
  }
  for (int i = 0; i < 10; ++i) e.Frame();  // every Start, agents placed and planning
  for (auto _ : state) e.Frame();
  state.counters["per_unit"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavWalkersFrame)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
