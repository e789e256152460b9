// The Olympus half of the battlefield controller: a coin hunt against a god-led, castle-less bot whose
// golden enemies drop as many coins as their population, up to what the stage still gives today.
#include <memory>

#include "abilities/TroopClothSets.h"
#include "abilities/TroopEnamelStyle.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/CollectableCoinObject.h"
#include "battle/managers/IFormationGrid.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/PopupOlympusResult.h"
#include "battle/ui/VisualFXBehaviour.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopGod.h"
#include "battle/units/TroopWarrior.h"
#include "core/BaseData.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/screens/BattleSceneManager.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/OlympusAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "screens/PanelOlympus.h"
#include "services/analytics/GameAnalytics.h"
#include "services/GameServicesWrapper.h"

using engine::Vector3;

namespace {
constexpr const char* kOlympusEnemyKey = "BattlefieldController.OlympusEnemy";
// The campaign loader registers under the same key text, so on one and the same castle a new
// registration replaces the earlier one instead of standing beside it.
constexpr const char* kCastleZeroKey = "BattlefieldController.CastleZero";
constexpr double kWaveTimeOut = 30.0;
constexpr double kLastEnemyResultDelay = 5.0;
constexpr size_t kCleanListAt = 5;

engine::RandomStream& Sim() { return engine::Random::Simulation(); }

const OlympusAsset* Olympus() {
  return BaseData::Instance().GetDataFromResources<OlympusAsset>(PathObjectConstants::GetOlympushData(), true);
}
}  // namespace

// The living enemies of the current wave and its warriors; shared with the enemies' callbacks, which can
// outlive the routine.
struct BattlefieldController::OlympusWave {
  // LoadOlympusStage waits for this list to run empty before it moves on; the death callback and
  // CleanWhenFew are what take entries out.
  std::vector<engine::Handle<Troop>> enemies;
  std::vector<engine::Handle<TroopWarrior>> warriors;

  // Drops the dead, the inactive and those whose controller is off; only once few are left, as the
  // list is walked on every death.
  void CleanWhenFew() {
    // Six entries are left alone, five or fewer are swept. A troop without a controller counts as
    // present, one whose controller is switched off does not.
    if (enemies.size() > kCleanListAt) return;
    std::erase_if(enemies, [](const engine::Handle<Troop>& h) {
      Troop* t = h.Get();
      if (!t || !t->IsAlive() || !t->gameObject()->activeInHierarchy()) return true;
      engine::CharacterController* cc = t->Controller();
      return cc && !cc->enabled();
    });
  }
};

// Sets up both sides, then plays the stage's waves round after round until the enemies spawned
// account for maxCoinDrop_ coins. The fall of the player's castle ends the hunt through a
// callback, not through the loop below.
engine::Routine BattlefieldController::LoadOlympusStage(int index) {
  SetCollectedCoin(0);
  spawnedCoinCount_ = 0;
  maxCoinDrop_ = PanelOlympus::GetMaxCoinDrop(StageIndex);
  co_await engine::NextFrame{};

  SpawnDeadDeer(true, false);
  const OlympusAsset* asset = Olympus();
  // The sign is tested before the cast because a negative int turns into a huge size_t. A stage
  // that can't be found still leads to the result, so the battle ends instead of standing still.
  if (!asset || index < 0 || static_cast<size_t>(index) >= asset->stages.size()) {
    Log::Error("[Battle] Olympus stage " + std::to_string(index) + " is not in the Olympus asset");
    ShowOplympusResult();
    co_return;
  }
  // A copy held in the routine's own frame, as it is read again after many waits.
  const OlympusStage stage = asset->stages[static_cast<size_t>(index)];
  // The empty castle name makes PlayerCastleName fall back to the player's own castle record.
  SetUpPlayerSide("", stage.playerDefaultFood, stage.playerDefaultTroops);

  if (!stage.introHeader.empty())
    co_await ShowStageIntro("Olympus", stage.introHeader, GameLocalize::GetText(stage.introBody), {});

  TeamManager* bot = BotTeamManager();
  TeamManager* player = PlayerTeamManager();
  if (!bot || !player) co_return;
  bot->InitializeCastle("", 0.0f, 0, {}, 0, false);
  const float lo = stage.leaderSpawnDelayRange.x, hi = stage.leaderSpawnDelayRange.y;
  // Runs beside the waves, so the god's random delay doesn't hold them up.
  StartCoroutine(OlympusSpawnTroopGod(Sim().Range(lo, hi), stage.leader));
  engine::Handle<BattlefieldController> self(this);
  if (Castle* castle = player->MainCastle()) {
    castle->CbOnHitPointZero.Remove(kCastleZeroKey);
    castle->CbOnHitPointZero.Add(kCastleZeroKey, [self](Unit*) {
      if (BattlefieldController* c = self.Get()) c->ShowOplympusResult();
    });
  }

  while (true) {
    // Tested with >= because the count grows by a whole population at a time and can step over the
    // exact limit.
    if (spawnedCoinCount_ >= maxCoinDrop_) {
      ShowOplympusResult();
      co_return;
    }
    // A fresh copy per round; shuffling works in place and must leave the stage's own list alone.
    std::vector<WaveScenario> waves = stage.waveScenarios;
    ReshuffleWaves(waves);
    // Without a wave the inner loop would never wait, and this endless loop would spin without
    // giving the frame back.
    if (waves.empty()) {
      ShowOplympusResult();
      co_return;
    }
    for (const WaveScenario& wave : waves) {
      co_await engine::WaitSeconds(wave.delayedSpawnTime);
      // Each wave gets its own lists. Once this pointer is replaced, the weak pointers in the
      // callbacks of earlier enemies expire, and late deaths no longer touch wave bookkeeping.
      auto current = std::make_shared<OlympusWave>();
      for (AllTroopName name : wave.troops) {
        if (spawnedCoinCount_ >= maxCoinDrop_) {
          Log::Info("Reached max spawn coin count");
          break;
        }
        SpawnOlympusEnemy(name, current);
        co_await engine::WaitSeconds(Sim().value() * 0.15);
        // Repeated after each spawn, since the formation places are worked out for the whole list
        // of warriors and one more changes it.
        ReformBotWarriors(current->warriors);
      }
      co_await engine::WaitSeconds(wave.delayedPushTime);
      current->CleanWhenFew();
      for (auto& h : current->enemies)
        if (Troop* t = h.Get(); t && t->IsAlive()) t->SetCurrentBehaviour(TroopBehaviours::Attack);
      const double timeOut = engine::Time::time() + kWaveTimeOut;
      // Ends when the wave is gone or after 30 seconds: a push at time 100 is waited on until 130
      // at the latest. Survivors then fight on while the next wave starts. The raw pointer stays
      // valid because this frame still holds `current`.
      co_await engine::WaitUntil([wave = current.get(), timeOut] {
        return wave->enemies.empty() || engine::Time::time() >= timeOut;
      });
    }
  }
}

void BattlefieldController::SpawnOlympusEnemy(AllTroopName name, const std::shared_ptr<OlympusWave>& wave) {
  TeamManager* bot = BotTeamManager();
  UnitManager* units = UnitManager::Instance();
  IFormationGrid* grid = GetFormationGrid(BOT_TEAM);
  const OlympusAsset* asset = Olympus();
  if (!bot || !units || !asset) return;

  // The player's own record of that kind (one above the troop name) gives the mutation chance; a kind
  // the player has no record of never mutates.
  float mutation = 0.0f;
  const std::vector<UnitRoammingData> records = DataUtility::RoammingData().CloneUnits();
  // Record 0 is the castle's, as SetUpPlayerSide shows, hence the shift: troop name 4 reads record
  // 5.
  const size_t recordIndex = static_cast<size_t>(static_cast<int>(name) + 1);
  if (recordIndex < records.size()) mutation = records[recordIndex].mutationTalentRate;

  const Vector3 position = RandomPointInBotFormation(grid, bot);
  // Three talent slots, each rolled on its own. The strict comparison keeps a rate of 0 from ever
  // succeeding; a success gives level 1 or 2, as the integer range leaves out its upper end.
  std::vector<int> talents(3, 0);
  for (int& level : talents)
    if (Sim().value() < mutation) level = Sim().Range(1, 3);

  UnitBattleStats stats = GameDataUtility::LoadCharactersConfig(AllTroopNames::Name(name)).battleStats;
  stats.hitPoint *= asset->hitPointScale;
  stats.attackDamage *= asset->attackDamageScale;
  stats.baseAttackTime *= asset->attackTimeScale;
  // The floor applies after scaling: speed 2 at scale 0.5 would be 1, but with a minimum of 1.5 it
  // becomes 1.5.
  stats.movementSpeed = std::max(stats.movementSpeed * asset->speedScale, asset->speedMin);

  Troop* troop = units->SpawnTroopStandard(AllTroopNames::Name(name), static_cast<uint8_t>(BOT_TEAM), position,
                                           engine::Quaternion::LookRotation(Vector3::left()), stats, talents,
                                           static_cast<int>(TroopClothSets::Ares), 0.0f, TroopEnamelStyle::Golded,
                                           true, false, 0);
  if (!troop) return;
  // Must come before the troop is listed, because CleanWhenFew drops entries whose controller is
  // off.
  if (engine::CharacterController* cc = troop->Controller()) cc->SetEnabled(true);
  wave->enemies.emplace_back(troop);
  // Counted at the spawn, not at the death, so the limit covers coins still carried by living
  // enemies. DropOlympusCoins later drops by the same population.
  spawnedCoinCount_ += troop->Population();
  troop->SetCurrentBehaviour(TroopBehaviours::Defense);
  if (auto* warrior = dynamic_cast<TroopWarrior*>(troop)) wave->warriors.emplace_back(warrior);

  engine::Handle<BattlefieldController> self(this);
  std::weak_ptr<OlympusWave> weakWave = wave;
  // Removing the key first leaves one callback per troop, even if the object already carries one
  // from earlier use; two would drop the coins twice.
  troop->CbOnHitPointZero.Remove(kOlympusEnemyKey);
  troop->CbOnHitPointZero.Add(kOlympusEnemyKey, [self, weakWave](Unit* unit) {
    BattlefieldController* c = self.Get();
    if (!c) return;
    auto* dead = dynamic_cast<Troop*>(unit);
    // Comes before the wave is looked up, so an enemy that outlives its wave still drops its
    // coins.
    if (dead) c->DropOlympusCoins(*dead);
    std::shared_ptr<OlympusWave> w = weakWave.lock();
    if (!w) return;
    std::erase_if(w->enemies, [dead](const engine::Handle<Troop>& h) { return h.Get() == dead; });
    std::erase_if(w->warriors, [dead](const engine::Handle<TroopWarrior>& h) {
      return static_cast<Troop*>(h.Get()) == dead;
    });
    w->CleanWhenFew();
    // The last enemy of a hunt that has reached its limit schedules the result. The loop in
    // LoadOlympusStage may get there first; ShowOplympusResult acts on the first call alone.
    if (w->enemies.empty() && c->spawnedCoinCount_ >= c->maxCoinDrop_)
      c->Invoke("OlympusResult", [self] {
        if (BattlefieldController* ctl = self.Get()) ctl->ShowOplympusResult();
      }, kLastEnemyResultDelay);
  });
}

Vector3 BattlefieldController::RandomPointInBotFormation(IFormationGrid* grid, TeamManager* bot) {
  const engine::Bounds bounds = grid ? grid->FormationBounds() : engine::Bounds{bot->transform()->position(), Vector3::zero()};
  const float depth = bounds.size().z, width = bounds.size().x;
  // Drawn one after the other into named values, as C++ leaves the evaluation order inside a
  // single expression open. With depth 10, r1 = 0.25 gives 2.5 - 5 = -2.5 along forward. Without a
  // grid the size is zero and the point is the bot's own position.
  const float r1 = Sim().value(), r2 = Sim().value();
  return bounds.center + Vector3::forward() * (r1 * depth - 0.5f * depth) + Vector3::right() * (r2 * width - 0.5f * width);
}

void BattlefieldController::DropOlympusCoins(Troop& enemy) {
  VisualFXManager* fx = VisualFXManager::Instance();
  if (!fx) return;
  engine::Transform* heart = enemy.Heart();
  const Vector3 at = heart ? heart->position() : enemy.Position();
  engine::Handle<BattlefieldController> self(this);
  // One coin per head of population. The collected total rises when a coin is picked up, not here,
  // so coins left lying don't count.
  for (int i = 0; i < enemy.Population(); ++i) {
    VisualFXBehaviour* coin = fx->SpawnCollectableCoin(at);
    auto* collectable = coin ? coin->GetComponent<CollectableCoinObject>() : nullptr;
    if (!collectable) continue;
    collectable->CbOnTroopPickup = [self](Troop*) {
      BattlefieldController* c = self.Get();
      if (!c) return;
      c->SetCollectedCoin(c->CollectedCoin() + 1);
      c->SetPickedCoinsLabel(std::to_string(c->CollectedCoin()), true);
    };
  }
}

// The template is taken by value because the routine reads it after the delay. For a path without
// a slash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
engine::Routine BattlefieldController::OlympusSpawnTroopGod(float delay, std::string godTemplate) {
  co_await engine::WaitSeconds(delay);
  if (isEndGame) co_return;
  UnitManager* units = UnitManager::Instance();
  if (!units) co_return;
  // The stage names the template by its path; the unit pool knows it by its name.
  const std::string name = godTemplate.substr(godTemplate.find_last_of('/') + 1);
  if (Troop* god = units->SpawnGod(name, static_cast<uint8_t>(BOT_TEAM), Vector3::right() * 20.0f, 0, false))
    god->SetCurrentBehaviour(TroopBehaviours::Defense);
}

void BattlefieldController::ReshuffleWaves(std::vector<WaveScenario>& waves) {
  const int n = static_cast<int>(waves.size());
  for (int i = 0; i < n; ++i) {
    // A Fisher-Yates shuffle: place i takes one of the entries from i to the end. Of three waves,
    // the first place chooses among three, the last can only keep what is left.
    const int j = Sim().Range(i, n);
    std::swap(waves[static_cast<size_t>(i)], waves[static_cast<size_t>(j)]);
  }
}

void BattlefieldController::ShowOplympusResult() {
  // The castle callback, the wave loop and the delayed call can all arrive here; the flag lets one
  // of them through.
  if (isEndGame) return;
  isEndGame = true;
  StopTimeoutEndGame();
  GameAnalytics::Instance().OlympusEnd(std::to_string(StageIndex), timeElapsed, CollectedCoin());
  const int best = GameServicesWrapper::BestScoreGodMode();
  if (BattleSceneManager* menus = BattleSceneManager::Instance())
    menus->ShowPanel(PanelType::PopupOlympusResult, std::any(PopupOlympusResultData{CollectedCoin()}));
  // The old best is read before it is overwritten, and a tie is no record: 40 coins against a best
  // of 40 leaves it as it is. The CompleteGame event carries this flag here, whereas the campaign
  // sends win or loss.
  const bool newBest = CollectedCoin() > best;
  if (newBest) GameServicesWrapper::SetBestScoreGodMode(CollectedCoin());
  EventDispatcher::Instance().PostEvent(this, EventID::CompleteGame, std::any(newBest));
  DataUtility::RequestSaveRoamingData(true);
}
