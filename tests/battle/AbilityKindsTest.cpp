// The ability kinds against small line-ups at known distances: the hit modifiers in the owner's hit paths,
// the strikes on the owner's target, and the area kinds' centres, cones, falloff, knock-downs and stuns.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "abilities/kinds/AreaAbilities.h"
#include "abilities/kinds/HitAbilities.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::Stats;
using engine::Vector3;

constexpr float kAttack = 20.0f;
constexpr float kHp = 1000.0f;

class AbilityKindsTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // The caster's template; every kind a test needs is added to it before the first spawn.
    extraTroops.push_back(Template("Caster", UnitType::SwordMan, AllTroopName::SwordMan));
    BuildBattle();
    Ability::SetEffectObserver([this](const Ability& a, int hits) { effects.push_back({a.Name(), hits}); });
  }
  void TearDown() override {
    Ability::SetEffectObserver({});
    BattleFixture::TearDown();
  }

  engine::GameObject* CasterTemplate() {
    for (auto& h : manager->GetTroopPool()->Prefabs())
      if (h->gameObject()->name == "Caster") return h->gameObject();
    return nullptr;
  }
  // Adds kind K to the caster template; `glow` adds the particle effect its state lives in.
  template <class K>
  K* Give(engine::Handle<engine::ParticleSystem> K::*glow = nullptr) {
    engine::GameObject* t = CasterTemplate();
    K* k = t->AddComponent<K>();
    if (glow) {
      engine::GameObject* fx = Child(t, "Glow");
      auto* ps = fx->AddComponent<engine::ParticleSystem>();
      ps->playOnAwake = false;
      ps->loop = true;
      k->*glow = ps;
    }
    return k;
  }

  // The caster of team 1 at the origin, facing +x, never casting by itself.
  Troop* Caster(float range = 2.0f, float chance = 0.0f) {
    Troop* t = Spawn("Caster", 1, {0, 0, 0}, Stats(100, kAttack, range));
    t->SetSpellCastChance(chance);
    return t;
  }
  Troop* Enemy(Vector3 at, float block = 0.0f) {
    Troop* t = Spawn("SwordMan", 2, at, Stats(kHp, 10, 1.5f, 1.0f, 3.0f, 12.0f, block));
    t->SetSpellCastChance(-1);
    return t;
  }
  // Steps until the caster has found its nearest enemy.
  void Settle(Troop* caster) {
    StepUntil([&] { return caster->NearestEnemyInSightRange() != nullptr; }, 64);
    ASSERT_NE(caster->NearestEnemyInSightRange(), nullptr);
  }
  static float Lost(const Troop* t) { return kHp - t->RuntimeBattleStats().hitPoint; }
  static bool Fallen(const Troop* t) { return t->TakenStatus() == TroopStatus::Fall && t->StatusAffectRemain() > 0; }
  static bool Stunned(const Troop* t) { return t->TakenStatus() == TroopStatus::Stun && t->StatusAffectRemain() > 0; }

  struct Effect {
    std::string kind;
    int hits;
  };
  std::vector<Effect> effects;
};

// --- hit modifiers -----------------------------------------------------------------------------------

TEST_F(AbilityKindsTest, FeralImpulseStealsLifeWithTheSpellChanceAndKnocksTheVictimDown) {
  Give<FeralImpulse>();
  struct Case {
    float chance, hpBefore, hpAfter;
    bool knocked;
  } cases[] = {{0, 50, 50, false}, {100, 50, 80, true}, {100, 90, 100, true}};  // 1.5 x 20, capped at full
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chance);
    Troop* me = Caster(2.0f, c.chance);
    Troop* victim = Enemy({1.2f, 0, 0});
    Step();
    me->TakeDamage(nullptr, 100 - c.hpBefore, 0, false);
    me->DealDamage(victim, 0);
    EXPECT_FLOAT_EQ(me->RuntimeBattleStats().hitPoint, c.hpAfter);
    EXPECT_EQ(Fallen(victim), c.knocked);
    EXPECT_FLOAT_EQ(Lost(victim), kAttack);  // the normal hit still lands
    manager->ClearAll();
    Step();
  }
}

TEST_F(AbilityKindsTest, TidebringerChargesAndReplacesTheNextHitByAConeCleave) {
  auto* kind = Give<Tidebringer>(&Tidebringer::particleFx);
  kind->cooldown = 0.5f;
  Troop* me = Caster();
  Troop* inCone = Enemy({2, 0, 0});
  Troop* offCone = Enemy({2, 0, 2.5f});  // 51 degrees off the facing
  Troop* beyond = Enemy({7, 0, 0});      // farther than the reach of 6
  Troop* behind = Enemy({-2, 0, 0});
  Step();
  auto* tide = me->GetComponent<Tidebringer>();
  ASSERT_TRUE(tide->Charged());  // ready from the first frame

  me->DealDamage(behind, 0);
  EXPECT_FLOAT_EQ(Lost(inCone), kAttack * 2.65f);  // critical 165
  for (Troop* t : {offCone, beyond, behind}) EXPECT_FLOAT_EQ(Lost(t), 0.0f);  // the triggering hit is replaced
  EXPECT_FALSE(tide->Charged());
  EXPECT_FLOAT_EQ(tide->CooldownCounterdown(), 0.5f);

  me->DealDamage(behind, 0);  // not charged: a normal hit
  EXPECT_FLOAT_EQ(Lost(behind), kAttack);

  // Charged again with nobody in the cone: nobody is hurt and the charge is spent.
  inCone->JumpToPosition({0, 0, -8});
  StepUntil([&] { return tide->Charged(); }, 64);
  ASSERT_TRUE(tide->Charged());
  const float before = Lost(behind);
  me->DealDamage(behind, 0);
  EXPECT_FLOAT_EQ(Lost(behind), before);
  EXPECT_FALSE(tide->Charged());
}

TEST_F(AbilityKindsTest, BulwarkSendsFrontalHitsBackWhileItsShieldIsUp) {
  auto* kind = Give<Bulwark>(&Bulwark::psBuffFX);
  kind->chanceToKnock = 100;
  struct Case {
    const char* what;
    Vector3 attackerAt;
    bool shieldUp;
    float ownerLoses, attackerLoses;
  } cases[] = {{"in front", {1.5f, 0, 0}, true, 0, 10},
               {"from behind", {-1.5f, 0, 0}, true, 10, 0},
               {"shield down", {1.5f, 0, 0}, false, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Troop* me = Caster();
    Troop* attacker = Enemy(c.attackerAt);
    Step();
    auto* shield = me->GetComponent<Bulwark>();
    if (c.shieldUp) shield->OnStart();
    attacker->DealDamage(me, 0);
    EXPECT_FLOAT_EQ(100 - me->RuntimeBattleStats().hitPoint, c.ownerLoses);
    EXPECT_FLOAT_EQ(Lost(attacker), c.attackerLoses);
    EXPECT_EQ(Fallen(attacker), c.attackerLoses > 0);
    shield->OnEnd();
    manager->ClearAll();
    Step();
  }
}

TEST_F(AbilityKindsTest, TwoFacingBulwarksStopAfterOneReflection) {
  Give<Bulwark>(&Bulwark::psBuffFX);
  Troop* me = Caster();
  Troop* other = Spawn("Caster", 2, {1.5f, 0, 0}, Stats(100, 30));
  other->SetSpellCastChance(-1);
  Step();
  me->GetComponent<Bulwark>()->OnStart();
  other->GetComponent<Bulwark>()->OnStart();
  me->DealDamage(other, 0);
  // The other shield sends my 20 back; mine lets that reflection through.
  EXPECT_FLOAT_EQ(me->RuntimeBattleStats().hitPoint, 80);
  EXPECT_FLOAT_EQ(other->RuntimeBattleStats().hitPoint, 100);
}

// --- strikes on the target ---------------------------------------------------------------------------

TEST_F(AbilityKindsTest, StrikesHitTheTargetAndKnockDownByTheHeightRule) {
  Give<RazorFocus>();
  Give<ShieldAttack>();
  Give<CripplingStrikes>();
  Give<GhoulClawnAttack>();
  Give<ChimeraHornAttack>();
  struct Case {
    std::string kind;
    float victimHeight, victimBlock;
    float lost;
    bool knocked;
  } cases[] = {
      {"RazorFocus", 2.0f, 0, kAttack * 1.3f, false},       {"ShieldAttack", 2.0f, 0, kAttack * 1.75f, true},
      {"CripplingStrikes", 2.6f, 0, kAttack, false},         {"CripplingStrikes", 2.4f, 0, kAttack, true},
      {"GhoulClawnAttack", 2.6f, 0, kAttack, false},         {"GhoulClawnAttack", 2.4f, 0, kAttack, true},
      {"ChimeraHornAttack", 2.0f, 100, 250, true},  // its damage is 350 itself, before the block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + " height " + std::to_string(c.victimHeight));
    Troop* me = Caster();
    Troop* victim = Enemy({1.5f, 0, 0}, c.victimBlock);
    victim->Controller()->height = c.victimHeight;
    Settle(me);
    for (Ability* a : me->Abilities())
      if (a->Name() == c.kind) a->OnEventEmit("");
    EXPECT_FLOAT_EQ(Lost(victim), c.lost);
    EXPECT_EQ(Fallen(victim), c.knocked);
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().kind, c.kind);
    EXPECT_EQ(effects.back().hits, 1);
    manager->ClearAll();
    Step();
  }
}

TEST_F(AbilityKindsTest, StrikesIgnoreACastleInRange) {
  Give<ShieldAttack>();
  Give<RazorFocus>();
  Troop* me = Caster();
  Castle* castle = SpawnCastle(2, {3.0f, 0, 0}, 1000);
  Settle(me);
  for (Ability* a : me->Abilities()) a->OnEventEmit("");
  EXPECT_FLOAT_EQ(castle->RuntimeBattleStats().hitPoint, 1000);
}

// --- area kinds --------------------------------------------------------------------------------------

TEST_F(AbilityKindsTest, EnchantTotemFallsOffFromAPointAheadAndHitsTheRimWithNothing) {
  Give<EnchantTotem>();  // radius 3, falloff 100 %, critical 100, base attack
  Troop* me = Caster();
  Troop* atP = Enemy({0.5f, 0, 0});
  Troop* atR = Enemy({0.5f, 0, 3.0f});  // 3 from the point, touching the search around the owner
  Troop* rim = Enemy({-3.2f, 0, 0});    // touching, its centre 3.7 from the point: falloff below 0
  Troop* far = Enemy({0, 0, -5});
  Settle(me);
  me->GetComponent<EnchantTotem>()->OnEventEmit("");
  EXPECT_NEAR(Lost(atP), 2 * kAttack, 0.5f);  // the point lies 0.02 above the ground
  EXPECT_LE(Lost(atR), 4.0f);  // only the damage path's random minimum
  EXPECT_LE(Lost(rim), 4.0f);  // not a full-strength hit
  EXPECT_FLOAT_EQ(Lost(far), 0.0f);
  for (Troop* t : {atP, atR, rim}) EXPECT_TRUE(Fallen(t));
  EXPECT_FALSE(Fallen(far));
  EXPECT_EQ(effects.back().hits, 3);
}

TEST_F(AbilityKindsTest, BeatenToDeathStunsLessWithDistanceInsideItsCone) {
  Give<BeatenToDeath>();  // stun 3, falloff 80 %
  Troop* me = Caster(2.0f);
  Troop* target = Enemy({1.5f, 0, 0});
  Troop* atR = Enemy({3.5f, 0, 0});        // 2 (the range) from the target
  Troop* behind = Enemy({-0.3f, 0, 1.6f});  // near the target but behind the owner's shoulder
  Settle(me);
  me->GetComponent<BeatenToDeath>()->OnEventEmit("");
  EXPECT_FLOAT_EQ(Lost(target), kAttack);
  EXPECT_NEAR(target->StatusAffectRemain(), 3.0f, 1e-4);
  EXPECT_FLOAT_EQ(Lost(atR), 4.0f);  // 20 x (1 - 0.8)
  EXPECT_NEAR(atR->StatusAffectRemain(), 0.6f, 1e-4);
  EXPECT_TRUE(Stunned(target) && Stunned(atR));
  EXPECT_FLOAT_EQ(Lost(behind), 0.0f);
  EXPECT_FALSE(Stunned(behind));
}

TEST_F(AbilityKindsTest, GolemComboKnocksDownThenHitsTwiceAsFarAndAFallBlocksTheStun) {
  Give<GolemComboHeavy>();
  Troop* me = Caster(2.0f);  // the blows land around (2, 0, 0)
  Troop* near = Enemy({2, 0, 0});
  Troop* second = Enemy({5.5f, 0, 0});  // beyond one range of the point, within two
  Settle(me);
  auto* combo = me->GetComponent<GolemComboHeavy>();
  combo->OnStart();
  combo->OnEventEmit("");
  EXPECT_TRUE(Fallen(near));
  EXPECT_FALSE(Fallen(second));
  EXPECT_FLOAT_EQ(Lost(near), 0.0f);
  combo->OnEventEmit("");
  EXPECT_FLOAT_EQ(Lost(near), kAttack * 1.5f);  // critical 50
  EXPECT_TRUE(Fallen(near));                    // still lying: not stunned
  EXPECT_LE(Lost(second), 4.0f);                // falloff below 0 there
  EXPECT_TRUE(Stunned(second));
  const float after = Lost(second);
  combo->OnEventEmit("");  // a third moment does nothing
  EXPECT_FLOAT_EQ(Lost(second), after);
  EXPECT_EQ(combo->eventPassedCount, 3);
}

TEST_F(AbilityKindsTest, RagingRoarReachesTheOwnersRangeWidenedByItsBonus) {
  Give<RagingRoar>();
  struct Case {
    float bonus;
    bool outerHit;
  } cases[] = {{0, false}, {50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonus);
    Troop* me = Caster(1.0f);
    Troop* target = Enemy({1.2f, 0, 0});
    Troop* rim = Enemy({1.2f, 0, 1.4f});     // touching radius 1, falloff below 0
    Troop* outer = Enemy({1.2f, 0, -1.8f});  // touches only a radius of 1.5
    Settle(me);
    auto* roar = me->GetComponent<RagingRoar>();
    roar->bonusAOERangePercent = c.bonus;
    roar->OnEventEmit("");
    EXPECT_FLOAT_EQ(Lost(target), kAttack * 1.5f);
    EXPECT_TRUE(Fallen(target) && Fallen(rim));
    if (c.bonus == 0) {
      EXPECT_LE(Lost(rim), 4.0f);
    }
    EXPECT_EQ(Fallen(outer), c.outerHit);
    manager->ClearAll();
    Step();
  }
}

TEST_F(AbilityKindsTest, ChainsOfLightWithTheTalentBonusFallsToNothingAtItsRange) {
  Give<ChainsOfLight>();  // radius 1, falloff 50 %
  Troop* me = Caster(2.0f);
  Troop* target = Enemy({1.5f, 0, 0});
  Troop* atR = Enemy({2.5f, 0, 0});
  Settle(me);
  auto* chains = me->GetComponent<ChainsOfLight>();
  chains->BonusAOEAffectPercent = 50;
  chains->OnEventEmit("");
  EXPECT_FLOAT_EQ(Lost(target), kAttack);
  EXPECT_LE(Lost(atR), 4.0f);
  EXPECT_TRUE(Fallen(target) && Fallen(atR));
  // The bonus lasts until the component goes away with its troop.
  me->SetActive(false);
  EXPECT_FLOAT_EQ(chains->BonusAOEAffectPercent, 0.0f);
}

TEST_F(AbilityKindsTest, TridentCrushKeepsToANarrowConeAndStunsForARandomTime) {
  Give<TridentCrush>();
  Troop* me = Caster(2.0f);
  Troop* ahead = Enemy({1.5f, 0, 0});
  Troop* aside = Enemy({1.5f, 0, 1.0f});  // inside the radius, 34 degrees off
  Settle(me);
  me->GetComponent<TridentCrush>()->OnEventEmit("");
  EXPECT_FLOAT_EQ(Lost(ahead), (kAttack - 1.5f / 2 * kAttack * 0.8f) * 1.5f);
  EXPECT_TRUE(Stunned(ahead));
  EXPECT_GE(ahead->StatusAffectRemain(), 0.5f);
  EXPECT_LE(ahead->StatusAffectRemain(), 2.5f);
  EXPECT_FLOAT_EQ(Lost(aside), 0.0f);
  EXPECT_FALSE(Stunned(aside));
}

TEST_F(AbilityKindsTest, HarpyRoarKnocksEveryoneInItsConeAtEveryMomentAndShowsItsRayOnce) {
  auto* kind = Give<HarpyRoar>();
  kind->chanceToKnock = 100;
  Troop* me = Caster();
  Troop* a = Enemy({2, 0, 0});
  Troop* b = Enemy({4, 0, 2});
  Troop* behind = Enemy({-1, 0, 0});
  Settle(me);
  auto* roar = me->GetComponent<HarpyRoar>();
  roar->OnStart();
  EXPECT_FALSE(roar->emitFX);
  roar->OnEventEmit("");
  EXPECT_TRUE(roar->emitFX);
  roar->OnEventEmit("");
  EXPECT_TRUE(Fallen(a) && Fallen(b));
  EXPECT_FALSE(Fallen(behind));
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].hits, 2);
  EXPECT_EQ(effects[1].hits, 2);
  for (Troop* t : {a, b}) EXPECT_FLOAT_EQ(Lost(t), 0.0f);  // no damage
}

}  // namespace
