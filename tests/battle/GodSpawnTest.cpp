// A god's arrival through the unit manager: the dimmed lights, the falling meteor, the appearance, the
// knock-down around it, its costume and facing, and templates that are no god.
#include <cmath>

#include "TeamFixture.h"
#include "abilities/TroopClothSet.h"
#include "engine/fx/Light.h"

using namespace battletest;
using engine::Vector3;

namespace {

// Adds a second god template and the meteor's two effects to the team battle, with one light whose
// intensity shows the dimming.
class GodSpawnTest : public TeamFixture {
 protected:
  // The constructor runs before SetUp, so the extra templates and effects are already listed when
  // the base fixture sets up.
  GodSpawnTest() {
    TroopTemplate achiles = Template("Achiles", UnitType::Zeus, AllTroopName::Helios);
    // The component added here decides whether the arrival is answered as a god: SpawnGod returns
    // null for a troop of another class.
    achiles.addTroop = [](engine::GameObject* go) { return go->AddComponent<TroopGod>(); };
    extraTroops = {achiles};
    extraEffects = {"ZeusSummonMeteor", "ZeusSummonHit"};
  }

  void SetUp() override {
    TeamFixture::SetUp();
    Log::SetMode(true);  // the arrival's line is a switchable log line
    // The light starts at its default intensity, which the first test expects to be back at 1
    // after the arrival.
    light = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
  }

  // Collects the active effects of that name at the moment of the call; call it again after
  // stepping, since the list does not follow later changes.
  std::vector<VisualFXBehaviour*> Effects(const std::string& name) {
    std::vector<VisualFXBehaviour*> out;
    fxManager->VFXPool()->ForEachAllActive([&](VisualFXBehaviour* e) {
      if (e->gameObject()->name == name) out.push_back(e);
    });
    return out;
  }

  // Finds troops through the pool, which also reaches those whose spawn call returned null.
  std::vector<Troop*> TeamTroops(int team) {
    std::vector<Troop*> out;
    manager->GetTroopPool()->ForEachAllActive([&](Troop* t) {
      if (t->TeamIndex() == team) out.push_back(t);
    });
    return out;
  }

  engine::Light* light = nullptr;
};

TEST_F(GodSpawnTest, TheGodArrivesOnItsMeteorUnderDimmedLightsThenDefends) {
  MakeCastles(0, 0);
  LogCapture log;
  const Vector3 asked(10, 0, 0);
  TroopGod* god = manager->SpawnGod("Zeus", 2, asked, 0, false);
  ASSERT_NE(god, nullptr);
  // The god may be placed up to one unit from the requested point on each axis, so later checks
  // use the place it really got.
  const Vector3 p = god->Position();
  EXPECT_LE(std::fabs(p.x - asked.x), 1.0f);
  EXPECT_LE(std::fabs(p.z - asked.z), 1.0f);
  // Both are unit directions, so a distance near zero means the god faces the same way as its own
  // team's castle.
  EXPECT_LT(Vector3::Distance(god->transform()->forward(), bot->MainCastle()->transform()->forward()), 1e-4f);
  EXPECT_EQ(log.Count("God is comming Zeus"), 1);
  // Until the meteor lands the god is already in the battle but entrenched, and cannot be chosen
  // as a target.
  EXPECT_TRUE(god->IsThisEntrenced());
  EXPECT_FALSE(god->IsThisValidForAttack());
  ASSERT_EQ(Effects("ZeusSummonMeteor").size(), 1u);
  VisualFXBehaviour* meteor = Effects("ZeusSummonMeteor").front();
  EXPECT_NEAR(meteor->transform()->position().y, 15.0f, 1e-3f);
  EXPECT_TRUE(Effects("ZeusSummonHit").empty());

  Step(12);  // 0.19 s: the lights are out
  EXPECT_FLOAT_EQ(light->intensity, 0.0f);

  const int frames = StepUntil([&] { return !god->IsThisEntrenced(); }, 64 * 6);
  // 15.5 to 19.3 units at 14 per second.
  EXPECT_GT(frames, 64);
  // The upper limit is 96 frames. Counted after the 12 steps above, the meteor lands between 1 and
  // 1.5 s later.
  EXPECT_LT(frames, 64 * 3 / 2);
  EXPECT_EQ(god->Position(), p);
  // Landing does several things together: the meteor stops at the god's place, one hit effect
  // appears there, and the god becomes a valid target but stays passive.
  EXPECT_TRUE(meteor->IsStopped());
  EXPECT_LT(Vector3::Distance(meteor->transform()->position(), p), 1e-3f);
  ASSERT_EQ(Effects("ZeusSummonHit").size(), 1u);
  EXPECT_EQ(Effects("ZeusSummonHit").front()->transform()->position(), p);
  EXPECT_TRUE(god->IsThisValidForAttack());
  EXPECT_EQ(god->CurrentBehaviour(), TroopBehaviours::Passive);

  Step(12);
  EXPECT_FLOAT_EQ(light->intensity, 1.0f);
  // With the 12 steps before, this makes 62 frames, about 0.97 s since the landing.
  Step(50);  // under 1 s after appearing: still waiting
  EXPECT_EQ(god->CurrentBehaviour(), TroopBehaviours::Passive);
  StepUntil([&] { return god->CurrentBehaviour() != TroopBehaviours::Passive; }, 64 * 3);
  EXPECT_NE(god->CurrentBehaviour(), TroopBehaviours::Passive);  // Defense, or Patrol the god chose from it
}

TEST_F(GodSpawnTest, OnlyAKnockDownArrivalFellsTheEnemiesInItsSight) {
  // Both rounds start from the same seed and the same layout, so the flag is the only difference
  // between them.
  for (bool knockDown : {true, false}) {
    SCOPED_TRACE(knockDown);
    Restart(kSeed);
    BuildBattle(TeamFixture::Troops());
    // The restart discards the teams made in SetUp, so they are made and registered again before
    // anything spawns.
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
    // Zeus's sheet gives a sight of 8.
    Troop* nearEnemy = Spawn("SwordMan", 1, {4, 0, 0}, Stats(500, 10));
    // At 12 units this enemy is outside the sight of 8, while the near one at 4 stays inside even
    // if the god's place shifts by a unit.
    Troop* farEnemy = Spawn("SwordMan", 1, {-12, 0, 0}, Stats(500, 10));
    Troop* ally = Spawn("SwordMan", 2, {2, 0, 1}, Stats(500, 10));
    TroopGod* god = manager->SpawnGod("Zeus", 2, {0, 0, 0}, 0, knockDown);
    ASSERT_NE(god, nullptr);
    StepUntil([&] { return !god->IsThisEntrenced(); }, 64 * 6);
    // Comparing with the flag checks both directions: the near enemy falls in the first round and
    // must stay up in the second.
    EXPECT_EQ(nearEnemy->TakenStatus() == TroopStatus::Fall, knockDown);
    EXPECT_EQ(nearEnemy->CurrentState() == TroopState::Disable, knockDown);
    EXPECT_EQ(farEnemy->TakenStatus(), TroopStatus::None);
    // The ally stands closer than the near enemy, so only its team can have spared it.
    EXPECT_EQ(ally->TakenStatus(), TroopStatus::None);
  }
}

TEST_F(GodSpawnTest, OnlyAchilesWearsSetFiveAndAGodWithoutCastleFacesTheDefault) {
  TroopGod* achiles = manager->SpawnGod("Achiles", 1, {0, 0, 3}, 0, false);
  TroopGod* zeus = manager->SpawnGod("Zeus", 1, {0, 0, -3}, 0, false);
  ASSERT_NE(achiles, nullptr);
  ASSERT_NE(zeus, nullptr);
  EXPECT_EQ(achiles->ClothSetInstance()->setType, TroopClothSets::Hades);
  // Checks the number as well as the name, so renumbering the enum is noticed too.
  EXPECT_EQ(static_cast<int>(achiles->ClothSetInstance()->setType), 5);
  EXPECT_EQ(zeus->ClothSetInstance()->setType, TroopClothSets::None);
  // No castle on team 1 in this battle.
  EXPECT_LT(Vector3::Distance(zeus->transform()->forward(), Vector3::forward()), 1e-4f);
}

TEST_F(GodSpawnTest, ATemplateThatIsNoGodArrivesButIsAnsweredAsNone) {
  LogCapture log;
  // The null answer does not mean that nothing spawned: the swordman is in the battle and has to
  // be looked up by team.
  EXPECT_EQ(manager->SpawnGod("SwordMan", 1, {0, 0, 0}, 0, false), nullptr);
  ASSERT_EQ(TeamTroops(1).size(), 1u);
  Troop* troop = TeamTroops(1).front();
  EXPECT_EQ(log.Count("God is comming SwordMan"), 1);
  // No "SwordManSummonMeteor": it appears at once and waits before defending.
  EXPECT_FALSE(troop->IsThisEntrenced());
  EXPECT_EQ(troop->CurrentBehaviour(), TroopBehaviours::Passive);
  // Three seconds and two frames cover the wait after appearing. A plain troop then settles in
  // Defense, where a god might go on to Patrol.
  Step(64 * 3 + 2);
  EXPECT_EQ(troop->CurrentBehaviour(), TroopBehaviours::Defense);

  // A name no pool holds spawns nothing.
  EXPECT_EQ(manager->SpawnGod("Nobody", 1, {0, 0, 0}, 0, false), nullptr);
  // Still only the swordman from above.
  EXPECT_EQ(TeamTroops(1).size(), 1u);
}

TEST_F(GodSpawnTest, TheHorseCastleTakesItsFoodTalentsAndTheHorseSheet) {
  UnitRoammingData record;
  record.talentLevels = std::vector<int>{2, 1};
  Castle* seen = nullptr;
  // The template name is passed explicitly because this battle holds "Castle". The callback
  // receives the same castle that the call returns.
  Castle* horse = manager->SpawnTavrinHorse(1, {-20, 0, 0}, engine::Quaternion(), {record}, 75,
                                            [&](Castle* c) { seen = c; }, "Castle", 0);
  ASSERT_NE(horse, nullptr);
  EXPECT_EQ(seen, horse);
  EXPECT_EQ(horse->TeamIndex(), 1);
  EXPECT_EQ(horse->ManufacturedFoods(), 75);
  // Neither value is passed in the call, unlike the 75 foods, so both come from the castle's own
  // stats.
  EXPECT_FLOAT_EQ(horse->BaseBattleStats().hitPoint, 3000.0f);
  EXPECT_FLOAT_EQ(horse->BaseBattleStats().damageBlock, 2.0f);
  // The default template is "TavrinHorse", which this battle does not hold.
  EXPECT_EQ(manager->SpawnTavrinHorse(1, {-20, 0, 0}, engine::Quaternion(), {}, 0, {}, 0), nullptr);
}

}  // namespace
