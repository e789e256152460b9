/*
 * Prepares a tournament battle in two stages: Setup locks the match and the battlefield's AI, and
 * a routine one frame later copies both sides' records and unlocks them.
 */
#include "tournament/TournamentController.h"

#include "battle/BattlefieldController.h"
#include "core/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "tournament/TournamentManager.h"

ENGINE_REGISTER_COMPONENT(TournamentController, "TournamentController");

void TournamentController::Fields(engine::FieldVisitor& v) { UnloadableSingleton::Fields(v); }

void TournamentController::Setup() {
  canStartGame_ = false;
  if (BattlefieldController* battle = BattlefieldController::Instance()) battle->CanAI = false;
  // Drops a search still pending from an earlier Setup, so two cannot finish.
  StopAllCoroutines();
  StartCoroutine(FindOpponent());
}

engine::Routine TournamentController::FindOpponent() {
  co_await engine::NextFrame{};
  TournamentManager& tournament = TournamentManager::Instance();
  if (tournament.EnemyData.Units.empty()) {
    Log::Error("[Tournament] No opponent to play against");
    // The match stays locked and the AI off.
    co_return;
  }
  PlayerData = tournament.YourData;
  OtherPlayerData = tournament.EnemyData;
  canStartGame_ = true;
  if (BattlefieldController* battle = BattlefieldController::Instance()) battle->CanAI = true;
}
