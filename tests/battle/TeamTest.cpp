// The two sides: castle or bare grid, registration and its bookkeeping, and each army state's outcome.
#include "TeamFixture.h"

using namespace battletest;

namespace {

class TeamTest : public TeamFixture {};

TEST_F(TeamTest, ASideWithoutFoodOrCastleNameGetsABareGridAndSpawnsBehindItsObject) {
  struct Case {
    std::string name;
    int food;
  };
  // Each case breaks one condition only: an empty name with 100 food, then a valid name with food
  // -1. Zero food is not such a case, a castle is still built with it.
  for (const Case& c : {Case{"", 100}, Case{"Castle", -1}}) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.food));
    TeamManager* side = MakeTeam("Side", 2, {30, 0, 0}, engine::Vector3::left());
    side->InitializeCastle(c.name, 1000, c.food, {}, 0, false);
    EXPECT_EQ(side->MainCastle(), nullptr);
    ASSERT_NE(side->FormationGrid(), nullptr);
    EXPECT_EQ(side->FormationGrid()->InstanceTransform()->gameObject()->name, "RuntimeFormationGrid");
    EXPECT_EQ(side->FormationGrid()->Spacing(), engine::Vector2(1.5f, 1.25f));
    const engine::Vector3 p = side->GetSpawnPos();
    EXPECT_NEAR(p.x, 34.5f, 1e-4f);  // 4.5 behind a side facing −x
    // Only the distance behind the side is fixed (30 + 4.5 = 34.5); sideways the position may lie
    // up to 2.5 either way.
    EXPECT_LE(std::abs(p.z), 2.5f);
  }
}

TEST_F(TeamTest, RegistrationCountsStrengthPostsOnceAndForgetsTheDead) {
  MakeCastles(100, 100);
  // Created after the castles, so only postings from the two spawns onwards are counted.
  EventCounter built(EventID::BuildTroop);
  Troop* a = player->SpawnTroop(AllTroopName::SwordMan, true, 0, 0, false, 0, false);
  Troop* b = player->SpawnTroop(AllTroopName::Hunter, true, 0, 0, false, 0, false);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(built.count, 2);
  EXPECT_EQ(player->ManagedTroops().size(), 2u);
  // The hunter is a managed troop but not a warrior, hence two troops and one warrior.
  EXPECT_EQ(player->ManagedWarriors().size(), 1u);
  EXPECT_FLOAT_EQ(player->AllTroopsStrength(), float(a->EstimatedStrength() + b->EstimatedStrength()));
  EXPECT_EQ(player->MainCastle()->PopulationCount(), 2);

  LogCapture logs;
  // A second registration only logs a warning: the event count stays at 2.
  player->RegisterTroop(a);
  EXPECT_EQ(logs.Count("Warning: Troop SwordMan is registered."), 1);
  EXPECT_EQ(built.count, 2);

  a->TakeDamage(b, 40, 0, false);
  EXPECT_FLOAT_EQ(player->AllTroopsDamageTaken(), 40.0f - 1.0f);  // the sheet's block of 1
  player->ClearTroopsDamageCounter();
  EXPECT_EQ(player->AllTroopsDamageTaken(), 0.0f);

  const int strengthB = b->EstimatedStrength();
  // Far more damage than the troop can survive, with no attacker given; the frames stepped next
  // let the team drop it from its lists, strength and population.
  a->TakeDamage(nullptr, 1.0e6f, 0, false);
  Step(2);
  EXPECT_EQ(player->ManagedTroops().size(), 1u);
  EXPECT_TRUE(player->ManagedWarriors().empty());
  EXPECT_NEAR(player->AllTroopsStrength(), float(strengthB), 1.0f);
  EXPECT_EQ(player->MainCastle()->PopulationCount(), 1);

  // Not registered: behind the team object, not at the gate.
  Troop* loose = player->SpawnTroop(AllTroopName::SwordMan, false, 0, 0, false, 0, false);
  ASSERT_NE(loose, nullptr);
  // The player faces +x, so behind is towards -x: 5 units from the team object at -30 gives -35.
  EXPECT_NEAR(loose->Position().x, -35.0f, 1e-4f);
  EXPECT_EQ(player->ManagedTroops().size(), 1u);
}

TEST_F(TeamTest, ArmyStatesMapToBehavioursAndPostOnlyOnChange) {
  MakeCastles(100, 100);
  Troop* sword = player->SpawnTroop(AllTroopName::SwordMan, true, 0, 0, false, 0, false);
  Troop* hunter = player->SpawnTroop(AllTroopName::Hunter, true, 0, 0, false, 0, false);
  // Before any SetArmyState call the army state is already Defense, and registered troops take it
  // over.
  EXPECT_EQ(sword->CurrentBehaviour(), TroopBehaviours::Defense);
  EXPECT_EQ(hunter->CurrentBehaviour(), TroopBehaviours::Defense);
  EventCounter changes(EventID::BehaviorChange);

  player->SetArmyState(ArmyState::Defense, false);
  EXPECT_EQ(changes.count, 0);
  // The second argument forces a posting even though the state stays the same.
  player->SetArmyState(ArmyState::Defense, true);
  EXPECT_EQ(changes.count, 1);

  struct Case {
    ArmyState state;
    TroopBehaviours warrior, other;
  };
  // The order matters, since an unchanged state posts nothing: from Defense each case is a real
  // change, giving three postings on top of the forced one, 4 in all. Starting with Defense would
  // lose one.
  for (Case c : {Case{ArmyState::Attack, TroopBehaviours::Attack, TroopBehaviours::Defense},
                 Case{ArmyState::Entrench, TroopBehaviours::Evade, TroopBehaviours::Evade},
                 Case{ArmyState::Defense, TroopBehaviours::Defense, TroopBehaviours::Defense}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    player->SetArmyState(c.state, false);
    EXPECT_EQ(std::any_cast<ArmyState>(changes.last), c.state);
    EXPECT_EQ(sword->CurrentBehaviour(), c.warrior);
    EXPECT_EQ(hunter->CurrentBehaviour(), c.other);
  }
  EXPECT_EQ(changes.count, 4);

  // Registered while attacking: the warrior attacks, the hunter defends.
  player->SetArmyState(ArmyState::Attack, false);
  Troop* lateSword = player->SpawnTroop(AllTroopName::SwordMan, true, 0, 0, false, 0, false);
  Troop* lateHunter = player->SpawnTroop(AllTroopName::Hunter, true, 0, 0, false, 0, false);
  EXPECT_EQ(lateSword->CurrentBehaviour(), TroopBehaviours::Attack);
  EXPECT_EQ(lateHunter->CurrentBehaviour(), TroopBehaviours::Defense);
}

TEST_F(TeamTest, EntrenchSheltersTheArmyInItsCastle) {
  MakeCastles(100, 100);
  std::vector<Troop*> troops;
  for (int i = 0; i < 3; ++i) troops.push_back(player->SpawnTroop(AllTroopName::SwordMan, true, 0, 0, false, 0, false));
  Step(30);
  player->SetArmyState(ArmyState::Entrench, false);
  Castle* castle = player->MainCastle();
  // The order alone shelters nobody; the troops still have to reach the castle, so the count
  // starts at 0.
  EXPECT_EQ(castle->ImportPopulationCount(), 0);
  StepUntil([&] { return castle->ImportPopulationCount() == 3; }, 600);
  // StepUntil gives up after 600 frames, so reaching the count has to be checked again here.
  EXPECT_EQ(castle->ImportPopulationCount(), 3);
  for (Troop* t : troops) EXPECT_TRUE(t->IsThisEntrenced());

  // Defense lets them out again.
  player->SetArmyState(ArmyState::Defense, false);
  StepUntil([&] { return castle->ImportPopulationCount() == 0; }, 600);
  for (Troop* t : troops) EXPECT_FALSE(t->IsThisEntrenced());
}

TEST_F(TeamTest, DefenseHoldsTheFormationPosts) {
  MakeCastles(100, 100);
  std::vector<TroopWarrior*> warriors;
  // The cast gives null for a failed spawn or a troop that is no warrior; the loop below asserts
  // on that before using the pointer.
  for (int i = 0; i < 6; ++i)
    warriors.push_back(
        dynamic_cast<TroopWarrior*>(player->SpawnTroop(AllTroopName::SwordMan, true, 0, 0, false, 0, false)));
  IFormationGrid* grid = player->FormationGrid();
  ASSERT_NE(grid, nullptr);
  Step(600);
  for (TroopWarrior* w : warriors) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DefenseDirection(), grid->InstanceTransform()->forward());
    // A warrior may stand off its post by MaxDistAllow, but by no less than 1, plus 0.5 of slack:
    // an allowance of 0.4 gives a limit of 1.5, one of 2 gives 2.5.
    EXPECT_LT(engine::Vector3::Distance(w->Position(), w->DefensePosition()), std::max(1.0f, w->MaxDistAllow()) + 0.5f);
  }
  // The six posts are distinct: a row of five and one more.
  for (size_t i = 0; i < warriors.size(); ++i)
    for (size_t j = i + 1; j < warriors.size(); ++j)
      EXPECT_GT(engine::Vector3::Distance(warriors[i]->DefensePosition(), warriors[j]->DefensePosition()), 1.0f);
}

TEST_F(TeamTest, AttackMarchesPastTheMiddle) {
  MakeCastles(100, 100);
  Troop* sword = player->SpawnTroop(AllTroopName::SwordMan, true, 0, 0, false, 0, false);
  Step(10);
  player->SetArmyState(ArmyState::Attack, false);
  const float start = sword->Position().x;
  // Makes sure the march starts deep on the player's own side, so that crossing x = 0 proves a
  // real advance.
  EXPECT_LT(start, -25.0f);
  // The limit is 2560 frames, 40 seconds at 64 frames a second; the check after it tells arrival
  // from running out of frames.
  const int frames = StepUntil([&] { return sword->Position().x > 0.0f; }, 64 * 40);
  EXPECT_GT(sword->Position().x, 0.0f);
  // The lower bound of 320 frames rules out a jump: covering 28 units in those 5 seconds would
  // take 5.6 units a second.
  EXPECT_GT(frames, 64 * 5);  // about 28 units at walking pace
}

}  // namespace
