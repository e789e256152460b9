// A troop in Attack with no enemy troop left marches on the enemy castle, but never on its wreck nor on a
// castle that is hidden.
#include "TeamFixture.h"

using namespace battletest;

namespace {

class AttackFallbackTest : public TeamFixture {};

TEST_F(AttackFallbackTest, OnlyAStandingVisibleEnemyCastleBecomesTheTarget) {
  enum class CastleState { Standing, Fallen, Hidden };
  for (CastleState state : {CastleState::Standing, CastleState::Fallen, CastleState::Hidden}) {
    SCOPED_TRACE(static_cast<int>(state));
    Restart(kSeed);
    BattlefieldController::isEndGame = false;
    BuildBattle(TeamFixture::Troops());
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, engine::Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, engine::Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
    MakeCastles(0, 0);
    Castle* enemyCastle = bot->MainCastle();
    ASSERT_NE(enemyCastle, nullptr);
    if (state == CastleState::Fallen) {
      enemyCastle->TakeDamage(nullptr, 1.0e6f, 0.0f, false);
      Step();
      ASSERT_FALSE(enemyCastle->IsAlive());
      ASSERT_TRUE(enemyCastle->gameObject()->activeSelf());  // the wreck stays
    }
    if (state == CastleState::Hidden) enemyCastle->SetVisible(false);

    // A god uses the plain troop's attack; no enemy troop is on the field.
    Troop* god = Spawn("Zeus", 1, {-10, 0, 0}, Stats(1000, 50), TroopBehaviours::Attack);
    for (int frame = 0; frame < 20; ++frame) {
      Step();
      if (state == CastleState::Standing) {
        EXPECT_EQ(god->OnWorkingTarget(), enemyCastle);
      } else {
        EXPECT_EQ(god->OnWorkingTarget(), nullptr);
      }
    }
  }
}

}  // namespace
