// Hunters: meat cut from a dead deer, carried home at half speed and handed over as food.
#include <cmath>

#include "TeamFixture.h"
#include "data/ConfigConstants.h"

using namespace battletest;

namespace {

// Each test places a bot castle, a hunter and mostly a dead deer, then runs frames, 64 to a
// second, until the state it waits for appears. The checks compare three amounts that must agree:
// what the hunter holds, what the deer has lost from kMeat, and what the castle has taken in.
// StepUntil takes the condition and a frame cap, such as 64 * 20 for 20 s.
class HunterTest : public TeamFixture {
 protected:
  // Small enough that a float keeps every cut exactly as the hunter receives it.
  static constexpr float kMeat = 1000.0f;
  // The spawn call does not hand back the deer, so it is looked up among the active ones by place,
  // within 0.01 units. The result is null when none stands there, which callers assert.
  DeadDeer* Deer(engine::Vector3 at) {
    EXPECT_TRUE(manager->SpawnDeadDeer(at, engine::Quaternion(), kMeat, 0));
    DeadDeer* found = nullptr;
    manager->GetDeadDeerPool()->ForEachAllActive([&](DeadDeer* d) {
      if (engine::Vector3::Distance(d->Position(), at) < 0.01f) found = d;
    });
    return found;
  }
  // The cast yields null for a failed spawn as well as for a troop of another type, so tests
  // assert the pointer before use.
  TroopHunter* Hunter() {
    return dynamic_cast<TroopHunter*>(bot->SpawnTroop(AllTroopName::Hunter, true, 0, 0, false, 0, false));
  }
};

TEST_F(HunterTest, HuntersBringMeatHomeAsFoodAtTheHuntingRate) {
  MakeCastles(0, 0);
  Castle* castle = bot->MainCastle();
  DeadDeer* deer = Deer({22, 0, 0});
  TroopHunter* hunter = Hunter();
  ASSERT_TRUE(deer && hunter);
  EXPECT_EQ(hunter->CurrentBehaviour(), TroopBehaviours::Defense);

  // One cast: 50 food a second over the half-second clip.
  StepUntil([&] { return hunter->HoldingFoods() > 0.0f && hunter->CurrentState() != TroopState::Skill; }, 64 * 20);
  const float carried = hunter->HoldingFoods();
  // 50 a second for 0.5 s is 25. One frame more or less is 50 / 64, about 0.78, which the
  // tolerance of 1 covers.
  EXPECT_NEAR(carried, 25.0f, 1.0f);
  EXPECT_FLOAT_EQ(kMeat - deer->RuntimeBattleStats().hitPoint, carried);
  Step();
  EXPECT_TRUE(hunter->IsTransporting());
  EXPECT_FLOAT_EQ(hunter->MovementSpeed(), hunter->RuntimeBattleStats().movementSpeed * 0.5f);

  StepUntil([&] { return castle->ManufacturedFoods() > 0; }, 64 * 20);
  // The castle counts whole food while the hunter holds a float, so the load is rounded to the
  // nearest integer, halves to even.
  EXPECT_EQ(castle->ManufacturedFoods(), static_cast<int>(std::nearbyint(carried)));
  EXPECT_EQ(hunter->HoldingFoods(), 0.0f);

  // The cycle repeats.
  StepUntil([&] { return castle->ManufacturedFoods() >= 40; }, 64 * 30);
  // One load is at most about 26, so reaching 40 takes a second trip.
  EXPECT_GE(castle->ManufacturedFoods(), 40);
  Step();
  EXPECT_FALSE(hunter->IsTransporting());
}

// The talent's bonus adds to the rate on both ends: 50 + 10 food a second into the hands, and exactly
// as much meat off the deer; the bonus is gone when the hunter returns to its pool.
TEST_F(HunterTest, TheTalentBonusRaisesTheFoodGatheredAndTheMeatCut) {
  MakeCastles(0, 0);
  DeadDeer* deer = Deer({22, 0, 0});
  TroopHunter* hunter = Hunter();
  ASSERT_TRUE(deer && hunter);
  auto* hunting = hunter->GetComponent<Hunting>();
  ASSERT_NE(hunting, nullptr);
  EXPECT_EQ(hunting->OwnerFarmer(), hunter);
  // Set before the first cast, so the whole clip runs at 60 a second.
  hunting->SetBonusFoodPerSec(10.0f);
  StepUntil([&] { return hunter->HoldingFoods() > 0.0f && hunter->CurrentState() != TroopState::Skill; }, 64 * 20);
  const float carried = hunter->HoldingFoods();
  EXPECT_NEAR(carried, 30.0f, 1.2f) << "60 a second over the half-second clip";
  EXPECT_FLOAT_EQ(kMeat - deer->RuntimeBattleStats().hitPoint, carried);
  hunter->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(hunting->BonusFoodPerSec(), 0.0f);
}

TEST_F(HunterTest, TwoHuntersCutOneDeerEachAtTheFullRate) {
  MakeCastles(0, 0);
  DeadDeer* deer = Deer({22, 0, 0});
  TroopHunter* a = Hunter();
  TroopHunter* b = Hunter();
  ASSERT_TRUE(deer && a && b);
  auto carrying = [](TroopHunter* h) { return h->HoldingFoods() > 0.0f && h->CurrentState() != TroopState::Skill; };
  // Both must hold a finished load in the same frame, before either has delivered.
  StepUntil([&] { return carrying(a) && carrying(b); }, 64 * 20);
  EXPECT_NEAR(a->HoldingFoods(), 25.0f, 1.0f);
  EXPECT_NEAR(b->HoldingFoods(), 25.0f, 1.0f);
  EXPECT_NEAR(kMeat - deer->RuntimeBattleStats().hitPoint,
              a->HoldingFoods() + b->HoldingFoods(), 1e-3f);
}

TEST_F(HunterTest, AHunterOrderedToEvadeDeliversAsItEntersItsCastle) {
  MakeCastles(0, 0);
  Castle* castle = bot->MainCastle();
  TroopHunter* hunter = Hunter();
  ASSERT_NE(hunter, nullptr);
  hunter->SetIsSelectedByController(true);
  hunter->transform()->SetPosition({20, 0, 0});
  hunter->SetHoldingFoods(30.0f);
  hunter->SetIsSelectedByController(false);
  bot->SetArmyState(ArmyState::Entrench, false);
  StepUntil([&] { return hunter->IsThisEntrenced(); }, 64 * 20);
  EXPECT_TRUE(hunter->IsThisEntrenced());
  // The 30 was put in its hands directly, with no deer in play, so this food comes from the
  // delivery on entering.
  EXPECT_EQ(castle->ManufacturedFoods(), 30);
  EXPECT_EQ(hunter->HoldingFoods(), 0.0f);
}

TEST_F(HunterTest, AHunterWhoseCastleFellKeepsItsMeatAndWanders) {
  MakeCastles(0, 0, 10.0f);
  Castle* castle = bot->MainCastle();
  TroopHunter* hunter = Hunter();
  ASSERT_NE(hunter, nullptr);
  castle->TakeDamage(nullptr, 100.0f, 0, false);
  Step(2);
  ASSERT_FALSE(castle->IsAlive());
  // Given after the castle has fallen, so no delivery can have happened earlier.
  hunter->SetHoldingFoods(30.0f);
  Step(64 * 5);
  EXPECT_EQ(castle->ManufacturedFoods(), 0);
  EXPECT_FLOAT_EQ(hunter->HoldingFoods(), 30.0f);
}

}  // namespace
