// The projectile and channelled ability kinds against small line-ups: who a volley aims at, the fire
// arrow's burst and its burn falloff, the piercing shot's own hit list and game-time flight, and the two
// clip-long kinds acting only on every fifth frame and once per troop in a cast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/kinds/ProjectileAbilities.h"
#include "engine/core/Time.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::Stats;
using engine::Vector3;

// The caster's attack, so a troop struck once by a normal hit has lost exactly this much.
constexpr float kAttack = 20.0f;
// The starting hit points of each Enemy; Lost subtracts from it and so is right just for troops
// made that way.
constexpr float kHp = 1000.0f;

class ProjectileAbilitiesTest : public BattleFixture {
 protected:
  // The extra troop and effects must be listed before BuildBattle, which makes the templates the
  // tests then extend.
  void SetUp() override {
    BattleFixture::SetUp();
    // A ranged caster: it has a launch point and shoots the fixture's "Arrow".
    extraTroops.push_back(Template("Archer", UnitType::Bowman, AllTroopName::Bowman, true));
    extraEffects = {"Burning", "PowerShot", "Flames", "Poison"};
    BuildBattle();
    // Collects one entry for each reported cast, burst or shot with the number of troops it hit.
    // It captures the fixture, so TearDown has to take it out again.
    Ability::SetEffectObserver([this](const Ability& a, int hits) { effects.push_back({a.Name(), hits}); });
  }
  void TearDown() override {
    Ability::SetEffectObserver({});
    // The time scale is global; a test that ended paused or sped up would otherwise change the
    // pace of the next one.
    engine::Time::SetTimeScale(1.0);
    BattleFixture::TearDown();
  }

  // Looks the template up by name in the troop pool and gives null if there is none; Give uses the
  // result without a check.
  engine::GameObject* ArcherTemplate() {
    for (auto& h : manager->GetTroopPool()->Prefabs())
      if (h->gameObject()->name == "Archer") return h->gameObject();
    return nullptr;
  }
  // Adds the ability to the template, so it has to be called before Caster spawns a troop from it.
  // The returned pointer is the template's own component; a spawned troop has its own copy, to be
  // reached through GetComponent.
  template <class K>
  K* Give() {
    return ArcherTemplate()->AddComponent<K>();
  }

  // The caster of team 1 at the origin, facing +x, never casting by itself.
  Troop* Caster(float range = 6.0f) {
    Troop* t = Spawn("Archer", 1, {0, 0, 0}, Stats(100, kAttack, range));
    t->SetSpellCastChance(-1);
    return t;
  }
  Troop* Enemy(Vector3 at) {
    Troop* t = Spawn("SwordMan", 2, at, Stats(kHp, 10, 1.5f, 1.0f, 3.0f, 0.1f, 0.0f));  // blind: hit, it never strikes back
    t->SetSpellCastChance(-1);
    return t;
  }
  // A target is found some frames after spawning, so this waits up to 64 of them. Without a target
  // DoubleStrafe would shoot nothing.
  void Settle(Troop* caster) {
    StepUntil([&] { return caster->NearestEnemyInAtkRange() != nullptr; }, 64);
    ASSERT_NE(caster->NearestEnemyInAtkRange(), nullptr);
  }
  static float Lost(const Troop* t) { return kHp - t->RuntimeBattleStats().hitPoint; }
  // The length of the troop's bleeding buffs, in the order it took them.
  static std::vector<float> Burns(const Troop* t) {
    std::vector<float> out;
    for (const RuntimeSpellBuff& b : t->TakenBuffs())
      if (b.buff == TroopSpellBuff::LeakBloodPS) out.push_back(b.duration);
    return out;
  }

  // The ability's name and its hits for one report of the observer.
  struct Effect {
    std::string kind;
    int hits;
  };
  std::vector<Effect> effects;
};

// --- DoubleStrafe ------------------------------------------------------------------------------------

TEST_F(ProjectileAbilitiesTest, DoubleStrafeAimsOneArrowAtTheTargetAndUpToTheLimitAroundIt) {
  auto* kind = Give<DoubleStrafe>();
  kind->projectileFx = "Arrow";
  kind->aoeRange = 2.0f;
  // Three troops stand 1.3 from the target, inside the radius of 2, and one stands 5 away. So at
  // most 1 + 3 = 4 arrows fly, even with a limit of 6.
  struct Case {
    int maxTarget, arrows;
  } cases[] = {{0, 4}, {1, 1}, {2, 2}, {3, 3}, {6, 4}};  // 0: no limit; 1: the target alone
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxTarget);
    effects.clear();
    Troop* me = Caster();
    // Set on the spawned troop's own component, so the template keeps its value for the next case.
    me->GetComponent<DoubleStrafe>()->maxTarget = c.maxTarget;
    Troop* first = Enemy({3, 0, 0});
    std::vector<Troop*> around = {Enemy({3, 0, 1.3f}), Enemy({3, 0, -1.3f}), Enemy({4.3f, 0, 0})};
    Enemy({3, 0, 5});  // beyond the radius
    Settle(me);
    ASSERT_EQ(me->NearestEnemyInAtkRange(), first);
    me->GetComponent<DoubleStrafe>()->OnEventEmit("");
    EXPECT_FLOAT_EQ(Lost(first), 0.0f);  // nothing lands before the arrows fly
    Step(30);
    EXPECT_FLOAT_EQ(Lost(first), kAttack);
    int hit = 0;
    for (Troop* t : around) {
      // Which neighbours get the arrows is left open; the test checks just that none is hit twice
      // and that the sum fits.
      EXPECT_TRUE(Lost(t) == 0.0f || Lost(t) == kAttack) << Lost(t);  // one arrow at most
      hit += Lost(t) > 0.0f;
    }
    EXPECT_EQ(1 + hit, c.arrows);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].hits, c.arrows);
    // The battlefield is emptied and a frame passes, so troops of this case can't be picked as
    // targets in the next.
    manager->ClearAll();
    Step();
  }
}

TEST_F(ProjectileAbilitiesTest, DoubleStrafeShootsACastleAndTheTroopsAroundItAndSkipsAVanishedTarget) {
  auto* kind = Give<DoubleStrafe>();
  kind->projectileFx = "Arrow";
  kind->aoeRange = 3.0f;
  kind->maxTarget = 3;
  Troop* me = Caster(3.0f);
  // The two troops stand 2.8 beside the castle, inside the radius of 3, but about 5.3 from the
  // caster, beyond its range of 3. That makes the castle the target and the troops its neighbours.
  Castle* castle = SpawnCastle(2, {4.5f, 0, 0}, 1000);
  Troop* beside = Enemy({4.5f, 0, 2.8f});
  Troop* gone = Enemy({4.5f, 0, -2.8f});
  StepUntil([&] { return me->NearestEnemyInAtkRange() == castle; }, 64);
  ASSERT_EQ(me->NearestEnemyInAtkRange(), castle);
  me->GetComponent<DoubleStrafe>()->OnEventEmit("");
  // The arrow for this troop is already on its way when it dies; losing one target must not
  // disturb the hits on the castle and the other troop.
  gone->TakeDamage(nullptr, kHp, 0, false);  // dies while the arrows fly
  Step(30);
  EXPECT_FLOAT_EQ(castle->RuntimeBattleStats().hitPoint, 1000 - kAttack);
  EXPECT_FLOAT_EQ(Lost(beside), kAttack);
}

TEST_F(ProjectileAbilitiesTest, DoubleStrafeSkipsItsVolleyWithoutAnArrowOrATarget) {
  auto* kind = Give<DoubleStrafe>();
  Troop* me = Caster();
  Troop* e = Enemy({3, 0, 0});
  Settle(me);
  // From here on the pointer is the spawned troop's component, not the template's.
  kind = me->GetComponent<DoubleStrafe>();
  kind->OnEventEmit("");  // no arrow template
  kind->projectileFx = "Unknown";
  kind->OnEventEmit("");  // nothing flies, nothing lands
  Step(30);
  EXPECT_FLOAT_EQ(Lost(e), 0.0f);
  // Moved far out of range, with two frames for the caster to lose it. The arrow is valid by then,
  // so the missing target is the one reason left for no shot.
  e->JumpToPosition({30, 0, 0});
  Step(2);
  kind->projectileFx = "Arrow";
  kind->OnEventEmit("");
  Step(30);
  EXPECT_FLOAT_EQ(Lost(e), 0.0f);
}

// The list is indexed from zero and fractions are cut, not rounded: level 2 takes 3.9 and gives 3.
TEST_F(ProjectileAbilitiesTest, DoubleStrafeArrowsPerLevelAreWholeNumbers) {
  DoubleStrafe kind;
  kind.numberArrows = {2.0f, 2.5f, 3.9f};
  kind.Init(2);
  EXPECT_EQ(kind.maxTarget, 3);
  kind.Init(9);  // past the list keeps the value
  EXPECT_EQ(kind.maxTarget, 3);
  EXPECT_EQ(std::get<int>(kind.GetDescriptionParams(0)[0]), 2);
}

// --- HellArrowShower ---------------------------------------------------------------------------------

TEST_F(ProjectileAbilitiesTest, HellArrowShowerBurnsLessFarFromTheBurstAndNeverANegativeTime) {
  auto* kind = Give<HellArrowShower>();
  kind->aoeRange = 2.0f;
  kind->vfxBurningBody = "Burning";
  // At the rim d/r is 2/2 = 1, so 80 percent leaves 3 - 3 x 0.8 = 0.6 s. At 150 percent the sum
  // would be 3 - 4.5 = -1.5, which is held at 0.
  struct Case {
    float percent, atCentre, atRim;
  } cases[] = {{80, 3.0f, 0.6f}, {0, 3.0f, 3.0f}, {150, 3.0f, 0.0f}};  // 3 - d/r x 3 x percent
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    Troop* me = Caster();
    me->GetComponent<HellArrowShower>()->aoeAffectPercent = c.percent;
    Troop* centre = Enemy({3, 0, 0});
    Troop* rim = Enemy({3, 0, 2.0f});
    Troop* out = Enemy({3, 0, 3.0f});
    Step();
    // Calls the burst directly, without an arrow; it returns the troops hit, here the centre and
    // the rim but not the one 3 away.
    EXPECT_EQ(me->GetComponent<HellArrowShower>()->Burst({3, 0, 0}), 2);
    ASSERT_EQ(Burns(centre).size(), 1u);
    EXPECT_FLOAT_EQ(Burns(centre)[0], c.atCentre);
    ASSERT_EQ(Burns(rim).size(), 1u);
    // A burn of length 0 is still entered as a buff, which is why the rim has one entry in every
    // case.
    EXPECT_NEAR(Burns(rim)[0], c.atRim, 1e-5);
    EXPECT_TRUE(Burns(out).empty());
    EXPECT_FLOAT_EQ(Lost(rim), kAttack);  // a normal hit, whatever the distance
    EXPECT_FLOAT_EQ(centre->TakenBuffs().back().value, 12.0f);
    manager->ClearAll();
    Step();
  }
}

TEST_F(ProjectileAbilitiesTest, HellArrowShowerBurstsWhereItsArrowArrives) {
  auto* kind = Give<HellArrowShower>();
  kind->projectileFx = "Arrow";
  kind->aoeRange = 2.0f;
  Troop* me = Caster();
  Troop* target = Enemy({3, 0, 0});
  Troop* near = Enemy({3, 0, 1.4f});
  Settle(me);
  me->GetComponent<HellArrowShower>()->OnEventEmit("");
  EXPECT_TRUE(Burns(target).empty());  // in flight
  EXPECT_TRUE(effects.empty());
  // Time for the arrow to arrive. Both troops lie within 2 of the point it reaches, so one burst
  // reports two hits.
  Step(30);
  EXPECT_EQ(Burns(target).size(), 1u);
  EXPECT_EQ(Burns(near).size(), 1u);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].hits, 2);
}

// --- Powershot ---------------------------------------------------------------------------------------

TEST_F(ProjectileAbilitiesTest, PowershotHitsEveryTroopOfALineOnceAndOverlappingShotsKeepTheirOwnLists) {
  auto* kind = Give<Powershot>();
  kind->vfxProjectile = "PowerShot";
  Troop* me = Caster();
  std::vector<Troop*> line;
  for (float x : {2.0f, 4.0f, 6.0f, 8.0f, 10.0f}) line.push_back(Enemy({x, 0, 0}));
  Troop* aside = Enemy({6, 0, 3});
  Step();
  auto* shot = me->GetComponent<Powershot>();
  shot->OnEventEmit("");
  // A short flight that leaves the first shot in the air, so the two overlap.
  Step(8);
  shot->OnEventEmit("");  // a second shot while the first flies
  EXPECT_EQ(shot->ShotsInFlight(), 2);
  StepUntil([&] { return shot->ShotsInFlight() == 0; }, 400);
  // A critical of 150 adds one and a half times the attack: 20 x 2.5 = 50 for each shot, 100 for
  // both.
  for (Troop* t : line) EXPECT_FLOAT_EQ(Lost(t), 2 * kAttack * 2.5f) << t->Position().x;  // each shot once, critical 150
  EXPECT_FLOAT_EQ(Lost(aside), 0.0f);
  // With a shared hit list the second shot would skip troops the first had already struck, and the
  // two counts could not both be 5.
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].hits, 5);
  EXPECT_EQ(effects[1].hits, 5);
}

TEST_F(ProjectileAbilitiesTest, PowershotFliesInGameTime) {
  Give<Powershot>();
  Troop* me = Caster();
  Troop* far = Enemy({12, 0, 0});
  Step();
  auto* shot = me->GetComponent<Powershot>();
  shot->OnEventEmit("");
  // 400 frames would be more than enough for the whole flight, so a shot that moved by frames
  // instead of game time would be gone by the check.
  engine::Time::SetTimeScale(0.0);  // paused: the shot hangs
  Step(400);
  EXPECT_EQ(shot->ShotsInFlight(), 1);
  EXPECT_FLOAT_EQ(Lost(far), 0.0f);
  engine::Time::SetTimeScale(2.0);  // sped up: 50 units in 3 s of game time, 1.5 s of frames
  // Two frames are added so that rounding can't leave the shot just short of its end.
  Step(static_cast<int>(1.5 / battletest::kDt) + 2);
  EXPECT_EQ(shot->ShotsInFlight(), 0);
  EXPECT_GT(Lost(far), 0.0f);
}

// --- HydraRoar ---------------------------------------------------------------------------------------

TEST_F(ProjectileAbilitiesTest, HydraRoarNeedsAnEnemyInSightEvenWhenReady) {
  auto* kind = Give<HydraRoar>();
  // Without a cooldown the enemy in sight is the one condition left to decide.
  kind->cooldown = 0;
  Troop* me = Caster();
  Step();
  auto* roar = me->GetComponent<HydraRoar>();
  EXPECT_FALSE(roar->CanCastSkill(100.0f));
  Enemy({5, 0, 0});
  StepUntil([&] { return me->NearestEnemyInSightRange() != nullptr; }, 64);
  EXPECT_TRUE(roar->CanCastSkill(100.0f));
}

TEST_F(ProjectileAbilitiesTest, HydraRoarSetsEachTroopInItsAreaOnFireOnceOnFifthFramesOnly) {
  engine::GameObject* t = ArcherTemplate();
  auto* kind = t->AddComponent<HydraRoar>();
  // The flames cover a circle of 1.5 around a point 2 ahead of the caster: the troop at 2.5 is 0.5
  // from its middle, the one at 6 is 4 away.
  kind->radius = 1.5f;
  kind->forwardOffset = 2.0f;
  kind->vfxFlameThrow = "Flames";
  kind->vfxBurningBody = "Burning";
  kind->headTransform.emplace_back(Child(t, "Head1", {0, 2, 0})->transform());
  kind->headTransform.emplace_back(Child(t, "Head2", {0, 2.5f, 0.5f})->transform());
  Troop* me = Caster();
  Troop* inFlames = Enemy({2.5f, 0, 0});
  Troop* beyond = Enemy({6, 0, 0});
  Step();
  auto* roar = me->GetComponent<HydraRoar>();
  roar->OnStart();
  // The test calls the ability's steps by hand in the order of a cast: OnStart, the event,
  // OnUpdate for each frame, OnEnd.
  roar->OnUpdate(0);  // before the breath starts nothing burns
  roar->OnEventEmit("");
  roar->OnEventEmit("");  // a later moment is ignored
  ASSERT_TRUE(roar->isBegined);
  // 40 frames hold eight fifth frames, so the single burn at the end shows that the hit list works
  // and not just the frame rule.
  for (int i = 0; i < 40; ++i) {
    Step();
    const bool fifth = engine::Time::frameCount() % 5 == 0;
    // Counted after Step, so a difference can come just from the OnUpdate call that follows.
    const size_t before = Burns(inFlames).size();
    roar->OnUpdate(0);
    if (!fifth) {
      EXPECT_EQ(Burns(inFlames).size(), before) << "frame " << engine::Time::frameCount();
    }
  }
  ASSERT_EQ(Burns(inFlames).size(), 1u);
  EXPECT_FLOAT_EQ(Burns(inFlames)[0], 15.0f);
  EXPECT_TRUE(Burns(beyond).empty());
  EXPECT_EQ(roar->hitTroop.size(), 1u);
  // The end of the cast reports its hits once and empties the list; otherwise the next cast would
  // pass over the same troops.
  roar->OnEnd();
  EXPECT_TRUE(roar->hitTroop.empty());
  EXPECT_FALSE(roar->isBegined);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].hits, 1);
}

// --- ChimeraSnakeBite --------------------------------------------------------------------------------

TEST_F(ProjectileAbilitiesTest, ChimeraSnakeBiteBitesATroopStayingAtItsHeadOncePerCast) {
  engine::GameObject* t = ArcherTemplate();
  auto* kind = t->AddComponent<ChimeraSnakeBite>();
  // The child is put on the template before Caster spawns from it, so the spawned troop has a head
  // of its own to bite from.
  kind->snakeHead = Child(t, "SnakeHead", {0, 1.0f, 1.0f})->transform();
  kind->vfxPoisonBuff = "Poison";
  Troop* me = Caster();
  Troop* bitten = Enemy({1.6f, 0, 0});
  Troop* away = Enemy({3.5f, 0, 0});
  Step();
  auto* bite = me->GetComponent<ChimeraSnakeBite>();
  // The second cast must bite the same troop again, which works just because OnEnd empties the hit
  // list. Within one cast, 30 frames hold six fifth frames and still give a single bite.
  for (int cast = 1; cast <= 2; ++cast) {
    SCOPED_TRACE(cast);
    bite->OnStart();
    bite->OnEventEmit("");  // the moment itself does nothing
    for (int i = 0; i < 30; ++i) {
      Step();
      bite->OnUpdate(0);
    }
    EXPECT_EQ(Burns(bitten).size(), static_cast<size_t>(cast));
    EXPECT_FLOAT_EQ(Burns(bitten).back(), 15.0f);
    EXPECT_TRUE(Burns(away).empty());
    bite->OnEnd();
    EXPECT_TRUE(bite->hitTroops.empty());
  }
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[1].hits, 1);
  // A lower bound, since the poison takes hit points on top of the two hits of 20.
  EXPECT_GE(Lost(bitten), 2 * kAttack);  // a normal hit per cast, and the poison
}

}  // namespace
