// Abilities on troops: the cast gate, the troop's casting by chance, the hooks in order, skills that never
// strike castles, skill levels from the unit record, and the shared cool-down table across a scene reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "abilities/kinds/AreaAbilities.h"
#include "abilities/kinds/HitAbilities.h"
#include "data/UnitRoammingData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/ComponentRegistry.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::kDt;
using battletest::Stats;
using engine::Vector3;

// Records what the troop calls.
class TestAbility : public Ability {
 public:
  void OnStart() override { calls.push_back("start"); }
  void OnUpdate(float) override {
    if (calls.empty() || calls.back() != "update") calls.push_back("update");
  }
  void OnEnd() override { calls.push_back("end"); }
  void OnEventEmit(const std::string&) override { calls.push_back("emit"); }
  void Init(int skillLevel) override { level = skillLevel; }
  std::vector<std::string> calls;
  int level = -1;
};
ENGINE_REGISTER_COMPONENT(TestAbility, "TestAbility");

class AbilityTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Build();
  }
  // The battle, with the SwordMan carrying one ability.
  void Build(bool passive = false) {
    BuildBattle();
    for (auto& h : manager->GetTroopPool()->Prefabs()) {
      if (h->gameObject()->name != "SwordMan") continue;
      auto* a = h->gameObject()->AddComponent<TestAbility>();
      a->performClip = "Clips/Cast";
      a->cooldown = 2.0f;
      a->passive = passive;
    }
  }
  static TestAbility* AbilityOf(Troop* t) { return t->GetComponent<TestAbility>(); }
  Troop* Caster(int team, Vector3 at, float chance) {
    Troop* t = Spawn("SwordMan", team, at, Stats(1000, 1));
    t->SetSpellCastChance(chance);
    return t;
  }
};

// The troop keeps its ability list between frames: each way an ability can go or come must show.
TEST_F(AbilityTest, TheAbilityListFollowsRemovalsAdditionsAndPoolReuse) {
  Troop* t = Caster(1, {0, 0, 0}, 0);
  Step();
  const std::vector<Ability*> first = t->Abilities();
  const size_t base = first.size();
  ASSERT_GE(base, 1u);
  auto listed = [&](Ability* a) {
    const auto& now = t->Abilities();
    return std::find(now.begin(), now.end(), a) != now.end();
  };

  // Added: listed once the troop is initialised again.
  auto* extra = t->gameObject()->AddComponent<TestAbility>();
  auto* other = t->gameObject()->AddComponent<TestAbility>();
  t->Init();
  ASSERT_TRUE(listed(extra));
  ASSERT_TRUE(listed(other));
  Step();

  // Destroyed while enabled: gone at once.
  engine::Destroy(extra);
  EXPECT_FALSE(listed(extra));
  EXPECT_EQ(t->Abilities().size(), base + 1);
  Step();
  // Disabled it stays; destroyed while disabled it goes.
  other->SetEnabled(false);
  EXPECT_TRUE(listed(other));
  Step();
  engine::Destroy(other);
  EXPECT_FALSE(listed(other));
  EXPECT_EQ(t->Abilities().size(), base);
  Step(2);
  EXPECT_EQ(t->Abilities(), first);

  // Back to the pool and sent again: the same components, owned by the troop's new use.
  engine::Handle<Troop> oldUse = t;
  t->gameObject()->SetActive(false);
  Step();
  Troop* again = Caster(1, {0, 0, 0}, 0);
  ASSERT_EQ(again, t);
  ASSERT_FALSE(oldUse);
  EXPECT_EQ(again->Abilities(), first);
  for (Ability* a : again->Abilities()) EXPECT_EQ(a->Owner(), again);
  AbilityOf(again)->SetCooldownCounterdown(1.0f);
  Step();
  EXPECT_LT(AbilityOf(again)->CooldownCounterdown(), 1.0f);  // the driver still steps it
}

TEST_F(AbilityTest, CastGate) {
  Troop* t = Caster(1, {0, 0, 0}, 0);
  TestAbility* a = AbilityOf(t);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Owner(), t);
  a->timeCastSkill = 10.0f;
  EXPECT_FALSE(a->CanCastSkill(10.2f));  // a tenth of the cool-down must pass
  EXPECT_TRUE(a->CanCastSkill(10.21f));
  a->cooldown = 0.0f;
  EXPECT_TRUE(a->CanCastSkill(10.0f));
  EXPECT_FLOAT_EQ(a->CastRange(), 1.5f);  // the owner's attack range without a range of its own
  a->castRange = 4.0f;
  EXPECT_FLOAT_EQ(a->CastRange(), 4.0f);
}

TEST_F(AbilityTest, AReadyActiveAbilityIsCastOnANearEnemyAndRunsItsHooksInOrder) {
  Troop* t = Caster(1, {0, 0, 0}, 100);
  Troop* enemy = Spawn("SwordMan", 2, {1.2f, 0, 0}, Stats(1000, 1));
  enemy->SetSpellCastChance(-1);
  enemy->TakeStatus(nullptr, TroopStatus::Stun, 100);
  TestAbility* a = AbilityOf(t);
  StepUntil([&] { return t->CurrentState() == TroopState::Skill; }, 64);
  ASSERT_EQ(t->CurrentState(), TroopState::Skill);
  EXPECT_FLOAT_EQ(a->CooldownCounterdown(), 2.0f);
  StepUntil([&] { return t->ChoosenSpellToCast() < 0; }, 64 * 2);
  EXPECT_EQ(a->calls, (std::vector<std::string>{"start", "update", "emit", "update", "end"}));
  EXPECT_GT(a->timeCastSkill, 0.0f);
  // Not again until the cool-down has run out.
  a->calls.clear();
  Step(64);
  EXPECT_TRUE(a->calls.empty());
  StepUntil([&] { return !a->calls.empty(); }, 64 * 2);
  EXPECT_EQ(a->calls.front(), "start");
}

TEST_F(AbilityTest, ActiveSkillsNeverStrikeCastles) {
  Troop* t = Caster(1, {0, 0, 0}, 100);
  SpawnCastle(2, {2.5f, 0, 0}, 1000);
  TestAbility* a = AbilityOf(t);
  Step(32);
  EXPECT_NE(t->CurrentState(), TroopState::Skill);  // the driver does not cast on a castle
  ASSERT_TRUE(t->CastSpell(0));                     // a button press does
  StepUntil([&] { return t->CurrentState() != TroopState::Skill; }, 64);
  EXPECT_EQ(t->CurrentState(), TroopState::Attack);
  EXPECT_EQ(std::count(a->calls.begin(), a->calls.end(), "emit"), 0);
}

TEST_F(AbilityTest, SpellCastChanceMinusOneStopsEvenPassiveAbilities) {
  Restart(battletest::kSeed);
  Build(true);
  Troop* never = Caster(1, {0, 0, 0}, -1);
  Troop* passive = Caster(1, {0, 0, 3}, 0);
  Step(16);
  EXPECT_TRUE(AbilityOf(never)->calls.empty());
  ASSERT_FALSE(AbilityOf(passive)->calls.empty());
  EXPECT_EQ(AbilityOf(passive)->calls.front(), "start");
}

TEST_F(AbilityTest, SkillLevelsComeFromTheUnitRecord) {
  UnitRoammingData record;
  record.SetEnhanceSkillLevel(0, 25);
  Troop* t = manager->SpawnTroop("SwordMan", 1, {0, 0, 0}, engine::Quaternion(), {}, 0, {}, 0, true, false, 0, &record,
                                 false, 0);
  EXPECT_EQ(AbilityOf(t)->level, 2);
  Troop* without = manager->SpawnTroop("SwordMan", 1, {0, 0, 2}, engine::Quaternion(), {}, 0, {}, 0, true, false, 0,
                                       nullptr, false, 0);
  EXPECT_EQ(AbilityOf(without)->level, -1);
}

TEST_F(AbilityTest, TheSharedCooldownTableFollowsTeamsAndForgetsAReloadedScene) {
  Troop* a1 = Caster(1, {0, 0, 0}, 0);
  Troop* a2 = Caster(1, {0, 0, 2}, 0);
  Troop* b1 = Caster(2, {20, 0, 0}, 0);
  Step();
  Ability::StartCooldownCounter(AbilityOf(a1));
  EXPECT_FLOAT_EQ(AbilityOf(a1)->CooldownCounterdown(), 2.0f);
  EXPECT_FLOAT_EQ(AbilityOf(a2)->CooldownCounterdown(), 2.0f);  // same class, same team
  EXPECT_FLOAT_EQ(AbilityOf(b1)->CooldownCounterdown(), 0.0f);
  EXPECT_EQ(Ability::SharedAbilities("TestAbility").size(), 3u);
  Step(32);
  // A new troop of the team takes over the running cool-down.
  Troop* a3 = Caster(1, {0, 0, 4}, 0);
  EXPECT_FLOAT_EQ(AbilityOf(a3)->CooldownCounterdown(), AbilityOf(a1)->CooldownCounterdown());
  EXPECT_GT(AbilityOf(a3)->CooldownCounterdown(), 1.0f);

  // The next scene's troops share nothing with the destroyed ones.
  engine::SceneManager::LoadSceneNow("BattleTestOther");
  EXPECT_TRUE(Ability::SharedAbilities("TestAbility").empty());
  Build();
  Troop* fresh = Caster(1, {0, 0, 0}, 0);
  EXPECT_FLOAT_EQ(AbilityOf(fresh)->CooldownCounterdown(), 0.0f);
  EXPECT_EQ(Ability::SharedAbilities("TestAbility").size(), 1u);
  Ability::StartCooldownCounter(AbilityOf(fresh));
  Step(16);
  Troop* second = Caster(1, {0, 0, 2}, 0);
  EXPECT_NEAR(AbilityOf(second)->CooldownCounterdown(), 2.0f - 16 * kDt, 1e-4);
  // A troop back in its pool and out again is a new entry, not a stale one.
  second->SetActive(false);
  Step();
  Troop* reused = Caster(1, {0, 0, 2}, 0);
  EXPECT_EQ(reused->gameObject(), second->gameObject());
  EXPECT_EQ(Ability::SharedAbilities("TestAbility").size(), 2u);
}

TEST_F(AbilityTest, TheDriverCastsOnlyWithItsChanceAndWithinTheCastRange) {
  struct Case {
    const char* what;
    float chance, enemyAt, castRange;
    bool casts;
  } cases[] = {{"chance 0", 0, 1.2f, 0, false},
               {"chance 100 in range", 100, 1.2f, 0, true},
               {"beyond the attack range", 100, 4.0f, 0, false},
               {"within a cast range of its own", 100, 4.0f, 5.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Troop* t = Caster(1, {0, 0, 0}, c.chance);
    // The pooled copy comes back with the last case's calls and count.
    AbilityOf(t)->calls.clear();
    AbilityOf(t)->SetCooldownCounterReady();
    AbilityOf(t)->castRange = c.castRange;
    Troop* enemy = Spawn("SwordMan", 2, {c.enemyAt, 0, 0}, Stats(1000, 1));
    enemy->SetSpellCastChance(-1);
    enemy->TakeStatus(nullptr, TroopStatus::Stun, 100);
    Step(64);
    EXPECT_EQ(!AbilityOf(t)->calls.empty(), c.casts);
    manager->ClearAll();
    Step();
  }
}

// Two effect moments 0.4 s apart in one clip: the second fires only when a tenth of the cool-down has
// passed since the first; refused, the troop falls back to attacking.
TEST_F(AbilityTest, ASecondEffectMomentNeedsATenthOfTheCooldown) {
  struct Case {
    float cooldown;
    int emits;
  } cases[] = {{2.0f, 2}, {10.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cooldown);
    Troop* t = Caster(1, {0, 0, 0}, 0);
    TestAbility* a = AbilityOf(t);
    a->calls.clear();
    a->SetCooldownCounterReady();
    a->cooldown = c.cooldown;
    t->Animator()->SetOverride("Ability1", engine::Resources::Load<engine::AnimationClip>("Clips/TwoMoments"));
    Step(70);  // more than a tenth of the longer cool-down since the last effect
    ASSERT_TRUE(t->CastSpell(0));
    bool fellBack = false;
    StepUntil([&] {
      fellBack = fellBack || t->CurrentState() == TroopState::Attack;
      return t->ChoosenSpellToCast() < 0 || t->CurrentState() != TroopState::Skill;
    }, 128);
    Step(8);
    EXPECT_EQ(std::count(a->calls.begin(), a->calls.end(), "emit"), c.emits);
    EXPECT_EQ(t->CurrentState() == TroopState::Attack || fellBack, c.emits == 1);
    manager->ClearAll();
    Step();
  }
}

TEST_F(AbilityTest, ACastGivesTheWholeSideTheCastersCooldown) {
  Troop* a1 = Caster(1, {0, 0, 0}, 0);
  Troop* a2 = Caster(1, {0, 0, 2}, 0);
  Troop* enemy = Caster(2, {20, 0, 0}, 0);
  Step();
  AbilityOf(a2)->cooldown = 5.0f;
  Ability::StartCooldownCounter(AbilityOf(a1));
  EXPECT_FLOAT_EQ(AbilityOf(a2)->CooldownCounterdown(), 2.0f);  // the caster's value, not its own 5
  EXPECT_FLOAT_EQ(AbilityOf(enemy)->CooldownCounterdown(), 0.0f);
  Ability::StartCooldownCounter(AbilityOf(a2));
  EXPECT_FLOAT_EQ(AbilityOf(a1)->CooldownCounterdown(), 5.0f);
  EXPECT_FLOAT_EQ(AbilityOf(a2)->CooldownCounterdown(), 5.0f);
}

TEST_F(AbilityTest, AnUnsharedCasterStillSetsTheSharedOnesOfItsSide) {
  extraTroops.push_back(battletest::BattleFixture::Template("Loner", UnitType::SwordMan, AllTroopName::SwordMan));
  Restart(battletest::kSeed);
  Build();
  for (auto& h : manager->GetTroopPool()->Prefabs()) {
    if (h->gameObject()->name != "Loner") continue;
    auto* a = h->gameObject()->AddComponent<TestAbility>();
    a->cooldown = 3.0f;
    a->justOneAtSameTime = false;
  }
  Troop* shared = Caster(1, {0, 0, 0}, 0);
  Troop* loner = Spawn("Loner", 1, {0, 0, 3}, Stats(1000, 1));
  Step();
  EXPECT_EQ(Ability::SharedAbilities("TestAbility").size(), 1u);
  Ability::StartCooldownCounter(AbilityOf(loner));
  EXPECT_FLOAT_EQ(AbilityOf(shared)->CooldownCounterdown(), 3.0f);
  EXPECT_FLOAT_EQ(AbilityOf(loner)->CooldownCounterdown(), 3.0f);
  // Enabled again, the loner takes its side's running count from the shared table.
  AbilityOf(loner)->SetCooldownCounterdown(0.5f);
  Ability::SyncCooldownCounter(AbilityOf(loner));
  EXPECT_FLOAT_EQ(AbilityOf(loner)->CooldownCounterdown(), 3.0f);
}

// Per-level values and the skill-text parameters, on bare components.
class AbilityLevelsTest : public battletest::BattleFixture {
 protected:
  template <class K>
  K* Make() {
    return engine::GameObject::Create("Levels")->AddComponent<K>();
  }
  using P = std::vector<Ability::Param>;
};

TEST_F(AbilityLevelsTest, GetValueAndGetPercent) {
  const std::vector<float> list{1, 2, 3};
  EXPECT_FLOAT_EQ(Ability::GetValue(1, list, 9), 2);
  for (int level : {-1, 3, 10}) EXPECT_FLOAT_EQ(Ability::GetValue(level, list, 9), 9) << level;
  EXPECT_FLOAT_EQ(Ability::GetValue(0, {}, 9), 9);
  EXPECT_FLOAT_EQ(Ability::GetPercent(10, 12.5f), 25);
  EXPECT_FLOAT_EQ(Ability::GetPercent(10, 7.5f), 25);
}

TEST_F(AbilityLevelsTest, InitTakesTheLevelsValueAndKeepsTheTemplateValuePastTheList) {
  auto* beaten = Make<BeatenToDeath>();
  beaten->attackPercents = {100, 115, 130};
  beaten->Init(1);
  EXPECT_FLOAT_EQ(beaten->attackPercent, 115);
  beaten->Init(3);
  EXPECT_FLOAT_EQ(beaten->attackPercent, 115);
  auto* crippling = Make<CripplingStrikes>();
  crippling->cooldowns = {12, 11, 9};
  crippling->Init(2);
  EXPECT_FLOAT_EQ(crippling->cooldown, 9);
  crippling->Init(5);
  EXPECT_FLOAT_EQ(crippling->cooldown, 9);
  auto* chains = Make<ChainsOfLight>();
  chains->aoeRanges = {2, 2.5f};
  chains->Init(1);
  EXPECT_FLOAT_EQ(chains->aoeRange, 2.5f);
  auto* roar = Make<RagingRoar>();
  roar->aoeRanges = {0, 10};
  roar->Init(1);
  EXPECT_FLOAT_EQ(roar->bonusAOERangePercent, 10);
  auto* razor = Make<RazorFocus>();
  razor->Init(0);
  EXPECT_FLOAT_EQ(razor->criticalMultiplier, 30);  // no list: the template value
}

TEST_F(AbilityLevelsTest, DescriptionAndDetailsParameters) {
  auto* beaten = Make<BeatenToDeath>();
  beaten->attackPercents = {100, 115, 135};
  auto* chains = Make<ChainsOfLight>();
  chains->aoeRanges = {2.0f, 2.5f, 3.0f};
  auto* crippling = Make<CripplingStrikes>();
  crippling->cooldowns = {12, 11, 9};
  auto* roar = Make<RagingRoar>();
  roar->aoeRanges = {0, 2.5f, 3.5f, 10};
  auto* razor = Make<RazorFocus>();
  razor->criticalMultipliers = {30, 40};
  auto* shield = Make<ShieldAttack>();
  shield->baseDamageBonuss = {75, 90};
  struct Case {
    const char* what;
    Ability* kind;
    int level;
    P description, details;
  } cases[] = {
      {"beaten 0", beaten, 0, {3.0f, 100.0f}, {15.0f, 10}},
      {"beaten 1", beaten, 1, {3.0f, 115.0f}, {20.0f, 10}},
      {"beaten at the end", beaten, 2, {3.0f, 135.0f}, {0, 0}},
      {"chains 0", chains, 0, {std::string()}, {25, 10}},
      {"chains 1", chains, 1, {std::string("25%")}, {25, 10}},
      {"chains at the end", chains, 2, {std::string("50%")}, {0, 0}},
      {"crippling 1", crippling, 1, {std::string("8%")}, {17, 10}},
      {"crippling 2", crippling, 2, {std::string("25%")}, {0, 0}},
      {"roar 1: a half to the even neighbour", roar, 1, {std::string("2%")}, {1, 10}},
      {"roar 2", roar, 2, {std::string("4%")}, {6, 10}},
      {"razor 0", razor, 0, {30.0f}, {10.0f, 10}},
      {"shield past the list", shield, 4, {75.0f}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.kind->GetDescriptionParams(c.level) == c.description);
    EXPECT_TRUE(c.kind->GetDetailsParams(c.level) == c.details);
  }
  // Kinds without levels have neither.
  auto* bulwark = Make<Bulwark>();
  EXPECT_TRUE(bulwark->GetDescriptionParams(2).empty());
  EXPECT_TRUE(bulwark->GetDetailsParams(2).empty());
}

// A percentage text above level 0 with an empty list, or one whose first entry is 0 (the formulas divide
// by it), reads "0%".
TEST_F(AbilityLevelsTest, APercentageWithoutAUsableListReadsZero) {
  auto* chains = Make<ChainsOfLight>();
  auto* crippling = Make<CripplingStrikes>();
  for (Ability* kind : std::vector<Ability*>{chains, crippling}) {
    EXPECT_TRUE(kind->GetDescriptionParams(0) == P{std::string()});
    EXPECT_TRUE(kind->GetDescriptionParams(2) == P{std::string("0%")});
  }
  chains->aoeRanges = {0, 1, 2};
  crippling->cooldowns = {0, 5};
  for (Ability* kind : std::vector<Ability*>{chains, crippling}) {
    EXPECT_TRUE(kind->GetDescriptionParams(1) == P{std::string("0%")});
    EXPECT_TRUE(kind->GetDetailsParams(0) == (P{0, 0}));
  }
}

}  // namespace
