/*
 * Plays one side of a battle by making, at a game-time interval, the choices a person would make
 * with the buttons. A decision places at most one troop order, gathers both sides' strength into a
 * Situation, sets the army state from it, tries the cast-all button and the books, and last puts
 * hunters back to hunting. ChooseOrder and ChooseArmyState only pick; Decide and the press helpers
 * act on the battle. Between decisions it keeps just the next due times, some counters and a
 * cached button handle.
 */
#include "battle/AutoPlayer.h"

#include <algorithm>
#include <string>

#include "abilities/SpecialArtifact.h"
#include "abilities/kinds/Ability.h"

#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/MagicBookItemUI.h"
#include "battle/ui/PanelBattleMainMenu.h"
#include "battle/ui/PopupMagicBook.h"
#include "battle/ui/UIButtonSkillAll.h"
#include "battle/units/TroopWarrior.h"
#include "battle/units/TroopHunter.h"
#include "battle/units/UnitType.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(AutoPlayer, "AutoPlayer");

namespace {
// The six player troops, Hunter first; each is the save's unit record at its index + 1.
constexpr int kPlayerTroops = 6;

int FoodCost(AllTroopName troop) {
  return GameDataUtility::LoadCharactersConfig(AllTroopNames::Name(troop)).hudStats.foodCost;
}
}  // namespace

void AutoPlayer::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("decisionInterval", decisionInterval);
  v("hunterTarget", hunterTarget);
  v("maxQueued", maxQueued);
  v("attackRatio", attackRatio);
  v("retreatRatio", retreatRatio);
  v("entrenchRatio", entrenchRatio);
  v("minPushWarriors", minPushWarriors);
  v("useBooks", useBooks);
  v("bookInterval", bookInterval);
  v("bookRatio", bookRatio);
}

// Decides nothing while the battle is over or the units are paused. The next due time counts from
// now, not from the missed one, so a long frame gives one decision and no burst: due at 10.5 with
// a frame at 10.7 and an interval of 0.5, the next comes at 11.2. The 0.01 floor covers a zero or
// negative interval.
void AutoPlayer::Update() {
  if (BattlefieldController::isEndGame) return;
  if (UnitManager* units = UnitManager::Instance(); units && units->Pause()) return;
  const double now = engine::Time::time();
  if (now < nextDecisionAt_) return;
  nextDecisionAt_ = now + std::max(0.01f, decisionInterval);
  Decide();
}

// A troop must pass both the save's unlock record and the stage's lock list. The list holds unit
// types, so it is matched by name rather than by number.
bool AutoPlayer::Unlocked(AllTroopName troop) {
  const auto type = static_cast<UnitType>(static_cast<int>(troop) + 1);
  if (!DataUtility::RoammingData().IsUnitUnlocked(type)) return false;
  if (const StageScenarioAsset* stage = BattlefieldController::StageData()) {
    const std::string_view name = AllTroopNames::Name(troop);
    for (UnitType locked : stage->lockTroops)
      if (UnitTypeName(locked) == name) return false;
  }
  return true;
}

std::optional<AllTroopName> AutoPlayer::ChooseOrder(const Castle& castle, const TeamManager&) const {
  if (static_cast<int>(castle.SpawnOrder().size()) >= maxQueued) return std::nullopt;
  // Queued orders count as population already, one each: with a limit of 20, 19 units and one
  // order waiting leave no room.
  if (castle.PopulationCount() + static_cast<int>(castle.SpawnOrder().size()) >= castle.LimitPopulation())
    return std::nullopt;
  const int food = castle.ManufacturedFoods();
  // Meat first: without hunters there is no food later. Wait for the hunter's price when short.
  if (Unlocked(AllTroopName::Hunter) && castle.CountTroopsByName(AllTroopName::Hunter, true) < hunterTarget) {
    if (food >= FoodCost(AllTroopName::Hunter)) return AllTroopName::Hunter;
    return std::nullopt;
  }
  // Picks the dearest troop the food can pay for. With 200 food and costs of 100, 150, 150 and
  // 250, the first 150 wins: 250 is too dear, and an equal cost does not replace an earlier pick.
  // Costs of zero or less are skipped, and no match means waiting.
  std::optional<AllTroopName> best;
  int bestCost = -1;
  for (int i = 1; i < kPlayerTroops; ++i) {
    const auto troop = static_cast<AllTroopName>(i);
    if (!Unlocked(troop)) continue;
    const int cost = FoodCost(troop);
    if (cost <= 0 || cost > food || cost <= bestCost) continue;
    best = troop;
    bestCost = cost;
  }
  return best;
}

ArmyState AutoPlayer::ChooseArmyState(const Situation& s) const {
  // With no living bot troop left there is nothing to weigh, so neither the ratio nor the warrior
  // count holds the army back.
  if (!s.botHasTroops && s.playerStrength > 0.0f) return ArmyState::Attack;
  // Both strengths are raised to at least 1, which keeps the division defined and stops tiny
  // values from giving extreme ratios. With the default tuning, 130 against 100 gives 1.3: enough
  // to go on with a push (0.9), too little to start one (1.4).
  const float ratio = std::max(1.0f, s.playerStrength) / std::max(1.0f, s.botStrength);
  // Hysteresis: a push goes on until the lead is clearly lost.
  if (s.current == ArmyState::Attack) return ratio >= retreatRatio ? ArmyState::Attack : ArmyState::Defense;
  if (ratio >= attackRatio && s.warriors >= minPushWarriors) return ArmyState::Attack;
  if (ratio < entrenchRatio && s.castleLow) return ArmyState::Entrench;
  return ArmyState::Defense;
}

void AutoPlayer::Decide() {
  TeamManager* player = BattlefieldController::PlayerTeamManager();
  if (!player) return;
  const TeamManager* bot = BattlefieldController::BotTeamManager();
  Castle* castle = player->MainCastle();

  if (castle && castle->IsAlive()) {
    if (std::optional<AllTroopName> troop = ChooseOrder(*castle, *player))
      if (castle->DoOrderSpawn(*troop, {}, 0, 0.0f)) ++ordersPlaced_;
  }

  Situation s;
  s.current = player->CurrentArmyState();
  s.playerStrength = player->AllTroopsStrength();
  s.warriors = static_cast<int>(player->ManagedWarriors().size());
  if (castle) {
    // A base of zero or less leaves castleLow false, as half of it would mean nothing.
    const float base = castle->BaseBattleStats().hitPoint;
    s.castleLow = base > 0.0f && castle->RuntimeBattleStats().hitPoint < 0.5f * base;
  }
  // Wave troops and bosses fight for the bot without joining its army: count every bot troop alive.
  if (UnitManager* units = UnitManager::Instance()) {
    for (Troop* t : units->FindTroopsAll(BattlefieldController::BOT_TEAM)) {
      if (!t->IsAlive()) continue;
      s.botHasTroops = true;
      s.botStrength += static_cast<float>(t->EstimatedStrength());
    }
  }
  // The larger of the two figures is taken, not their sum, because the bot's army members are also
  // among the troops counted above.
  if (bot) s.botStrength = std::max(s.botStrength, bot->AllTroopsStrength());
  player->SetArmyState(ChooseArmyState(s), false);

  PressCastAll(*player);
  const bool losing = s.botHasTroops && std::max(1.0f, s.playerStrength) < bookRatio * std::max(1.0f, s.botStrength);
  if (useBooks) {
    UseStoryBook(losing, engine::Time::time());
    // Unlike the story books, this one does not wait for the player to be losing; a living bot
    // troop is enough.
    UseFullSetBook(s.botHasTroops);
  }

  // Hunters keep hunting whatever the army does.
  for (Troop* t : player->ManagedTroops())
    if (dynamic_cast<TroopHunter*>(t) && t->IsAlive() && t->CurrentBehaviour() != TroopBehaviours::Defense)
      t->SetCurrentBehaviour(TroopBehaviours::Defense);
}

// Looks only at each warrior's nearest enemy in sight. If that is not a troop, a castle for
// instance, the warrior is passed over even when its skills are ready.
bool AutoPlayer::WorthCastingAll(const TeamManager& player) {
  for (TroopWarrior* w : player.ManagedWarriors()) {
    if (!w->IsAlive()) continue;
    DynamicUnit* enemy = w->NearestEnemyInSightRange();
    if (!enemy || !dynamic_cast<Troop*>(enemy)) continue;
    const float d = engine::Vector3::Distance(w->Position(), enemy->Position());
    for (Ability* a : w->Abilities()) {
      if (a->IsPassive() || a->CooldownCounterdown() > 0.0f || !a->CheckIsReady()) continue;
      if (d <= a->CastRange()) return true;
    }
  }
  return false;
}

void AutoPlayer::PressCastAll(const TeamManager& player) {
  if (!castAll_) castAll_ = engine::FindObjectOfType<UIButtonSkillAll>();
  UIButtonSkillAll* button = castAll_.Get();
  if (!button || !button->CanSkill() || !WorthCastingAll(player)) return;
  // Counts presses, not skills started; it goes up before either way of pressing below.
  ++castAllPresses_;
  engine::Button* b = button->btn.Get();
  if (b && b->IsInteractable()) {
    b->Press();
  } else {
    button->OnClick();
  }
}

// Works over two decisions: one presses the menu button, and a later one finds the dialog open and
// taps a book. The open-dialog branch comes first and ignores both wanted and nextBookAt_, so a
// dialog is dealt with even if the fight has turned meanwhile.
void AutoPlayer::UseStoryBook(bool wanted, double now) {
  PopupMagicBook* popup = PopupMagicBook::Instance();
  PlayerRoammingData& save = DataUtility::RoammingData();
  if (popup && popup->gameObject()->activeInHierarchy()) {
    // The dialog was opened on the last decision: tap the first ready book owned, or leave.
    for (int i = 0; i < PopupMagicBook::kStoryBooks; ++i) {
      const auto type = static_cast<MagicBookType>(i);
      if (save.GetQuantityMagicBook(type) <= 0 || !popup->IsReady(type)) continue;
      const int before = save.GetQuantityMagicBook(type);
      engine::Button* b = popup->BookButton(i);
      if (b && b->IsInteractable()) {
        b->Press();
      } else {
        popup->OnClickBook(i);
      }
      // Only a drop in the owned quantity proves that the book was used; a tap that changed
      // nothing is not counted.
      if (save.GetQuantityMagicBook(type) < before) {
        ++booksCast_;
        engine::Debug::Log("[AutoPlayer] cast book " + MagicBookTypeName(type));
      }
      // One tap per opened dialog, whether or not it led to a cast.
      break;
    }
    if (popup->gameObject()->activeInHierarchy()) popup->CloseMe();
    // The full wait starts here even without a cast, so a dialog with no ready book is not
    // reopened at once.
    nextBookAt_ = now + std::max(1.0f, bookInterval);
    return;
  }
  if (!wanted || now < nextBookAt_) return;
  bool owned = false;
  for (int i = 0; i < PopupMagicBook::kStoryBooks && !owned; ++i)
    owned = save.GetQuantityMagicBook(static_cast<MagicBookType>(i)) > 0;
  if (!owned) return;
  PanelBattleMainMenu* menu = PanelBattleMainMenu::Instance();
  engine::Button* b = menu ? menu->buttonPopupMagicBook.Get() : nullptr;
  if (!b || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) return;
  b->Press();
  // A dialog that did not open is not tried again at once.
  nextBookAt_ = now + 1.0;
}

void AutoPlayer::UseFullSetBook(bool wanted) {
  SpecialArtifact* artifact = SpecialArtifact::Instance();
  if (!wanted || !artifact || !artifact->IsActive() || !artifact->IsReady()) return;
  MagicBookItemUI* button = artifact->Button();
  if (!button || !button->gameObject()->activeInHierarchy()) return;
  button->Press();
  ++fullSetCasts_;
  engine::Debug::Log("[AutoPlayer] fired the full-set book");
}
