// Talents: each element kind's bonus to the statistics or to a component beside the talent, levels and
// their cap, the bonuses of a spawn added once, and the horse's archer bonus on a reused castle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/kinds/AreaAbilities.h"
#include "abilities/kinds/Hunting.h"
#include "abilities/kinds/Talent.h"
#include "battle/units/TroopWarrior.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::Stats;
using T = TalentElementBuffType;

// The Warrior prefab carries the talent and two of the components it can raise, so one spawned
// troop serves the element kinds that act on a troop. The components are added after BuildBattle,
// because the pool's prefabs exist only then, and before the first spawn, so that the spawned
// troop has them.
class TalentTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    battletest::TroopTemplate warrior = Template("Warrior", UnitType::Priest, AllTroopName::Priest);
    warrior.addTroop = [](engine::GameObject* go) -> Troop* { return go->AddComponent<TroopWarrior>(); };
    extraTroops.push_back(warrior);
    BuildBattle();
    for (auto& h : manager->GetTroopPool()->Prefabs()) {
      if (h->gameObject()->name != "Warrior") continue;
      h->gameObject()->AddComponent<ChainsOfLight>();
      h->gameObject()->AddComponent<Hunting>();
      h->gameObject()->AddComponent<Talent>();
    }
  }
  // hp 200, attack 20, attack time 1, speed 3, block 10.
  Troop* Warrior() { return Spawn("Warrior", 1, {0, 0, 0}, Stats(200, 20, 1.5f, 1.0f, 3.0f, 12.0f, 10.0f)); }
  static TalentElement E(T type, float v, bool percent) { return {type, v, percent}; }
};

TEST_F(TalentTest, EachElementRaisesItsStatisticOrItsComponent) {
  // Elements that raise a statistic are expected in stats, and those that write to another
  // component in the three floats. What a row leaves out is expected to stay zero, so a bonus
  // landing in the wrong place fails too.
  struct Case {
    const char* what;
    TalentElement element;
    int level;
    UnitBattleStats stats;  // expected bonus
    float cleave = 0, chains = 0, hunting = 0;
  };
  auto hp = [](float v) { UnitBattleStats s; s.hitPoint = v; return s; };
  auto time = [](float v) { UnitBattleStats s; s.baseAttackTime = v; return s; };
  auto speed = [](float v) { UnitBattleStats s; s.movementSpeed = v; return s; };
  auto damage = [](float v) { UnitBattleStats s; s.attackDamage = v; return s; };
  auto block = [](float v) { UnitBattleStats s; s.damageBlock = v; return s; };
  // A bonus is value times level. Percentages are taken from the base statistic: 10 % at level 2
  // of 200 hit points is 40, and 50 % at level 2 of speed 3 is 3. Attack speed works on the attack
  // time, so a negative value means faster: -10 % at level 2 of 1 second is -0.2. An element whose
  // component is absent, or whose kind is unknown, adds nothing.
  const Case cases[] = {
      {"hit points 10 % at level 2", E(T::HitPoint, 10, true), 2, hp(40)},
      {"hit points 10 flat at level 2", E(T::HitPoint, 10, false), 2, hp(20)},
      {"faster attacks shorten the attack time", E(T::AttackSpeed, -10, true), 2, time(-0.2f)},
      {"slower attacks lengthen it", E(T::AttackSpeed, 10, true), 1, time(0.1f)},
      {"movement 50 %", E(T::MovementSpeed, 50, true), 2, speed(3)},
      {"attack 25 %", E(T::AttackDamage, 25, true), 2, damage(10)},
      {"block flat", E(T::DamageBlock, 2.5f, false), 2, block(5)},
      {"cleave on a warrior", E(T::CleaveDamage, 5, true), 2, {}, 10},
      {"chains of light", E(T::ChainsOfLight, 25, false), 2, {}, 0, 50},
      {"hunting rate 10 % of 50 a second", E(T::HuntingRate, 10, true), 2, {}, 0, 0, 10},
      {"archers without a castle", E(T::HorseArcherDamage, 10, false), 2, {}},
      {"summons without the summoning ability", E(T::SummonClubman, 50, true), 2, {}},
      {"an unknown kind", E(static_cast<T>(42), 10, false), 2, {}},
      {"level 0", E(T::HitPoint, 10, false), 0, {}},
      {"level 0 writes nothing either", E(T::ChainsOfLight, 25, false), 0, {}},
  };
  Troop* t = Warrior();
  auto* talent = t->GetComponent<Talent>();
  auto* chains = t->GetComponent<ChainsOfLight>();
  auto* hunting = t->GetComponent<Hunting>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Component bonuses are added to what is already there, so each row starts from zero.
    // Otherwise the chains' 50 would still be there in the rows after it.
    t->SetBonusCleaveDamage(0);
    chains->BonusAOEAffectPercent = 0;
    hunting->SetBonusFoodPerSec(0);
    talent->elements = {c.element};
    talent->SetLevel(c.level);
    EXPECT_EQ(talent->CalculateBonusStats(), c.stats);
    EXPECT_FLOAT_EQ(t->BonusCleaveDamage(), c.cleave);
    EXPECT_FLOAT_EQ(chains->BonusAOEAffectPercent, c.chains);
    EXPECT_FLOAT_EQ(hunting->BonusFoodPerSec(), c.hunting);
  }
}

TEST_F(TalentTest, LevelsAreCappedAndTextsShowThePercentage) {
  Troop* t = Warrior();
  auto* talent = t->GetComponent<Talent>();
  talent->limitedLevelUpgrade = 3;
  talent->SetLevel(5);
  EXPECT_EQ(talent->Level(), 3);
  // One more than the cap of 3. The level asked for, 5, plays no part.
  EXPECT_EQ(talent->LevelUpgradeableCount(), 4);
  talent->SetLevel(-2);  // no lower bound
  EXPECT_EQ(talent->Level(), -2);
  // The text shows the element's own value, without any level, and a percent sign only for
  // percentages.
  EXPECT_EQ(E(T::HitPoint, 10, true).ToString(), "10%");
  EXPECT_EQ(E(T::DamageBlock, 2.5f, false).ToString(), "2.5");
}

TEST_F(TalentTest, ComponentBonusesAddUpPerCallButASpawnAddsThemOnce) {
  Troop* t = Warrior();
  auto* talent = t->GetComponent<Talent>();
  talent->elements = {E(T::ChainsOfLight, 10, false), E(T::HitPoint, 10, false)};
  talent->SetLevel(2);
  auto* chains = t->GetComponent<ChainsOfLight>();
  // Two calls at level 2 with 10 per level add 20 each, hence 40. The hit points are returned to
  // the caller instead of being added to a component, so both calls give the same 20.
  chains->BonusAOEAffectPercent = 0;
  const UnitBattleStats first = talent->CalculateBonusStats();
  EXPECT_EQ(talent->CalculateBonusStats(), first);  // the statistics do not grow
  EXPECT_FLOAT_EQ(chains->BonusAOEAffectPercent, 40);

  // A spawn sets the levels, then the statistics: the component gets the bonus once, and loses it
  // with the troop, whatever the last life left behind.
  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE(life);
    // Going back to the pool has to clear both the component's bonus and the talent's level. The
    // first round starts with the 40 from above, the second with the 30 of the spawn before it.
    manager->ClearAll();
    Step();
    EXPECT_FLOAT_EQ(chains->BonusAOEAffectPercent, 0);
    EXPECT_EQ(talent->Level(), 0);
    // The elements set above are still on the pooled object, and {3} is the talent level. That
    // gives 3 x 10 = 30 for the chains and 200 + 30 = 230 hit points. A bonus applied twice would
    // show as 60.
    Troop* again = manager->SpawnTroop("Warrior", 1, {0, 0, 0}, engine::Quaternion(), Stats(200, 20), {3}, 0, {}, 0,
                                       false, true, false, 0);
    // The chains and talent pointers belong to the first troop, so the checks below mean something
    // only if the pool returns that very object.
    ASSERT_EQ(again, t);  // the same pooled object
    EXPECT_FLOAT_EQ(chains->BonusAOEAffectPercent, 30);
    EXPECT_FLOAT_EQ(again->BaseBattleStats().hitPoint, 230);
  }
}

TEST_F(TalentTest, AReusedCastleStartsItsArcherBonusAfresh) {
  // The talent goes on the prefab before a castle is taken from the pool, so the castle comes with
  // it.
  for (auto& h : manager->GetCastlePool()->Prefabs()) {
    if (h->gameObject()->name != "Castle") continue;
    auto* talent = h->gameObject()->AddComponent<Talent>();
    talent->elements = {E(T::HorseArcherDamage, 10, false)};
  }
  Castle* first = nullptr;
  for (int battle = 0; battle < 2; ++battle) {
    SCOPED_TRACE(battle);
    // The order inside the callback matters: the talent level must be set before the base
    // statistics, because setting those applies the bonuses. Level 2 times 10 gives 20.
    Castle* c = manager->GetCastlePool()->Pool("Castle", {0, 0, 0}, engine::Quaternion(), {}, [](Castle* castle) {
      castle->EnsureCreated();
      castle->SetTeamIndex(1);
      castle->SetTalentsLevel({2});
      UnitBattleStats s;
      s.hitPoint = 1000;
      castle->SetBattleBaseStats(s, 0.0f);
    });
    ASSERT_NE(c, nullptr);
    if (!first) first = c;
    EXPECT_EQ(c, first);
    // Still 20 in the second round. A bonus kept from the first use would make it 40.
    EXPECT_FLOAT_EQ(c->BonusArcherDamageMult(), 20);
    // Switching the castle off hands it back to the pool, and after the step the next round can
    // get the same object again.
    c->SetActive(false);
    Step();
  }
}

}  // namespace
