// Frame cost of a battle: 50 to 400 live troops of the shipped templates spawned straight onto the
// field (two armies of swordmen, hoplites and bowmen in melee, hit points raised so nobody dies while
// measured), and one whole campaign stage played headless by the automatic player (game time over
// wall time). Targets on the reference machine: at most 1 ms a frame at 200 units, 400 units at most
// 2.2 times the cost of 200, a stage at least 200 times faster than real time. The casting variant gives
// every troop a spell chance, so their skills (strikes, cleaves, shields) run while measured. The
// deaths variant keeps ordinary hit points and both castles: troops die, are buried and are sent again
// (between measured frames), and the heap allocations of the measured frames are counted. Another variant
// fields the kinds that shoot, summon and heal, in artifact sets that act on every hit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationHook.h"
#include "app/App.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/CastlePool.h"
#include "battle/managers/DeadDeerPool.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/TroopPool.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/BattleHUDManager.h"
#include "battle/ui/HUDHealthBarPool.h"
#include "battle/ui/HUDTextPool.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/ui/VisualFXPool.h"
#include "battle/units/Troop.h"
#include "data/GameDataUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

fs::path Resources() { return DefaultResources(); }

// The battle's managers over the shipped unit, effect and HUD templates, and the two sides.
class BenchBattle {
 public:
  BenchBattle() {
    // Only errors: the battle's notices (events nobody listens to here) would swamp the report.
    engine::Debug::SetSink([](engine::LogLevel level, std::string_view msg) {
      if (level == engine::LogLevel::Error) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(msg.size()), msg.data());
    });
    engine::Paths::SetResourcesRoot(Resources());
    engine::Random::InitState(1);
    engine::SceneManager::RegisterScene("BenchBattle", [](engine::Scene&) {});
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, 1.0 / 60.0});
    engine::SceneManager::LoadSceneNow("BenchBattle");

    engine::GameObject* units = engine::GameObject::Create("UnitManager");
    units->SetActive(false);
    units->AddComponent<TroopPool>()->resourcesPath = "UnitsPrefabs";
    units->AddComponent<CastlePool>()->resourcesPath = "UnitsPrefabs";
    units->AddComponent<DeadDeerPool>()->resourcesPath = "UnitsPrefabs";
    manager = units->AddComponent<UnitManager>();
    units->SetActive(true);

    engine::GameObject* fx = engine::GameObject::Create("VisualFX");
    fx->SetActive(false);
    fx->AddComponent<VisualFXPool>()->resourcesPath = "Effects";
    fx->AddComponent<VisualFXManager>();
    fx->SetActive(true);

    engine::GameObject* hud = engine::GameObject::Create("HUD");
    hud->SetActive(false);
    hud->AddComponent<HUDHealthBarPool>()->resourcesPath = "HUD";
    hud->AddComponent<HUDTextPool>()->resourcesPath = "HUD";
    hud->AddComponent<BattleHUDManager>();
    hud->SetActive(true);

    player_ = Team("PlayerTeam", 1, {-30, 0, 0}, Vector3::right());
    bot_ = Team("BotTeam", 2, {30, 0, 0}, Vector3::left());
    BattlefieldController::SetTeamManagers(player_, bot_);
    BattlefieldController::isEndGame = false;
  }
  ~BenchBattle() {
    BattlefieldController::SetTeamManagers(nullptr, nullptr);
    BattlefieldController::isEndGame = true;
    engine_.reset();
    engine::Resources::Reset();
    engine::Debug::SetSink({});
  }

  // `count` troops, half a side, in ranks facing each other across the centre, casting their skills
  // with `spellChance` percent a ready frame.
  int Spawn(int count, float spellChance = 0.0f, float hitPointScale = 1.0e5f) {
    return Spawn(count, spellChance, {"SwordMan", "Hoplite", "Bowman"}, {0}, hitPointScale);
  }
  // The same with the given kinds in turn, each troop wearing the next of `sets`.
  int Spawn(int count, float spellChance, const std::vector<const char*>& kinds, const std::vector<int>& sets,
            float hitPointScale = 1.0e5f) {
    int spawned = 0;
    for (int i = 0; i < count; ++i) {
      const int team = i % 2 + 1;
      const int rank = i / 2;
      const char* kind = kinds[static_cast<size_t>(rank) % kinds.size()];
      const int set = sets[static_cast<size_t>(rank) % sets.size()];
      UnitBattleStats stats = GameDataUtility::LoadCharactersConfig(kind).battleStats;
      stats.hitPoint *= hitPointScale;
      const float side = team == 1 ? -1.0f : 1.0f;
      const Vector3 at{side * (3.0f + static_cast<float>(rank % 12) * 1.5f), 0.0f,
                       -5.0f + static_cast<float>((rank / 12) % 8) * 1.4f};
      const engine::Quaternion facing = engine::Quaternion::LookRotation(team == 2 ? Vector3::left() : Vector3::right());
      Troop* t = manager->SpawnTroop(kind, static_cast<uint8_t>(team), at, facing, stats, {}, set, {}, spellChance, false,
                                     true, false, 0);
      if (!t) continue;
      (team == 1 ? player_ : bot_)->RegisterTroop(t);
      ++spawned;
    }
    player_->SetArmyState(ArmyState::Attack, true);
    bot_->SetArmyState(ArmyState::Attack, true);
    return spawned;
  }

  int Alive() { return static_cast<int>(manager->FindTroopsAll(1).size() + manager->FindTroopsAll(2).size()); }
  // Both sides' castles, behind their armies, too strong to fall while measured and without food.
  void Castles() {
    player_->InitializeCastle("Castle_Bot", 1.0e7f, 0, {}, 0, false);
    bot_->InitializeCastle("Castle_Bot", 1.0e7f, 0, {}, 0, false);
  }
  void Step(int frames) { engine_->StepFrames(frames); }

  UnitManager* manager = nullptr;

 private:
  static TeamManager* Team(const char* name, int team, Vector3 position, Vector3 forward) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(engine::Quaternion::LookRotation(forward));
    auto* side = go->AddComponent<TeamManager>();
    side->teamIndex = team;
    return side;
  }

  std::unique_ptr<engine::Engine> engine_;
  TeamManager* player_ = nullptr;
  TeamManager* bot_ = nullptr;
};

void BattleFrame(benchmark::State& state, float spellChance) {
  BenchBattle battle;
  const int spawned = battle.Spawn(static_cast<int>(state.range(0)), spellChance);
  if (spawned < state.range(0)) {
    state.SkipWithError("the unit templates are missing");
    return;
  }
  battle.Step(180);  // the armies meet
  for (auto _ : state) battle.Step(1);
  state.counters["units"] = battle.Alive();
}
void BM_BattleFrame(benchmark::State& state) { BattleFrame(state, 0.0f); }

void BM_BattleFrameDeaths(benchmark::State& state) {
  BenchBattle battle;
  battle.Castles();
  const int count = static_cast<int>(state.range(0));
  if (battle.Spawn(count, 5.0f, 1.0f) < count) {
    state.SkipWithError("the unit templates are missing");
    return;
  }
  battle.Step(180);  // the armies meet and the first fall
  g_recordStacks = std::getenv("MB_ALLOC_STACKS") != nullptr;
  uint64_t frames = 0, allocations = 0, sent = 0, alive = 0;
  for (auto _ : state) {
    const uint64_t before = Allocations();
    g_inCountedFrame = true;
    battle.Step(1);
    g_inCountedFrame = false;
    allocations += Allocations() - before;
    if (++frames % 15 == 0) {
      state.PauseTiming();
      const int now = battle.Alive();
      alive += static_cast<uint64_t>(now);
      if (now < count) sent += static_cast<uint64_t>(battle.Spawn(count - now, 5.0f, 1.0f));
      state.ResumeTiming();
    }
  }
  PrintStacks(frames);
  const double checks = static_cast<double>(frames / 15 ? frames / 15 : 1);
  state.counters["units"] = static_cast<double>(alive) / checks;
  state.counters["sent_again/s"] = static_cast<double>(sent) / (static_cast<double>(frames) / 60.0);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_BattleFrameDeaths)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
void BM_BattleFrameCasting(benchmark::State& state) { BattleFrame(state, 5.0f); }
BENCHMARK(BM_BattleFrameCasting)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The volleys, showers, piercing shots, bites, summons, heals and shields of the later kinds, and the
// first armies each troop in an artifact set that acts on every hit (Achlys, Ares, Hades, Roman).
void LaterKindsOrSets(benchmark::State& state, const std::vector<const char*>& kinds, const std::vector<int>& sets) {
  BenchBattle battle;
  const int spawned = battle.Spawn(static_cast<int>(state.range(0)), 5.0f, kinds, sets);
  if (spawned < state.range(0)) {
    state.SkipWithError("the unit templates are missing");
    return;
  }
  battle.Step(180);
  for (auto _ : state) battle.Step(1);
  state.counters["units"] = battle.Alive();
}
void BM_BattleFrameLaterKinds(benchmark::State& state) {
  LaterKindsOrSets(state, {"Persia_Bowman", "Priest", "Persia_Hoplite", "Harpy", "Werewolf", "Chimera", "SwordMan"},
                   {0});
}
BENCHMARK(BM_BattleFrameLaterKinds)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
void BM_BattleFrameSets(benchmark::State& state) {
  LaterKindsOrSets(state, {"SwordMan", "Hoplite", "Bowman"}, {2, 4, 5, 9});
}
BENCHMARK(BM_BattleFrameSets)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One stage from start to the menu, through the game's own command line: campaign stage 30 on easy,
// which the automatic player wins today.
void BM_StageHeadless(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "mythbattle-bench-stage";
  for (auto _ : state) {
    fs::remove_all(data);
    const std::string dataDir = data.string(), resources = Resources().string();
    const char* argv[] = {"mythbattle", "--headless", "--data-dir", dataDir.c_str(), "--resources", resources.c_str(),
                          "--battle", "0:30:0", "--autoplay", "--seed", "5", "--max-battle-seconds", "900"};
    BattlefieldController::timeElapsed = 0.0f;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const int code = RunApp(static_cast<int>(std::size(argv)), argv);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.SetIterationTime(wall);
    if (code != 0 || BattlefieldController::timeElapsed <= 0.0f) {
      state.SkipWithError("the battle did not run (the battle flow is missing?)");
      break;
    }
    state.counters["game_s"] = BattlefieldController::timeElapsed;
    state.counters["game/wall"] = BattlefieldController::timeElapsed / wall;
    // The same over processor time: steadier on a busy machine.
    state.counters["game/cpu"] = BattlefieldController::timeElapsed / cpu;
  }
  fs::remove_all(data);
}
BENCHMARK(BM_StageHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
