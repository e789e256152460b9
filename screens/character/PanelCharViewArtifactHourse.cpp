/*
 * Lets the player preview, buy and equip skins for the horse of the character view. Tapping a skin
 * records it as the viewed one, puts it on the 3-D horse and opens the details pane, while the
 * save record changes only on buying or equipping. Refresh redraws both lists, the buttons and the
 * chest zone by comparing the viewed skin with the record. Hiding the panel returns the view and
 * the model to the equipped skin, so an unbought preview does not linger.
 */
#include "screens/character/PanelCharViewArtifactHourse.h"

#include "battle/ui/VisualFXManager.h"
#include "battle/units/DynamicUnit.h"
#include "core/BaseData.h"
#include "core/GameLocalize.h"
#include "core/PathObjectConstants.h"
#include "core/screens/PopupMessageData.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/UnitRoammingData.h"
#include "data/assets/GodEquipmentAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "screens/character/AtifactItemToggle.h"
#include "screens/character/HighlightingCamera.h"
#include "screens/character/PanelCharView.h"
#include "screens/home/MenuUIController.h"

ENGINE_REGISTER_COMPONENT(PanelCharViewArtifactHourse, "PanelCharViewArtifactHourse");

namespace {
constexpr const char* kSource = "character_view";

void Show(engine::GameObject* go, bool shown) {
  // Compares first so that repeated refreshes call SetActive only on a real change; a null object
  // is ignored.
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void Show(engine::Component* c, bool shown) {
  if (c) Show(c->gameObject(), shown);
}

int HorsePrice(int id) {
  const GodEquipmentAsset* asset =
      BaseData::Instance().GetDataFromResources<GodEquipmentAsset>(PathObjectConstants::GetGodEquipmentData(), true);
  // A missing asset gives 0, which keeps the unlock button hidden in Refresh.
  return asset ? asset->GetHorsePrice(id) : 0;
}

bool Owns(const UnitRoammingData& horse, int id) {
  // The base horse counts as owned without an entry in unlockedCostumes.
  if (id == PanelCharViewArtifactHourse::kHorseNone) return true;
  for (int owned : horse.unlockedCostumes)
    if (owned == id) return true;
  return false;
}
}  // namespace

void PanelCharViewArtifactHourse::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("atifactItemTogglesOwned", atifactItemTogglesOwned);
  v("atifactItemTogglesHourse", atifactItemTogglesHourse);
  v("goAtifactsHorse", goAtifactsHorse);
  v("goDetails", goDetails);
  v("goGroub", goGroub);
  v("buttonUnlock", buttonUnlock);
  v("buttonClose", buttonClose);
  v("buttonEquip", buttonEquip);
  v("textContent", textContent);
  v("panelCharView", panelCharView);
  v("chestZone", chestZone);
  v("viewingAtifactID", viewingAtifactID);
}

std::string PanelCharViewArtifactHourse::SkinTerm(int id) {
  switch (id) {
    case 78: return "ui/horse_wood";
    case 79: return "ui/horse_iron";
    case 80: return "ui/horse_silver";
    case 81: return "ui/horse_gold";
    default: return {};
  }
}

std::string PanelCharViewArtifactHourse::SkinBurst(int id) {
  switch (id) {
    case 79: return "PlasmaExplosionBlack";
    case 80: return "PlasmaExplosionGreen";
    case 81: return "PlasmaExplosionYellow";
    // The wooden horse, 78, lands here, as does any id without its own burst.
    default: return "PlasmaExplosionPurple";
  }
}

// Reads a stored 0 as kHorseNone, so comparisons with viewingAtifactID work: 0 gives kHorseNone,
// 80 stays 80.
int PanelCharViewArtifactHourse::EquipedSkin(const UnitRoammingData& horse) {
  const int worn = horse.EquipedCostume();
  return worn == 0 ? kHorseNone : worn;
}

// The horse is the first unit of the save. Null when there are no units, so callers must test it.
UnitRoammingData* PanelCharViewArtifactHourse::Horse() const {
  PlayerRoammingData& save = DataUtility::RoammingData();
  return save.units && !save.units->empty() ? &save.units->front() : nullptr;
}

DynamicUnit* PanelCharViewArtifactHourse::HighlightingUnit() const {
  HighlightingCamera* lineUp = HighlightingCamera::Instance();
  return lineUp ? lineUp->HighlightingUnit() : nullptr;
}

void PanelCharViewArtifactHourse::ShowLists(bool lists) {
  Show(goAtifactsHorse.Get(), lists);
  Show(goDetails.Get(), !lists);
}

void PanelCharViewArtifactHourse::Awake() {
  if (engine::Button* b = buttonClose.Get()) b->onClick.AddListener([this] { ShowLists(true); });
  if (engine::Button* b = buttonUnlock.Get()) b->onClick.AddListener([this] { Buy(); });
  if (engine::Button* b = buttonEquip.Get()) b->onClick.AddListener([this] { EquipSkin(); });
  // Slots map to ids by position: the owned list starts at kHorseNone, the other list one higher
  // because it leaves out the base horse. Refresh uses the same mapping, and the two must stay in
  // step.
  for (size_t i = 0; i < atifactItemTogglesOwned.size(); ++i)
    if (AtifactItemToggle* t = atifactItemTogglesOwned[i].Get())
      if (engine::Button* b = t->Button()) b->onClick.AddListener([this, i] { ChooseSkin(kHorseNone + static_cast<int>(i)); });
  for (size_t i = 0; i < atifactItemTogglesHourse.size(); ++i)
    if (AtifactItemToggle* t = atifactItemTogglesHourse[i].Get())
      if (engine::Button* b = t->Button())
        b->onClick.AddListener([this, i] { ChooseSkin(kHorseNone + 1 + static_cast<int>(i)); });
}

void PanelCharViewArtifactHourse::OnEnable() {
  // Refresh can return before it reaches ShowLists, so the details pane is closed here first.
  Show(goDetails.Get(), false);
  if (UnitRoammingData* horse = Horse()) {
    // A new player's record holds 0 for the wooden horse.
    if (horse->EquipedCostume() == 0) horse->SetEquipedCostume(kHorseNone);
    viewingAtifactID = EquipedSkin(*horse);
  }
  Refresh();
}

void PanelCharViewArtifactHourse::OnDisable() { OnReset(); }

void PanelCharViewArtifactHourse::Refresh() {
  PanelCharView* view = panelCharView.Get();
  const bool tabOn = view && view->IsActiveGroubArtifact();
  Show(goGroub.Get(), tabOn);
  DynamicUnit* unit = HighlightingUnit();
  UnitRoammingData* horse = Horse();
  // The skin list is drawn only while the horse is highlighted and the artifact tab is on.
  if (!unit || unit->unitType != UnitType::TavrinHorse || !tabOn || !horse) {
    Show(goAtifactsHorse.Get(), false);
    return;
  }
  const int equipped = EquipedSkin(*horse);
  for (size_t i = 0; i < atifactItemTogglesOwned.size(); ++i) {
    AtifactItemToggle* t = atifactItemTogglesOwned[i].Get();
    if (!t) continue;
    const int id = kHorseNone + static_cast<int>(i);
    // Slots beyond kHorseLast stay hidden, as do skins not yet owned.
    const bool shown = id <= kHorseLast && Owns(*horse, id);
    Show(t, shown);
    if (!shown) continue;
    t->SetData(UnitType::TavrinHorse, TroopClothSets::None, false, id == equipped);
    t->IsSelect(id == viewingAtifactID);
  }
  // Unlike the owned list, this one keeps unowned skins visible and passes their state to the
  // toggle.
  for (size_t i = 0; i < atifactItemTogglesHourse.size(); ++i) {
    AtifactItemToggle* t = atifactItemTogglesHourse[i].Get();
    if (!t) continue;
    const int id = kHorseNone + 1 + static_cast<int>(i);
    t->SetData(UnitType::TavrinHorse, TroopClothSets::None, !Owns(*horse, id), id == equipped);
    t->IsSelect(id == viewingAtifactID);
  }
  const bool owned = Owns(*horse, viewingAtifactID);
  engine::Button* unlock = buttonUnlock.Get();
  // A skin without a price has nothing to sell.
  const int price = HorsePrice(viewingAtifactID);
  Show(unlock, viewingAtifactID > kHorseNone && !owned && price > 0);
  // The price label sits on the button's first child.
  if (unlock && unlock->transform()->childCount() > 0)
    if (auto* text = unlock->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>())
      text->SetText(std::to_string(price));
  // With 80 worn, an owned 79 can be equipped but 80 itself cannot. Viewing the base horse offers
  // the button whenever another skin is worn, which is how a skin is taken off.
  const bool equipShown = viewingAtifactID > kHorseNone ? owned && viewingAtifactID != equipped : equipped != kHorseNone;
  Show(buttonEquip.Get(), equipShown);
  ShowLists(true);
  // An unowned skin shows the chests that can drop it; the zone hides itself when none can.
  if (CharViewChestZone* zone = chestZone.Get()) {
    const bool locked = viewingAtifactID > kHorseNone && !owned;
    // Shown before it is filled, so that the zone's own decision to hide comes last.
    Show(zone, locked);
    if (locked) zone->RefreshForHorseView(static_cast<ArtifactType>(viewingAtifactID), &CharViewChestZone::OpenChestMenu);
  }
}

// Tapping the skin already in view skips the respawn and the burst but still opens the details.
void PanelCharViewArtifactHourse::ChooseSkin(int id) {
  if (id != viewingAtifactID) {
    viewingAtifactID = id;
    ReturnSelectedUnitArtifactEquip();
    if (engine::Text* t = textContent.Get()) t->SetText(GameLocalize::GetText(SkinTerm(id)));
    if (VisualFXManager* fx = VisualFXManager::Instance())
      fx->SpawnVisualFX(SkinBurst(id), nullptr, {0.35f, 2.263f, 2.2f}, engine::Quaternion());
  }
  Refresh();
  // Must follow Refresh, which ends by switching back to the lists.
  ShowLists(false);
}

// Dresses the horse at line-up position 0 in the viewed skin, not the equipped one, so
// viewingAtifactID must be set before the call.
void PanelCharViewArtifactHourse::ReturnSelectedUnitArtifactEquip() {
  HighlightingCamera* lineUp = HighlightingCamera::Instance();
  if (lineUp && lineUp->UnitAt(0)) lineUp->RefreshSpawnUnitHourse(lineUp->UnitAt(0), viewingAtifactID);
}

void PanelCharViewArtifactHourse::OnReset() {
  ShowLists(true);
  UnitRoammingData* horse = Horse();
  if (!horse) return;
  const int equipped = EquipedSkin(*horse);
  // Nothing was being previewed, so the model already wears the right skin and is not respawned.
  if (viewingAtifactID == equipped) return;
  viewingAtifactID = equipped;
  Refresh();
  ReturnSelectedUnitArtifactEquip();
}

// The argument only decides whether to go on; Refresh then checks the highlighted unit for itself.
void PanelCharViewArtifactHourse::HandleSelectUnit(DynamicUnit* unit) {
  PanelCharView* view = panelCharView.Get();
  if (!unit || unit->unitType != UnitType::TavrinHorse || !view || !view->IsActiveGroubArtifact()) {
    Show(goAtifactsHorse.Get(), false);
    return;
  }
  ShowLists(true);
  Refresh();
}

// Refresh offers the button only for an unowned skin with a price above 0, so neither is tested
// here.
void PanelCharViewArtifactHourse::Buy() {
  UnitRoammingData* horse = Horse();
  if (!horse) return;
  const int price = HorsePrice(viewingAtifactID);
  PlayerRoammingData& save = DataUtility::RoammingData();
  // A balance equal to the price is enough: at a price of 500, 500 coins buy and 499 open the
  // popup, leaving the record untouched.
  if (save.Money() < price) {
    PopupMessageData data(PopupMessageType::YesNo, GameLocalize::GetText("NOT_ENOUGHT_COIN"),
                          GameLocalize::GetText("NOT_ENOUGHT_COIN_MSG"));
    data.onClickYes = [] { MenuUIController::OpenScreen(MenuType::Setup, PanelType::Shop); };
    MenuUIController::OpenScreen(MenuType::Setup, PanelType::PopupMessage, data);
    return;
  }
  BaseItem coins;
  coins.SetData(0, price, static_cast<int>(ItemType::Coin));
  DataUtility::AddSpentData(coins, kSource, true);
  horse->GotCloth(static_cast<ArtifactType>(viewingAtifactID), kSource, false);
  horse->SetEquipedCostume(viewingAtifactID);
  // Requested last, so the payment, the unlock and the equipped skin are all in place when the
  // save is asked for.
  DataUtility::RequestSaveRoamingData(true);
  ShowLists(true);
  Refresh();
}

void PanelCharViewArtifactHourse::EquipSkin() {
  UnitRoammingData* horse = Horse();
  if (!horse) return;
  // ChooseSkin has already put this skin on the model, so only the record needs to change.
  horse->SetEquipedCostume(viewingAtifactID);
  DataUtility::RequestSaveRoamingData(true);
  ShowLists(true);
  Refresh();
}
