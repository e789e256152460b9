#include "battle/BattlefieldController.h"

#include "battle/managers/TeamManager.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "services/GameRemoteConfig.h"

namespace {
engine::Handle<TeamManager>& PlayerSide() {
  static engine::Handle<TeamManager> h;
  return h;
}
engine::Handle<TeamManager>& BotSide() {
  static engine::Handle<TeamManager> h;
  return h;
}
const StageScenarioAsset*& Stage() {
  static const StageScenarioAsset* stage = nullptr;
  return stage;
}
}  // namespace

TeamManager* BattlefieldController::PlayerTeamManager() { return PlayerSide().Get(); }
TeamManager* BattlefieldController::BotTeamManager() { return BotSide().Get(); }

void BattlefieldController::SetTeamManagers(TeamManager* player, TeamManager* bot) {
  PlayerSide() = player;
  BotSide() = bot;
}

TeamManager* BattlefieldController::GetTeamManager(int team) {
  if (team == BOT_TEAM) return BotTeamManager();
  if (team == PLAYER_TEAM) return PlayerTeamManager();
  return nullptr;
}

TeamManager* BattlefieldController::GetTeamEnemyManager(int team) {
  if (team == BOT_TEAM) return PlayerTeamManager();
  if (team == PLAYER_TEAM) return BotTeamManager();
  return nullptr;
}

engine::Vector3 BattlefieldController::TeamDirection(int team) {
  return team == BOT_TEAM ? engine::Vector3::left() : engine::Vector3::right();
}

const StageScenarioAsset* BattlefieldController::StageData() { return Stage(); }
void BattlefieldController::SetStageData(const StageScenarioAsset* stage) { Stage() = stage; }

float BattlefieldController::GetAllySpellChance() {
  const GamePlayConfigAsset* config = engine::Resources::Load<GamePlayConfigAsset>("GamePlayData");
  if (!DataUtility::RoammingData().Setting().AutoSkillEnable()) return 0.0f;
  return GameRemoteConfig::Instance().GetCampaignAllySpellChange(config ? config->allySpellChange : 0.0f);
}
