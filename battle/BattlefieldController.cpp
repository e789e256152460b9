/*
 * Starts, times and closes a battle, and holds the static data through which other code reaches
 * the two sides and the current stage. Awake publishes the scene's sides, OnEnable resets the
 * counters, and Start launches StartRoutine, which announces the battle, preloads resources, and
 * starts the mode's content, its environment scene and any time limit as separate coroutines. The
 * environment routine ends by setting up the special artifacts. A time-out goes through
 * CompleteGame to the mode's result. OnDisable marks the battle as ended, and OnDestroy gives up
 * the borrowed stage.
 */
#include "battle/BattlefieldController.h"

#include "tournament/TourV2Service.h"
#include "tournament/TournamentController.h"
#include "tournament/TournamentManager.h"
#include "tournament/TournamentResultType.h"

#include "abilities/SpecialArtiactEnemy.h"
#include "abilities/SpecialArtifact.h"
#include "battle/managers/IFormationGrid.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/BattlefieldUIController.h"
#include "battle/ui/CommandButtonGroup.h"
#include "battle/ui/SpawnUIGroup.h"
#include "battle/ui/SlingCamera.h"
#include "battle/units/AllGodsName.h"
#include "battle/units/AllTroopName.h"
#include "core/AnalyticsConstants.h"
#include "core/EventDispatcher.h"
#include "core/GameAudioManager.h"
#include "core/GameLocalize.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/SceneNameConstants.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "data/assets/MagicBookAsset.h"
#include "data/assets/PiggyAdsAsset.h"
#include "data/assets/StageScenarioAsset.h"
#include "data/assets/WaveScenario.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "services/analytics/GameAnalytics.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "screens/common/UIEffectContextRenderer.h"

ENGINE_REGISTER_COMPONENT(BattlefieldController, "BattlefieldController");

namespace {
// Returns a reference to a single static slot, so the setter and the getters work on the same
// handle and no controller instance is needed to reach a side.
engine::Handle<TeamManager>& PlayerSide() {
  static engine::Handle<TeamManager> h;
  return h;
}
engine::Handle<TeamManager>& BotSide() {
  static engine::Handle<TeamManager> h;
  return h;
}
// A plain pointer that owns nothing. It has to be cleared when the battle's stage goes away, which
// OnDestroy does.
const StageScenarioAsset*& CurrentStage() {
  static const StageScenarioAsset* stage = nullptr;
  return stage;
}

// Identifies the listener; registering and removing must pass the same key.
constexpr const char* kMagicBookListener = "BattlefieldController.UseMagicBook";
constexpr const char* kBattleMusic = "BgMusic_Battle";
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Static data half

TeamManager* BattlefieldController::PlayerTeamManager() { return PlayerSide().Get(); }
TeamManager* BattlefieldController::BotTeamManager() { return BotSide().Get(); }

// Replaces both sides together; a null argument empties that side's slot.
void BattlefieldController::SetTeamManagers(TeamManager* player, TeamManager* bot) {
  PlayerSide() = player;
  BotSide() = bot;
}

// Any number other than the two team constants gives null, and so does a side that is not set, so
// callers have to check.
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

// Everything that is not the bot team faces right, unknown numbers included.
engine::Vector3 BattlefieldController::TeamDirection(int team) {
  return team == BOT_TEAM ? engine::Vector3::left() : engine::Vector3::right();
}

IFormationGrid* BattlefieldController::GetFormationGrid(int team) {
  TeamManager* side = GetTeamManager(team);
  return side ? side->FormationGrid() : nullptr;
}

const StageScenarioAsset* BattlefieldController::StageData() { return CurrentStage(); }
void BattlefieldController::SetStageData(const StageScenarioAsset* stage) { CurrentStage() = stage; }

// With auto skill switched off the chance is zero whatever the configuration says. Otherwise the
// asset's value, or zero without the asset, is handed to the remote configuration, whose answer is
// returned.
float BattlefieldController::GetAllySpellChance() {
  const GamePlayConfigAsset* config = engine::Resources::Load<GamePlayConfigAsset>("GamePlayData");
  if (!DataUtility::RoammingData().Setting().AutoSkillEnable()) return 0.0f;
  return GameRemoteConfig::Instance().GetCampaignAllySpellChange(config ? config->allySpellChange : 0.0f);
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void BattlefieldController::Fields(engine::FieldVisitor& v) {
  UnloadableSingleton::Fields(v);
  v("PlayerTeamManager", playerTeamManager);
  v("BotTeamManager", botTeamManager);
  v("deadDeerSpawnPos", deadDeerSpawnPos);
  v("ground", ground);
}

void BattlefieldController::Awake() {
  // An instance that the singleton check turns down must not go on, or it would replace the sides
  // already published.
  if (!AwakeSingleton()) return;
  // The scene's sides become the ones every unit and manager reaches through the static accessors.
  if (playerTeamManager || botTeamManager) SetTeamManagers(playerTeamManager.Get(), botTeamManager.Get());
}

void BattlefieldController::OnEnable() {
  canResetTrialArtifact = true;
  if (TeamManager* p = playerTeamManager.Get()) p->ClearTroopsDamageCounter();
  if (TeamManager* b = botTeamManager.Get()) b->ClearTroopsDamageCounter();

  if (!IsTournament()) {
    PlayerRoammingData& save = DataUtility::RoammingData();
    SettingUserRoammingData& setting = save.Setting();
    const int cleared = save.MapUserRomaingData().MapUnlockedCurrent();
    // The CanAutoSkill flag makes this a one-time unlock. Auto skill is switched on only at that
    // moment, so a player who turns it off later keeps it off in the following battles.
    if (!setting.CanAutoSkill() && cleared >= ConfigConstants::StageUnlockAutoSkill) {
      setting.SetAutoSkillEnable(true);
      setting.SetCanAutoSkill(true);
      setting.SetCanShowPopupEnableSkill(true);
      EventDispatcher::Instance().PostEvent(this, EventID::AutoSkillEnable, setting.AutoSkillEnable());
    }
    // Speeding up is only made available here, not switched on; the second flag queues a notice
    // for ShowOneTimeNotices.
    if (!setting.CanSpeedUpBattle() && cleared >= ConfigConstants::StageUnlockSpeedUp) {
      setting.SetCanSpeedUpBattle(true);
      setting.SetCanShowPopupEnableSpeed(true);
    }
  }

  timeElapsed = 0.0f;
  numberMagicbookUse = 0;
  // The flag keeps a controller that is enabled again from registering twice, which would count
  // each book twice.
  if (!listening_) {
    EventDispatcher::Instance().RegisterListener(EventID::UseMagicBook, this, kMagicBookListener,
                                                 [this](engine::Component*, const std::any&) { OnUseMagicBook(); });
    listening_ = true;
  }
}

void BattlefieldController::OnUseMagicBook() { ++numberMagicbookUse; }

void BattlefieldController::Start() { StartCoroutine(StartRoutine()); }

// Adds up battle time from the moment StartRoutine allows it. In a tournament the clock also
// stands still while the tournament panel is active.
void BattlefieldController::Update() {
  if (!canUpdateTime) return;
  if (IsTournament()) {
    if (PanelController* panels = PanelController::Instance(); panels && panels->IsTournamentActive()) return;
  }
  timeElapsed += static_cast<float>(engine::Time::deltaTime());
}

void BattlefieldController::OnDisable() {
  // The trial outfit lasts for one battle. The save is checked first because this can run when no
  // valid save is loaded.
  if (canResetTrialArtifact && DataUtility::IsValidRoamingData())
    DataUtility::RoammingData().SetTroopClothTrial(TroopClothSets::None);
  if (UIEffectContextRenderer* effects = UIEffectContextRenderer::Current()) effects->StopEffect();
  if (GameSetup* setup = GameSetup::Instance()) setup->SetIsInBattle(false);
  if (listening_) {
    EventDispatcher::Instance().RemoveListener(EventID::UseMagicBook, this, kMagicBookListener);
    listening_ = false;
  }
  // Static, so it outlives this object: AutoPlayer stops deciding on it, and it stays true until
  // the next StartRoutine clears it.
  isEndGame = true;
}

void BattlefieldController::OnDestroy() {
  // The stage asset is borrowed for this battle only; the resource cache may drop it after the scene.
  if (stageData && StageData() == stageData) SetStageData(nullptr);
}

// ---------------------------------------------------------------------------------------------------
// The start routine

bool BattlefieldController::CampaignSelectionValid() const {
  // Stages count from 1, so 0 and negative numbers are refused before a path is built from them.
  if (StageIndex < 1) {
    Log::Error("[Battle] Campaign stage index " + std::to_string(StageIndex) + " names no stage");
    return false;
  }
  if (DifficultyIndex < static_cast<int>(::DifficultyType::EASY) ||
      DifficultyIndex > static_cast<int>(::DifficultyType::HARD)) {
    Log::Error("[Battle] Campaign difficulty " + std::to_string(DifficultyIndex) + " is not EASY, NORMAL or HARD");
    return false;
  }
  // Loading the asset is the test itself: a selection within the ranges can still name a stage
  // that has no file.
  const std::string path = PathObjectConstants::GetCampaignStage(DifficultyType(), StageIndex);
  if (!engine::Resources::Load<StageScenarioAsset>(path)) {
    Log::Error("[Battle] Campaign stage asset '" + path + "' not found");
    return false;
  }
  return true;
}

// Lists the dialogs that can close each mode, so that PreloadBattleResources can fetch them early.
// A mode that gains a new result dialog needs it added here, or it will not be among those
// preloaded.
std::vector<::PanelType> BattlefieldController::ResultDialogs(::GameModeType mode) {
  switch (mode) {
    case ::GameModeType::Campaign: return {PanelType::PopupVictory, PanelType::PopupDefeat, PanelType::PopupFullArtifact};
    case ::GameModeType::Olympus: return {PanelType::PopupOlympusResult};
    case ::GameModeType::Hell: return {PanelType::PopupDefeat};
    case ::GameModeType::Tournament: return {PanelType::PopupTournamentResult};
    default: return {};
  }
}

std::vector<::PanelType> BattlefieldController::InBattleDialogs() {
  return {PanelType::PopupStageIntro, PanelType::PopupMagicBook, PanelType::PopupPause, PanelType::PopupSpeedUp};
}

// Loads ahead what the battle will open or spawn, so the first use does not have to load it in the
// middle of a fight. Each manager may be absent, in which case its part is skipped.
void BattlefieldController::PreloadBattleResources(const StageScenarioAsset* stage) {
  if (GameAudioManager* audio = GameAudioManager::Current()) audio->PreloadClips();
  BattleSceneManager* menus = BattleSceneManager::Instance();
  for (::PanelType dialog : InBattleDialogs())
    if (menus) menus->panelBaseData.Preload(dialog);
  // Notices and confirmations in battle open the setup screens' message dialog.
  if (MenuManager* setup = MenuManagerFactory::GetMenuManager(MenuType::Setup))
    setup->panelBaseData.Preload(PanelType::PopupMessage);
  // The book dialog reads the books' table as it opens.
  engine::Resources::Load<MagicBookAsset>(std::string(PathObjectConstants::GetMagicBookData()));
  for (::PanelType dialog : ResultDialogs(GameModeType())) {
    if (menus) menus->panelBaseData.Preload(dialog);
    // The victory dialog drops a piggy bank coin, which reads the bank's levels.
    if (dialog == PanelType::PopupVictory)
      engine::Resources::Load<PiggyAdsAsset>(std::string(PathObjectConstants::GetPiggyAdsData()));
  }
  UnitManager* units = UnitManager::Instance();
  if (!units) return;
  // A campaign stage names every kind it sends; the other modes preload every template.
  std::vector<std::string> kinds;
  // Copied outside the stage branch because the player's castle name further down depends on the
  // records in every mode.
  std::vector<UnitRoammingData> records = DataUtility::RoammingData().CloneUnits();
  // Gathers the kinds from each place a stage can name one: the player's records, default troops,
  // bot sets, reinforcements, waves, both boss lists and the guardian. A name may be added more
  // than once. Without a stage the list stays empty, which asks for every template.
  if (stage) {
    auto add = [&kinds](AllTroopName name) { kinds.emplace_back(AllTroopNames::Name(name)); };
    for (UnitRoammingData& record : records) kinds.push_back(record.PrefabName());
    for (AllTroopName name : stage->playerDefaultTroops) add(name);
    for (const BotTroopSet& set : stage->botTroopSet) add(set.troop);
    for (AllTroopName name : stage->botDefaultTroops) add(name);
    for (AllTroopName name : stage->botReinforcementTroops) add(name);
    for (const WaveScenario& wave : stage->waveScenarios)
      for (AllTroopName name : wave.troops) add(name);
    for (const auto* bosses : {&stage->bosses, &stage->battleBosses})
      for (const LateGameBoss& boss : *bosses) add(boss.troopName);
    if (stage->playerDefaultGuardian != AllGodsName::None)
      kinds.emplace_back(AllGodsNames::Name(stage->playerDefaultGuardian));
  }
  units->PreloadKinds(kinds);
  // The player's castle is preloaded in every mode, the enemy's only when a stage names it.
  std::vector<std::string> castles{PlayerCastleName(stage ? stage->playerAlterCastle : std::string(), records)};
  if (stage) castles.push_back(stage->castleTemplate);
  units->PreloadCastles(castles);
}

engine::Routine BattlefieldController::StartRoutine() {
  // Cleared here because the previous battle's OnDisable left it true.
  isEndGame = false;
  canUpdateTime = true;
  if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayBgMusic(kBattleMusic);
  if (UIEffectContextRenderer* effects = UIEffectContextRenderer::Current()) effects->StopEffect();
  if (PanelController* panels = PanelController::Instance()) panels->OpenLoading(0.0f, false);
  // Gives the loading panel a frame before the preloading below, which runs without a pause and
  // would otherwise hold up its first appearance.
  co_await engine::NextFrame{};

  // A tournament sets its time scale here, before the battle is marked running.
  if (IsTournament()) {
    if (TournamentController* match = TournamentController::Instance()) {
      match->Setup();
      // The whole start waits here, so a tournament is neither marked as running nor announced
      // until its controller allows it.
      co_await engine::WaitUntil{[match] { return match->CanStartGame(); }};
    }
    if (GameSetup* setup = GameSetup::Instance()) setup->SetTimeScale(ConfigConstants::TournamentTimeScale);
  }

  if (GameSetup* setup = GameSetup::Instance()) setup->SetIsInBattle(true);
  // Goes out after the in-battle mark, so listeners find it set, but before the mode's content is
  // loaded. It is also sent when the campaign selection turns out to be invalid just below.
  EventDispatcher::Instance().PostEvent(this, EventID::StarGame);

  switch (GameModeType()) {
    case ::GameModeType::Campaign: {
      if (!CampaignSelectionValid()) {
        // Nothing to fight: back to the menu rather than an empty battlefield.
        isEndGame = true;
        // Leaves before any stage, level or time limit is started. Marking the battle as ended
        // first keeps AutoPlayer still until the menu replaces the scene.
        engine::SceneManager::LoadScene(SceneNameConstants::Menu);
        co_return;
      }
      PreloadBattleResources(engine::Resources::Load<StageScenarioAsset>(
          PathObjectConstants::GetCampaignStage(DifficultyType(), StageIndex)));
      DataUtility::RoammingData().Analytics().CampaignStatics().AddNumberPlay(::GameModeType::Campaign,
                                                                             DifficultyType(), StageIndex);
      SetPickedCoinsVisible(false);
      // The stage is read right after this call, so LoadStageContext has to set it before it first
      // suspends. A stage set later would be missed here: the level name would fall back and no
      // time limit would start.
      StartCoroutine(LoadStageContext(StageIndex));
      const StageScenarioAsset* stage = StageData();
      std::string level = "Level_";
      // Pads single digits to two places: style 7 gives Level_07 and style 12 gives Level_12.
      // Without a stage no zero is added and the name is Level_0.
      level.append(stage && static_cast<int>(stage->environmentStyle) < 10 ? "0" : "");
      level.append(std::to_string(stage ? static_cast<int>(stage->environmentStyle) : 0));
      StartCoroutine(LoadStageScene(level));
      GameAnalytics::Instance().LevelStart(AnalyticsConstants::GetStageName(StageIndex, DifficultyType()));
      // A limit of zero or less means that the battle has no time-out.
      if (stage && stage->limitTimeBattleSeconds > 0)
        timeOutRoutine = StartCoroutine(IETimeoutEndGame(static_cast<float>(stage->limitTimeBattleSeconds)));
      break;
    }
    case ::GameModeType::Olympus:
      // No stage is passed, so every unit template is preloaded.
      PreloadBattleResources(nullptr);
      SetPickedCoinsLabel("0", true);
      StartCoroutine(LoadOlympusStage(StageIndex));
      StartCoroutine(LoadStageScene("Olympus_00"));
      GameAnalytics::Instance().OlympusStart(AnalyticsConstants::GetStageName(StageIndex, DifficultyType()));
      break;
    case ::GameModeType::Hell:
      PreloadBattleResources(nullptr);
      SetPickedCoinsVisible(false);
      StartCoroutine(LoadHellStage(StageIndex));
      StartCoroutine(LoadStageScene("Hell_01"));
      GameAnalytics::Instance().EndlessStart(AnalyticsConstants::GetStageName(StageIndex, DifficultyType()));
      break;
    case ::GameModeType::Tournament: {
      PreloadBattleResources(nullptr);
      SetPickedCoinsVisible(false);
      StartCoroutine(LoadTournamentContext());
      StartCoroutine(LoadStageScene(TourV2Service::GetMapSceneName()));
      GameAnalytics::Instance().TournamentStart(TournamentManager::Instance().YourData.Rank);
      const int limit = TournamentManager::Instance().SeverConfig.limitTimeBattle;
      if (limit > 0) timeOutRoutine = StartCoroutine(IETimeoutEndGame(static_cast<float>(limit)));
      break;
    }
    default: break;
  }
  started_ = true;

  if (stageData) stageData->UpdateRemoteBalance();
}

// ---------------------------------------------------------------------------------------------------
// Environment scene

engine::Routine BattlefieldController::LoadStageScene(std::string sceneName) {
  PanelController* panels = PanelController::Instance();
  // Checked before anything is loaded. This way out still hides the loading panel opened by
  // StartRoutine and sets up the artifacts; it leaves the scene's own ground enabled and draws no
  // random number.
  if (!engine::SceneManager::SceneExists(sceneName)) {
    // The battle never waits for a level that cannot come.
    Log::Error("[Battle] Environment scene '" + sceneName + "' not found; the battle goes on without it");
    if (PanelController* p = PanelController::Instance()) p->HideLoading();
    InitSpecialArtifacts();
    co_return;
  }
  if (panels) {
    panels->OpenLoading(0.0f, false);
    if (PanelLoading* loading = panels->PanelLoading()) loading->SetProgressValue(0.0f);
  }
  std::shared_ptr<engine::AsyncOperation> op =
      engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  float smoothProgress = 0.0f;
  // Between 1 and 5 bar lengths per second. The draw comes from the simulation stream, whose state
  // BattleStateHash includes, so removing or moving it shifts all later simulation draws.
  const float speed = 1.0f + 4.0f * engine::Random::Simulation().value();
  // Both conditions are needed: the bar must be full and the load finished. The bar follows the
  // real progress but no faster than its speed, so at speed 2 it takes at least half a second even
  // when the level loads at once.
  while (!(smoothProgress >= 1.0f && op->isDone())) {
    smoothProgress = engine::Mathf::MoveTowards(smoothProgress, op->progress(),
                                                static_cast<float>(engine::Time::deltaTime()) * speed);
    // Looked up again each frame, because the routine sleeps in between and the panel may have
    // gone by then.
    if (PanelController* p = PanelController::Instance())
      if (PanelLoading* loading = p->PanelLoading()) loading->SetProgressValue(smoothProgress);
    co_await engine::NextFrame{};
  }

  // Can be null even after the load; the stripping and the activation below are then skipped.
  engine::Scene* scene = engine::SceneManager::GetSceneByName(sceneName);
  if (scene) {
    // The level brings art only: its cameras and root colliders would fight the battle scene's own.
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
      // A root that carries a camera is destroyed whole, children included, so there is nothing
      // left on it to strip. Other roots lose only their own collider; those on child objects
      // stay.
      if (root->GetComponent<engine::Camera>()) {
        engine::Destroy(root);
        continue;
      }
      if (engine::Collider* c = root->GetComponent<engine::Collider>()) engine::Destroy(c);
    }
  }
  // The battle scene's own ground gives way once the level's art is there.
  if (engine::Behaviour* g = ground.Get()) g->SetEnabled(false);
  co_await engine::WaitSeconds(0.1);

  if (PanelController* p = PanelController::Instance()) p->HideLoading();
  if (scene) engine::SceneManager::SetActiveScene(scene);
  // Holds back the artifacts until the loading panel has really disappeared, not merely been told
  // to hide. A missing controller or panel counts as gone, so the wait cannot hang on it.
  co_await engine::WaitUntil([] {
    PanelController* p = PanelController::Instance();
    PanelLoading* loading = p ? p->PanelLoading() : nullptr;
    return !loading || !loading->gameObject()->activeInHierarchy();
  });
  InitSpecialArtifacts();
}

// Reached from both ways out of LoadStageScene, so the artifacts are set up with or without a
// level. The enemy's artifact receives the bot's unit data, or null when there is no bot side.
void BattlefieldController::InitSpecialArtifacts() {
  if (SpecialArtifact* artifact = SpecialArtifact::Instance()) artifact->Init();
  TeamManager* bot = BotTeamManager();
  if (SpecialArtiactEnemy* enemy = SpecialArtiactEnemy::Instance()) enemy->Init(bot ? &bot->UnitsRoammingData() : nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Time-out

void BattlefieldController::StopTimeoutEndGame() {
  if (timeOutRoutine) StopCoroutine(timeOutRoutine);
  // Emptying the handle makes a second call do nothing.
  timeOutRoutine = {};
}

// Started only for a positive limit. When the time is up the battle ends through CompleteGame, as
// if it had been closed from outside.
engine::Routine BattlefieldController::IETimeoutEndGame(float seconds) {
  co_await engine::WaitSeconds(seconds);
  CompleteGame();
}

// Ends the battle without a winner on the field, and what that means depends on the mode: a defeat
// in the campaign, a draw in a tournament, and the mode's own result in Olympus and Hell. The
// time-out is stopped first so that it cannot end the battle a second time.
void BattlefieldController::CompleteGame() {
  StopTimeoutEndGame();
  switch (GameModeType()) {
    case ::GameModeType::Campaign: ShowFinishResult(false); break;
    case ::GameModeType::Olympus: ShowOplympusResult(); break;
    case ::GameModeType::Hell: ShowHellResult(); break;
    case ::GameModeType::Tournament: ShowTournamentResult(TournamentResultType::Draw); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------------
// Dead deer

void BattlefieldController::SpawnDeadDeer(bool leftSide, bool rightSide) {
  UnitManager* units = UnitManager::Instance();
  if (!units) return;
  const StageScenarioAsset* stage = StageData();
  SlingCamera* cam = SlingCamera::Instance();
  for (const engine::Handle<engine::Transform>& h : deadDeerSpawnPos) {
    engine::Transform* t = h.Get();
    if (!t) continue;
    engine::Vector3 position = t->position();
    // The sign of x decides the side. A point exactly at 0 belongs to neither and is used whatever
    // the two flags say.
    if (!rightSide && position.x > 0.0f) continue;
    if (!leftSide && position.x < 0.0f) continue;
    float meat = ConfigConstants::HitPointDeadDeerDefault;
    if (stage) {
      if (stage->meatPositionChange > 0.0f) {
        // Moves the deer towards the middle from either side: with a change of 5, -20 becomes -15
        // and 20 becomes 15.
        position.x += position.x < 0.0f ? stage->meatPositionChange : -stage->meatPositionChange;
        // Without the camera (headless tools, tests) the slide's ends are unknown: no clamp.
        if (cam) position.x = engine::Mathf::Clamp(position.x, cam->StartPoint().x, cam->EndPoint().x);
      }
      // The stage's limit replaces the default meat on the left side only; deer on the right keep
      // the default.
      if (stage->limitMeatBattle > 0 && leftSide && position.x < 0.0f) meat = static_cast<float>(stage->limitMeatBattle);
    }
    // One draw from the simulation stream for each deer placed. Skipped points draw nothing, so
    // the choice of sides also affects later random results.
    const float yaw = engine::Random::Simulation().Range(0.0f, 360.0f);
    units->SpawnDeadDeer(position, engine::Quaternion::Euler(0.0f, yaw, 0.0f), meat, 0);
  }
}

// Does nothing when the interface or its overlay is absent, as in a run without a screen.
void BattlefieldController::SetOverlayActive(bool active) {
  if (BattlefieldUIController* ui = BattlefieldUIController::Instance())
    if (engine::GameObject* overlay = ui->overlayObj.Get()) overlay->SetActive(active);
}

void BattlefieldController::SetPickedCoinsLabel(const std::string& text, bool visible) {
  if (BattlefieldUIController* ui = BattlefieldUIController::Instance())
    if (engine::Text* label = ui->textPickedGolds.Get()) {
      // The text is set even when the label is about to be hidden, so it is right when shown
      // later.
      label->SetText(text);
      label->gameObject()->SetActive(visible);
    }
}

// Changes visibility only; the label keeps its last text.
void BattlefieldController::SetPickedCoinsVisible(bool visible) {
  if (BattlefieldUIController* ui = BattlefieldUIController::Instance())
    if (engine::Text* label = ui->textPickedGolds.Get()) label->gameObject()->SetActive(visible);
}

// ---------------------------------------------------------------------------------------------------
// One-time notices

void BattlefieldController::ShowOneTimeNotices() {
  if (!DataUtility::IsValidRoamingData()) return;
  SettingUserRoammingData& setting = DataUtility::RoammingData().Setting();
  PanelController* panels = PanelController::Instance();
  // Shows at most one notice per call. When both are pending the skill notice goes first and the
  // speed notice waits for the next call. OnEnable sets these flags when a feature is unlocked,
  // and clearing them here is what makes each notice appear once.
  if (setting.CanShowPopupEnableSkill()) {
    if (panels) panels->OpenNotice(GameLocalize::GetText("ui/notice_enable_autdo_skill"));
    setting.SetCanShowPopupEnableSkill(false);
  } else if (setting.CanShowPopupEnableSpeed()) {
    if (panels) panels->OpenNotice(GameLocalize::GetText("ui/notice_enable_x2_speed"));
    setting.SetCanShowPopupEnableSpeed(false);
  }
}
