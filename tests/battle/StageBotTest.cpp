// The campaign bot: the spawner's chance table and population gate, the one-time reinforcement that
// shields and hides the bot castle, and the commander's choice of army state.
#include <algorithm>
#include <memory>

#include "TeamFixture.h"
#include "battle/StageBot.h"
#include "data/assets/StageScenarioAsset.h"

using namespace battletest;
using engine::Vector3;

namespace {

// Runs the campaign bot's two coroutines, StageSpawnNormal for orders and reinforcement and
// StageAutoCommand for the army state, and calls its helpers OrderChance, IsFull, ExchangeRatio
// and Decide directly. The fixture gives the bot a stage asset through BattlefieldController;
// tests tune it, start a coroutine on this empty behaviour, step frames and read the castle's
// queue, the troops or the army state. StageBot holds its low hp threshold, reinforcement flag and
// next push time as static state that a starting coroutine sets, so tests read them after
// StartCoroutine.
class BotOwner : public engine::Behaviour {};

// Minimum and maximum times are set equal throughout, which takes the randomness out of the bot's
// waits and lets tests check fixed moments.
class StageBotFixture : public TeamFixture {
 protected:
  void SetUp() override {
    TeamFixture::SetUp();
    stage = StageScenarioAsset::FromJson(nlohmann::json::object(), "Stage");
    ASSERT_NE(stage, nullptr);
    stage->spawnFrequencyMinTime = stage->spawnFrequencyMaxTime = 0.5f;
    stage->attackFrequencyMinTime = stage->attackFrequencyMaxTime = 3.0f;
    stage->powerDiffThresholdToDef = 0.2f;
    stage->powerDiffThresholdToAtk = 0.8f;
    // BattlefieldController gets a raw pointer while the fixture keeps ownership. Tests that
    // Restart go on using this asset without handing it over again, so it has to live as long as
    // the battle does.
    BattlefieldController::SetStageData(stage.get());
    owner = engine::GameObject::Create("Controller")->AddComponent<BotOwner>();
  }

  // A limit of 0 means no limit, not no troops; the rate is the plain chance before full kinds
  // hand on their share.
  static BotTroopSet Set(AllTroopName troop, float rate, int limit, float spellMutation = 0.0f) {
    BotTroopSet s;
    s.troop = troop;
    s.spawnRate = rate;
    s.spawnLimit = limit;
    s.mutationSpellRate = spellMutation;
    return s;
  }

  // Spawned plus queued troops of the kinds the tests order.
  int Ordered(Castle* c) {
    return c->CountTroopsByName(AllTroopName::SwordMan, true) + c->CountTroopsByName(AllTroopName::Hunter, true) +
           c->CountTroopsByName(AllTroopName::Spain_SwordMan, true);
  }

  // Searches the whole troop pool instead of the team's managed list, because reinforcement troops
  // do not join that list and would be missed there.
  std::vector<Troop*> LivingTroops(int team) {
    std::vector<Troop*> out;
    manager->GetTroopPool()->ForEachAllActive([&](Troop* t) {
      if (t->TeamIndex() == team && t->IsAlive()) out.push_back(t);
    });
    return out;
  }

  // A frame is 1/64 s, and adding 0.5 rounds to the nearest frame: 2.4 s is 153.6 frames and
  // becomes 154.
  void StepSeconds(double s) { Step(static_cast<int>(s * 64.0 + 0.5)); }

  std::unique_ptr<StageScenarioAsset> stage;
  BotOwner* owner = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Spawner

using StageBotSpawnerTest = StageBotFixture;

TEST_F(StageBotSpawnerTest, TheChanceTableHandsTheFullKindsAverageRateToTheOthers) {
  MakeCastles(0, 10000);
  Castle* c = bot->MainCastle();
  const std::vector<BotTroopSet> sets = {Set(AllTroopName::SwordMan, 0.6f, 2), Set(AllTroopName::Hunter, 0.1f, 3),
                                         Set(AllTroopName::Spain_SwordMan, 0.2f, 0)};
  // Recomputed from the castle's present counts at each call, so the same lambda shows the table
  // before and after a kind fills up.
  auto chances = [&] {
    return std::vector<float>{StageBot::OrderChance(sets, 0, *c), StageBot::OrderChance(sets, 1, *c),
                              StageBot::OrderChance(sets, 2, *c)};
  };
  auto queue = [&](AllTroopName name, int n) {
    // No frame is stepped in this test, so what is ordered stays in the queue and counts towards
    // the limit from there.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(c->OrderSpawn(name, 1000.0f, 0, 1, {}, 0, 0.0f));
  };

  // None full: the plain rates.
  EXPECT_EQ(chances(), (std::vector<float>{0.6f, 0.1f, 0.2f}));
  // A kind without limit never counts as full, however many are queued.
  queue(AllTroopName::Spain_SwordMan, 5);
  EXPECT_FALSE(StageBot::IsFull(sets[2], *c));
  EXPECT_EQ(chances(), (std::vector<float>{0.6f, 0.1f, 0.2f}));
  // One queued of two: not full yet.
  queue(AllTroopName::SwordMan, 1);
  EXPECT_FALSE(StageBot::IsFull(sets[0], *c));
  // SwordMan full at 2 queued: its 0.6 goes to every kind.
  queue(AllTroopName::SwordMan, 1);
  EXPECT_TRUE(StageBot::IsFull(sets[0], *c));
  const std::vector<float> full = chances();
  // The full kind's own entry rises too, from 0.6 to 1.2. A chance can thus exceed 1, and a high
  // chance does not mean that a full kind may be ordered.
  EXPECT_FLOAT_EQ(full[0], 1.2f);
  EXPECT_FLOAT_EQ(full[1], 0.7f);
  EXPECT_FLOAT_EQ(full[2], 0.8f);
  // Two full kinds hand on the average of their rates.
  queue(AllTroopName::Hunter, 3);
  // Hunter is now full with 3 of 3, so the share is (0.6 + 0.1) / 2 = 0.35 and the third kind gets
  // 0.2 + 0.35 = 0.55. Handing on the sum would give 0.9.
  EXPECT_FLOAT_EQ(StageBot::OrderChance(sets, 2, *c), 0.2f + (0.6f + 0.1f) / 2.0f);
}

// With SwordMan full, the Hunter's chance is 0 + 0.6; with SwordMan below its limit it stays 0 and
// no Hunter may appear. The limit of 20 is there to stay out of reach during the run.
TEST_F(StageBotSpawnerTest, AZeroRateKindOrdersOnlyThroughAFullKindsShare) {
  for (bool swordManFull : {true, false}) {
    SCOPED_TRACE(swordManFull);
    Restart(kSeed);
    BattlefieldController::isEndGame = false;
    BuildBattle(TeamFixture::Troops());
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
    // The coroutine's owner is a scene object, so the restarted battle needs a new one; the stage
    // asset is the fixture's and is simply changed.
    owner = engine::GameObject::Create("Controller")->AddComponent<BotOwner>();
    MakeCastles(0, 10000);
    Castle* c = bot->MainCastle();
    stage->botTroopSet = {Set(AllTroopName::SwordMan, 0.6f, swordManFull ? 1 : 20), Set(AllTroopName::Hunter, 0.0f, 0)};
    if (swordManFull) {
      ASSERT_TRUE(c->OrderSpawn(AllTroopName::SwordMan, 1000.0f, 0, 1, {}, 0, 0.0f));
    }
    owner->StartCoroutine(StageBot::StageSpawnNormal(*owner));
    StepSeconds(8.5);
    if (swordManFull) {
      EXPECT_GT(c->CountTroopsByName(AllTroopName::Hunter, true), 0);
      // Still the one order placed by hand: although its chance is now 1.2, the full kind is
      // passed over.
      EXPECT_EQ(c->CountTroopsByName(AllTroopName::SwordMan, true), 1);
    } else {
      EXPECT_EQ(c->CountTroopsByName(AllTroopName::Hunter, true), 0);
      EXPECT_GT(c->CountTroopsByName(AllTroopName::SwordMan, true), 1);
    }
  }
}

TEST_F(StageBotSpawnerTest, OneWalkOrdersOneTroopAndOrderedWarriorsMutate) {
  MakeCastles(0, 10000);
  Castle* c = bot->MainCastle();
  stage->spawnFrequencyMinTime = stage->spawnFrequencyMaxTime = 0.25f;
  // The bonus is followed along its whole way: first in the queued order, later on the spawned
  // troops.
  stage->stageBalanceBonusStats = 0.5f;
  // Two SwordMen first; then the full SwordMan hands its rate to the Hunter.
  stage->botTroopSet = {Set(AllTroopName::SwordMan, 1.0f, 2, 1.0f), Set(AllTroopName::Hunter, 1.0f, 0, 1.0f)};
  owner->StartCoroutine(StageBot::StageSpawnNormal(*owner));
  StepSeconds(0.9);
  EXPECT_EQ(Ordered(c), 0);  // the first walk comes after a second
  StepSeconds(0.2);
  // About 1.1 s have passed, and both kinds have rate 1, yet a single order exists: the walk stops
  // at the first kind that it orders.
  EXPECT_EQ(Ordered(c), 1);
  ASSERT_EQ(c->SpawnOrder().size(), 1u);
  EXPECT_FLOAT_EQ(c->SpawnOrder().front().BonusStats, 0.5f);
  StepSeconds(1.0);
  EXPECT_EQ(Ordered(c), 2);

  // Queued one after another: SwordMen ready at 3 s and 5 s, Hunters from 6 s on.
  StepSeconds(6.0);
  int warriors = 0, others = 0;
  for (Troop* t : bot->ManagedTroops()) {
    // Both kinds have a mutation rate of 1, so the spell chance of 0 on the others comes from
    // their class, not from a failed draw. The final check that others exist keeps this from
    // passing on an empty list.
    if (dynamic_cast<TroopWarrior*>(t)) {
      ++warriors;
      EXPECT_FLOAT_EQ(t->SpellCastChance(), 1.0f);
    } else {
      ++others;
      EXPECT_FLOAT_EQ(t->SpellCastChance(), 0.0f);  // only warriors mutate
    }
    EXPECT_FLOAT_EQ(t->BonusStats(), 0.5f);
  }
  EXPECT_EQ(warriors, 2);
  EXPECT_GT(others, 0);
}

TEST_F(StageBotSpawnerTest, NoOrderIsTriedWhileTheBotCastleHoldsFiftyTroops) {
  MakeCastles(0, 10000);
  Castle* c = bot->MainCastle();
  stage->botTroopSet = {Set(AllTroopName::SwordMan, 1.0f, 0)};
  std::vector<Troop*> crowd;
  for (int i = 0; i < StageBot::kPopulationGate; ++i) {
    // Places the crowd in rows of ten: i = 37 stands at x = 20 - 7 = 13 and z = 3 - 2 = 1.
    Troop* t = Spawn("SwordMan", 2, {20.0f - static_cast<float>(i % 10), 0, static_cast<float>(i / 10) - 2.0f},
                     Stats(500, 1));
    ASSERT_NE(t, nullptr);
    // A troop spawned by the test has to be registered to count in the castle's population.
    c->RegisterTroop(t);
    crowd.push_back(t);
  }
  ASSERT_EQ(c->PopulationCount(), 50);
  owner->StartCoroutine(StageBot::StageSpawnNormal(*owner));
  StepSeconds(4.0);
  EXPECT_TRUE(c->SpawnOrder().empty());
  // Untouched food shows that no order was paid for, which the empty queue alone would not tell.
  EXPECT_EQ(c->ManufacturedFoods(), 10000);

  crowd.front()->Suicide();
  StepSeconds(0.5);
  ASSERT_EQ(c->PopulationCount(), 49);
  // One death brings the population to 49. The order follows within half a second, so the walk was
  // held at the gate and did not start its waiting time over. The food then falls by 20, the price
  // of one SwordMan here.
  EXPECT_EQ(c->SpawnOrder().size(), 1u);  // the waiting walk goes on at once
  EXPECT_EQ(c->ManufacturedFoods(), 10000 - 20);
}

// ---------------------------------------------------------------------------------------------------
// Reinforcement

using StageBotReinforcementTest = StageBotFixture;

TEST_F(StageBotReinforcementTest, TheLowHpThresholdIsDrawnBetweenFortyAndSixtyPercent) {
  MakeCastles(0, 0);
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    // The threshold is drawn as soon as the coroutine starts, before any frame is stepped.
    // Stopping it at once lets the loop take 40 draws without 40 routines running side by side.
    owner->StartCoroutine(StageBot::StageSpawnNormal(*owner));
    owner->StopAllCoroutines();
    lowest = std::min(lowest, StageBot::BotLowHpThreshold());
    highest = std::max(highest, StageBot::BotLowHpThreshold());
  }
  EXPECT_GE(lowest, 0.4f);
  EXPECT_LE(highest, 0.6f);
  EXPECT_GT(highest - lowest, 0.1f);  // drawn, not fixed
}

TEST_F(StageBotReinforcementTest, FiresOnceShieldsTheCastleAndHidesItUntilItsTroopsDie) {
  MakeCastles(0, 0, 1000.0f);
  Castle* c = bot->MainCastle();
  stage->botReinforcementTroops = {AllTroopName::SwordMan, AllTroopName::SwordMan};
  owner->StartCoroutine(StageBot::StageSpawnNormal(*owner));
  ASSERT_FALSE(StageBot::UsedReinforcement());
  // Read after the start, since that draws it. With 0.5, the first hit of 1000 * 0.5 - 30 = 470
  // leaves 530 hp, above the limit of 500; the next 40 leave 490 and cross it.
  const float threshold = StageBot::BotLowHpThreshold();

  // Down to 3 % above the threshold: nothing.
  c->TakeDamage(nullptr, 1000.0f * (1.0f - threshold) - 30.0f, 0.0f, false);
  EXPECT_FALSE(StageBot::UsedReinforcement());
  EXPECT_TRUE(LivingTroops(2).empty());
  // The hit that takes it to the threshold or below fires it.
  c->TakeDamage(nullptr, 40.0f, 0.0f, false);
  // No frame passes between the hit and these checks: flag, troops and shield are all in place
  // when TakeDamage returns.
  ASSERT_TRUE(StageBot::UsedReinforcement());
  const double firedAt = engine::Time::time();
  std::vector<Troop*> troops = LivingTroops(2);
  ASSERT_EQ(troops.size(), 2u);
  EXPECT_TRUE(bot->ManagedTroops().empty());  // not part of the army
  for (Troop* t : troops) EXPECT_FLOAT_EQ(t->SpellCastChance(), 0.0f);
  ASSERT_EQ(c->TakenBuffs().size(), 1u);
  EXPECT_EQ(c->TakenBuffs().front().buff, TroopSpellBuff::BlockDmgPercent);
  EXPECT_FLOAT_EQ(c->TakenBuffs().front().value, 100.0f);
  EXPECT_FLOAT_EQ(c->TakenBuffs().front().duration, 5.0f);
  // Taken before the first step, so the whole walk is measured from the spawn points.
  const std::vector<float> startX = {troops[0]->Position().x, troops[1]->Position().x};

  Step();
  float hp = c->RuntimeBattleStats().hitPoint;
  c->TakeDamage(nullptr, 300.0f, 0.0f, false);
  EXPECT_LE(hp - c->RuntimeBattleStats().hitPoint, 4.0f);  // the random floor of a hit only

  // Together with the frame above this is about 2.42 s after the hit, and the next wait brings it
  // to about 2.63 s, so the castle disappears in between.
  StepSeconds(2.4);
  EXPECT_TRUE(c->Visible());
  StepSeconds(0.2);
  EXPECT_FALSE(c->Visible());
  EXPECT_FALSE(c->IsThisValidForAttack());

  // The troops walk a few steps along the castle's facing (−x), then attack.
  StepUntil([&] {
    return troops[0]->CurrentBehaviour() == TroopBehaviours::Attack &&
           troops[1]->CurrentBehaviour() == TroopBehaviours::Attack;
  }, 64 * 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(troops[i]->CurrentBehaviour(), TroopBehaviours::Attack);
    // The troops walk towards smaller x, so start minus present position is the distance covered,
    // as a positive number.
    const float walked = startX[static_cast<size_t>(i)] - troops[i]->Position().x;
    EXPECT_GT(walked, 3.5f);
    EXPECT_LT(walked, 7.5f);
  }

  // The shield is over after 5 s.
  StepUntil([&] { return engine::Time::time() > firedAt + 5.1; }, 64 * 6);
  hp = c->RuntimeBattleStats().hitPoint;
  c->TakeDamage(nullptr, 300.0f, 0.0f, false);
  EXPECT_GE(hp - c->RuntimeBattleStats().hitPoint, 300.0f);

  troops[0]->Suicide();
  Step(2);
  EXPECT_EQ(StageBot::ReinforcementDeaths(), 1);
  // One of the two troops is dead, but the castle stays hidden until the death count reaches the
  // number of troops sent.
  EXPECT_FALSE(c->Visible());
  troops[1]->Suicide();
  Step(2);
  EXPECT_EQ(StageBot::ReinforcementDeaths(), 2);
  EXPECT_TRUE(c->Visible());

  // Never twice.
  c->TakeDamage(nullptr, 100.0f, 0.0f, false);
  Step();
  EXPECT_TRUE(LivingTroops(2).empty());
}

TEST_F(StageBotReinforcementTest, NeverFiresWhenTheStageListsNoReinforcement) {
  MakeCastles(0, 0, 1000.0f);
  Castle* c = bot->MainCastle();
  owner->StartCoroutine(StageBot::StageSpawnNormal(*owner));
  // An empty list marks the reinforcement as used from the start, so the later drop to 100 of 1000
  // hp, below even the lowest threshold of 0.4, triggers nothing.
  EXPECT_TRUE(StageBot::UsedReinforcement());
  c->TakeDamage(nullptr, 900.0f, 0.0f, false);
  StepSeconds(3.0);
  EXPECT_TRUE(LivingTroops(2).empty());
  EXPECT_TRUE(c->TakenBuffs().empty());
  EXPECT_TRUE(c->Visible());
}

TEST_F(StageBotReinforcementTest, ARangedTroopWalksOffTheCentreLine) {
  MakeCastles(0, 0);
  for (float z : {0.5f, -0.5f}) {
    SCOPED_TRACE(z);
    Troop* bowman = Spawn("Bowman", 2, {20, 0, z}, Stats(500, 10));
    owner->StartCoroutine(StageBot::WalkSomeStepAndAtk(bowman));
    StepUntil([&] { return bowman->CurrentBehaviour() == TroopBehaviours::Attack; }, 64 * 6);
    ASSERT_EQ(bowman->CurrentBehaviour(), TroopBehaviours::Attack);
    // Mirrors the lower side so that both cases share the same bounds: starting at z = -0.5 and
    // ending at -3 gives 3. A bowman that crossed the centre line would come out negative and
    // fail.
    const float side = bowman->Position().z * (z < 0.0f ? -1.0f : 1.0f);
    EXPECT_GE(side, 2.0f - 0.2f);
    EXPECT_LE(side, 5.0f + 0.2f);
    // Takes the first bowman off the field before the second one starts.
    bowman->TryDeactive();
  }
}

// ---------------------------------------------------------------------------------------------------
// Commander

using StageBotCommanderTest = StageBotFixture;

// The share is player / (player + bot), as 200 / 800 = 0.25. While either side is at 100 or less
// it stays at the neutral 0.5, so a lopsided 100 to 900 says nothing yet.
TEST(StageBotExchangeTest, ThePlayersShareOfTheDamageOnceBothTookMoreThanAHundred) {
  struct Case {
    float player, bot, expected;
  };
  for (const Case& c : {Case{0, 0, 0.5f}, Case{100, 900, 0.5f}, Case{900, 100, 0.5f}, Case{101, 101, 0.5f},
                        Case{200, 600, 0.25f}, Case{600, 200, 0.75f}}) {
    SCOPED_TRACE(c.player * 1000 + c.bot);
    EXPECT_FLOAT_EQ(StageBot::ExchangeRatio(c.player, c.bot), c.expected);
  }
}

TEST(StageBotDecisionTest, StrengthNearEnemiesAndExchangeChooseTheArmyState) {
  using D = StageBot::CommandDecision;
  struct Case {
    const char* name;
    StageBot::CommandInput in;
    D expected;
  };
  // The thresholds are the same 0.2 and 0.8 that the fixture puts into its stage.
  auto in = [](float bot, float player, float e, bool near, float nearStrength, bool due, ArmyState state) {
    StageBot::CommandInput i;
    i.botStrength = bot;
    i.playerStrength = player;
    i.exchange = e;
    i.enemiesNear = near;
    i.nearStrength = nearStrength;
    i.toDef = 0.2f;
    i.toAtk = 0.8f;
    i.pushDue = due;
    i.botState = state;
    return i;
  };
  // Strength is judged as bot / player: 1000 / 500 = 2 is above toAtk, 500 / 1000 = 0.5 lies
  // between the thresholds, 100 / 1000 = 0.1 is below toDef. An exchange under toDef / 2 = 0.1
  // counts as losing. Expected values are state, push and delayPush; nullopt leaves the army state
  // as it is. Near enemies are weighed first, so being outnumbered there means Entrench even when
  // a push is due.
  const Case cases[] = {
      {"outnumbered near the castle", in(100, 100, 0.5f, true, 1000, true, ArmyState::Attack), {ArmyState::Entrench, false, false}},
      {"losing the exchange near the castle", in(1000, 100, 0.09f, true, 100, true, ArmyState::Attack), {ArmyState::Entrench, false, false}},
      {"strong enough near the castle, push due", in(1000, 500, 0.5f, true, 100, true, ArmyState::Defense), {ArmyState::Attack, true, true}},
      {"stronger, push due", in(1000, 500, 0.5f, false, 0, true, ArmyState::Defense), {ArmyState::Attack, true, true}},
      {"stronger, push not due", in(1000, 500, 0.5f, false, 0, false, ArmyState::Entrench), {std::nullopt, false, false}},
      {"stronger, push not due, losing the exchange", in(1000, 500, 0.05f, false, 0, false, ArmyState::Attack), {ArmyState::Defense, false, false}},
      {"exchange below toDef / 2 but no enemy near", in(1000, 500, 0.09f, false, 0, true, ArmyState::Defense), {ArmyState::Attack, true, true}},
      {"weaker, holding", in(500, 1000, 0.5f, false, 0, true, ArmyState::Attack), {std::nullopt, false, false}},
      {"weaker, leaves the castle", in(500, 1000, 0.5f, false, 0, true, ArmyState::Entrench), {ArmyState::Defense, false, false}},
      {"much weaker", in(100, 1000, 0.5f, false, 0, false, ArmyState::Attack), {ArmyState::Defense, false, true}},
      {"weaker, losing the exchange", in(500, 1000, 0.05f, false, 0, false, ArmyState::Attack), {ArmyState::Defense, false, true}},
      // Strength 1, not 0: 1/4 is not below toDef, 0/4 would be.
      {"no bot troops", in(0, 4, 0.5f, false, 0, false, ArmyState::Attack), {std::nullopt, false, false}},
      {"no troops on either side", in(0, 0, 0.5f, false, 0, true, ArmyState::Defense), {ArmyState::Attack, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const D d = StageBot::Decide(c.in);
    EXPECT_EQ(d.state, c.expected.state);
    EXPECT_EQ(d.push, c.expected.push);
    EXPECT_EQ(d.delayPush, c.expected.delayPush);
  }
}

TEST_F(StageBotCommanderTest, PushesWhenDueAndClearsBothSidesDamageCounters) {
  MakeCastles(0, 0);
  for (int i = 0; i < 2; ++i) bot->SpawnTroop(AllTroopName::SwordMan, true, 0.0f, 0, false, 0.0f, false);
  Troop* weak = player->SpawnTroop(AllTroopName::Hunter, true, 0.0f, 0, false, 0.0f, false);
  ASSERT_NE(weak, nullptr);
  // The push depends on the bot being the stronger side, so this is checked up front instead of
  // trusting the troops' stats.
  ASSERT_GT(bot->AllTroopsStrength(), player->AllTroopsStrength());
  // Both hits stay below 100, which keeps the exchange at its neutral 0.5 and leaves strength and
  // time to decide.
  weak->TakeDamage(nullptr, 50.0f, 0.0f, false);
  bot->ManagedTroops().front()->TakeDamage(nullptr, 60.0f, 0.0f, false);
  ASSERT_GT(player->AllTroopsDamageTaken(), 0.0f);
  ASSERT_GT(bot->AllTroopsDamageTaken(), 0.0f);

  const double start = engine::Time::time();
  owner->StartCoroutine(StageBot::StageAutoCommand(*owner));
  // Set at the start of the coroutine, before the first frame, from the fixture's fixed 3 second
  // interval.
  EXPECT_DOUBLE_EQ(StageBot::ValidNextPushTime(), start + 3.0);
  StepSeconds(2.5);
  EXPECT_EQ(bot->CurrentArmyState(), ArmyState::Defense);  // stronger, but the push is not due
  EXPECT_GT(player->AllTroopsDamageTaken(), 0.0f);
  StepSeconds(1.0);
  EXPECT_EQ(bot->CurrentArmyState(), ArmyState::Attack);
  EXPECT_FLOAT_EQ(player->AllTroopsDamageTaken(), 0.0f);
  EXPECT_FLOAT_EQ(bot->AllTroopsDamageTaken(), 0.0f);
  // The next push is timed from this one: it fell due at 3 s, so the next comes at 6 s. One frame
  // of tolerance is needed because the routine can act only on a frame.
  EXPECT_NEAR(StageBot::ValidNextPushTime(), start + 6.0, kDt + 1e-6);
}

// Troops 6 units away count in either state, those at 10 units only while the player attacks, and
// those at 17 units not even then.
TEST_F(StageBotCommanderTest, PlayerTroopsNearTheCastleCountWithinTheWiderRadiusWhileThePlayerAttacks) {
  struct Case {
    float distance;
    ArmyState playerState;
    bool entrench;
  };
  for (const Case& k : {Case{10, ArmyState::Defense, false}, Case{10, ArmyState::Attack, true},
                        Case{6, ArmyState::Defense, true}, Case{17, ArmyState::Attack, false}}) {
    SCOPED_TRACE(k.distance * 10 + static_cast<float>(k.playerState));
    Restart(kSeed);
    BattlefieldController::isEndGame = false;
    BuildBattle(TeamFixture::Troops());
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
    owner = engine::GameObject::Create("Controller")->AddComponent<BotOwner>();
    // Puts the push far beyond the 1.1 s of the run, so a change of state can come only from the
    // enemies near the castle.
    stage->attackFrequencyMinTime = stage->attackFrequencyMaxTime = 100.0f;
    MakeCastles(0, 0);
    // Starting in Attack makes both outcomes readable: Entrench has to be a new decision, and
    // Attack means that none was made.
    bot->SetCurrentArmyState(ArmyState::Attack);
    player->SetCurrentArmyState(k.playerState);
    // Unregistered and passive: they count near the castle, not in the player's strength.
    for (float z : {-1.0f, 1.0f})
      ASSERT_NE(Spawn("SwordMan", 1, {30.0f - k.distance, 0, z}, Stats(1000, 100, 1.5f, 1, 0)), nullptr);
    owner->StartCoroutine(StageBot::StageAutoCommand(*owner));
    StepSeconds(1.1);
    EXPECT_EQ(bot->CurrentArmyState(), k.entrench ? ArmyState::Entrench : ArmyState::Attack);
  }
}

TEST_F(StageBotCommanderTest, BothRoutinesEndOnceTheBotCastleFalls) {
  MakeCastles(0, 10000);
  Castle* c = bot->MainCastle();
  stage->botTroopSet = {Set(AllTroopName::SwordMan, 1.0f, 0)};
  // With no interval a push would be due at once, so staying in Defense shows that the routine
  // ended and was not just waiting for its time.
  stage->attackFrequencyMinTime = stage->attackFrequencyMaxTime = 0.0f;
  owner->StartCoroutine(StageBot::StageSpawnNormal(*owner));
  owner->StartCoroutine(StageBot::StageAutoCommand(*owner));
  // The castle falls after both routines have started but before a frame is stepped, so they have
  // to notice it when they next run. With 10000 food, rate 1 and no limit, an order would
  // otherwise be placed well within the 3 seconds.
  c->TakeDamage(nullptr, 1.0e6f, 0.0f, false);
  StepSeconds(3.0);
  // No order and no push after the fall.
  EXPECT_EQ(Ordered(c), 0);
  EXPECT_EQ(bot->CurrentArmyState(), ArmyState::Defense);
}

}  // namespace
