// The shipped templates in a battle built from them: the unit manager, effect and HUD pools serve the
// resource folders, every template spawns, wakes and runs for a while without a logged error, and two
// troops made from them fight through their clips' events.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "abilities/MagicBookType.h"
#include "abilities/SpecialArtifact.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/CastlePool.h"
#include "battle/managers/DeadDeerPool.h"
#include "battle/managers/TroopPool.h"
#include "battle/managers/UnitManager.h"
#include "battle/managers/UnitSheetLoader.h"
#include "battle/ui/BattleHUDManager.h"
#include "battle/ui/HUDHealthBarPool.h"
#include "battle/ui/HUDTextPool.h"
#include "battle/ui/ProjectileFXBehaviour.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/ui/VisualFXPool.h"
#include "battle/units/DeadDeer.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopGod.h"
#include "core/BaseData.h"
#include "core/GameAudioManager.h"
#include "core/IAudioVolumeStore.h"
#include "data/GameDataUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "tournament/StoneGod.h"

namespace {

namespace fs = std::filesystem;

// Lists one folder without its subfolders and strips the extension, so "Venus.prefab.json" becomes
// "Venus". The names are sorted because directory_iterator gives no fixed order, and the spawn
// test derives each unit's place, team and leader flag from its position in this list.
std::vector<std::string> TemplateNames(const std::string& folder) {
  std::vector<std::string> names;
  const std::string ext = ".prefab.json";
  for (const auto& e : fs::directory_iterator(fs::path(MB_SOURCE_DIR) / "resources" / folder)) {
    const std::string file = e.path().filename().string();
    if (file.ends_with(ext)) names.push_back(file.substr(0, file.size() - ext.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Fixture that builds a small battle for each test: a running engine, an empty scene, and the
// unit, effect and HUD managers with pools that read the shipped template folders. Tests spawn
// through the managers, advance time with Step and finally look at the captured log lines, so an
// error logged on the way fails them even when nothing else does.
class TemplateSpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::Paths::ResourcesRoot();
    engine::Paths::SetResourcesRoot(fs::path(MB_SOURCE_DIR) / "resources");
    engine::Resources::Reset();
    // The data caches are static and outlive a test, so they are emptied here after the root
    // changes and again in TearDown.
    BaseData::Instance().ClearCache();
    GameDataUtility::ClearCache();
    UnitSheetLoader::ClearCache();
    BattlefieldController::isEndGame = false;
    // A fixed seed makes the rolls drawn from engine::Random repeat from run to run.
    engine::Random::InitState(20240);
    engine::SceneManager::RegisterScene("TemplateSpawnEmpty", [](engine::Scene&) {});
    // With a step of 1/64 second, 64 frames are one second; the tests write their waits as 64
    // times the seconds.
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, 1.0 / 64.0});
    engine::SceneManager::LoadSceneNow("TemplateSpawnEmpty");

    // The three managers as the battle scene holds them, with pools on the template folders.
    engine::GameObject* units = engine::GameObject::Create("UnitManager");
    // The object stays inactive until every pool has its resourcesPath and the manager sits beside
    // them, so nothing that runs on activation meets a half-built set. The effect and HUD objects
    // below follow the same order.
    units->SetActive(false);
    units->AddComponent<TroopPool>()->resourcesPath = "UnitsPrefabs";
    units->AddComponent<CastlePool>()->resourcesPath = "UnitsPrefabs";
    units->AddComponent<DeadDeerPool>()->resourcesPath = "UnitsPrefabs";
    manager = units->AddComponent<UnitManager>();
    units->SetActive(true);
    engine::GameObject* fx = engine::GameObject::Create("VisualFX");
    fx->SetActive(false);
    fx->AddComponent<VisualFXPool>()->resourcesPath = "Effects";
    effects = fx->AddComponent<VisualFXManager>();
    fx->SetActive(true);
    engine::GameObject* hud = engine::GameObject::Create("HUD");
    hud->SetActive(false);
    hud->AddComponent<HUDHealthBarPool>()->resourcesPath = "HUD";
    hud->AddComponent<HUDTextPool>()->resourcesPath = "HUD";
    hudManager = hud->AddComponent<BattleHUDManager>();
    hud->SetActive(true);
  }

  void TearDown() override {
    // The engine goes first, while the resource root and caches its objects were built from are
    // still in place.
    engine_.reset();
    BattlefieldController::isEndGame = true;
    engine::Paths::SetResourcesRoot(saved_);
    engine::Resources::Reset();
    BaseData::Instance().ClearCache();
    GameDataUtility::ClearCache();
    UnitSheetLoader::ClearCache();
  }

  Troop* Spawn(const std::string& name, int team, engine::Vector3 at, bool leader = false) {
    // Team 2 looks left and any other team right, so a team 1 unit placed at a smaller x faces its
    // enemy from the start.
    const engine::Quaternion facing =
        engine::Quaternion::LookRotation(team == 2 ? engine::Vector3::left() : engine::Vector3::right());
    return manager->SpawnTroop(name, static_cast<uint8_t>(team), at, facing, {}, 0, {}, 0.0f, true, leader, 0, nullptr,
                               false, 0.0f);
  }

  void Step(int frames) { engine_->StepFrames(frames); }

  assettest::LogLines logs;
  std::unique_ptr<engine::Engine> engine_;
  // The three manager pointers refer to components of scene objects; the fixture does not own
  // them, and they must not be used once engine_ is reset.
  UnitManager* manager = nullptr;
  VisualFXManager* effects = nullptr;
  BattleHUDManager* hudManager = nullptr;

 private:
  fs::path saved_;
};

TEST_F(TemplateSpawnTest, EveryTemplateSpawnsAndRunsWithoutErrors) {
  int troops = 0, castles = 0;
  std::vector<std::string> gods;
  float x = 0.0f;
  for (const std::string& name : TemplateNames("UnitsPrefabs")) {
    // The template is loaded first only to see which components it carries, which decides the
    // spawn call. One with none of the three components is checked for loading alone.
    engine::GameObject* tmpl = engine::LoadPrefab("UnitsPrefabs/" + name);
    ASSERT_NE(tmpl, nullptr) << name;
    x += 60.0f;  // far apart: each unit alone
    // Gods are handled as Troop too, so this test must stand before the plain troop branch, or
    // they could be spawned through the wrong call.
    if (tmpl->GetComponent<TroopGod>()) {
      Troop* t = manager->SpawnGod(name, static_cast<uint8_t>(1 + troops % 2), {x, 0, 0}, 0, true);
      ASSERT_NE(t, nullptr) << name;
      ++troops;
      gods.push_back(name);
    } else if (tmpl->GetComponent<Troop>()) {
      // The running count alternates the teams 1 and 2 and makes every seventh unit a leader, so
      // both sides and the leader path are covered.
      Troop* t = Spawn(name, 1 + troops % 2, {x, 0, 0}, troops % 7 == 0);
      ASSERT_NE(t, nullptr) << name;
      EXPECT_GT(t->RuntimeBattleStats().hitPoint, 0.0f) << name << " spawned without its sheet";
      ++troops;
    } else if (tmpl->GetComponent<Castle>()) {
      EXPECT_NE(manager->SpawnCastle(name, 1 + castles % 2, {x, 0, 0}, engine::Quaternion(), 3000, 100, {}, 0), nullptr)
          << name;
      ++castles;
    }
  }
  EXPECT_TRUE(manager->SpawnDeadDeer({-20, 0, 0}, engine::Quaternion(), 500, 0));
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({-40, 1, 0});
  for (const std::string& name : TemplateNames("Effects")) {
    engine::GameObject* tmpl = engine::LoadPrefab("Effects/" + name);
    ASSERT_NE(tmpl, nullptr) << name;
    // A projectile needs a target to fly to, so it has its own spawn call; the coin is picked out
    // by name, and everything else spawns as a plain effect.
    if (tmpl->GetComponent<ProjectileFXBehaviour>()) {
      EXPECT_NE(effects->SpawnProjectile(name, {-50, 1, 0}, engine::Quaternion(), target->transform(), {}), nullptr)
          << name;
    } else if (name == "CollectableCoinObject_v2") {
      EXPECT_NE(effects->SpawnCollectableCoin({-60, 1, 0}), nullptr);
    } else {
      EXPECT_NE(effects->SpawnVisualFX(name, nullptr, {-70, 1, 0}, engine::Quaternion()), nullptr) << name;
    }
  }
  Step(2);
  std::vector<Unit*> all = manager->GetAllUnitActive();
  ASSERT_FALSE(all.empty());
  EXPECT_TRUE(hudManager->PoolHealthBar(all.front()));
  for (const char* text : {"Text-NormalDamage", "Text-CriticalDamage", "Text-HealthRestore"})
    EXPECT_TRUE(hudManager->SpawnTextNumber(text, {-80, 2, 0}, 12)) << text;
  EXPECT_TRUE(hudManager->SpawnTextLabel("Text-Stunned", {-80, 2, 0}, ""));
  // Three seconds for the spawned units, effects and texts to run, so errors logged after the
  // spawn are caught as well.
  Step(64 * 3);

  EXPECT_GE(troops, 80);
  // Castles and gods are counted exactly, troops only from below: a new castle or god template
  // needs its number changed here, a new troop does not.
  EXPECT_EQ(castles, 5);
  EXPECT_EQ(gods.size(), 6u);
  // Gods outside the troop names (Achiles, Zeus) are still reported by the spawn as unknown troops.
  int godNameErrors = 0;
  // Only gods whose name Parse does not know may log this error. If two of them log it once each,
  // both counts are 2 and the difference is 0, so any further error still fails the test.
  for (const std::string& god : gods)
    if (!AllTroopNames::Parse(god)) godNameErrors += logs.Errors("SpawnTroop fail on " + god);
  EXPECT_EQ(logs.Errors() - godNameErrors, 0) << logs.AllErrors();
  // Warnings are not part of the error count, so this one is looked for separately.
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "NO HEART"), 0);
}

TEST_F(TemplateSpawnTest, TroopsFightThroughTheirClipEvents) {
  // A swordsman and an archer against two clubmen: blows land on the attack clips' events, arrows fly.
  Troop* sword = Spawn("SwordMan", 1, {-1.2f, 0, 0});
  Troop* bow = Spawn("Bowman", 1, {-8, 0, 2});
  Troop* club = Spawn("Clubman", 2, {1.2f, 0, 0});
  Troop* club2 = Spawn("Clubman", 2, {2.5f, 0, 2});
  ASSERT_TRUE(sword && bow && club && club2);
  for (Troop* t : {sword, bow, club, club2}) t->SetCurrentBehaviour(TroopBehaviours::Attack);
  bool arrowSeen = false;
  // Ends when the first clubman falls, or after 1280 frames, which is twenty seconds. Stepping one
  // frame at a time lets the search below see an arrow that is in the air only briefly.
  for (int i = 0; i < 64 * 20 && club->IsAlive(); ++i) {
    Step(1);
    effects->VFXPool()->ForEachAllActive([&](VisualFXBehaviour* fx) {
      if (dynamic_cast<ProjectileFXBehaviour*>(fx)) arrowSeen = true;
    });
  }
  // The damage of both clubmen is added up, because the test does not fix which of them the
  // swordsman and the archer hit.
  EXPECT_GT(club->AllDamageTaken() + club2->AllDamageTaken(), 0.0f);
  EXPECT_GT(sword->AllDamageTaken(), 0.0f);
  EXPECT_TRUE(arrowSeen);

  EXPECT_EQ(logs.Errors(), 0) << logs.AllErrors();
}

}  // namespace

namespace {

TEST_F(TemplateSpawnTest, TheFullSetBooksGodsArriveAndFight) {
  engine::GameObject* host = engine::GameObject::Create("SpecialArtifact");
  auto* artifact = host->AddComponent<SpecialArtifact>();
  struct Case {
    MagicBookType book;
    const char* god;
    bool strikes;  // the statue only stands in the way
  };
  // Each pass adds 60 first, so the three gods stand at -60, 0 and 60, far enough apart for
  // separate fights.
  float x = -120.0f;
  for (const Case& c : {Case{MagicBookType::FullHades, "Godhades", true}, Case{MagicBookType::FullRoman, "Venus", true},
                        Case{MagicBookType::FullEgypt, "Egypt_God", false}}) {
    x += 60.0f;
    artifact->ImplementMagicBook(c.book, 1, {x, 0, 0}, 0);
    TroopGod* god = nullptr;
    // The book call hands back no unit here, so the god is looked up among team 1 by the start of
    // its object name. Gods of earlier passes may still be there, and the name keeps them apart.
    for (Troop* t : manager->FindTroopsAll(1))
      if (t->gameObject()->name.rfind(c.god, 0) == 0) god = dynamic_cast<TroopGod*>(t);
    ASSERT_NE(god, nullptr) << c.god;
    // StoneGod is expected exactly for the case that does not strike.
    EXPECT_EQ(dynamic_cast<StoneGod*>(god) != nullptr, !c.strikes) << c.god;
    // Placed three units to the right on team 2, so it faces left, towards the god.
    Troop* foe = Spawn("Clubman", 2, {x + 3.0f, 0, 0});
    ASSERT_NE(foe, nullptr);
    foe->SetCurrentBehaviour(TroopBehaviours::Attack);
    // Without the sides' team managers a god only holds its ground (its stance is its class's logic,
    // tested with the battle); here its template must deliver blows.
    god->SetCurrentBehaviour(TroopBehaviours::Attack);
    // Taken before the fight, so the statue case can show that six seconds of blows did not shift
    // it.
    const engine::Vector3 at = god->Position();
    Step(64 * 6);
    EXPECT_TRUE(god->IsAlive()) << c.god;
    EXPECT_GT(god->AllDamageTaken(), 0.0f) << c.god << " is fought";
    if (c.strikes) {
      EXPECT_GT(foe->AllDamageTaken(), 0.0f) << c.god << " fights back";
    } else {
      EXPECT_FLOAT_EQ(foe->AllDamageTaken(), 0.0f);
      EXPECT_FLOAT_EQ(engine::Vector3::Distance(god->Position(), at), 0.0f) << "a statue never moves";
    }
  }
  EXPECT_EQ(logs.Errors(), 0) << logs.AllErrors();
}

// The book that calls Hermes says he heals: his cast on the shipped template mends a hurt ally.
TEST_F(TemplateSpawnTest, HermesCastHealsAHurtAlly) {
  Troop* hermes = Spawn("Hermes", 1, {-60, 0, 0});
  Troop* ally = Spawn("Hunter", 1, {-59, 0, 1});
  ASSERT_NE(hermes, nullptr);
  ASSERT_NE(ally, nullptr);
  Step(64 * 2);  // a cast waits a tenth of its cool-down after the last
  ally->TakeDamage(nullptr, 60, 0, false);
  // Read after the blow, so the final comparison measures only what is regained from here on.
  const float hurt = ally->RuntimeBattleStats().hitPoint;
  // Makes the abilities ready at once, so the cast below is not refused for a running cool-down.
  hermes->SetCooldownAbilitiesReady();
  ASSERT_TRUE(hermes->CastSpell(0));
  Step(64 * 3);
  // Asks only that hit points rose, not by how much, so a change of the healing amount does not
  // break the test.
  EXPECT_GT(ally->RuntimeBattleStats().hitPoint, hurt);
  EXPECT_EQ(logs.Errors(), 0) << logs.AllErrors();
}

// Volume store that reports full sound and music and ignores every write, so the result does not
// depend on saved player settings.
class FullVolume : public IAudioVolumeStore {
 public:
  float SoundValue() const override { return 1.0f; }
  void SetSoundValue(float) override {}
  float MusicValue() const override { return 1.0f; }
  void SetMusicValue(float) override {}
  void RequestSave() override {}
};

TEST_F(TemplateSpawnTest, TheBookEffectsSoundAsTheyAppear) {
  // The store is static, so it is set before the audio manager is created and taken away at the
  // end of the test.
  GameAudioManager::SetVolumeStore(std::make_shared<FullVolume>());
  engine::GameObject::Create("GameAudioManager")->AddComponent<GameAudioManager>();
  GameAudioManager* audio = GameAudioManager::Current();
  ASSERT_NE(audio, nullptr);
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({-40, 1, 0});
  struct Case {
    const char* effect;
    std::vector<std::string> clips;  // one of them plays
    bool missile;
  };
  // Each case lists every clip its effect may pick from; missile marks the effects that must be
  // spawned as projectiles with a target.
  for (const Case& c : {Case{"GroundSlamPink", {"Ground Slam 01"}, false},
                        Case{"SpikeWaveIce", {"Ice Spike 01", "Ice Spike 02"}, false},
                        Case{"EgyptGodAppear", {"God Appear 01"}, false},
                        Case{"IceTornado", {"Tornado 01"}, true},
                        Case{"LinearArrow", {"Arrow Whistle 01", "Arrow Whistle 02", "Arrow Whistle 03"}, true}}) {
    // The assertions can stand in an if/else without braces because GoogleTest writes its macros
    // to be proof against a dangling else.
    if (c.missile)
      ASSERT_NE(effects->SpawnProjectile(c.effect, {-50, 1, 0}, engine::Quaternion(), target->transform(), {}), nullptr);
    else
      ASSERT_NE(effects->SpawnVisualFX(c.effect, nullptr, {-70, 1, 0}, engine::Quaternion()), nullptr);
    Step(2);
    int playing = 0;
    // Summed over the variants and compared with exactly 1: for "SpikeWaveIce" either of its two
    // clips will do, but silence or both together fail.
    for (const std::string& clip : c.clips) playing += audio->PlayingFxCount(clip);
    EXPECT_EQ(playing, 1) << c.effect;
  }
  GameAudioManager::SetVolumeStore(nullptr);
  EXPECT_EQ(logs.Errors(), 0) << logs.AllErrors();
}

TEST_F(TemplateSpawnTest, AFallenCastleLeavesItsRuin) {
  Castle* castle = manager->SpawnCastle("Castle_Bot", 2, {30, 0, 0}, engine::Quaternion(), 100, 0, {}, 0);
  ASSERT_NE(castle, nullptr);
  Step(2);
  castle->TakeDamage(nullptr, 1000.0f, 0.0f, false);
  // Five seconds pass before the search, so a ruin that vanished soon after the fall would not be
  // found.
  Step(64 * 5);
  bool ruin = false;
  // The ruin is an effect of its own, found by its object name among those still active in the
  // effect pool.
  effects->VFXPool()->ForEachAllActive([&](VisualFXBehaviour* fx) {
    if (fx->gameObject()->name == "Castle_BotBreaking") ruin = true;
  });
  EXPECT_FALSE(castle->IsAlive());
  EXPECT_TRUE(ruin) << "the ruin outlasts the fall";
  EXPECT_EQ(logs.Errors(), 0) << logs.AllErrors();
}

}  // namespace
