#pragma once
// The root of every battle: one per battle scene. The selection the menus write before loading the
// battle scene (static, it survives scene changes), the battle data the managers read (the two sides,
// the stage being played, the end-of-battle guard, the clock), and the battle's flow: the start
// routine, the campaign loader with its intro, waves and bosses, the environment scene, the time-out
// and the one result path of a campaign battle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/DifficultyType.h"
#include "battle/GameModeType.h"
#include "core/screens/PanelType.h"
#include "core/UnloadableSingleton.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class TeamManager;
class StageScenarioAsset;
class HellModeAsset;
class UnitRoammingData;
class WaveScenario;
enum class AllTroopName : int;
enum class TournamentResultType;
class IFormationGrid;
class LateGameBoss;
class Troop;
class TroopWarrior;
namespace engine {
class Transform;
}

class BattlefieldController : public UnloadableSingleton<BattlefieldController> {
 public:
  static constexpr int PLAYER_TEAM = 1;
  static constexpr int BOT_TEAM = 2;

  static inline int ModeIndex = -1;        // a GameModeType value
  static inline int StageIndex = -1;       // campaign map (from 1), Olympus stage (from 0) or first hell night
  static inline int DifficultyIndex = -1;  // a DifficultyType value
  // While false the battle clock stands still; the unit manager's pause writes its negation.
  static inline bool canUpdateTime = true;
  // Set when a reward changed the save during a battle; the pause dialog saves and clears it.
  static inline bool needSaveWhenPause = false;
  // True once the battle has ended, and before it started: every result path tests and sets it.
  static inline bool isEndGame = true;
  // The battle clock, seconds of game time since the battle started.
  static inline float timeElapsed = 0.0f;

  // The sides, as placed in the battle scene; none when absent or gone.
  static TeamManager* PlayerTeamManager();
  static TeamManager* BotTeamManager();
  static void SetTeamManagers(TeamManager* player, TeamManager* bot);
  // 1 → the player's side, 2 → the bot's, else none.
  static TeamManager* GetTeamManager(int team);
  // The other side of `team` (1 ↔ 2), else none.
  static TeamManager* GetTeamEnemyManager(int team);
  // The direction a side advances in: −x for team 2, +x otherwise.
  static engine::Vector3 TeamDirection(int team);
  // That side's formation grid; none for other ids.
  static IFormationGrid* GetFormationGrid(int team);

  // The stage being played (borrowed from the resource cache); may be none in Olympus and hell.
  static const StageScenarioAsset* StageData();
  static void SetStageData(const StageScenarioAsset* stage);

  // Chance (percent) that a player troop casts its skills by itself: 0 with the auto-skill setting off.
  static float GetAllySpellChance();

  // The defeat hint: "DEFEAT_MSG_<n>" for a random n in 0..7; hint 1 takes SuggestionPercent(StageIndex).
  static std::string GetSuggestion();
  // The number hint 1 shows on a map: ⌊100 − stage × π⌋ clamped to 1..99.
  static int SuggestionPercent(int stage);
  // The hint text of number n.
  static std::string SuggestionText(int n, int stage);

  // --- selection as properties ---
  static bool IsTournament() { return ModeIndex == static_cast<int>(::GameModeType::Tournament); }
  static ::GameModeType GameModeType() { return static_cast<::GameModeType>(ModeIndex); }
  static ::DifficultyType DifficultyType() { return static_cast<::DifficultyType>(DifficultyIndex); }
  static int Stage() { return StageIndex; }

  BattlefieldController() = default;
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- battle flow ---
  // Places the dead deer on the sides asked for (a position at x = 0 always).
  void SpawnDeadDeer(bool leftSide, bool rightSide);
  // Loads an environment scene additively under the loading panel; a missing scene is logged and skipped.
  engine::Routine LoadStageScene(std::string sceneName);
  // The player's artifact button and the bot's full-set charge, once the battlefield is ready.
  static void InitSpecialArtifacts();
  // The time-out end: stops the time-out, then ends by mode (a campaign as a defeat).
  void CompleteGame();
  void StopTimeoutEndGame();
  engine::Routine IETimeoutEndGame(float seconds);

  // --- campaign ---
  engine::Routine LoadStageContext(int index);
  engine::Routine ShowStageIntro(std::string title, std::string header, std::string body,
                                 std::function<void()> onComplete);
  engine::Routine StageSpawnWaves();
  engine::Routine IESpawnBossEnemy(LateGameBoss boss);
  engine::Routine SpawnBossNow(std::vector<LateGameBoss> bosses);
  // The one-time notices of the auto-skill and speed-up unlocks: at most one per call.
  void ShowOneTimeNotices();

  // --- Olympus ---
  // A coin hunt against a god-led, castle-less bot, until the stage's coins for today are spawned.
  engine::Routine LoadOlympusStage(int index);
  engine::Routine OlympusSpawnTroopGod(float delay, std::string godTemplate);
  // In place, from the simulation stream: entry i swaps with a random one at or after it.
  static void ReshuffleWaves(std::vector<WaveScenario>& waves);
  void ShowOplympusResult();
  int SpawnedCoinCount() const { return spawnedCoinCount_; }
  int MaxCoinDrop() const { return maxCoinDrop_; }

  // --- hell ---
  // Endless nights from night `index` (the first is index − 1 survived).
  engine::Routine LoadHellStage(int index);
  void ShowHellResult();
  void ShowHellResult(int survivedNights);
  // The reward band of a count of survived nights: 0 below 10, 1 below 50, 2 below 100, else 3.
  static int HellRewardBand(int night);
  // How many growth steps an enemy of that night gets past the configured nights (−1 on the first).
  static int HellGrowthStep(int night, int configuredNights);

  // --- tournament ---
  engine::Routine LoadTournamentContext();
  // Builds one side from unit records (checked first: a side without a horse or a hunter, or with a
  // record out of range, is refused and nothing is built).
  bool InitUnitTournament(TeamManager* teamManager, std::vector<UnitRoammingData> units, int networkId);
  // True while the opponent castle holds fewer than 50.
  static bool OpponentMaySpawn();
  static float TourV2GetEnemySpellChance();
  void ShowTournamentResult(TournamentResultType type);

  // The picked-coins label of the battle screen.
  void SetPickedCoinsLabel(const std::string& text, bool visible);

  // --- result ---
  // Ends a campaign battle once: books a win, opens the result dialog, reports and saves.
  void ShowFinishResult(bool isWin);
  void SetCompleteGame(bool isWin) { ShowFinishResult(isWin); }

  // The dialog actions the result flow hands out.
  static void VictoryContinue();
  static void DefeatAgain();
  static void DefeatContinue();
  void OfferAgain(int troopClothType);
  static void OfferContinue();

  // --- state ---
  int NumberMagicbookUse() const { return numberMagicbookUse; }
  int CollectedCoin() const { return collectedCoin; }
  void SetCollectedCoin(int v) { collectedCoin = v; }
  int CurNight() const { return curNight; }
  void SetCurNight(int v) { curNight = v; }
  bool CanResetTrialArtifact() const { return canResetTrialArtifact; }
  bool HasTimeout() const { return static_cast<bool>(timeOutRoutine); }
  // Set once the start routine has run its mode's set-up (the stage is loaded in a campaign).
  bool IsStarted() const { return started_; }

  // Scene values.
  engine::Handle<TeamManager> playerTeamManager;
  engine::Handle<TeamManager> botTeamManager;
  std::vector<engine::Handle<engine::Transform>> deadDeerSpawnPos;
  engine::Handle<engine::Behaviour> ground;  // the scene's own ground renderer, off once a level is in

  bool CanAI = true;
  bool newBestHellModeScore = false;

  // The dialogs that open mid-battle (the stage's intro; the book, pause and speed-up on a tap): loaded with
  // the battle too, so no battle frame waits on the disk.
  static std::vector<::PanelType> InBattleDialogs();

 private:
  engine::Routine StartRoutine();
  // What battle frames would otherwise read at a kind's first troop or a clip's first play: the sheet
  // and clips of every kind the stage may send (every template without a stage) and every sound effect.
  static void PreloadBattleResources(const StageScenarioAsset* stage);
  // The dialogs the battle's end opens in this mode: loaded with the battle, not on its last frame.
  static std::vector<::PanelType> ResultDialogs(::GameModeType mode);
  // The campaign selection names a stage asset that loads; else false after the logged error.
  bool CampaignSelectionValid() const;
  void OnUseMagicBook();
  // The battle screen's full-screen overlay (shown while the intro is about to open).
  void SetOverlayActive(bool active);
  void SetPickedCoinsVisible(bool visible);
  // The battle screen's spawn and command buttons serve this side.
  static void SetUiTargetTeam(TeamManager* team);
  // Stops the battle's routines without touching the clock's own state.
  void StopBattleRoutines();
  void BookVictory(int& bonusCoin, int& bonusExp);
  // The player's side of every mode: the save's unit records, the horse castle (none for food below 0)
  // and the starting troops, with the buttons aimed at team 1. Returns the troops spawned.
  std::vector<Troop*> SetUpPlayerSide(const std::string& alterCastle, int food, const std::vector<AllTroopName>& troops);
  // The player's castle template: the stage's replacement, else the first unit record's horse in its costume.
  static std::string PlayerCastleName(const std::string& alterCastle, const std::vector<UnitRoammingData>& records);

  // The bot formation recomputes the defence posts of a wave's warriors still standing.
  static void ReformBotWarriors(const std::vector<engine::Handle<TroopWarrior>>& warriors);

  struct OlympusWave;
  struct HellRewardState {
    float savedScale = 1.0f;
    int multiplier = 0;
    bool answered = false;
    bool confirmed = false;
  };
  void SpawnOlympusEnemy(AllTroopName name, const std::shared_ptr<OlympusWave>& wave);
  static engine::Vector3 RandomPointInBotFormation(IFormationGrid* grid, TeamManager* bot);
  void DropOlympusCoins(Troop& enemy);
  Troop* SpawnHellEnemy(AllTroopName name, const HellModeAsset& asset);
  engine::Routine HellNightReward(const HellModeAsset& asset);
  static const HellModeAsset* HellAsset();
  void OpenDefeatOrOffer();

  StageScenarioAsset* stageData = nullptr;  // this battle's stage, borrowed from the resource cache
  int numberMagicbookUse = 0;
  int curNight = 0;
  int collectedCoin = 0;
  bool canResetTrialArtifact = true;
  engine::RoutineId timeOutRoutine;
  bool started_ = false;
  int spawnedCoinCount_ = 0;  // populations of the Olympus enemies spawned so far
  int maxCoinDrop_ = 0;       // coins the Olympus stage still gives today
  bool listening_ = false;
};
