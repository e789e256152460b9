// The campaign half of the battlefield controller: the stage's set-up, its intro, its scripted waves and
// its bosses.
#include <algorithm>
#include <memory>

#include "abilities/TroopEnamelStyle.h"
#include "battle/BattlefieldController.h"
#include "battle/StageBot.h"
#include "battle/managers/Castle.h"
#include "battle/managers/IFormationGrid.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/BattlefieldUIController.h"
#include "battle/ui/CommandButtonGroup.h"
#include "battle/ui/SpawnUIGroup.h"
#include "battle/ui/PopupStageIntro.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/AllGodsName.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopStatus.h"
#include "battle/units/TroopWarrior.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/PanelController.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "platform/localisation/TextCase.h"

using engine::Vector3;

namespace {
constexpr const char* kStartingTroopKey = "BattlefieldController.StartingTroop";
constexpr const char* kCastleZeroKey = "BattlefieldController.CastleZero";
constexpr const char* kWaveTroopKey = "BattlefieldController.WaveTroop";
constexpr const char* kBossKey = "BattlefieldController.Boss";
// A player troop at exactly this distance from the bot's position is still caught by the boss
// reveal.
constexpr float kBossRevealRadius = 14.0f;

engine::RandomStream& Sim() { return engine::Random::Simulation(); }

// A count of living units shared by the routine that waits on it and the callbacks that lower it; the
// callbacks may outlive the routine (a unit dies after the battle was left), so they share ownership.
using LiveCount = std::shared_ptr<int>;

// Raises the count once and registers the one callback that lowers it again. The key is removed
// first because a unit may still carry a callback from earlier use; that one would lower a count
// it no longer belongs to.
void CountUntilZero(Unit* unit, const char* key, const LiveCount& alive) {
  ++*alive;
  unit->CbOnHitPointZero.Remove(key);
  unit->CbOnHitPointZero.Add(key, [alive](Unit*) { --*alive; });
}

std::string Upper(std::string_view text) { return platform::UpperText(text); }

engine::Quaternion Facing(Vector3 direction) { return engine::Quaternion::LookRotation(direction); }
}  // namespace

// ---------------------------------------------------------------------------------------------------
// The loader

void BattlefieldController::SetUiTargetTeam(TeamManager* team) {
  if (BattlefieldUIController* ui = BattlefieldUIController::Instance()) ui->SetTargetTeam(team);
}

// Builds a campaign battle in order: stage asset, player side, intro, guardian, bot side, then the
// routines that run the fight. Stage numbers start at 1; a lower index leaves the scene as it is.
engine::Routine BattlefieldController::LoadStageContext(int index) {
  if (index < 1) co_return;
  const std::string path = PathObjectConstants::GetCampaignStage(DifficultyType(), index);
  stageData = engine::Resources::Load<StageScenarioAsset>(path);
  if (!stageData) {
    Log::Error("[Battle] Campaign stage asset '" + path + "' not found");
    co_return;
  }
  SetStageData(stageData);
  std::string loaded = "Loaded stage name: ";
  loaded.append(path).append(":\n");
  // The raw stage text is for the log alone; a file that can't be found or read just shortens the
  // message.
  if (auto file = engine::Paths::ResolveResource(path + ".json"))
    if (auto text = engine::Paths::ReadFile(*file)) loaded.append(*text);
  Log::Info(loaded);
  const StageScenarioAsset& stage = *stageData;

  SpawnDeadDeer(stage.playerDefaultFoods >= 0, !stage.castleTemplate.empty());

  TeamManager* player = PlayerTeamManager();
  TeamManager* bot = BotTeamManager();
  if (!player || !bot) {
    Log::Error("[Battle] The battle scene lacks a side; the stage is not set up");
    co_return;
  }

  // Player side.
  LiveCount startingTroops = std::make_shared<int>(0);
  // SetUpPlayerSide runs once, as the range of this loop, so the side is fully spawned even when
  // the castle makes the loop break on its first pass.
  for (Troop* troop : SetUpPlayerSide(stage.playerAlterCastle, stage.playerDefaultFoods, stage.playerDefaultTroops)) {
    if (player->MainCastle()) break;
    // Without a castle the starting troops are the player's life: the last one down loses.
    engine::Handle<BattlefieldController> self(this);
    ++*startingTroops;
    troop->CbOnHitPointZero.Remove(kStartingTroopKey);
    troop->CbOnHitPointZero.Add(kStartingTroopKey, [self, startingTroops](Unit*) {
      // With three starting troops the first two deaths leave 2 and 1 and return; the third
      // reaches 0 and loses the battle.
      if (--*startingTroops > 0) return;
      if (BattlefieldController* c = self.Get()) c->ShowFinishResult(false);
    });
  }

  // The header field acts only as a switch here. The words come from keys built with the stage
  // number: stage 4 reads STORYMODE_4_INTRO_CAP and STORYMODE_4_INTRO_DESC.
  if (!stage.introHeader.empty()) {
    std::string title = GameLocalize::StringFormat("{0} {1}", Upper(GameLocalize::GetText("STAGE")), StageIndex);
    std::string header = GameLocalize::GetText(GameLocalize::StringFormat("STORYMODE_{0}_INTRO_CAP", StageIndex));
    std::string body = GameLocalize::GetText(GameLocalize::StringFormat("STORYMODE_{0}_INTRO_DESC", StageIndex));
    engine::Handle<BattlefieldController> self(this);
    std::function<void()> notices = [self] {
      if (BattlefieldController* c = self.Get()) c->ShowOneTimeNotices();
    };
    co_await ShowStageIntro(std::move(title), std::move(header), std::move(body), std::move(notices));
  }

  // Looked up again because the intro can take many frames, and pointers from before the wait may
  // no longer hold.
  player = PlayerTeamManager();
  bot = BotTeamManager();
  if (!player || !bot) co_return;

  const AllGodsName guardian = stage.playerDefaultGuardian;
  if (guardian != AllGodsName::None) {
    if (UnitManager* units = UnitManager::Instance())
      units->SpawnGod(AllGodsNames::Name(guardian), static_cast<uint8_t>(PLAYER_TEAM), Vector3::left() * 10.0f, 0,
                      false);
  }

  // Bot unit records: one per troop name, at that name's index.
  std::vector<UnitRoammingData> botRecords(static_cast<size_t>(AllTroopNames::Count));
  for (int v = 0; v < AllTroopNames::Count; ++v) {
    UnitRoammingData& record = botRecords[static_cast<size_t>(v)];
    const AllTroopName name = static_cast<AllTroopName>(v);
    record.prefabName = std::string(AllTroopNames::Name(static_cast<AllTroopName>(0)));
    record.ApplySkinArtifact = false;
    for (const BotTroopSet& set : stage.botTroopSet) {
      // The first entry for a troop wins, as the loop breaks after it; later entries for the same
      // troop are ignored.
      if (set.troop != name) continue;
      record.prefabName = std::string(AllTroopNames::Name(set.troop));
      record.mutationTalentRate = set.mutationTalentRate;
      record.mutationSpellRate = set.mutationSpellRate;
      record.equipedCostume = static_cast<int>(set.artifact);
      record.ApplySkinArtifact = set.applySkinArtifact;
      record.PriorityUnitType = set.priorityDetectEnemy;
      break;
    }
  }
  // The same order as on the player's side: unit records, then the castle, then the starting
  // troops.
  bot->InitializeUnitsData(std::move(botRecords));
  bot->InitializeCastle(stage.castleTemplate, stage.castleHitPoint, stage.botDefaultFoods, {}, 0, false);
  for (AllTroopName name : stage.botDefaultTroops) bot->SpawnTroop(name, true, 0.0f, 0, false, 0.0f, false);

  StartCoroutine(StageBot::StageSpawnNormal(*this));
  StartCoroutine(StageBot::StageAutoCommand(*this));
  StartCoroutine(StageSpawnWaves());

  engine::Handle<BattlefieldController> self(this);
  // With a castle its fall is what loses the battle, and the starting troops were not counted
  // above. Without one, that count does the job.
  if (Castle* castle = player->MainCastle()) {
    castle->CbOnHitPointZero.Remove(kCastleZeroKey);
    castle->CbOnHitPointZero.Add(kCastleZeroKey, [self](Unit*) {
      if (BattlefieldController* c = self.Get()) c->ShowFinishResult(false);
    });
  }

  Castle* botCastle = bot->MainCastle();
  // The stage takes one of two ways to a win. Without a bot castle it stops here, and
  // StageSpawnWaves reports the win once the wave troops are gone. With a castle the win comes
  // from the callback below, directly or after the bosses, and the timed battleBosses are started
  // too.
  if (!botCastle) co_return;
  botCastle->CbOnHitPointZero.Remove(kCastleZeroKey);
  botCastle->CbOnHitPointZero.Add(kCastleZeroKey, [self](Unit*) {
    BattlefieldController* c = self.Get();
    // If the player has already lost, the fall of the bot's castle must not start a boss fight.
    if (!c || isEndGame) return;
    const StageScenarioAsset* s = c->stageData;
    if (s && !s->bosses.empty())
      c->StartCoroutine(c->SpawnBossNow(s->bosses));
    else
      c->ShowFinishResult(true);
  });
  // The timed bosses appear during the battle and are separate from `bosses`, which wait for the
  // castle to fall.
  for (const LateGameBoss& boss : stage.battleBosses) StartCoroutine(IESpawnBossEnemy(boss));
}

void BattlefieldController::ReformBotWarriors(const std::vector<engine::Handle<TroopWarrior>>& warriors) {
  IFormationGrid* grid = GetFormationGrid(BOT_TEAM);
  if (!grid) return;
  std::vector<TroopWarrior*> list;
  // Handles whose warrior is gone give null and are left out, so the grid lays out places for
  // those still there.
  for (const auto& h : warriors)
    if (TroopWarrior* w = h.Get()) list.push_back(w);
  grid->CalculateWarriorsDefPos(list);
}

std::string BattlefieldController::PlayerCastleName(const std::string& alterCastle,
                                                    const std::vector<UnitRoammingData>& records) {
  // Picks the castle in this order: the stage's own choice, then the costume worn in the player's
  // record 0, then an empty name if there are no records.
  if (!alterCastle.empty()) return alterCastle;
  return records.empty() ? std::string() : records[0].GetPrefabNameHourse(records[0].EquipedCostume());
}

std::vector<Troop*> BattlefieldController::SetUpPlayerSide(const std::string& alterCastle, int food,
                                                           const std::vector<AllTroopName>& troops) {
  std::vector<Troop*> spawned;
  TeamManager* player = PlayerTeamManager();
  if (!player) return spawned;
  std::vector<UnitRoammingData> records = DataUtility::RoammingData().CloneUnits();
  const std::string castleName = PlayerCastleName(alterCastle, records);
  std::vector<int> castleTalents;
  // The castle's name and talents have to be taken out before the records are moved into the team
  // below; afterwards the vector no longer holds them. Missing talents become an empty list.
  if (!records.empty()) castleTalents = records[0].talentLevels.value_or(std::vector<int>{});
  player->InitializeUnitsData(std::move(records));
  const float horseHitPoint = GameDataUtility::LoadMiscObjConfig("TavrinHorse").battleStats.hitPoint;
  player->InitializeCastle(castleName, horseHitPoint, food, castleTalents, 0, false);
  SetUiTargetTeam(player);
  // A failed spawn is left out of the result, so the caller counts just the troops that exist; a
  // null among them would also crash its callback set-up.
  for (AllTroopName name : troops)
    if (Troop* troop = player->SpawnTroop(name, true, GetAllySpellChance(), 0, false, 0.0f, false))
      spawned.push_back(troop);
  return spawned;
}

// ---------------------------------------------------------------------------------------------------
// The intro

engine::Routine BattlefieldController::ShowStageIntro(std::string title, std::string header, std::string body,
                                                      std::function<void()> onComplete) {
  // Waits until the loading panel is hidden, so the intro doesn't open beneath it. With no panel
  // at all the wait ends at once.
  co_await engine::WaitUntil([] {
    PanelController* p = PanelController::Instance();
    PanelLoading* loading = p ? p->PanelLoading() : nullptr;
    return !loading || !loading->gameObject()->activeInHierarchy();
  });

  SetOverlayActive(true);
  // Drawn from the simulation stream: this wait decides the frame on which the waves begin.
  co_await engine::WaitSeconds(Sim().value());
  SetOverlayActive(false);

  // Units stand still while the player reads. The matching release further down lies outside the
  // popup branches, so it runs even when no popup could be opened.
  if (UnitManager* units = UnitManager::Instance()) units->SetPause(true);
  if (BattleSceneManager* menus = BattleSceneManager::Instance()) {
    menus->ShowPanel(PanelType::PopupStageIntro);
    if (PopupStageIntro* intro = PopupStageIntro::Instance()) {
      intro->SetInfo(title, header, body);
      engine::Handle<PopupStageIntro> h(intro);
      // Ends when the popup is hidden or destroyed; the handle gives null in the second case,
      // where a raw pointer would dangle.
      co_await engine::WaitWhile([h] {
        PopupStageIntro* p = h.Get();
        return p && p->gameObject()->activeInHierarchy();
      });
    }
  }
  if (UnitManager* units = UnitManager::Instance()) units->SetPause(false);
  // Runs after the pause is lifted and before ClosePopupIntro is posted. The Olympus loader passes
  // an empty function, hence the test.
  if (onComplete) onComplete();
  EventDispatcher::Instance().PostEvent(this, EventID::ClosePopupIntro);
}

// ---------------------------------------------------------------------------------------------------
// Waves

engine::Routine BattlefieldController::StageSpawnWaves() {
  if (!stageData) co_return;
  // A copy, as the loop below walks it across many waits.
  const std::vector<WaveScenario> waves = stageData->waveScenarios;
  const bool botHasCastle = !stageData->castleTemplate.empty();
  LiveCount alive = std::make_shared<int>(0);
  // Every wave troop still standing, for the push; a handle forgets a troop once its pool reuses it.
  std::vector<engine::Handle<Troop>> living;

  for (const WaveScenario& wave : waves) {
    co_await engine::WaitSeconds(wave.delayedSpawnTime);
    std::vector<engine::Handle<TroopWarrior>> warriors;
    for (AllTroopName name : wave.troops) {
      TeamManager* bot = BotTeamManager();
      UnitManager* units = UnitManager::Instance();
      if (bot && units) {
        // Two separate statements fix which draw goes to which axis. With r1 = 0.5 and r2 = 0.25
        // the troop stands 2 + 2 = 4 to the right of the bot and 1 - 2 = -1 along forward.
        const float r1 = Sim().value();
        const float r2 = Sim().value();
        const Vector3 position =
            bot->transform()->position() + Vector3::right() * (2.0f + 4.0f * r1) + Vector3::forward() * (4.0f * r2 - 2.0f);
        std::vector<int> talents(3, 0);
        // The asset gives a percentage: 25 becomes 0.25. It is the chance for each of the three
        // talent slots and is handed to the spawn as well.
        const float rate = wave.mutationRate100 / 100.0f;
        for (int& level : talents)
          if (Sim().value() < rate) level = Sim().Range(1, 3);
        Troop* troop = units->SpawnTroop(AllTroopNames::Name(name), static_cast<uint8_t>(BOT_TEAM), position,
                                         Facing(Vector3::left()), talents, 0, {}, rate, true, false, 0, nullptr, false,
                                         0.0f);
        if (troop) {
          // Done after the null test, since a failed spawn that raised the count could never lower
          // it and the final wait would not end.
          CountUntilZero(troop, kWaveTroopKey, alive);
          living.emplace_back(troop);
          troop->SetCurrentBehaviour(TroopBehaviours::Defense);
          if (auto* warrior = dynamic_cast<TroopWarrior*>(troop)) warriors.emplace_back(warrior);
        }
      }
      // Spreads the troops of a wave a quarter to half a second apart.
      co_await engine::WaitSeconds(0.25 + 0.25 * Sim().value());
      // Warriors are given formation places just when there is no castle; with one this step is
      // skipped.
      if (!botHasCastle) {
        ReformBotWarriors(warriors);
      }
    }
    co_await engine::WaitSeconds(wave.delayedPushTime);
    // `living` covers the earlier waves too, so each push also sends forward survivors from
    // before, not the newest troops alone.
    for (auto& h : living)
      if (Troop* t = h.Get(); t && t->IsAlive()) t->SetCurrentBehaviour(TroopBehaviours::Attack);
  }

  if (botHasCastle) co_return;
  // A castle-less bot is beaten once its wave troops are gone; its starting troops do not count.
  // A raw pointer, not a copy of the shared count: g++ 12 destroys a closure temporary inside co_await
  // twice. The frame's own `alive` keeps the count while we wait.
  co_await engine::WaitUntil([count = alive.get()] { return *count <= 0; });
  ShowFinishResult(true);
}

// ---------------------------------------------------------------------------------------------------
// Bosses

engine::Routine BattlefieldController::IESpawnBossEnemy(LateGameBoss boss) {
  co_await engine::WaitSeconds(boss.delayedSpawnTime);
  TeamManager* bot = BotTeamManager();
  UnitManager* units = UnitManager::Instance();
  if (!bot || !units) co_return;
  const UnitBattleStats stats = boss.battleStats.get<UnitBattleStats>();
  Troop* troop = units->SpawnTroopStandard(AllTroopNames::Name(boss.troopName), static_cast<uint8_t>(BOT_TEAM),
                                           bot->GetSpawnPos(), bot->transform()->rotation(), stats, {},
                                           static_cast<int>(boss.artifact), static_cast<float>(boss.autoSpeelChance),
                                           TroopEnamelStyle::None, boss.applySkinArtifact, true, 0);
  if (!troop) co_return;
  troop->SetMutationNotEvadeRate(boss.mutationNotEvadeRate);
  troop->priorityUnit = boss.priorityDetectEnemy;
  bot->RegisterTroop(troop);
}

// The last fight after the bot's castle has fallen: spawns the bosses, knocks down player troops
// nearby, sends the bosses to attack and reports the win when the count reaches zero. The list is
// taken by value so that it lasts through the waits.
engine::Routine BattlefieldController::SpawnBossNow(std::vector<LateGameBoss> bosses) {
  LiveCount alive = std::make_shared<int>(0);
  std::vector<engine::Handle<Troop>> spawned;
  engine::Handle<Troop> first;
  for (const LateGameBoss& boss : bosses) {
    TeamManager* bot = BotTeamManager();
    UnitManager* units = UnitManager::Instance();
    // The fallen castle still serves as the place to spawn around. It is looked up for each boss,
    // as a frame passes between them; without it that boss is skipped.
    Castle* castle = bot ? bot->MainCastle() : nullptr;
    if (bot && units && castle) {
      const float radius = castle->ColliderRadius();
      const Vector3 position = castle->RandomPosAroundMe(radius, Vector3::zero());
      const UnitBattleStats stats = boss.battleStats.get<UnitBattleStats>();
      Troop* troop = units->SpawnTroopStandard(AllTroopNames::Name(boss.troopName), static_cast<uint8_t>(BOT_TEAM),
                                               position, bot->transform()->rotation(), stats, {},
                                               static_cast<int>(boss.artifact),
                                               static_cast<float>(boss.autoSpeelChance), TroopEnamelStyle::None, true,
                                               false, 0);
      if (troop) {
        CountUntilZero(troop, kBossKey, alive);
        spawned.emplace_back(troop);
        // Remembers the first boss that really spawned; it is named below as the source of the
        // knock-down.
        if (!first) first = troop;
        troop->SetMoveDestination(castle->RandomPosAroundMe(radius, castle->transform()->forward() * radius));
      }
    }
    co_await engine::NextFrame{};
  }

  TeamManager* bot = BotTeamManager();
  // When no boss could be spawned there is no reveal, the count is still zero, and the routine
  // goes on to the win after its short waits.
  if (Troop* lead = first.Get(); lead && bot) {
    const Vector3 center = bot->transform()->position();
    if (UnitManager* units = UnitManager::Instance())
      for (Troop* t : units->FindTroopsAll(PLAYER_TEAM))
        if (engine::Vector3::Distance(t->Position(), center) <= kBossRevealRadius) t->TakeStatus(lead, TroopStatus::Fall, 0.0f);
    // The asset names the effect by its template path; the effect pool knows it by its base name.
    const std::string& reveal = bosses.front().vfxReveal;
    // The effect is taken from the first boss in the list; that entry exists, since `first` is set
    // inside the loop over the same list. A path without a slash keeps its full text, because npos
    // + 1 wraps to 0.
    if (!reveal.empty())
      if (VisualFXManager* fx = VisualFXManager::Instance())
        fx->SpawnVisualFX(std::string_view(reveal).substr(reveal.rfind('/') + 1), nullptr, center, engine::Quaternion());
  }
  // Holds the bosses back for one to two seconds, so the knock-down and the effect come before
  // their attack.
  co_await engine::WaitSeconds(1.0 + Sim().value());

  for (auto& h : spawned)
    if (Troop* t = h.Get(); t && t->IsAlive()) t->SetCurrentBehaviour(TroopBehaviours::Attack);
  co_await engine::WaitUntil([count = alive.get()] { return *count <= 0; });  // see StageSpawnWaves
  // A short pause of half a second to a second before the result. If the player loses in the
  // meantime, ShowFinishResult has already run and the call below does nothing.
  co_await engine::WaitSeconds(0.5 + 0.5 * Sim().value());
  ShowFinishResult(true);
}
