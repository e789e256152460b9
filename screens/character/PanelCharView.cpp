/*
 * Shows the highlighted unit's name, talents, skills and artifact sets, and sells upgrades for
 * them. Selection comes from the line-up camera: its callback reaches HandleSelectUnit, which
 * stores the unit and calls RefreshDetailsForm, the one redraw that taps, popups and purchases
 * also end in. Upgrades write straight into the unit's save record and the redraw reads it back.
 * The viewed set may differ from the worn one, so a preview has to be taken off before the unit is
 * left or the view closes.
 */
#include "screens/character/PanelCharView.h"

#include <algorithm>
#include <cctype>

#include "abilities/TroopClothSet.h"
#include "abilities/kinds/Ability.h"
#include "abilities/kinds/Talent.h"
#include "battle/units/DynamicUnit.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopStatus.h"
#include "battle/ui/VisualFXManager.h"
#include "core/BaseData.h"
#include "core/EventDispatcher.h"
#include "core/GameAudioManager.h"
#include "core/GameLocalize.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/screens/MenuManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "core/screens/PopupMessageData.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/UnitRoammingData.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/character/AtifactItemToggle.h"
#include "screens/character/HighlightingCamera.h"
#include "screens/character/PanelCharViewArtifactHourse.h"
#include "screens/character/PanelCharViewDetail.h"
#include "screens/character/TalentLevelProgress.h"
#include "screens/character/UICharacterSkillItem.h"
#include "screens/common/UIEffectContextRenderer.h"
#include "screens/home/MenuUIController.h"
#include "services/analytics/GameAnalytics.h"

ENGINE_REGISTER_COMPONENT(PanelCharView, "PanelCharView");

namespace {

// Serves as index into both the tab toggles and their groups, so the two lists must share one
// order.
constexpr int kTabArtifact = static_cast<int>(PanelHome::CharViewTab::Atifact);
constexpr const char* kSource = "character_view";
constexpr const char* kUpgradeSound = "Special Click 05";

void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void SetShown(engine::Component* c, bool shown) {
  if (c) SetShown(c->gameObject(), shown);
}

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// May give null; callers test it and then offer no upgrades.
const GamePlayConfigAsset* GamePlay() {
  return BaseData::Instance().GetDataFromResources<GamePlayConfigAsset>(PathObjectConstants::GetGamePlayData(), true);
}

// Finds a part of a row by its exact object name. A renamed or missing part gives null, and the
// callers then leave just that part out.
template <class T>
T* ChildOf(engine::Transform* row, const char* name) {
  engine::Transform* t = row ? row->Find(name) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

std::vector<platform::FormatArg> ToArgs(const std::vector<Ability::Param>& params) {
  std::vector<platform::FormatArg> out;
  // Each parameter holds one of several types; visiting it passes on the value with its own type,
  // so the text formatter gets a number as a number.
  for (const Ability::Param& p : params)
    std::visit([&](const auto& v) { out.emplace_back(v); }, p);
  return out;
}

// The effect name of a set's equip effect ("Effects/Vfx_demeter" names the template "Vfx_demeter").
std::string EffectName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SpawnEffect(const std::string& name, engine::Vector3 at) {
  // A set without an equip effect has an empty name and shows nothing.
  if (name.empty()) return;
  if (VisualFXManager* fx = VisualFXManager::Instance()) fx->SpawnVisualFX(name, nullptr, at, engine::Quaternion());
}

void PlaySound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlaySoundFx(name);
}

}  // namespace

void PanelCharView::Fields(engine::FieldVisitor& v) {
  SimpleMenuBase::Fields(v);
  v("textCharName", textCharName);
  v("textCharDesc", textCharDesc);
  v("buttonPrev", buttonPrev);
  v("buttonNext", buttonNext);
  v("togglesTab", togglesTab);
  v("groupsTab", groupsTab);
  v("prototypeTalent", prototypeTalent);
  v("atifactItemTogglesOwned", atifactItemTogglesOwned);
  v("atifactItemTogglesHuman", atifactItemTogglesHuman);
  v("atifactItemTogglesGod", atifactItemTogglesGod);
  v("atifactItemTogglesSpeical", atifactItemTogglesSpeical);
  v("panelCharViewDetail", panelCharViewDetail);
  v("atifactDetailsGroup", atifactDetailsGroup);
  v("contentArtifact", contentArtifact);
  v("buttonCloseDetails", buttonCloseDetails);
  v("skills", skills);
  v("textRequireUnlock", textRequireUnlock);
  v("spriteUpgradePlus", spriteUpgradePlus);
  v("spriteUpgradePlusDispble", spriteUpgradePlusDispble);
  v("panelCharViewArtifactHourse", panelCharViewArtifactHourse);
  v("viewingAtifactId", viewingAtifactId);
  v("tabPreviour", tabPreviour);
}

// Keyed by the troop's own name, not its unit type; the number is filled into the hint text.
const std::map<std::string, int>& PanelCharView::UnlockConstant() {
  static const std::map<std::string, int> table{{"Bowman", 1}, {"Hoplite", 4}, {"Priest", 6}, {"Cyclops", 9}};
  return table;
}

std::string PanelCharView::UnlockHint(const Troop* troop) {
  // Only a troop turned to stone gets a hint. The horse arrives here as null, since it is no
  // Troop, and gets an empty text.
  if (!troop || troop->TakenStatus() != TroopStatus::Stoned) return {};
  // A class without a number in the table has no hint rather than a wrong one.
  auto it = UnlockConstant().find(troop->Name());
  if (it == UnlockConstant().end()) return {};
  return "<color=#808080>" + GameLocalize::StringFormat(GameLocalize::GetText("HINT_UNLOCK_CHAR"), it->second) +
         "</color>";
}

std::string PanelCharView::SkillIconPath(UnitType type, int index) {
  // Indices count from 0 and icon names from 1: a type named "Hunter" with index 0 gives
  // "AbilityIcons/icon_char_ability_hunter_01". The zero is a fixed part of the name, not padding.
  return "AbilityIcons/icon_char_ability_" + Lower(UnitTypeName(type)) + "_0" + std::to_string(index + 1);
}

std::string PanelCharView::TalentIconPath(UnitType type, int index) {
  // Same numbering as the skill icons: index 1 ends in "_02".
  return "TalentIcons/icon_talent_" + Lower(UnitTypeName(type)) + "_0" + std::to_string(index + 1);
}

void PanelCharView::OnCreated() {
  SimpleMenuBase::OnCreated();
  viewingAtifactId = -1;
  if (engine::Button* b = buttonCloseDetails.Get()) b->onClick.AddListener([this] { ActivePanelCharViewDetail(false); });
  Wire();
}

void PanelCharView::Wire() {
  // OnCreated and SetData both come here, whichever is first. A second pass would double the
  // listeners, and one press of an arrow would then move two units.
  if (isInited) return;
  isInited = true;
  if (engine::Button* b = buttonPrev.Get()) b->onClick.AddListener([this] { Step(false); });
  if (engine::Button* b = buttonNext.Get()) b->onClick.AddListener([this] { Step(true); });
  for (size_t i = 0; i < togglesTab.size(); ++i)
    if (engine::Toggle* t = togglesTab[i].Get())
      t->onValueChanged.AddListener([this, i](bool on) { OnTabChanged(static_cast<int>(i), on); });
}

// While the view is active, the line-up's move calls HandleSelectUnit before it returns, so the
// closing refresh already draws the new unit.
void PanelCharView::Step(bool next) {
  // −1 means that no set is chosen; the next refresh replaces it with the worn one.
  viewingAtifactId = -1;
  if (PanelCharViewArtifactHourse* horse = panelCharViewArtifactHourse.Get()) horse->OnReset();
  if (HighlightingCamera* lineUp = HighlightingCamera::Instance()) {
    if (next) lineUp->Next();
    else lineUp->Prev();
  }
  RefreshDetailsForm();
}

void PanelCharView::OnTabChanged(int index, bool on) {
  // Runs for the toggle going off as well as for the one going on, and each hides or shows its own
  // group. A tab without a group is passed over.
  if (index < static_cast<int>(groupsTab.size())) SetShown(groupsTab[static_cast<size_t>(index)].Get(), on);
  tabPreviour = index;
  RefreshDetailsForm();
  if (PanelCharViewArtifactHourse* horse = panelCharViewArtifactHourse.Get()) horse->Refresh();
}

void PanelCharView::ShowMenu(int posIndex, CharViewTab tab) {
  MenuManager* menu = MenuManagerFactory::GetMenuManager(MenuType::Menu);
  if (!menu) {
    Log::Warning("[Character] No menu manager for the character view");
    return;
  }
  // The request travels as the panel's data, in the form SetData looks for first.
  menu->ShowPanel(PanelType::CharView, OpenRequest{posIndex, tab});
}

// Takes a full request or a bare position number, which keeps the request's default tab. Other
// data leaves the view as it was.
void PanelCharView::SetData(const std::any& data) {
  OpenRequest request;
  if (const OpenRequest* r = std::any_cast<OpenRequest>(&data)) {
    request = *r;
  } else if (const int* pos = std::any_cast<int>(&data)) {
    request.posIndex = *pos;
  } else {
    Log::Warning("[Character] Opened without a unit");
    return;
  }
  Wire();
  // The request may ask for the tab used last instead of naming one.
  const int tab = request.tab == CharViewTab::Previour ? tabPreviour : static_cast<int>(request.tab);
  tabPreviour = tab;
  // Selects the unit through the callback if one is installed; an index equal to the current one
  // does nothing.
  if (HighlightingCamera* lineUp = HighlightingCamera::Instance()) lineUp->SetHighlightingUnitIndex(request.posIndex);
  if (tab >= 0 && tab < static_cast<int>(togglesTab.size()))
    if (engine::Toggle* t = togglesTab[static_cast<size_t>(tab)].Get()) t->SetIsOn(true);
  // A toggle already on sends no change: the groups follow the toggles here too.
  for (size_t i = 0; i < togglesTab.size() && i < groupsTab.size(); ++i)
    if (engine::Toggle* t = togglesTab[i].Get()) SetShown(groupsTab[i].Get(), t->isOn());
  if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayRandomSFX({"Page 01", "Page 02", "Page 03"});
}

// Everything hooked up here (the purchase event, the popup listener, the line-up callback) is
// undone in OnDeactivated, so a new hook needs its counterpart there.
void PanelCharView::OnActivated() {
  SimpleMenuBase::OnActivated();
  viewingAtifactId = -1;
  // Otherwise only the end of a skill's fill clears this flag; left set after a fill that never
  // ended, it would refuse all skill upgrades.
  upgradingSkill = false;
  EventDispatcher::Instance().RegisterListener(EventID::InApppPurchased, this, &PanelCharView::HandleInAppPurchased);
  GameAnalytics::Instance().SelectContent(kSource);
  // Every message popup that closes rebuilds the view (a refused upgrade, a purchase notice).
  if (GameSetup* setup = GameSetup::Instance())
    popupClosedListener = setup->OnClosePopup.AddListener([h = engine::Handle<PanelCharView>(this)] {
      // The handle turns null once the view is destroyed, so a popup that closes later does
      // nothing.
      if (PanelCharView* view = h.Get()) view->RefreshDetailsForm();
    });
  RefreshDetailsForm();
  if (HighlightingCamera* lineUp = HighlightingCamera::Instance())
    lineUp->CbOnChangedHighlightUnit = [h = engine::Handle<PanelCharView>(this)](DynamicUnit* unit) {
      if (PanelCharView* view = h.Get()) view->HandleSelectUnit(unit);
    };
}

void PanelCharView::OnDeactivated() {
  // Comes first, while the selection still names the troop that may be wearing a preview.
  ReturnSelectedUnitArtifactEquip();
  viewingAtifactId = -1;
  EventDispatcher::Instance().RemoveListener(EventID::InApppPurchased, this, &PanelCharView::HandleInAppPurchased);
  if (GameSetup* setup = GameSetup::Instance(); setup && popupClosedListener >= 0)
    setup->OnClosePopup.RemoveListener(popupClosedListener);
  // −1 stands for no listener, so a second deactivation removes nothing.
  popupClosedListener = -1;
  if (HighlightingCamera* lineUp = HighlightingCamera::Instance()) lineUp->CbOnChangedHighlightUnit = nullptr;
  SimpleMenuBase::OnDeactivated();
}

void PanelCharView::OnDestroyed() {
  selectedTroop = {};
  selectedUnit = {};
  viewingAtifactId = -1;
  SimpleMenuBase::OnDestroyed();
}

void PanelCharView::Hide() {
  SimpleMenuBase::Hide();
  // A later opening on the same unit must see a change of highlight and select it again.
  if (HighlightingCamera* lineUp = HighlightingCamera::Instance()) lineUp->SetHighlightingUnitIndex(-1);
}

// Called by the line-up for each newly highlighted unit, possibly with null for an empty place.
// The detail form is rebuilt only for a real change, while the horse panel is told every time.
void PanelCharView::HandleSelectUnit(DynamicUnit* unit) {
  if (unit != selectedUnit.Get()) {
    selectedUnit = unit;
    // Null for the horse, which is how the rest of the view tells it from a troop.
    selectedTroop = dynamic_cast<Troop*>(unit);
    // Acts on the unit just selected, as both handles are already changed; the troop being left
    // was undressed by the line-up before it moved.
    ReturnSelectedUnitArtifactEquip();
    viewingAtifactId = -1;
    RefreshDetailsForm();
  }
  if (PanelCharViewArtifactHourse* horse = panelCharViewArtifactHourse.Get()) horse->HandleSelectUnit(unit);
}

void PanelCharView::HandleInAppPurchased(engine::Component*, const std::any& param) {
  // The store reports a bought product by its name.
  if (param.type() == typeid(std::string)) RefreshDetailsForm();
}

DynamicUnit* PanelCharView::SelectedUnit() const { return selectedUnit.Get(); }
Troop* PanelCharView::SelectedTroop() const { return selectedTroop.Get(); }

// Looks the record up by unit type, so it does not depend on the line-up index. The pointer leads
// into the save's own list: writes through it change the save, and it must not be kept across
// changes to that list.
UnitRoammingData* PanelCharView::CurrentUnitRoammingData() const {
  DynamicUnit* unit = selectedUnit.Get();
  PlayerRoammingData& save = DataUtility::RoammingData();
  if (!unit || !save.units) return nullptr;
  for (UnitRoammingData& record : *save.units)
    if (record.GetUnitType() == unit->unitType) return &record;
  return nullptr;
}

bool PanelCharView::IsActiveGroubArtifact() const {
  engine::Toggle* t = kTabArtifact < static_cast<int>(togglesTab.size()) ? togglesTab[kTabArtifact].Get() : nullptr;
  return t && t->isOn();
}

// The details and the artifact list exclude each other: showing one hides the other.
void PanelCharView::ActivePanelCharViewDetail(bool isActive) {
  PanelCharViewDetail* detail = panelCharViewDetail.Get();
  SetShown(detail, isActive);
  SetShown(atifactDetailsGroup.Get(), isActive);
  SetShown(contentArtifact.Get(), !isActive);
  // With no set chosen, −1 is passed on as 0. The data is set on closing too.
  if (detail) detail->SetData(static_cast<TroopClothSets>(std::max(viewingAtifactId, 0)));
}

// Rebuilds the whole view from the save record. It begins by closing the artifact details, so a
// caller that wants them open has to open them afterwards, as ChooseArtifact does. Without a
// selected unit nothing is touched; without a record only the details are closed.
void PanelCharView::RefreshDetailsForm() {
  DynamicUnit* unit = selectedUnit.Get();
  if (!unit) return;
  ActivePanelCharViewDetail(false);
  UnitRoammingData* record = CurrentUnitRoammingData();
  if (!record) return;

  if (engine::Text* t = textCharName.Get()) t->SetText(GameLocalize::GetText("UNIT_" + Upper(UnitTypeName(unit->unitType))));
  const std::string hint = UnlockHint(selectedTroop.Get());
  if (engine::Text* t = textCharDesc.Get()) t->SetText(hint);
  if (engine::Text* t = textRequireUnlock.Get()) {
    t->SetText(hint);
    SetShown(t, !record->isUnlocked);
  }

  RefreshTalents(*record);
  if (selectedTroop) {
    RefreshSkills(*record);
  } else {
    // The horse has no skills, and rows left from the last troop would otherwise stay visible.
    for (auto& row : skills)
      if (UICharacterSkillItem* r = row.Get()) r->SetActive(false);
  }
  // Fills in the worn set only when none is chosen, so a set being viewed survives a redraw, for
  // example after a popup closes.
  if (viewingAtifactId < 0) viewingAtifactId = record->EquipedCostume();

  engine::GameObject* group = kTabArtifact < static_cast<int>(groupsTab.size()) ? groupsTab[kTabArtifact].Get() : nullptr;
  Troop* troop = selectedTroop.Get();
  // The horse and a troop still in stone have no artifact lists; their group is hidden even when
  // the artifact tab is on.
  if (troop && troop->TakenStatus() != TroopStatus::Stoned) {
    if (IsActiveGroubArtifact()) SetShown(group, true);
    FillArtifactLists(*record);
    if (PanelCharViewDetail* detail = panelCharViewDetail.Get(); detail && detail->gameObject()->activeSelf())
      detail->RefreshAtifactDetails(viewingAtifactId, record);
  } else {
    SetShown(group, false);
  }
}

// Builds the rows anew each time: every sibling of the hidden prototype is destroyed, then one
// copy is made per talent. Nothing else may live under that parent, and row objects must not be
// kept between refreshes.
void PanelCharView::RefreshTalents(UnitRoammingData& record) {
  engine::Transform* proto = prototypeTalent.Get();
  DynamicUnit* unit = selectedUnit.Get();
  if (!proto || !unit) return;
  SetShown(proto->gameObject(), false);
  if (engine::Transform* parent = proto->parent())
    for (engine::Transform* child : parent->children())
      if (child != proto) engine::Destroy(child->gameObject());

  const std::string u = Upper(UnitTypeName(unit->unitType));
  std::vector<Talent*> talents = unit->Talents();
  if (!record.talentLevels) record.talentLevels.emplace();
  // A record with fewer levels than the unit has talents is filled up with zeros, so the loop can
  // index it; existing levels stay.
  if (record.talentLevels->size() < talents.size()) record.talentLevels->resize(talents.size(), 0);
  // Changes only the button's picture. The button can still be pressed, and the tap handler
  // refuses.
  const bool canPay = DataUtility::RoammingData().Exp() >= kTalentExpCost;
  for (size_t i = 0; i < talents.size(); ++i) {
    const Talent* talent = talents[i];
    engine::GameObject* copy = engine::Instantiate(proto->gameObject(), proto->parent(), false);
    copy->name = "Talent " + std::to_string(i + 1);
    engine::Transform* row = copy->transform();
    // Text keys count from 1: for a type named "Hunter" the first talent's name is
    // "TALENT_HUNTER_1_ID" and its description "TALENT_HUNTER_1".
    const std::string n = std::to_string(i + 1);
    if (auto* icon = ChildOf<engine::Image>(row, "Image - Icon")) icon->SetSprite(TalentIconPath(unit->unitType, static_cast<int>(i)));
    if (auto* name = ChildOf<engine::Text>(row, "Text - Name"))
      name->SetText(GameLocalize::GetText("TALENT_" + u + "_" + n + "_ID"));
    if (auto* desc = ChildOf<engine::Text>(row, "Text - Description")) {
      std::vector<platform::FormatArg> args;
      // The elements fill the description's placeholders in their own order.
      for (const TalentElement& e : talent->Elements()) args.emplace_back(e.ToString());
      desc->SetText(GameLocalize::StringFormatArgs(GameLocalize::GetText("TALENT_" + u + "_" + n), args));
    }
    // Levels count from 0, so a talent with 5 levels ends at 4 and loses its button there.
    const int cap = talent->LevelUpgradeableCount() - 1;
    const int level = (*record.talentLevels)[i];
    if (auto* bar = copy->GetComponentInChildren<TalentLevelProgress>(true)) {
      bar->SetLimitation(cap);
      // Only the row whose button was just pressed animates; the others jump to their level.
      const bool animate = isUpgradeTalent && static_cast<int>(i) == indexUpgradeTalent;
      bar->SetLevelImmediate(level, animate);
    }
    const bool upgradable = level < cap && record.isUnlocked;
    if (auto* exp = ChildOf<engine::Text>(row, "Text - Exp")) {
      exp->SetText(std::to_string(kTalentExpCost));
      SetShown(exp, upgradable);
    }
    if (auto* button = ChildOf<engine::Button>(row, "Button - Upgrade")) {
      SetShown(button, upgradable);
      if (auto* image = button->gameObject()->GetComponent<engine::Image>())
        image->SetSprite(canPay ? spriteUpgradePlus : spriteUpgradePlusDispble);
      button->onClick.RemoveAllListeners();
      // The index is captured by value, since the loop variable is gone when the button is
      // pressed.
      button->onClick.AddListener([this, i] { HandleOnClickUpgradeTalent(static_cast<int>(i)); });
    }
    // The copy comes from a hidden prototype, so it has to be switched on; for a locked unit it
    // stays hidden.
    SetShown(copy, record.isUnlocked);
  }
  // Cleared after one redraw, or each later refresh would play the bar's animation again.
  isUpgradeTalent = false;
}

void PanelCharView::ShowRefusalExp() {
  PopupMessageData data(PopupMessageType::YesNo, GameLocalize::GetText("NOT_ENOUGHT_EXP"),
                        GameLocalize::GetText("NOT_ENOUGHT_EXP_MSG"), GameLocalize::GetText("FIGHT"),
                        GameLocalize::GetText("LATER"));
  data.onClickYes = [] {
    // Closing comes before opening, as the reverse order would close the map as well. The map
    // opens only once tutorial step 21 is complete.
    if (MenuManagerFactory* factory = MenuManagerFactory::Instance()) factory->CloseAll();
    if (DataUtility::RoammingData().IsCompleteTutorial(21)) MenuUIController::OpenScreen(MenuType::Menu, PanelType::MapView);
  };
  MenuUIController::OpenScreen(MenuType::Setup, PanelType::PopupMessage, data);
}

void PanelCharView::HandleOnClickUpgradeTalent(int index) {
  isUpgradeTalent = true;
  // Remembered for RefreshTalents, which animates this row in the redraw at the end.
  indexUpgradeTalent = index;
  UnitRoammingData* record = CurrentUnitRoammingData();
  DynamicUnit* unit = selectedUnit.Get();
  if (!record || !unit) return;
  std::vector<Talent*> talents = unit->Talents();
  if (index < 0 || index >= static_cast<int>(talents.size())) return;
  if (!record->talentLevels || record->talentLevels->size() < talents.size())
    (record->talentLevels ? *record->talentLevels : record->talentLevels.emplace()).resize(talents.size(), 0);
  // A reference into the record, so raising it changes the save directly. The list must not be
  // resized while it is in use.
  int& level = (*record->talentLevels)[static_cast<size_t>(index)];
  PlayerRoammingData& save = DataUtility::RoammingData();
  // The payment is really checked here, as the button only changes its picture. With 5 levels,
  // level 3 may still rise to 4, while 4 is refused.
  if (save.Exp() < kTalentExpCost || level >= talents[static_cast<size_t>(index)]->LevelUpgradeableCount() - 1) {
    ShowRefusalExp();
  } else {
    ++level;
    DataUtility::Source = kSource;
    save.SetExp(save.Exp() - kTalentExpCost);
    // Requested after both the level and the experience have changed, so a save cannot hold one
    // without the other.
    DataUtility::RequestSaveRoamingData(true);
    SpawnEffect("TalentLevelUp", unit->Position());
    if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->EmitExpSpend(kTalentExpCost);
    PlaySound(kUpgradeSound);
    EventDispatcher::Instance().PostEvent(this, EventID::UpgradeTroopTalent, *record);
  }
  RefreshDetailsForm();
}

std::string PanelCharView::GetSkillDescription(Troop* troop, int i, int skillLevel) const {
  // The troop must not be null and the index must name an existing ability; RefreshSkills checks
  // both before it calls.
  const auto& abilities = troop->Abilities();
  const std::string key = "SKILL_" + Upper(UnitTypeName(troop->unitType)) + "_" + std::to_string(i + 1);
  return GameLocalize::GetTextFormatArgs(key, ToArgs(abilities[static_cast<size_t>(i)]->GetDescriptionParams(skillLevel)));
}

std::string PanelCharView::GetSkillDetails(Troop* troop, int i, int skillLevel) const {
  const auto& abilities = troop->Abilities();
  // These keys are lower case, such as "skill_priest_details_1" for a type named "Priest", unlike
  // the "SKILL_PRIEST_1" of the description.
  const std::string key = "skill_" + Lower(UnitTypeName(troop->unitType)) + "_details_" + std::to_string(i + 1);
  // The hunter's details carry no values.
  if (troop->unitType == UnitType::Hunter) return GameLocalize::GetText(key);
  return GameLocalize::GetTextFormatArgs(key, ToArgs(abilities[static_cast<size_t>(i)]->GetDetailsParams(skillLevel)));
}

void PanelCharView::RefreshSkills(UnitRoammingData& record) {
  Troop* troop = selectedTroop.Get();
  const GamePlayConfigAsset* gamePlay = GamePlay();
  if (!troop) return;
  const auto& abilities = troop->Abilities();
  const UnitType type = troop->unitType;
  const std::string u = Upper(UnitTypeName(type));
  for (size_t i = 0; i < skills.size(); ++i) {
    UICharacterSkillItem* row = skills[i].Get();
    if (!row) continue;
    // Hides rows beyond the troop's abilities and those an ability keeps out of the interface. The
    // text helpers below index the list unchecked and rely on this test.
    if (i >= abilities.size() || !abilities[i] || !abilities[i]->CanShowUI()) {
      row->SetActive(false);
      continue;
    }
    const int index = static_cast<int>(i);
    row->SetActive(record.isUnlocked);
    // Two separate counts: the enhance level is what a tap raises and the limit bounds, while the
    // skill level sets the price and the values in the texts.
    const int skillLevel = record.GetSkillLevel(index), enhance = record.GetEnhanceSkillLevel(index);
    // Without the game play data the row still appears, with limit 0, no cost and no upgrade.
    const int limit = gamePlay ? gamePlay->GetUpgradeSkillLimitEnhanceLevel(type, index) : 0;
    const bool canUpgrade = gamePlay && gamePlay->CanUpgradeSkill(type, index);
    std::vector<BaseItem> cost;
    if (gamePlay) cost = gamePlay->GetUpgradeSkillCost(type, index, skillLevel);
    const std::string n = std::to_string(i + 1);
    // At the limit the details text is left empty, since no further step can be bought.
    row->SetData(canUpgrade, index, SkillIconPath(type, index),
                 GameLocalize::GetText("SKILL_" + u + "_" + n + "_ID"), skillLevel, enhance, limit, cost,
                 GetSkillDescription(troop, index, skillLevel),
                 enhance < limit ? GetSkillDetails(troop, index, skillLevel) : std::string(),
                 [this](UICharacterSkillItem* item) { HandleOnClickUpgradeSkill(item); });
  }
}

// Checks the limit and the cost, raises and charges at once, and only then plays the fill. The
// redraw waits for the end of the fill, so the row is not rebuilt under its animation.
void PanelCharView::HandleOnClickUpgradeSkill(UICharacterSkillItem* item) {
  Troop* troop = selectedTroop.Get();
  UnitRoammingData* record = CurrentUnitRoammingData();
  const GamePlayConfigAsset* gamePlay = GamePlay();
  if (!troop || !item || !record || !gamePlay) return;
  // A second tap during the fill would charge again for the same step.
  if (upgradingSkill) return;
  const int i = item->SkillIndex();
  const UnitType type = troop->unitType;
  const int enhance = record->GetEnhanceSkillLevel(i);
  // Checked again at the tap, because the row shows the state of the last redraw and the record
  // may have moved on.
  if (!gamePlay->CanUpgradeSkill(type, i) || enhance >= gamePlay->GetUpgradeSkillLimitEnhanceLevel(type, i)) {
    Log::Warning("[Character] Skill " + std::to_string(i) + " of " + UnitTypeName(type) + " cannot be raised");
    return;
  }
  // The price follows the skill level, not the step, so steps within one level cost the same.
  const std::vector<BaseItem> cost = gamePlay->GetUpgradeSkillCost(type, i, record->GetSkillLevel(i));
  if (cost.empty()) {
    Log::Warning("[Character] Skill " + std::to_string(i) + " of " + UnitTypeName(type) + " has no cost");
    return;
  }
  const std::vector<BaseItem> missing = DataUtility::GetNotEnoughtItems(cost);
  PlaySound(kUpgradeSound);
  if (!missing.empty()) {
    // The popup receives just the items that fall short, and neither level nor balance changes.
    if (PanelController* panels = PanelController::Instance()) panels->OpenPopupNotEnought(missing);
    return;
  }
  // Level and payment together at the tap, so what is charged is exactly what is raised.
  const int next = enhance + 1;
  record->SetEnhanceSkillLevel(i, next);
  DataUtility::AddSpentData(cost, "upgrade_skill", true);
  EventDispatcher::Instance().PostEvent(this, EventID::UpgradeTroopSkill, *record);
  // Set only after every refusal has returned; a refused tap starts no fill, so nothing would
  // clear the flag.
  upgradingSkill = true;
  // The callback runs after this method has returned, so the step and the cost are copied into it
  // and the view is held by a handle.
  item->PlayEffectUpgrade(next, [h = engine::Handle<PanelCharView>(this), next, cost] {
    PanelCharView* view = h.Get();
    if (!view) return;
    view->upgradingSkill = false;
    view->RefreshDetailsForm();
    // The burst marks a step that completes a skill level: if a level took 5 steps, step 10 would
    // show it and step 11 would not.
    if (next % kSkillStepsPerLevel == 0)
      if (DynamicUnit* unit = view->selectedUnit.Get()) SpawnEffect("TalentLevelUp", unit->Position());
    if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->EmitSpend(cost);
  });
}

// Raises the skills without any charge and without posting the upgrade event.
void PanelCharView::CheatUpdateSkill(int level) {
  Troop* troop = selectedTroop.Get();
  UnitRoammingData* record = CurrentUnitRoammingData();
  const GamePlayConfigAsset* gamePlay = GamePlay();
  if (!troop || !record || !gamePlay) return;
  for (auto& handle : skills) {
    UICharacterSkillItem* row = handle.Get();
    if (!row) continue;
    const int i = row->SkillIndex();
    const int limit = gamePlay->GetUpgradeSkillLimitEnhanceLevel(troop->unitType, i);
    const int enhance = record->GetEnhanceSkillLevel(i);
    if (enhance >= limit) break;
    // Stops at the limit: from step 8 with limit 10, raising by 5 gives 10.
    const int next = std::min(limit, enhance + level);
    record->SetEnhanceSkillLevel(i, next);
    row->PlayEffectUpgrade(next, [h = engine::Handle<PanelCharView>(this)] {
      if (PanelCharView* view = h.Get()) view->RefreshDetailsForm();
    });
  }
}

void PanelCharView::CheatUpdateMaxTalent() {
  UnitRoammingData* record = CurrentUnitRoammingData();
  DynamicUnit* unit = selectedUnit.Get();
  if (!record || !unit) return;
  std::vector<Talent*> talents = unit->Talents();
  if (!record->talentLevels) record->talentLevels.emplace();
  if (record->talentLevels->size() < talents.size()) record->talentLevels->resize(talents.size(), 0);
  // Each talent gains up to 4 levels but stops at its cap: level 2 with cap 4 ends at 4. No
  // experience is taken.
  for (size_t i = 0; i < talents.size(); ++i)
    for (int k = 0; k < 4; ++k)
      if ((*record->talentLevels)[i] < talents[i]->LevelUpgradeableCount() - 1) {
        ++(*record->talentLevels)[i];
        DataUtility::Source = kSource;
        DataUtility::RequestSaveRoamingData(true);
      }
  RefreshDetailsForm();
}

void PanelCharView::BindToggle(AtifactItemToggle* toggle, int set) {
  toggle->IsSelect(set == viewingAtifactId);
  if (engine::Button* b = toggle->Button()) {
    // The toggles are reused at every refill, so old listeners must go first; otherwise one tap
    // would choose each set the toggle ever stood for.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this, set] { ChooseArtifact(set); });
  }
}

// Refills four fixed rows of toggles. A toggle's place decides its set, by table or by number, and
// a set not shown leaves its toggle hidden instead of moving the others up.
void PanelCharView::FillArtifactLists(UnitRoammingData& record) {
  const UnitType type = record.GetUnitType();
  if (type == UnitType::None) {
    Log::Error("[Character] Get unit type none");
    return;
  }
  const TroopClothSets equipped = record.EquipedCostumeType();
  auto locked = [&](TroopClothSets s) { return !record.IsUnclockedCloth(s); };
  // The order is the order of the owned toggles in the scene; an entry put in the middle shifts
  // every set after it to another toggle.
  static const TroopClothSets kTroopSets[] = {
      TroopClothSets::None,    TroopClothSets::Demeter, TroopClothSets::Achlys,    TroopClothSets::Chronos,
      TroopClothSets::Ares,    TroopClothSets::Hades,   TroopClothSets::China,     TroopClothSets::Germany,
      TroopClothSets::Spain,   TroopClothSets::Roman,   TroopClothSets::JoanofArc, TroopClothSets::Halloween,
      TroopClothSets::Noel,    TroopClothSets::Egypt,   TroopClothSets::Japan};
  static const TroopClothSets kHumans[] = {TroopClothSets::China, TroopClothSets::Germany,   TroopClothSets::Spain,
                                           TroopClothSets::Roman, TroopClothSets::JoanofArc, TroopClothSets::Egypt,
                                           TroopClothSets::Japan};
  // A hidden toggle keeps its old data and listener, which does no harm as it is filled again
  // before it is shown.
  auto fill = [&](AtifactItemToggle* t, TroopClothSets s, bool shown) {
    SetShown(t, shown);
    if (!shown) return;
    t->SetData(type, s, locked(s), s == equipped);
    BindToggle(t, static_cast<int>(s));
  };
  // Shows only unlocked sets; toggles beyond the table are hidden. The other three lists show
  // locked sets too, with their lock mark.
  for (size_t i = 0; i < atifactItemTogglesOwned.size(); ++i)
    if (AtifactItemToggle* t = atifactItemTogglesOwned[i].Get())
      fill(t, i < std::size(kTroopSets) ? kTroopSets[i] : TroopClothSets::None,
           i < std::size(kTroopSets) && !locked(kTroopSets[i]));
  for (size_t i = 0; i < atifactItemTogglesHuman.size(); ++i)
    if (AtifactItemToggle* t = atifactItemTogglesHuman[i].Get())
      fill(t, i < std::size(kHumans) ? kHumans[i] : TroopClothSets::None, i < std::size(kHumans));
  // The first toggle stands for set number 1, the second for 2; a number that is not a god's set
  // hides its toggle.
  for (size_t i = 0; i < atifactItemTogglesGod.size(); ++i)
    if (AtifactItemToggle* t = atifactItemTogglesGod[i].Get())
      fill(t, static_cast<TroopClothSets>(1 + i), IsTroopClothSetGods(static_cast<int>(1 + i)));
  // Same scheme starting at 11, so the third toggle stands for set number 13.
  for (size_t i = 0; i < atifactItemTogglesSpeical.size(); ++i)
    if (AtifactItemToggle* t = atifactItemTogglesSpeical[i].Get())
      fill(t, static_cast<TroopClothSets>(11 + i), IsTroopClothSetSpeicals(static_cast<int>(11 + i)));
}

void PanelCharView::ChooseArtifact(int set) {
  // Stored before the refresh, which marks the selected toggle by it and would otherwise keep the
  // former choice.
  viewingAtifactId = set;
  RefreshDetailsForm();
  // Has to follow the refresh, which closes the details; they are filled last, once they are open.
  ActivePanelCharViewDetail(true);
  if (PanelCharViewDetail* detail = panelCharViewDetail.Get())
    detail->RefreshAtifactDetails(viewingAtifactId, CurrentUnitRoammingData());
}

// Puts a set on the selected troop in the scene and leaves the save alone, so it serves both for a
// preview and for going back to the worn set.
void PanelCharView::DressSelectedTroop(TroopClothSets set) {
  Troop* troop = selectedTroop.Get();
  if (!troop) return;
  const GodEquipmentItemByType def = PanelCharViewDetail::Definition(static_cast<int>(set));
  if (HighlightingCamera* lineUp = HighlightingCamera::Instance()) {
    // Gives back the same troop when its template fits the set, or a newly spawned one standing in
    // its place.
    Troop* replaced = lineUp->RefreshSpawnUnit(troop, set);
    if (replaced && replaced != troop) {
      const bool sameUnit = selectedUnit.Get() == troop || (replaced->unitType == troop->unitType);
      // The selection must follow the replacement, since the former troop is now inactive and
      // later dressing would go to it unseen.
      selectedTroop = replaced;
      if (sameUnit) selectedUnit = replaced;
      troop = replaced;
    }
  }
  if (!troop) return;
  // Needed after a respawn as well, because the line-up spawns with the costume from the save, not
  // with the set asked for.
  troop->SetEquipmentClothSet(set, true, false);
  const engine::Transform* heart = troop->Heart();
  // The effect appears 0.15 below the heart, or below the troop's own position when it has no
  // heart.
  const engine::Vector3 at = (heart ? heart->position() : troop->Position()) - engine::Vector3(0, 0.15f, 0);
  SpawnEffect(EffectName(def.vfxEquips), at);
}

void PanelCharView::RequestUpdateSelectedTroopAndChangeCloth() {
  Troop* troop = selectedTroop.Get();
  // −1 means that no set is being viewed, so there is nothing to put on.
  if (!troop || viewingAtifactId < 0) return;
  // A troop already wearing the viewed set is left alone, which avoids a needless equip effect.
  if (TroopClothSet* cloth = troop->ClothSetInstance(); cloth && static_cast<int>(cloth->setType) == viewingAtifactId)
    return;
  DressSelectedTroop(static_cast<TroopClothSets>(viewingAtifactId));
}

// Undoes a preview by comparing the worn set with the saved costume. It does nothing when they
// match, so selecting a unit, leaving it and closing the view can all call it without checking
// first.
void PanelCharView::ReturnSelectedUnitArtifactEquip() {
  Troop* troop = selectedTroop.Get();
  UnitRoammingData* record = CurrentUnitRoammingData();
  if (!troop || !record) return;
  const TroopClothSets equipped = record->EquipedCostumeType();
  if (TroopClothSet* cloth = troop->ClothSetInstance(); cloth && cloth->setType == equipped) return;
  DressSelectedTroop(equipped);
}
