// Abilities on troops: the cast gate, the troop's casting by chance, the hooks in order, skills that never
// strike castles, skill levels from the unit record, and the shared cool-down table across a scene reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/kinds/Ability.h"
#include "data/UnitRoammingData.h"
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

}  // namespace
