// The castle: food, the spawn queue with preparation and cancel refund, the population gate, sheltering,
// the archers and the fall.
#include <cmath>

#include "TeamFixture.h"
#include "data/assets/StageScenarioAsset.h"

using namespace battletest;

namespace {

// The tests order from the bot's castle. The second argument of MakeCastles is the food that
// castle starts with, so expected balances are that number less the costs paid.
class CastleTest : public TeamFixture {
 protected:
  Castle* BotCastle() { return bot->MainCastle(); }
  int Troops(TeamManager* side) { return static_cast<int>(side->ManagedTroops().size()); }
  // Frames until the side has `n` troops, or -1 within `maxFrames`.
  int FramesUntilTroops(TeamManager* side, int n, int maxFrames) {
    int frames = StepUntil([&] { return Troops(side) >= n; }, maxFrames);
    // The count is checked again after the wait, so running out of frames gives -1 and not a frame
    // number. The -1 also fails the lower bounds that callers put on the result.
    return Troops(side) >= n ? frames : -1;
  }
};

TEST_F(CastleTest, AnOrderIsPaidAtOnceAndItsTroopAppearsAfterItsPreparation) {
  MakeCastles(0, 100);
  Castle* castle = BotCastle();
  ASSERT_NE(castle, nullptr);
  EventCounter orders(EventID::OrderSpawn);
  EventCounter population(EventID::PopulationChange);
  Troop* spawned = nullptr;

  // The cost is taken when the order is placed: 100 - 60 leaves 40. The second order needs 60
  // again, so it is refused, takes no food and posts no OrderSpawn event.
  EXPECT_TRUE(castle->OrderSpawn(AllTroopName::SwordMan, 1.0f, 60, 1, [&](Troop* t) { spawned = t; }, 0, 0.0f));
  EXPECT_EQ(castle->ManufacturedFoods(), 40);
  EXPECT_FALSE(castle->OrderSpawn(AllTroopName::SwordMan, 1.0f, 60, 1, {}, 0, 0.0f));
  EXPECT_EQ(castle->ManufacturedFoods(), 40);
  EXPECT_EQ(orders.count, 1);
  EXPECT_EQ(std::any_cast<OrderSpawnData>(orders.last).Cost, 60);
  // With true the count includes orders still in the queue, with false only troops already on the
  // field.
  EXPECT_EQ(castle->CountTroopsByName(AllTroopName::SwordMan, true), 1);
  EXPECT_EQ(castle->CountTroopsByName(AllTroopName::SwordMan, false), 0);

  // One second at 64 frames a second: not before the 64th frame of preparation.
  const int frames = FramesUntilTroops(bot, 1, 200);
  // The few frames above 64 leave room for the queue to start and to hand the troop over. The
  // bound stays tight enough to catch a wrong preparation time.
  EXPECT_GE(frames, 64);
  EXPECT_LE(frames, 67);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->TeamIndex(), 2);
  EXPECT_EQ(population.count, 1);
  EXPECT_EQ(std::any_cast<int>(population.last), 1);
  EXPECT_EQ(castle->PopulationCount(), 1);
  EXPECT_EQ(castle->SpawnedCounts(AllTroopName::SwordMan), 1);
  // Still one: the order left the queue as its troop took the field, so it is not counted twice.
  EXPECT_EQ(castle->CountTroopsByName(AllTroopName::SwordMan, true), 1);
  EXPECT_TRUE(castle->SpawnOrder().empty());
  Step(2);
  EXPECT_FALSE(castle->IsSpawning());

  // The troop's death gives its population back.
  spawned->TakeDamage(nullptr, 1.0e6f, 0, false);
  Step(2);
  // Both the population and the count per name drop, and a second PopulationChange is posted for
  // the death.
  EXPECT_EQ(castle->PopulationCount(), 0);
  EXPECT_EQ(castle->SpawnedCounts(AllTroopName::SwordMan), 0);
  EXPECT_EQ(population.count, 2);
}

// Gods and units whose sheet did not load have no preparation: the troop appears within the order call,
// and the order's event must still describe that order.
TEST_F(CastleTest, AnOrderWithoutPreparationSpawnsAtOnceAndItsEventDescribesIt) {
  MakeCastles(0, 100);
  Castle* castle = BotCastle();
  ASSERT_NE(castle, nullptr);
  EventCounter orders(EventID::OrderSpawn);
  Troop* spawned = nullptr;
  int calls = 0;
  // The callback counts its calls as well as keeping the troop, so the spawn's own call can be
  // told from the one made by hand below.
  ASSERT_TRUE(castle->OrderSpawn(AllTroopName::SwordMan, 0.0f, 25, 1, [&](Troop* t) { spawned = t, ++calls; }, 7, 0.5f));
  EXPECT_NE(spawned, nullptr) << "no preparation: the troop is there when the call returns";
  EXPECT_TRUE(castle->SpawnOrder().empty());
  ASSERT_EQ(orders.count, 1);
  // This refers to the data held inside the counter, so orders must stay alive and receive no
  // other event while posted is in use.
  const auto& posted = std::any_cast<const OrderSpawnData&>(orders.last);
  EXPECT_EQ(posted.TroopName, AllTroopName::SwordMan);
  EXPECT_EQ(posted.Cost, 25);
  EXPECT_EQ(posted.NetworkId, 7);
  EXPECT_FLOAT_EQ(posted.BonusStats, 0.5f);
  ASSERT_TRUE(posted.SpawnOrderCb) << "the posted order keeps its callback";
  // Calling the posted callback reaches the same lambda: one call came from the spawn and this one
  // makes two. It also sets spawned to null, so spawned is not read after this.
  posted.SpawnOrderCb(nullptr);
  EXPECT_EQ(calls, 2);
}

TEST_F(CastleTest, DoOrderSpawnTakesCostPreparationAndPopulationFromTheSheet) {
  MakeCastles(0, 30);
  Castle* castle = BotCastle();
  // The first order leaves 30 - 20 = 10 food, too little for a second one at 20.
  EXPECT_TRUE(castle->DoOrderSpawn(AllTroopName::SwordMan, {}, 0, 0.0f));
  EXPECT_EQ(castle->ManufacturedFoods(), 10);  // the sheet asks 20
  EXPECT_FALSE(castle->DoOrderSpawn(AllTroopName::SwordMan, {}, 0, 0.0f));
  const int frames = FramesUntilTroops(bot, 1, 300);
  EXPECT_GE(frames, 128);  // two seconds
  EXPECT_LE(frames, 131);
}

TEST_F(CastleTest, CancellingRefundsEveryQueuedOrderOfTheNameAndPostsOnce) {
  MakeCastles(0, 200);
  Castle* castle = BotCastle();
  EventCounter cancels(EventID::CancelOrderSpawn);
  ASSERT_TRUE(castle->OrderSpawn(AllTroopName::SwordMan, 1.0f, 60, 1, {}, 0, 0.0f));
  ASSERT_TRUE(castle->OrderSpawn(AllTroopName::SwordMan, 1.0f, 60, 1, {}, 0, 0.0f));
  Step(10);
  castle->RemoveSpawn(AllTroopName::SwordMan);
  // Two orders at 60 left 80, and the refund brings back the full 120. The ten frames of
  // preparation already spent on the head order cost nothing.
  EXPECT_EQ(castle->ManufacturedFoods(), 200);
  EXPECT_EQ(cancels.count, 1);
  EXPECT_EQ(std::any_cast<AllTroopName>(cancels.last), AllTroopName::SwordMan);
  EXPECT_EQ(castle->SpawnOrderCounts(AllTroopName::SwordMan), 0);
  // Long enough for both one-second orders, so a cancelled order still running would show up as a
  // troop.
  Step(200);
  EXPECT_EQ(Troops(bot), 0);
  // A name with nothing queued still posts.
  castle->RemoveSpawn(AllTroopName::Hunter);
  EXPECT_EQ(cancels.count, 2);
}

TEST_F(CastleTest, CancellingTheHeadRestartsTheNextOrdersPreparationFromZero) {
  MakeCastles(0, 200);
  Castle* castle = BotCastle();
  ASSERT_TRUE(castle->OrderSpawn(AllTroopName::SwordMan, 1.0f, 10, 1, {}, 0, 0.0f));
  ASSERT_TRUE(castle->OrderSpawn(AllTroopName::Hunter, 1.0f, 10, 1, {}, 0, 0.0f));
  // The hunter waits behind the swordman and gains no preparation during these frames, since only
  // the head of the queue is prepared.
  Step(32);  // half of the swordman's preparation
  castle->RemoveSpawn(AllTroopName::SwordMan);
  const int frames = FramesUntilTroops(bot, 1, 200);
  EXPECT_GE(frames, 64);  // the hunter's full second, not the swordman's remaining half
  EXPECT_LE(frames, 67);
  EXPECT_EQ(bot->ManagedTroops().front()->TroopName(), AllTroopName::Hunter);
}

TEST_F(CastleTest, TheSpawnTimeReductionSpeedsPreparationUpToItsClamp) {
  struct Case {
    float reduce;
    int minFrames, maxFrames;
  };
  // Two seconds are 128 frames. A reduction of 0.5 leaves 64. A reduction of 0.9 would leave about
  // 13, but the expected 25 to 28 frames match a cap of 0.8: 128 * 0.2 = 25.6.
  for (Case c : {Case{0.5f, 64, 67}, Case{0.9f, 25, 28}}) {
    SCOPED_TRACE(c.reduce);
    // Each case gets a whole new battle, so no queue, food or troop carries over. The end flag and
    // the team managers are static and have to be set again as well.
    Restart(kSeed);
    BattlefieldController::isEndGame = false;
    BuildBattle(TeamFixture::Troops());
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, engine::Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, engine::Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
    MakeCastles(0, 100);
    Castle* castle = BotCastle();
    UnitBattleStats s;
    s.hitPoint = 1000;
    s.reduceSpawnTimePercent = c.reduce;
    castle->SetBattleBaseStats(s, 0.0f);
    Step();
    ASSERT_TRUE(castle->OrderSpawn(AllTroopName::SwordMan, 2.0f, 10, 1, {}, 0, 0.0f));
    // The castle reports the reduction while the order is in preparation.
    EXPECT_TRUE(castle->IsReduceCooldownPercent());
    const int frames = FramesUntilTroops(bot, 1, 300);
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
  }
}

TEST_F(CastleTest, PreparationStandsStillWhileTheUnitsArePaused) {
  MakeCastles(0, 100);
  Castle* castle = BotCastle();
  ASSERT_TRUE(castle->OrderSpawn(AllTroopName::SwordMan, 0.5f, 10, 1, {}, 0, 0.0f));
  Step(4);
  // Four of the 32 frames have passed, so preparation has begun but is far from done when the
  // pause starts.
  const float prep = castle->SpawnOrderPreps(AllTroopName::SwordMan);
  EXPECT_GT(prep, 0.0f);
  manager->SetPause(true);
  // Three times the whole preparation, so a clock that kept running would have brought the troop
  // out.
  Step(100);
  EXPECT_FLOAT_EQ(castle->SpawnOrderPreps(AllTroopName::SwordMan), prep);
  EXPECT_EQ(Troops(bot), 0);
  manager->SetPause(false);
  // Preparation resumes from where it stood. Being above zero also rules out the -1 of a wait that
  // ran out.
  EXPECT_GT(FramesUntilTroops(bot, 1, 100), 0);
}

TEST_F(CastleTest, AFinishedOrderWaitsForRoomWithTheSlotsOfTheOrderThatStartedTheRun) {
  MakeCastles(0, 100);
  Castle* castle = BotCastle();
  castle->limitPopulation = 3;
  // Immediate spawns skip the queue and its preparation, and each adds one to the population.
  Troop* first = castle->RequestSpawnTroopImmediately(AllTroopName::SwordMan, 0, 0.0f);
  Troop* second = castle->RequestSpawnTroopImmediately(AllTroopName::SwordMan, 0, 0.0f);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(castle->PopulationCount(), 2);
  // Started with 2 slots: even the 1-slot hunter behind it waits while 2 + 2 > 3.
  ASSERT_TRUE(castle->OrderSpawn(AllTroopName::SwordMan, 0.1f, 10, 2, {}, 0, 0.0f));
  ASSERT_TRUE(castle->OrderSpawn(AllTroopName::Hunter, 0.1f, 10, 1, {}, 0, 0.0f));
  Step(60);
  EXPECT_EQ(Troops(bot), 2);
  // Progress may run past 1 while a finished order waits for room, so it is capped before the
  // comparison.
  EXPECT_FLOAT_EQ(std::min(1.0f, castle->SpawnOrderPreps(AllTroopName::SwordMan)), 1.0f);
  // One death brings the population from 2 to 1, and 1 + 2 = 3 just fits the limit, so the
  // swordman may leave the queue.
  first->TakeDamage(nullptr, 1.0e6f, 0, false);
  Step(3);
  // The swordman was ordered with 2 slots but adds only one to the count: 1 + 1 = 2. Judged by its
  // own single slot the hunter would fit, since 2 + 1 = 3. The slots of the run's first order keep
  // it waiting.
  EXPECT_EQ(castle->PopulationCount(), 2);  // the swordman came out; the hunter waits again (2 + 2 > 3)
  Step(60);
  EXPECT_EQ(castle->CountTroopsByName(AllTroopName::Hunter, false), 0);
  EXPECT_EQ(castle->SpawnOrderCounts(AllTroopName::Hunter), 1);
}

TEST_F(CastleTest, AfterTheBattleHasEndedNoQueuedTroopAppears) {
  MakeCastles(0, 100);
  Castle* castle = BotCastle();
  ASSERT_TRUE(castle->OrderSpawn(AllTroopName::SwordMan, 0.2f, 10, 1, {}, 0, 0.0f));
  // Ended before the first step, so the order is paid and queued but none of its preparation has
  // run. It needs about 13 frames and gets 120, and it must stay in the queue.
  BattlefieldController::isEndGame = true;
  Step(120);
  EXPECT_EQ(Troops(bot), 0);
  EXPECT_EQ(castle->SpawnOrderCounts(AllTroopName::SwordMan), 1);
}

TEST_F(CastleTest, HuntersUnloadTheirMeatRoundedHalfToEven) {
  MakeCastles(0, 0);
  Castle* castle = BotCastle();
  Troop* t = bot->SpawnTroop(AllTroopName::Hunter, true, 0, 0, false, 0, false);
  auto* hunter = dynamic_cast<TroopHunter*>(t);
  ASSERT_NE(hunter, nullptr);
  int expected = 0;
  // Only the two halves tell the rounding apart: 2.5 goes down to 2 and 3.5 up to 4, where
  // rounding halves up would give 3 and 4. The castle's food grows 2, 6, 7, 8, and the hunter's
  // load is emptied each time.
  for (auto [meat, add] : std::vector<std::pair<float, int>>{{2.5f, 2}, {3.5f, 4}, {1.4f, 1}, {0.6f, 1}}) {
    hunter->SetHoldingFoods(meat);
    castle->TakeManufacturedFood(hunter);
    expected += add;
    EXPECT_EQ(castle->ManufacturedFoods(), expected) << meat;
    EXPECT_EQ(hunter->HoldingFoods(), 0.0f);
  }
  // Asking for 9 with 8 in store is refused and takes nothing, so the next line can still spend
  // the full 8.
  EXPECT_FALSE(castle->TryUseAvailableFood(expected + 1));
  EXPECT_TRUE(castle->TryUseAvailableFood(expected));
  EXPECT_EQ(castle->ManufacturedFoods(), 0);
}

TEST_F(CastleTest, ShelteringKeepsTheEntryGapAndMansArchersBySheltered) {
  MakeCastles(0, 0);
  Castle* castle = BotCastle();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* post = Child(castle->gameObject(), "ArcherPost" + std::to_string(i), {float(i) - 1, 5, 0});
    // The posts are added before the first step after MakeCastles. The castle then has one archer
    // for each post.
    castle->archerPositions.push_back(post->transform());
  }
  Step(2);
  std::vector<TroopWarrior*> archers = castle->BuiltInArchers();
  ASSERT_EQ(archers.size(), 3u);
  for (TroopWarrior* a : archers) {
    ASSERT_NE(a, nullptr);
    // An idle archer counts as entrenched. Leaving that state is what marks it as manning its
    // post, and the count further down relies on this.
    EXPECT_TRUE(a->IsThisEntrenced());
    EXPECT_EQ(a->TeamIndex(), 2);
    EXPECT_FLOAT_EQ(a->RuntimeBattleStats().attackDamage, 8.0f);  // the "Goalkeeper" sheet
  }

  std::vector<Troop*> troops;
  for (int i = 0; i < 12; ++i) {
    troops.push_back(bot->SpawnTroop(AllTroopName::SwordMan, true, 0, 0, false, 0, false));
    // Held by the player's hand, so no troop walks in or out by itself.
    troops.back()->SetIsSelectedByController(true);
  }
  // The gap after an entry blocks both the next entry and any exit, even for the troop that has
  // just come in. Seven frames at 64 a second are enough to get past it.
  EXPECT_TRUE(castle->TryImportTroop(troops[0]));
  EXPECT_FALSE(castle->TryImportTroop(troops[1]));  // within troopImportCd
  EXPECT_FALSE(castle->TryExportTroops(troops[0]));
  Step(7);  // 0.11 s
  EXPECT_FALSE(castle->TryImportTroop(troops[0]));  // already inside
  EXPECT_TRUE(castle->TryExportTroops(troops[0]));
  EXPECT_FALSE(troops[0]->IsThisEntrenced());

  // Each entry first waits out the gap. A failed ASSERT inside a lambda leaves only the lambda, so
  // the test itself would go on with fewer troops inside.
  auto importAll = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Step(7);
      ASSERT_TRUE(castle->TryImportTroop(troops[static_cast<size_t>(i)]));
    }
  };
  auto manned = [&] {
    int n = 0;
    for (TroopWarrior* a : castle->BuiltInArchers())
      if (!a->IsThisEntrenced()) ++n;
    return n;
  };
  // Starts again with troops[0], which has just been let out, so exactly seven are inside
  // afterwards.
  importAll(7);
  EXPECT_EQ(castle->ImportPopulationCount(), 7);
  EXPECT_EQ(manned(), 2);  // 7 / 3 without stage data
  EXPECT_EQ(castle->BuiltInArchers()[0]->CurrentBehaviour(), TroopBehaviours::Defense);

  // An empty JSON object gives a stage with default values, and the test then sets just the two
  // fields that decide the number of archers.
  auto stage = StageScenarioAsset::FromJson(nlohmann::json::object(), "Stage");
  ASSERT_NE(stage, nullptr);
  stage->numberDefensePerUnit = 4;
  stage->limitNumberDefenseEnemy = 1;
  BattlefieldController::SetStageData(stage.get());
  // New stage data does not change the posts by itself here: the refresh recounts them for the
  // seven troops already inside.
  castle->RefreshSnipperArchers();
  EXPECT_EQ(manned(), 1);  // 7 / 4, at most 1
  // The controller was given a raw pointer to an object owned by this test, so it is cleared
  // before that object is destroyed.
  BattlefieldController::SetStageData(nullptr);
}

TEST_F(CastleTest, ACastleFallsOnceAndLeavesItsWreck) {
  MakeCastles(0, 0, 100.0f);
  Castle* castle = BotCastle();
  castle->vfxBreaking = "BloodExplosion";
  engine::GameObject* post = Child(castle->gameObject(), "ArcherPost", {0, 5, 0});
  // Added before the first step, so that the castle has an archer whose fate can be followed
  // through the fall.
  castle->archerPositions.push_back(post->transform());
  Step(2);
  TroopWarrior* archer = castle->BuiltInArchers().at(0);
  ASSERT_NE(archer, nullptr);
  int falls = 0;
  // Counts how often the castle reports zero hit points. The second hit lands on a castle that is
  // already down and must not raise it again.
  castle->CbOnHitPointZero.Add("test", [&](Unit*) { ++falls; });

  castle->TakeDamage(nullptr, 500.0f, 0, false);
  Step(3);
  castle->TakeDamage(nullptr, 500.0f, 0, false);
  Step(3);
  EXPECT_EQ(falls, 1);
  EXPECT_FALSE(castle->IsAlive());
  EXPECT_TRUE(castle->gameObject()->activeSelf());  // the wreck stays
  // The object stays active as a wreck, but its controller is switched off and the archer on the
  // post dies with the castle.
  EXPECT_FALSE(castle->Controller()->enabled());
  EXPECT_FALSE(archer->IsAlive());
  int effects = 0;
  fxManager->VFXPool()->ForEachAllActive([&](VisualFXBehaviour*) { ++effects; });
  // Only a lower bound, since the pool's count takes in every active effect and not just the
  // breaking one.
  EXPECT_GE(effects, 1);
}

}  // namespace
