/*
 * Drives battle code frame by frame from a test and lets the test read the result straight from
 * live objects. SetUp puts the process-wide state (resource root, caches, random seed, registered
 * scenes) in a known condition and then makes an engine with an empty scene. A test may next fill
 * the extra lists, must call BuildBattle before touching the managers, then places units with
 * Spawn or SpawnCastle and advances time with Step or StepUntil. The manager pointers are set by
 * BuildBattle and belong to the current engine's scene, so Restart has to be followed by another
 * BuildBattle.
 */
#pragma once
// Shared fixture for battle tests: a headless engine with a fixed, exactly representable dt and a fixed
// seed; the tiny animation controller and clips of tests/battle/fixtures as the resources; and a battle
// scene built in code: the unit manager with its three pools, the effect manager and the HUD manager,
// each holding small templates made here.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/kinds/Ability.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/CastlePool.h"
#include "battle/managers/CollectableCoinObject.h"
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
#include "battle/units/Troop.h"
#include "core/BaseData.h"
#include "core/Log.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/SpriteRenderer.h"
#include "engine/fx/TextMesh.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace battletest {

// A power of two has no rounding error in binary, so 64 steps add up to exactly one second. Tests
// rely on this when they write 64 * 3 frames for three seconds.
inline constexpr double kDt = 1.0 / 64.0;
inline constexpr uint64_t kSeed = 424242;

// Collects log lines while alive.
class LogCapture {
 public:
  // Swaps in a sink that copies each message into lines, because the string_view may not outlive
  // the call. While this is installed the earlier sink receives nothing from it.
  LogCapture() {
    previous_ = engine::Debug::SetSink([this](engine::LogLevel, std::string_view msg) { lines.emplace_back(msg); });
  }
  // Puts back the sink found at construction. Nested captures must therefore end in reverse order
  // of creation, which block scope gives for free.
  ~LogCapture() { engine::Debug::SetSink(std::move(previous_)); }
  // The installed sink holds this object's address, so a copy would restore the sink a second time
  // and collect nothing itself.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // Counts lines that contain the text, not occurrences: a line holding it twice adds one, and an
  // empty text matches every line.
  int Count(std::string_view part) const {
    int n = 0;
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> lines;

 private:
  engine::Debug::Sink previous_;
};

// Only the seven fields below are set; the rest of the struct keeps its defaults. Arguments are
// positional, so Stats(100, 20, 8.0f) means 100 hit points, 20 damage and a reach of 8, with one
// second per attack.
inline UnitBattleStats Stats(float hp, float damage, float range = 1.5f, float attackTime = 1.0f, float speed = 3.0f,
                             float sight = 12.0f, float block = 0.0f) {
  UnitBattleStats s;
  s.hitPoint = hp;
  s.attackDamage = damage;
  s.attackRange = range;
  s.baseAttackTime = attackTime;
  s.movementSpeed = speed;
  s.sightRange = sight;
  s.damageBlock = block;
  return s;
}

// What a troop template looks like.
struct TroopTemplate {
  std::string name;
  UnitType type = UnitType::SwordMan;
  bool ranged = false;
  // When false, clipHit is left as the animation set initialises it, which gives a troop without a
  // hit reaction clip from here.
  bool withHitClip = true;
  std::string walkInjuredClip;  // "Clips/WalkInjured": the injured walk (and its slow-down) applies
  std::string deathClip = "Clips/Death";  // "Clips/DeathForever": a death that never ends
  AllTroopName troopName = AllTroopName::SwordMan;
  // Read only for melee templates. With ranged set, the Shoot clips replace all three, whatever is
  // written here.
  std::string attackClip1 = "Clips/Attack1", attackClip2 = "Clips/Attack2", criticalClip = "Clips/Critical";
  // Adds the troop component of a kind of troop; a plain Troop when empty.
  std::function<Troop*(engine::GameObject*)> addTroop;
};

class BattleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the override below, so TearDown can give later tests the root they expect.
    savedRoot_ = engine::Paths::ResourcesRoot();
    engine::Paths::SetResourcesRoot(std::string(MB_SOURCE_DIR) + "/tests/battle/fixtures");
    engine::Resources::Reset();
    BaseData::Instance().ClearCache();
    UnitSheetLoader::ClearCache();
    BattlefieldController::canUpdateTime = true;
    // Seeded before the engine and scene exist, so draws made while they are built also come from
    // the fixed seed.
    engine::Random::InitState(kSeed);
    engine::SceneManager::RegisterScene("BattleTestEmpty", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("BattleTestOther", [](engine::Scene&) {});
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, kDt});
    engine::SceneManager::LoadSceneNow("BattleTestEmpty");
  }

  // A fresh engine, scene and seed, as at the start of the test.
  void Restart(uint64_t seed) {
    // The old engine must be gone before the next is made: assigning over it would construct the
    // new one first, and two would briefly coexist. The extra template lists survive, while
    // manager, fxManager and hudManager keep their old values until BuildBattle runs again.
    engine_.reset();
    engine::Resources::Reset();
    BaseData::Instance().ClearCache();
    engine::Random::InitState(seed);
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, kDt});
    engine::SceneManager::LoadSceneNow("BattleTestEmpty");
  }

  void TearDown() override {
    // The engine goes first, while the resources and caches its objects may use are still there;
    // the resource root is restored last.
    engine_.reset();
    engine::Resources::Reset();
    BaseData::Instance().ClearCache();
    UnitSheetLoader::ClearCache();
    BattlefieldController::canUpdateTime = true;
    engine::Paths::SetResourcesRoot(savedRoot_);
  }

 public:
  void Step(int frames = 1) { engine_->StepFrames(frames); }
  // Steps until the predicate holds or `maxFrames` pass; returns the frames stepped.
  template <class F>
  int StepUntil(F&& done, int maxFrames) {
    // The predicate is tested before each step, so one that already holds returns 0. It is not
    // tested again after the last permitted step, so a result equal to maxFrames does not tell
    // whether the condition was met; a smaller result proves that it was.
    int n = 0;
    while (n < maxFrames && !done()) {
      Step();
      ++n;
    }
    return n;
  }

  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name,
                                   engine::Vector3 local = engine::Vector3::zero()) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Parenting comes first so that the position set next is relative to the parent.
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(local);
    return go;
  }

  // A troop template below `parent`: capsule, body with animator and chest, the clips of the fixtures.
  static Troop* MakeTroopTemplate(engine::GameObject* parent, const TroopTemplate& desc) {
    engine::GameObject* root = Child(parent, desc.name);
    auto* capsule = root->AddComponent<engine::CharacterController>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    // The centre sits at half the height, which puts the capsule's foot at the root's origin, on
    // the ground for a troop at y = 0.
    capsule->center = {0, 1, 0};
    // A custom addTroop has to return a non-null component, as it is dereferenced at once.
    // Anything it sets among the fields assigned below is overwritten.
    Troop* troop = desc.addTroop ? desc.addTroop(root) : root->AddComponent<Troop>();
    troop->unitType = desc.type;
    troop->SetTroopName(desc.troopName);
    TroopAnimationSet& clips = troop->animationSet;
    clips.clipIdle = "Clips/Idle";
    clips.clipWalk = "Clips/Walk";
    clips.clipRun = "Clips/Run";
    if (desc.withHitClip) clips.clipHit = "Clips/Hit";
    clips.clipAttack1 = desc.ranged ? "Clips/Shoot1" : desc.attackClip1;
    clips.clipAttack2 = desc.ranged ? "Clips/Shoot2" : desc.attackClip2;
    clips.clipCritical = desc.ranged ? "Clips/ShootCritical" : desc.criticalClip;
    clips.clipKnockdown = "Clips/Knockdown";
    clips.clipStandup = "Clips/Standup";
    clips.clipDeath = desc.deathClip;
    clips.clipWalkInjured = desc.walkInjuredClip;
    clips.clipStunned = "Clips/Stunned";
    // The template's name is the prefix, so SwordMan asks for SwordMan_Ally and SwordMan_Enemy.
    troop->troopTextureNameAlly = desc.name + "_Ally";
    troop->troopTextureNameEnemy = desc.name + "_Enemy";
    engine::GameObject* body = Child(root, "Body");
    body->AddComponent<engine::Animator>();
    Child(body, "Chest", {0, 1.2f, 0});
    Child(body, "RightHand", {0.3f, 1.0f, 0.3f});
    auto* sprite = body->AddComponent<engine::SpriteRenderer>();
    sprite->size = {1, 2};
    if (desc.ranged) {
      // Must match the name of the projectile template that BuildBattle puts under VisualFX.
      troop->projectileFX = "Arrow";
      Child(root, "ProjectileLaunchOrigin", {0, 1.5f, 0.5f});
    }
    return troop;
  }

  // The battle's three managers with their pools and the templates the tests use.
  void BuildBattle(const std::vector<TroopTemplate>& troops = DefaultTroops()) {
    engine::GameObject* units = engine::GameObject::Create("UnitManager");
    // The root stays inactive until its templates, pools and manager are all attached, so
    // activation meets a complete tree. The effect and HUD roots below follow the same pattern;
    // keep new templates above the matching SetActive(true).
    units->SetActive(false);
    for (const TroopTemplate& desc : troops) MakeTroopTemplate(units, desc);
    for (const TroopTemplate& desc : extraTroops) MakeTroopTemplate(units, desc);
    {
      engine::GameObject* castle = Child(units, "Castle");
      auto* capsule = castle->AddComponent<engine::CharacterController>();
      capsule->radius = 2.0f;
      capsule->height = 4.0f;
      capsule->center = {0, 2, 0};
      castle->AddComponent<Castle>();
      // Extra castles get the same capsule as the main one and differ only in name.
      for (const std::string& name : extraCastles) {
        engine::GameObject* more = Child(units, name);
        auto* c = more->AddComponent<engine::CharacterController>();
        c->radius = 2.0f;
        c->height = 4.0f;
        c->center = {0, 2, 0};
        more->AddComponent<Castle>();
      }
      engine::GameObject* deer = Child(units, "DeadDeer");
      auto* deerCapsule = deer->AddComponent<engine::CharacterController>();
      deerCapsule->radius = 0.5f;
      deerCapsule->height = 1.0f;
      deer->AddComponent<DeadDeer>();
    }
    units->AddComponent<TroopPool>();
    units->AddComponent<CastlePool>();
    units->AddComponent<DeadDeerPool>();
    manager = units->AddComponent<UnitManager>();
    units->SetActive(true);

    engine::GameObject* fx = engine::GameObject::Create("VisualFX");
    fx->SetActive(false);
    {
      engine::GameObject* arrow = Child(fx, "Arrow");
      auto* p = arrow->AddComponent<ProjectileFXBehaviour>();
      // At 20 units a second an arrow covers about 0.31 units per frame, so a 6 unit shot stays in
      // the air for roughly 19 frames.
      p->speed = 20.0f;
      p->isLinear = true;
      auto makeEffect = [&](const char* name, bool loop, float lifetime) {
        engine::GameObject* e = Child(fx, name);
        auto* ps = e->AddComponent<engine::ParticleSystem>();
        ps->loop = loop;
        // Minimum and maximum are equal, so a particle's lifetime has no random spread.
        ps->startLifetimeMin = lifetime;
        ps->startLifetime = lifetime;
        e->AddComponent<VisualFXBehaviour>();
      };
      makeEffect("BloodExplosion", false, 0.5f);
      makeEffect("SelectionBuffAura", true, 0.5f);
      makeEffect("SelectionBuffAuraEnemy", true, 0.5f);
      for (const std::string& name : extraEffects) makeEffect(name.c_str(), true, 0.5f);
      for (const std::string& name : extraProjectiles) {
        auto* p = Child(fx, name)->AddComponent<ProjectileFXBehaviour>();
        p->speed = 20.0f;
        p->isLinear = true;
      }
      // Opt-in, so battles without coins carry no rigidbody template.
      if (withCoinTemplate) {
        engine::GameObject* coin = Child(fx, "CollectableCoinObject_v2");
        coin->AddComponent<engine::SphereCollider>()->radius = 0.1f;
        coin->AddComponent<engine::Rigidbody>();
        coin->AddComponent<CollectableCoinObject>();
      }
    }
    fx->AddComponent<VisualFXPool>();
    fxManager = fx->AddComponent<VisualFXManager>();
    fx->SetActive(true);

    engine::GameObject* hud = engine::GameObject::Create("HUD");
    hud->SetActive(false);
    {
      engine::GameObject* bar = Child(hud, BattleHUDManager::kHealthBarTemplate);
      auto* behaviour = bar->AddComponent<HUDHealthBarBehaviour>();
      engine::GameObject* bg = Child(bar, "Background");
      engine::GameObject* fg = Child(bar, "Foreground");
      behaviour->background = bg->AddComponent<engine::SpriteRenderer>();
      behaviour->foreground = fg->AddComponent<engine::SpriteRenderer>();
      for (const char* name : {"Text-NormalDamage", "Text-CriticalDamage", "Text-HealthRestore", "Text-Stunned"}) {
        engine::GameObject* text = Child(hud, name);
        auto* mesh = text->AddComponent<engine::TextMesh>();
        // Only the stun text has fixed wording; the damage and healing templates start empty.
        mesh->text = std::string(name) == "Text-Stunned" ? "STUNNED" : "";
        auto* t = text->AddComponent<HUDTextBehaviour>();
        t->curvePosition = engine::AnimationCurve::Linear(0, 0, 1, 1);
      }
    }
    hud->AddComponent<HUDHealthBarPool>();
    hud->AddComponent<HUDTextPool>();
    hudManager = hud->AddComponent<BattleHUDManager>();
    hud->SetActive(true);
  }

  static TroopTemplate Template(std::string name, UnitType type, AllTroopName troopName, bool ranged = false) {
    TroopTemplate t;
    t.name = std::move(name);
    t.type = type;
    t.troopName = troopName;
    t.ranged = ranged;
    return t;
  }

  // Serves as BuildBattle's default argument. Spain_SwordMan shares its unit type with SwordMan
  // but has its own troop name, so tests can tell lookup by type from lookup by name.
  static std::vector<TroopTemplate> DefaultTroops() {
    return {Template("SwordMan", UnitType::SwordMan, AllTroopName::SwordMan),
            Template("Bowman", UnitType::Bowman, AllTroopName::Bowman, true),
            Template("Hunter", UnitType::Hunter, AllTroopName::Hunter),
            Template("Spain_SwordMan", UnitType::SwordMan, AllTroopName::Spain_SwordMan)};
  }

  Troop* Spawn(const std::string& name, int team, engine::Vector3 position, const UnitBattleStats& stats,
               TroopBehaviours behaviour = TroopBehaviours::Passive) {
    // Team 2 looks towards negative x and every other team towards positive x, so sides placed
    // left and right of the origin start face to face.
    engine::Quaternion facing = engine::Quaternion::LookRotation(team == 2 ? engine::Vector3::left() : engine::Vector3::right());
    Troop* t = manager->SpawnTroop(name, static_cast<uint8_t>(team), position, facing, stats, {}, 0, {}, 0.0f, false,
                                   true, false, 0);
    // The spawn result may be null and is passed on as such, so a test that depends on it should
    // assert it. The default Passive applies unless the caller asks for another behaviour, such as
    // Attack.
    if (t) t->SetCurrentBehaviour(behaviour);
    return t;
  }

  Castle* SpawnCastle(int team, engine::Vector3 position, float hp) {
    // The setup callback captures team and hp by reference, so it is valid only during this call.
    // It uses the plain "Castle" template, never one from extraCastles.
    Castle* c = manager->GetCastlePool()->Pool("Castle", position, engine::Quaternion(), {}, [&](Castle* castle) {
      castle->EnsureCreated();
      castle->SetTeamIndex(team);
      UnitBattleStats s;
      s.hitPoint = hp;
      castle->SetBattleBaseStats(s, 0.0f);
    });
    return c;
  }

  // Returns a snapshot of pointers still owned by the pool; take a new one after stepping, since
  // texts may have ended or been reused. BuildBattle must have run, as hudManager is null before
  // it.
  std::vector<HUDTextBehaviour*> ActiveTexts() {
    std::vector<HUDTextBehaviour*> out;
    hudManager->TextPool()->ForEachAllActive([&](HUDTextBehaviour* t) { out.push_back(t); });
    return out;
  }
  std::vector<HUDHealthBarBehaviour*> ActiveBars() {
    std::vector<HUDHealthBarBehaviour*> out;
    hudManager->HealthBarPool()->ForEachAllActive([&](HUDHealthBarBehaviour* b) { out.push_back(b); });
    return out;
  }

  // Owns the running engine; the three manager pointers below own nothing.
  std::unique_ptr<engine::Engine> engine_;
  // More troop templates and looping effect templates (they last until stopped) for BuildBattle; set
  // them before it runs.
  std::vector<TroopTemplate> extraTroops;
  std::vector<std::string> extraEffects;
  std::vector<std::string> extraCastles;  // more castle templates beside "Castle"
  std::vector<std::string> extraProjectiles;  // straight-flying projectile templates beside "Arrow"
  bool withCoinTemplate = false;           // the falling coin of the Olympus battles
  UnitManager* manager = nullptr;
  VisualFXManager* fxManager = nullptr;
  BattleHUDManager* hudManager = nullptr;

 private:
  std::filesystem::path savedRoot_;
};

}  // namespace battletest
