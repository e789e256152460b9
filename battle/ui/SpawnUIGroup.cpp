/*
 * Runs the troop spawn row as one coroutine that waits for a team, sets the battle timer, hooks
 * the castle's order callback, builds the buttons and then refreshes them until the castle dies.
 * Data goes two ways: presses reach the castle through closures made with each button, while food,
 * queue counts and preparation progress are read back from the castle in Refresh. The per-troop
 * vectors share the troop index, so a button, its template name and its shown flag must stay at
 * the same position. A Demeter discount is remembered in the button object's name and nowhere
 * else.
 */
#include "battle/ui/SpawnUIGroup.h"

#include <algorithm>
#include <cmath>

#include "battle/BattlefieldController.h"
#include "battle/GameModeType.h"
#include "battle/managers/Castle.h"
#include "battle/managers/TeamManager.h"
#include "battle/ui/SpawnButton.h"
#include "core/GameLocalize.h"
#include "core/TimeRemainUI.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "tournament/TournamentManager.h"

ENGINE_REGISTER_COMPONENT(SpawnUIGroup, "SpawnUIGroup");

namespace {

constexpr int kLowTimeSeconds = 30;

// Used both when a button is built and when its affordability is tested, so the two costs round
// alike. Under the default rounding mode nearbyint sends halves to the even number: 12.5 becomes
// 12 and 13.5 becomes 14.
int DemeterCost(int cost) {
  return static_cast<int>(std::nearbyint(static_cast<float>(cost) * ConfigConstants::DemeterReduceTimeSpawnPercent));
}

// Compares names because the stage lists UnitType values while the buttons use AllTroopName, and
// the two enumerations number troops differently. Without stage data nothing is locked.
bool LockedByStage(AllTroopName troop) {
  const StageScenarioAsset* stage = BattlefieldController::StageData();
  if (!stage) return false;
  const std::string_view name = AllTroopNames::Name(troop);
  return std::any_of(stage->lockTroops.begin(), stage->lockTroops.end(),
                     [&](UnitType t) { return UnitTypeName(t) == name; });
}

// UnitType values run one ahead of troop indices, so index 0 looks up unit 1. A troop with no save
// record counts as locked.
bool UnlockedInSave(int troopIndex) {
  UnitRoammingData* record = DataUtility::RoammingData().GetUnitData(static_cast<UnitType>(troopIndex + 1));
  return record && record->isUnlocked;
}

// A sheet names its kind by a term ("unit/SwordMan"); a name that is no term is shown as written.
std::string DisplayName(const std::string& name, const std::string& templateName) {
  if (name.empty()) return templateName;
  return GameLocalize::Service().Translate(name).value_or(name);
}

}  // namespace

void SpawnUIGroup::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("prototypeButton", prototypeButton);
  v("textFoods", textFoods);
  v("textPopulations", textPopulations);
  v("timeRemainUI", timeRemainUI);
  v("charsAvatar", charsAvatar);
  v("isTournament", isTournament);
}

void SpawnUIGroup::Start() { StartCoroutine(Run()); }

TeamManager* SpawnUIGroup::TargetTeam() const { return targetTeam_.Get(); }
void SpawnUIGroup::SetTargetTeam(TeamManager* team) { targetTeam_ = team; }

// Gives null before MakeButtons has run, when the vector is still empty, and for slots whose clone
// could not be made. Callers must test the result.
SpawnButton* SpawnUIGroup::Button(int troopIndex) const {
  if (troopIndex < 0 || troopIndex >= static_cast<int>(spawnButtons_.size())) return nullptr;
  return spawnButtons_[static_cast<size_t>(troopIndex)].Get();
}

bool SpawnUIGroup::IsShown(int troopIndex) const {
  if (troopIndex < 0 || troopIndex >= static_cast<int>(shown_.size())) return false;
  return shown_[static_cast<size_t>(troopIndex)];
}

// Configuration holds the undiscounted cost, so the discount is applied again here whenever the
// object name carries the tag. Renaming a button without the tag would make Refresh test the full
// price while a press still charges the reduced one.
int SpawnUIGroup::EffectiveCost(const SpawnButton& button, int configCost) {
  return button.gameObject()->name.find(kDemeterTag) != std::string::npos ? DemeterCost(configCost) : configCost;
}

engine::Routine SpawnUIGroup::Run() {
  // The team may be assigned after Start, so nothing below may run earlier.
  co_await engine::WaitUntil([this] { return static_cast<bool>(targetTeam_); });
  // Overwrites whatever value the scene gave the field.
  isTournament = BattlefieldController::ModeIndex == static_cast<int>(GameModeType::Tournament);
  // A limit of 0 means no time limit, and the timer is then hidden. It stays 0 when there is
  // neither a tournament nor stage data.
  int limit = 0;
  if (isTournament) {
    limit = TournamentManager::Instance().SeverConfig.limitTimeBattle;
  } else if (const StageScenarioAsset* stage = BattlefieldController::StageData()) {
    limit = stage->limitTimeBattleSeconds;
  }
  if (TimeRemainUI* timer = timeRemainUI.Get()) {
    timer->gameObject()->SetActive(limit > 0);
    if (limit > 0) {
      timer->SetTimeRemain(limit, TimeRemainFormatType::HHMMSS);
      timer->SetChangeColor(engine::Color::red(), kLowTimeSeconds, true, true);
    }
  }
  TeamManager* team = targetTeam_.Get();
  Castle* castle = team ? team->MainCastle() : nullptr;
  // Without a castle there is nothing to count or order from, so the labels are hidden and the
  // coroutine ends before any button is made.
  if (!castle) {
    if (engine::Text* t = textFoods.Get()) t->gameObject()->SetActive(false);
    if (engine::Text* t = textPopulations.Get()) t->gameObject()->SetActive(false);
    co_return;
  }
  // The callback holds handles instead of raw pointers because the castle and this group can each
  // disappear while the other remains.
  const engine::Handle<Castle> castleHandle(castle);
  castle->CbOnOrderChanged = [self = engine::Handle<SpawnUIGroup>(this), castleHandle](AllTroopName troop, int count) {
    SpawnUIGroup* group = self.Get();
    SpawnButton* button = group ? group->Button(static_cast<int>(troop)) : nullptr;
    if (!button) return;
    button->SetOrder(count);
    // Empties the fill as soon as the queue changes; for a shown button the next Refresh writes
    // the real preparation progress again.
    button->SetValue(0.0f);
    if (Castle* c = castleHandle.Get()) button->UpdateFillColor(c->IsReduceCooldownPercent());
  };
  MakeButtons();
  // The handle is tested before IsAlive because the castle object may have been destroyed during
  // the wait for the end of the frame.
  while (castleHandle && castleHandle->IsAlive()) {
    Refresh();
    co_await engine::EndOfFrame{};
  }
}

void SpawnUIGroup::MakeButtons() {
  // Removes buttons from an earlier call, then resizes all three vectors before the early return
  // below, so that lookups by index stay in range even when no button is built.
  for (auto& h : spawnButtons_)
    if (SpawnButton* b = h.Get()) engine::Destroy(b->gameObject());
  spawnButtons_.assign(kTroopCount, {});
  templateNames_.assign(kTroopCount, {});
  shown_.assign(kTroopCount, false);
  SpawnButton* prototype = prototypeButton.Get();
  TeamManager* team = targetTeam_.Get();
  if (!prototype || !team) return;
  for (int i = 0; i < kTroopCount; ++i) {
    const auto troop = static_cast<AllTroopName>(i);
    std::string templateName(AllTroopNames::Name(troop));
    // The team's record can replace the default template name. The result selects the
    // configuration, the cloth set and the object name, and is kept for Refresh.
    if (UnitRoammingData* record = team->TryGetUnitRoammingData(troop)) templateName = record->PrefabName();
    const CharacterSubStats sub = GameDataUtility::LoadCharactersConfig(templateName).hudStats;
    int cost = sub.foodCost;
    float preparation = sub.preparingDuration;
    const bool demeter = team->TryGetEquipedClothSet(templateName) == TroopClothSets::Demeter;
    if (demeter) {
      cost = DemeterCost(cost);
      preparation *= 0.8f;
    }
    engine::GameObject* go = engine::Instantiate(prototype->gameObject(), prototype->transform()->parent());
    if (!go) continue;
    std::string name = prototype->gameObject()->name;
    // The clone's name is derived from the prototype's: with a prototype called "ButtonClone" and
    // template "SwordMan" it becomes "ButtonSwordMan". The 5 is the length of "Clone".
    if (size_t at = name.find("Clone"); at != std::string::npos) {
      name.replace(at, 5, templateName);
    } else {
      name = templateName;
    }
    // EffectiveCost searches for this tag, so it has to be added after the name is otherwise
    // complete.
    if (demeter) name += kDemeterTag;
    go->name = name;
    SpawnButton* button = go->GetComponent<SpawnButton>();
    if (!button) continue;
    const std::string avatar = i < static_cast<int>(charsAvatar.size()) ? charsAvatar[static_cast<size_t>(i)] : "";
    const engine::Handle<TeamManager> teamHandle(team);
    const int population = sub.populationSlots;
    // Cost, preparation time and population are captured by value, so a press orders with the
    // figures from build time. The castle is looked up from the team at each press.
    button->Fill(
        DisplayName(sub.name, templateName), cost, demeter,
        [teamHandle, troop, preparation, cost, population] {
          TeamManager* t = teamHandle.Get();
          if (Castle* c = t ? t->MainCastle() : nullptr) c->OrderSpawn(troop, preparation, cost, population, {}, 0, 0.0f);
        },
        avatar,
        [teamHandle, troop] {
          TeamManager* t = teamHandle.Get();
          if (Castle* c = t ? t->MainCastle() : nullptr) c->RemoveSpawn(troop);
        });
    spawnButtons_[static_cast<size_t>(i)] = button;
    templateNames_[static_cast<size_t>(i)] = templateName;
    // Hidden troops get a button too, but Refresh skips them. Visibility is decided once here, so
    // a later unlock does not show until MakeButtons runs again.
    const bool show = UnlockedInSave(i) && !LockedByStage(troop);
    shown_[static_cast<size_t>(i)] = show;
    go->SetActive(show);
  }
}

void SpawnUIGroup::Refresh() {
  TeamManager* team = targetTeam_.Get();
  Castle* castle = team ? team->MainCastle() : nullptr;
  if (!castle) return;
  for (int i = 0; i < kTroopCount; ++i) {
    SpawnButton* button = IsShown(i) ? Button(i) : nullptr;
    if (!button) continue;
    const auto troop = static_cast<AllTroopName>(i);
    const int cost =
        EffectiveCost(*button, GameDataUtility::LoadCharactersConfig(templateNames_[static_cast<size_t>(i)]).hudStats.foodCost);
    // Having exactly the cost is enough: 50 food enables a button costing 50, and 49 does not.
    button->SetEnable(castle->ManufacturedFoods() >= cost);
    button->SetValue(castle->SpawnOrderPreps(troop));
    button->UpdateFillColor(castle->IsReduceCooldownPercent());
    button->SetOrder(castle->SpawnOrderCounts(troop));
  }
  // Negative food is shown as 0. Since foodsShown_ starts at INT_MIN, the first refresh with a
  // label writes it even when the count is 0.
  const int foods = std::max(0, castle->ManufacturedFoods());
  if (engine::Text* t = textFoods.Get(); t && foods != foodsShown_) {
    foodsShown_ = foods;
    t->SetText(std::to_string(foods));
  }
  const int population = castle->PopulationCount(), limit = castle->LimitPopulation();
  if (engine::Text* t = textPopulations.Get(); t && (population != populationShown_ || limit != populationLimitShown_)) {
    populationShown_ = population;
    populationLimitShown_ = limit;
    t->SetText(std::to_string(population) + "/" + std::to_string(limit));
  }
}
