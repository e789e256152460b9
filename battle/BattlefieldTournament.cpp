// The tournament hooks of the battlefield controller: one side built from a list of unit records, the
// castle-fall results, and the result with its rating change and ranking report. The match itself
// (opponent search, brain, rewards) belongs to the tournament.
#include "abilities/SpecialArtifact.h"
#include "battle/BattlefieldController.h"
#include "battle/StageBot.h"
#include "battle/managers/Castle.h"
#include "battle/managers/TeamManager.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/UnitType.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/SceneNameConstants.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/PanelController.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/core/SceneManager.h"
#include "services/analytics/GameAnalytics.h"
#include "tournament/OpponentRecordCheck.h"
#include "tournament/PopupTournamentResultData.h"
#include "tournament/TourV2Service.h"
#include "tournament/TournamentController.h"
#include "tournament/TournamentManager.h"
#include "tournament/TournamentService.h"

namespace {
constexpr const char* kCastleZeroKey = "BattlefieldController.CastleZero";
// StageBot::kPopulationGate holds the same number as a separate constant, so changing one does not
// move the other.
constexpr int kPopulationLimit = 50;
}  // namespace

// Builds one side in a fixed order: check the records, load the units, raise the castle, then
// spawn the starting hunters. It returns false for a missing manager or refused records, in both
// cases before the manager has been touched.
bool BattlefieldController::InitUnitTournament(TeamManager* teamManager, std::vector<UnitRoammingData> units,
                                               int networkId) {
  std::string why;
  if (!teamManager) return false;
  if (!OpponentRecordCheck::Validate(units, &why)) {
    Log::Error("[Tournament] A side's unit records are refused: " + why);
    return false;
  }
  auto find = [&units](UnitType type) -> UnitRoammingData* {
    for (UnitRoammingData& u : units)
      if (u.GetUnitType() == type) return &u;
    return nullptr;
  };
  // Both kinds must be in the list by this point: the lookup gives null for a kind it does not
  // find, and its result is dereferenced at once. The records are copied, so the code below does
  // not hold pointers into the vector.
  const UnitRoammingData castleRecord = *find(UnitType::TavrinHorse);
  UnitRoammingData hunterRecord = *find(UnitType::Hunter);

  std::string castleName;
  const std::vector<UnitRoammingData> own = DataUtility::RoammingData().CloneUnits();
  if (!own.empty()) castleName = own[0].GetPrefabNameHourse(units[0].EquipedCostume());
  teamManager->InitializeUnitsData(units);
  const float hitPoint = GameDataUtility::LoadMiscObjConfig(castleRecord.prefabName).battleStats.hitPoint;
  teamManager->InitializeCastle(castleName, hitPoint, ConfigConstants::DefaultFoodStage,
                                castleRecord.talentLevels.value_or(std::vector<int>{}), networkId, false);
  // A hunter record without a troop name yields an empty optional; the loop then never runs, and
  // the side still counts as built, with a castle but no starting hunters.
  const std::optional<AllTroopName> hunter = hunterRecord.TroopNameType();
  for (int i = 0; i < ConfigConstants::DefaultHunterStage && hunter; ++i) {
    // The castle has networkId itself and the hunters take the numbers after it: with networkId 10
    // and three hunters they get 11, 12 and 13.
    const int id = networkId + 1 + i;
    teamManager->SpawnTroop(*hunter, true, GetAllySpellChance(), id, id > 0, 0.0f, false);
  }
  return true;
}

engine::Routine BattlefieldController::LoadTournamentContext() {
  stageData = TourV2Service::GetStageScenario();
  // The stage has to be set before the bot routines start, because they log an error and end at
  // once when StageData() is null.
  SetStageData(stageData);
  SpawnDeadDeer(true, true);
  TournamentController* match = TournamentController::Instance();
  TeamManager* player = PlayerTeamManager();
  TeamManager* bot = BotTeamManager();
  // The && chain runs left to right, so the player's side is built and its ids are drawn before
  // the bot's. The lambda keeps the first id for the castle and draws one more per starting
  // hunter, which uses up the numbers InitUnitTournament hands to those hunters. A null match,
  // player or bot stops the chain before anything is built.
  const bool built = match && player && bot &&
                     InitUnitTournament(player, match->PlayerData.Units, [match] {
                       const int id = match->IncreaseNetworkId();
                       for (int i = 0; i < ConfigConstants::DefaultHunterStage; ++i) match->IncreaseNetworkId();
                       return id;
                     }()) &&
                     InitUnitTournament(bot, match->OtherPlayerData.Units, match->IncreaseNetworkId());
  if (!built) {
    // A side that cannot be built ends nothing: no rating or ranking moves, and the player goes back.
    isEndGame = true;
    // Together with isEndGame this keeps OpponentMayAct false, and isEndGame also makes
    // ShowTournamentResult return at once.
    CanAI = false;
    StopTimeoutEndGame();
    if (PanelController* panels = PanelController::Instance())
      panels->OpenNotice(GameLocalize::GetText("ui/notife_error"));
    engine::SceneManager::LoadScene(SceneNameConstants::Menu);
    co_return;
  }
  // The castle callbacks hold a handle instead of this, so one that fires after the controller is
  // gone does nothing.
  engine::Handle<BattlefieldController> self(this);
  if (Castle* castle = player->MainCastle()) {
    // Removing the key first keeps a single handler per castle if the context is loaded again for
    // the same castle.
    castle->CbOnHitPointZero.Remove(kCastleZeroKey);
    castle->CbOnHitPointZero.Add(kCastleZeroKey, [self](Unit*) {
      if (BattlefieldController* c = self.Get()) c->ShowTournamentResult(TournamentResultType::Lose);
    });
  }
  if (Castle* castle = bot->MainCastle()) {
    castle->CbOnHitPointZero.Remove(kCastleZeroKey);
    castle->CbOnHitPointZero.Add(kCastleZeroKey, [self](Unit*) {
      if (BattlefieldController* c = self.Get()) c->ShowTournamentResult(TournamentResultType::Win);
    });
  }
  StartCoroutine(StageBot::StageAutoCommandTournament(*this));
  StartCoroutine(StageBot::StageSpawnNormalTournament(*this));
  co_await engine::NextFrame{};
}

bool BattlefieldController::OpponentMaySpawn() {
  TeamManager* bot = BotTeamManager();
  Castle* castle = bot ? bot->MainCastle() : nullptr;
  // No castle means no spawn. A population of 49 still passes, 50 does not.
  return castle && castle->PopulationCount() < kPopulationLimit;
}

float BattlefieldController::TourV2GetEnemySpellChance() {
  return TournamentManager::Instance().SeverConfig.troopSkillRate;
}

void BattlefieldController::ShowTournamentResult(TournamentResultType type) {
  // The first castle to fall decides the match; a later call, such as the other castle falling,
  // stops here, so the rating cannot move twice.
  if (isEndGame) return;
  isEndGame = true;
  StopTimeoutEndGame();
  CanAI = false;
  TournamentManager& tournament = TournamentManager::Instance();
  // The change is worked out from both ratings as they stood before the match, so it must come
  // before the addition below. With a rating of 1200 and a change of 15, the ranking report
  // further down carries 1215 while the popup gets the 15.
  const int change = tournament.CalculateElo(static_cast<int>(type), tournament.YourData.Elo, tournament.EnemyData.Elo);
  tournament.YourData.Elo += change;
  // Without a scene manager only the popup is skipped; the ranking report and the analytics call
  // still go out.
  if (BattleSceneManager* menus = BattleSceneManager::Instance())
    menus->ShowPanel(PanelType::PopupTournamentResult, std::any(PopupTournamentResultData{type, change}));
  TournamentService::UpdateTournamentRanking(tournament.YourData, tournament.EnemyData, type, {}, true);
  GameAnalytics::Instance().TournamentEnd(static_cast<int>(type), timeElapsed);
  // Posted last, when the rating has already changed and the ranking call has been made.
  EventDispatcher::Instance().PostEvent(this, EventID::CompleteGame, std::any(type));
}
