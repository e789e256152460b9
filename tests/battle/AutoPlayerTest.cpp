// The automatic player: what it orders, when it waits, how it moves the army, and its hunters.
#include <vector>

#include "TeamFixture.h"
#include "abilities/kinds/HitAbilities.h"
#include "battle/AutoPlayer.h"
#include "data/PlayerRoammingData.h"

using namespace battletest;

namespace {

class AutoPlayerTest : public TeamFixture {
 protected:
  void SetUp() override {
    TeamFixture::SetUp();
    Unlock(UnitType::Hunter, true);
    Unlock(UnitType::SwordMan, true);
    engine::GameObject* go = engine::GameObject::Create("AutoPlayer");
    autoPlayer = go->AddComponent<AutoPlayer>();
  }
  static void Unlock(UnitType type, bool unlocked) {
    UnitRoammingData* record = DataUtility::RoammingData().GetUnitData(type);
    ASSERT_NE(record, nullptr);
    record->isUnlocked = unlocked;
  }
  int Hunters() {
    int n = 0;
    for (Troop* t : player->ManagedTroops()) n += dynamic_cast<TroopHunter*>(t) ? 1 : 0;
    return n;
  }
  AutoPlayer* autoPlayer = nullptr;
};

TEST_F(AutoPlayerTest, OrdersHuntersFirstThenTheDearestAffordableUnlockedTroop) {
  MakeCastles(0, 0);
  Castle* castle = player->MainCastle();
  ASSERT_NE(castle, nullptr);
  autoPlayer->hunterTarget = 1;

  struct Case {
    int food;
    int hunters;  // already spawned or queued
    bool swordUnlocked;
    std::optional<AllTroopName> expected;
  };
  // Sheets: Hunter 10 food, SwordMan 20; Bowman and the others have no sheet here (cost 0: never ordered).
  const std::vector<Case> cases{
      {5, 0, true, std::nullopt},                  // short of a hunter's price: wait for it
      {10, 0, true, AllTroopName::Hunter},         // hunters first
      {30, 0, true, AllTroopName::Hunter},         // even with food for a swordman
      {30, 1, true, AllTroopName::SwordMan},       // enough hunters: the dearest affordable troop
      {15, 1, true, std::nullopt},                 // nothing affordable but hunters, which are enough
      {30, 1, false, std::nullopt},                // a locked troop is never ordered
  };
  for (const Case& c : cases) {
    castle->RemoveSpawn(AllTroopName::Hunter);
    castle->SetManufacturedFoods(100);
    for (int i = 0; i < c.hunters; ++i) castle->OrderSpawn(AllTroopName::Hunter, 100.0f, 0, 1, {}, 0, 0.0f);
    castle->SetManufacturedFoods(c.food);
    Unlock(UnitType::SwordMan, c.swordUnlocked);
    EXPECT_EQ(autoPlayer->ChooseOrder(*castle, *player), c.expected) << "food " << c.food << ", hunters " << c.hunters;
  }

  // A full queue waits.
  castle->RemoveSpawn(AllTroopName::Hunter);
  Unlock(UnitType::SwordMan, true);
  castle->SetManufacturedFoods(100);
  for (int i = 0; i < autoPlayer->maxQueued; ++i) castle->OrderSpawn(AllTroopName::SwordMan, 100.0f, 0, 1, {}, 0, 0.0f);
  EXPECT_EQ(autoPlayer->ChooseOrder(*castle, *player), std::nullopt);
}

TEST_F(AutoPlayerTest, TheArmyStateFollowsTheStrengthRatioWithHysteresis) {
  using S = AutoPlayer::Situation;
  constexpr ArmyState D = ArmyState::Defense, A = ArmyState::Attack, E = ArmyState::Entrench;
  struct Case {
    S situation;  // current, mine, theirs, bot has troops, castle low, warriors
    ArmyState expected;
  };
  const std::vector<Case> cases{
      {{D, 100, 100, true, false, 8}, D},
      {{D, 140, 100, true, false, 8}, A},
      {{D, 140, 100, true, false, 5}, D},  // stronger, but too few to push
      {{A, 95, 100, true, false, 8}, A},   // a push goes on near even
      {{A, 85, 100, true, false, 8}, D},
      {{D, 30, 100, true, false, 8}, D},   // weak, castle sound: hold
      {{D, 30, 100, true, true, 8}, E},    // weak, castle under half: shelter
      {{E, 100, 100, true, true, 8}, D},
      {{D, 10, 0, false, false, 1}, A},    // nothing left to fight but the castle
      {{D, 0, 0, false, false, 0}, D},     // nobody to send
  };
  for (const Case& c : cases)
    EXPECT_EQ(autoPlayer->ChooseArmyState(c.situation), c.expected)
        << static_cast<int>(c.situation.current) << " " << c.situation.playerStrength << "/" << c.situation.botStrength
        << " warriors " << c.situation.warriors;
}

TEST_F(AutoPlayerTest, PlaysAfterTheIntroAndKeepsHuntersHunting) {
  MakeCastles(25, 0);
  Castle* castle = player->MainCastle();
  manager->SetPause(true);  // as while the stage intro shows
  Step(64);
  EXPECT_EQ(autoPlayer->OrdersPlaced(), 0);
  EXPECT_EQ(castle->ManufacturedFoods(), 25);

  manager->SetPause(false);
  Step(64 * 4);
  EXPECT_EQ(autoPlayer->OrdersPlaced(), 2) << "two hunters for 25 food";
  EXPECT_EQ(castle->ManufacturedFoods(), 5);
  EXPECT_EQ(Hunters(), 2);

  // Sheltering the army brings the hunters straight back out to hunt.
  player->SetArmyState(ArmyState::Entrench, true);
  Step(64);
  for (Troop* t : player->ManagedTroops()) EXPECT_EQ(t->CurrentBehaviour(), TroopBehaviours::Defense);

  // The battle's end stops it.
  BattlefieldController::isEndGame = true;
  castle->SetManufacturedFoods(100);
  Step(64 * 2);
  EXPECT_EQ(autoPlayer->OrdersPlaced(), 2);
}

// Cast-all is worth a press only when some warrior's ready active skill reaches an enemy troop.
TEST_F(AutoPlayerTest, CastAllIsPressedOnlyWhenAReadySkillReachesAnEnemyTroop) {
  for (auto& h : manager->GetTroopPool()->Prefabs())
    if (h->gameObject()->name == "SwordMan") h->gameObject()->AddComponent<RazorFocus>()->castRange = 3.0f;
  Troop* mine = player->SpawnTroop(AllTroopName::SwordMan, true, 0.0f, 0, false, 0.0f, false);
  ASSERT_NE(mine, nullptr);
  mine->JumpToPosition({0, 0, 0});
  auto* skill = mine->GetComponent<RazorFocus>();
  struct Case {
    const char* what;
    bool enemy;
    float enemyAt;
    float counter;
    bool passive;
    bool worth;
  } cases[] = {{"no enemy", false, 0, 0, false, false},
               {"an enemy within reach", true, 2.5f, 0, false, true},
               {"an enemy out of reach", true, 8.0f, 0, false, false},
               {"the skill cooling down", true, 2.5f, 3.0f, false, false},
               {"a passive skill", true, 2.5f, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Troop* enemy = nullptr;
    if (c.enemy) {
      enemy = Spawn("SwordMan", 2, {c.enemyAt, 0, 0}, Stats(1000, 1));
      enemy->SetSpellCastChance(-1);
      enemy->TakeStatus(nullptr, TroopStatus::Stun, 100);
    }
    Step(16);
    mine->JumpToPosition({0, 0, 0});
    skill->SetCooldownCounterdown(c.counter);
    skill->passive = c.passive;
    EXPECT_EQ(AutoPlayer::WorthCastingAll(*player), c.worth);
    if (enemy) enemy->SetActive(false);
    Step();
  }
}

}  // namespace
