/*
 * Shows one artifact set for the selected unit and runs the ways to obtain or wear it.
 * RefreshAtifactDetails stores the shown set id in viewing and binds the buttons; their handlers
 * read viewing and look the unit record up again when clicked. The coin, advert and equip paths
 * change that record, request a save and then ask the PanelCharView for a refresh, while the store
 * path only starts a purchase. SetData is separate: it paints how many units wear the set and does
 * not touch viewing.
 */
#include "screens/character/PanelCharViewDetail.h"

#include <algorithm>
#include <cctype>

#include "core/BaseData.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/screens/PopupMessageData.h"
#include "data/ConfigConstants.h"
#include "data/ConvertData.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/UnitRoammingData.h"
#include "data/assets/IAPConfigAsset.h"
#include "data/assets/MagicBookAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "screens/character/PanelCharView.h"
#include "screens/common/UIEffectContextRenderer.h"
#include "screens/home/MenuUIController.h"
#include "services/AdsManager.h"
#include "services/GameIAP.h"
#include "services/analytics/GameAnalytics.h"

ENGINE_REGISTER_COMPONENT(PanelCharViewDetail, "PanelCharViewDetail");

namespace {

// Acts only on a real change, so repeated refreshes don't call SetActive on objects already in the
// wanted state. A null object is ignored.
void Show(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void Show(engine::Component* c, bool shown) {
  if (c) Show(c->gameObject(), shown);
}

// Looks the label up by child name below the button. A missing button, child or text component
// gives null, which callers test before writing.
engine::Text* ChildText(engine::Button* b, const char* name) {
  engine::Transform* t = b ? b->transform()->Find(name) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Clears the old listeners first because each refresh binds again; otherwise one click after three
// refreshes would run the action three times. Listeners added elsewhere to the same button are
// dropped too.
void Bind(engine::Button* b, std::function<void()> action) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(action));
}

int Wearers(TroopClothSets set) { return static_cast<int>(DataUtility::RoammingData().GetUnitClothEquiped(set).size()); }

std::string Format(const std::string& term, const std::vector<platform::FormatArg>& args) {
  return GameLocalize::StringFormatArgs(GameLocalize::GetText(term), args);
}

// Answering yes takes the player to the shop panel; there is no handler for the other answer.
void NotEnoughCoins() {
  PopupMessageData data(PopupMessageType::YesNo, GameLocalize::GetText("NOT_ENOUGHT_COIN"),
                        GameLocalize::GetText("NOT_ENOUGHT_COIN_MSG"));
  data.onClickYes = [] { MenuUIController::OpenScreen(MenuType::Setup, PanelType::Shop); };
  MenuUIController::OpenScreen(MenuType::Setup, PanelType::PopupMessage, data);
}

}  // namespace

// The viewed set id is not among these fields, so it stays at -1 until the first refresh that goes
// through.
void PanelCharViewDetail::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("imageHunter", imageHunter);
  v("imageSwordMan", imageSwordMan);
  v("imageBowman", imageBowman);
  v("imageHoplite", imageHoplite);
  v("imagePriest", imagePriest);
  v("imageCyclops", imageCyclops);
  v("colorDefault", colorDefault);
  v("colorOwened", colorOwened);
  v("colorBackWhite", colorBackWhite);
  v("imageLockSpecial", imageLockSpecial);
  v("textFullArtifact", textFullArtifact);
  v("panelCharView", panelCharView);
  v("nameTxt", nameTxt);
  v("descriptionTxt", descriptionTxt);
  v("specialTxt", specialTxt);
  v("specialImg", specialImg);
  v("equipBtn", equipBtn);
  v("unlockBtn", unlockBtn);
  v("unlockAdsBtn", unlockAdsBtn);
  v("unlockIAPBtn", unlockIAPBtn);
  v("chestZone", chestZone);
}

// Scans the authored sets for the id and returns a copy. A missing asset or an unknown id gives a
// default entry, so callers need no null check.
GodEquipmentItemByType PanelCharViewDetail::Definition(int set) {
  const GodEquipmentAsset* asset =
      BaseData::Instance().GetDataFromResources<GodEquipmentAsset>(PathObjectConstants::GetGodEquipmentData(), true);
  // The view shows the authored entry, without the remote price overlay.
  if (asset)
    for (const GodEquipmentItemByType& def : asset->equipmentSets)
      if (static_cast<int>(def.equipment) == set) return def;
  return {};
}

// Resolved on every call instead of being kept, so a click acts on the unit the view has selected
// at that moment. Null when there is no view or no record.
UnitRoammingData* PanelCharViewDetail::Record() const {
  PanelCharView* view = panelCharView.Get();
  return view ? view->CurrentUnitRoammingData() : nullptr;
}

// The first record of that unit type decides. A save without a units list, or without that type,
// counts as not owned.
bool PanelCharViewDetail::IsOwned(UnitType unitType, TroopClothSets set) {
  PlayerRoammingData& save = DataUtility::RoammingData();
  if (!save.units) return false;
  for (UnitRoammingData& record : *save.units)
    if (record.GetUnitType() == unitType) return record.IsUnclockedCloth(set);
  return false;
}

void PanelCharViewDetail::SetData(TroopClothSets set) {
  const int wearers = Wearers(set);
  const bool full = wearers >= ConfigConstants::LimitNumberTroopUsage;
  // The lock marks a real set whose full-set effect is not reached yet; with no set chosen it
  // stays hidden.
  Show(imageLockSpecial.Get(), set != TroopClothSets::None && !full);
  if (engine::Image* img = specialImg.Get()) {
    // Alpha is carried over because RefreshAtifactDetails controls it; only the tint is decided
    // here.
    const float a = img->color().a;
    engine::Color c = full ? engine::Color{1, 1, 1, 1} : colorBackWhite;
    c.a = a;
    img->SetColor(c);
  }
  // Order matters: the slot is the unit type's number minus one, so type 1 uses imageHunter and
  // type 6 imageCyclops.
  engine::Image* images[] = {imageHunter.Get(), imageSwordMan.Get(), imageBowman.Get(),
                             imageHoplite.Get(), imagePriest.Get(), imageCyclops.Get()};
  // All images go back to the default first, or the wearers of the previously shown set would stay
  // highlighted.
  for (engine::Image* img : images)
    if (img) img->SetColor(colorDefault);
  PlayerRoammingData& save = DataUtility::RoammingData();
  for (UnitRoammingData* unit : save.GetUnitClothEquiped(set)) {
    const int t = static_cast<int>(unit->GetUnitType());
    // The range check keeps types outside 1 to 6 from indexing past the array. Only wearers the
    // player has unlocked are highlighted.
    if (t >= 1 && t <= 6 && images[t - 1] && save.IsUnitUnlocked(static_cast<UnitType>(t))) images[t - 1]->SetColor(colorOwened);
  }
  // With three wearers and a limit of six the line ends in (3/6), the first number coloured. No
  // set gives an empty line.
  if (engine::Text* t = textFullArtifact.Get()) {
    t->SetText(set == TroopClothSets::None
                   ? std::string()
                   : GameLocalize::GetText("ui/full_set") + " " +
                         GameLocalize::StringFormat("(<color=#E4530F>{0}</color>/{1})", wearers,
                                                    ConfigConstants::LimitNumberTroopUsage));
  }
}

// Fills the set's description with its own stats. Arguments go in by position, so their order here
// must match the placeholders of the localized term; Demeter and Achlys pass one stat twice to
// fill two positions. Sets without a case get the plain text, so a term with placeholders needs a
// case of its own.
std::string PanelCharViewDetail::GetArtifactDescription(const GodEquipmentItemByType& def) {
  auto stat = [&](const char* key) { return platform::FormatArg(def.GetStat(key, false, false)); };
  switch (def.equipment) {
    case TroopClothSets::None:
    case TroopClothSets::Demeter: return Format(def.description, {stat("reduce_cost_percent"), stat("reduce_cost_percent")});
    case TroopClothSets::Achlys:
      return Format(def.description, {stat("attack_speed_percent"), stat("attack_speed_percent")});
    case TroopClothSets::Chronos: return Format(def.description, {stat("attack_percent")});
    case TroopClothSets::Ares: return Format(def.description, {stat("time"), stat("crit_rate_percent")});
    case TroopClothSets::Hades: return Format(def.description, {stat("damage_percent")});
    case TroopClothSets::China:
      return Format(def.description, {stat("increase_critical_percent"), stat("reduce_cost_percent"),
                                       stat("reduce_spawn_time_percent")});
    case TroopClothSets::Germany:
      return Format(def.description, {stat("increase_armor_percent"), stat("reduce_damage_percent")});
    case TroopClothSets::Spain:
      return Format(def.description, {stat("increase_health_percent"), stat("reduce_move_speed_percent")});
    case TroopClothSets::Roman: return Format(def.description, {stat("time")});
    default: return GameLocalize::GetText(def.description);
  }
}

// Unlike the normal description, the numbers come from the magic book item matched to the set, not
// from the set's definition. A missing book asset leaves a default item to read from. No set, or a
// set without a full-set term, gives an empty string.
std::string PanelCharViewDetail::GetArtifactFullEquipDescription(const GodEquipmentItemByType& def) {
  if (def.equipment == TroopClothSets::None || def.fullEquipedDescription.empty()) return {};
  const MagicBookAsset* books =
      BaseData::Instance().GetDataFromResources<MagicBookAsset>(PathObjectConstants::GetMagicBookData(), true);
  const MagicBookItem book = books ? books->GetItem(ConvertData::GetMagicBookType(def.equipment)) : MagicBookItem{};
  auto stat = [&](const char* key) { return platform::FormatArg(book.GetStat(key, false, false)); };
  const std::string& term = def.fullEquipedDescription;
  switch (def.equipment) {
    case TroopClothSets::Demeter: return Format(term, {stat("increase_spawn_time_percent"), stat("time")});
    case TroopClothSets::Achlys: return Format(term, {stat("reduce_attack_speed_percent"), stat("time")});
    case TroopClothSets::Ares: return Format(term, {stat("min_damage"), stat("max_damage"), stat("time")});
    case TroopClothSets::China:
    case TroopClothSets::Germany:
    case TroopClothSets::Noel:
    case TroopClothSets::Egypt: return Format(term, {stat("time")});
    case TroopClothSets::JoanofArc: return Format(term, {stat("health_percent")});
    case TroopClothSets::Japan:
      return Format(term, {stat("japan_special_number_troop"), stat("japan_special_duration")});
    case TroopClothSets::Chronos:
    case TroopClothSets::Hades:
    case TroopClothSets::Spain:
    case TroopClothSets::Roman:
    case TroopClothSets::Halloween: return Format(term, {});
    default: return GameLocalize::GetText(term);
  }
}

// Leaves everything as it was, including viewing, when this object is switched off or there is no
// record.
void PanelCharViewDetail::RefreshAtifactDetails(int viewingAtifactId, UnitRoammingData* record) {
  if (!gameObject()->activeSelf() || !record) return;
  // Stored before the buttons are bound, since their handlers take the set from here and not from
  // an argument.
  viewing = viewingAtifactId;
  const TroopClothSets set = static_cast<TroopClothSets>(viewing);
  const GodEquipmentItemByType def = Definition(viewing);
  if (engine::Text* t = nameTxt.Get()) {
    std::string name = viewing < 1 ? std::string() : GameLocalize::GetTroopClothName(set);
    // The cast to unsigned char is needed because toupper is undefined for negative char values,
    // which non-ASCII bytes can be.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    t->SetText(name);
  }
  if (engine::Text* t = descriptionTxt.Get()) t->SetText(GetArtifactDescription(def));
  // The full-set line and its image are dimmed to 0.75 until enough units wear the set.
  const float alpha = Wearers(set) >= ConfigConstants::LimitNumberTroopUsage ? 1.0f : 0.75f;
  if (engine::Text* t = specialTxt.Get()) {
    t->SetText(GetArtifactFullEquipDescription(def));
    t->SetAlpha(alpha);
  }
  if (engine::Image* img = specialImg.Get()) {
    Show(img, viewing > 0);
    if (viewing > 0) img->SetSprite(PathObjectConstants::FullEquipArtifactIcon(viewing));
    img->SetAlpha(alpha);
  }
  // Ids below 1 never count as locked, so every way to buy is hidden for them. Viewing 0 while
  // costume 5 is worn therefore still offers the equip button, which sets the costume back to 0.
  const bool locked = viewing >= 1 && !record->IsUnclockedCloth(set);

  engine::Button* coin = unlockBtn.Get();
  // A price alone is not enough: the set must also be marked as sold for coins.
  Show(coin, locked && def.price > 0 && def.canSpend);
  if (engine::Text* price = ChildText(coin, "Text - Coin")) {
    price->SetText(std::to_string(def.price));
    Show(price, locked && def.price > 0);
  }
  Bind(coin, [this] { BuyWithCoins(); });

  // A locked set shows the chests that can drop it; the zone hides itself when none can.
  if (CharViewChestZone* zone = chestZone.Get()) {
    // The zone must be shown before its refresh. Refresh may switch the zone off when no chest
    // drops the set, and showing it afterwards would bring an empty zone back.
    Show(zone, locked);
    if (locked) zone->Refresh(set, record->GetUnitType(), &CharViewChestZone::OpenChestMenu);
  }

  // The advert is offered only for Demeter and only while one is loaded, so the button can come
  // and go between refreshes.
  const bool adShown = def.equipment == TroopClothSets::Demeter && locked && AdsManager::Instance().IsRewardedAdReady();
  Show(unlockAdsBtn.Get(), adShown);
  // Reported on each refresh that leaves the button visible, not once per visit.
  if (adShown) GameAnalytics::Instance().AdsButtonShow(kSource);
  Bind(unlockAdsBtn.Get(), [this] { WatchAd(); });

  const ArtifactIAPItem item = StoreItem(record->GetUnitType(), viewing);
  GameIAP& store = GameIAP::Instance();
  // Four conditions must hold together: the set is locked, the store entry has something to sell,
  // the definition allows it and the store has started.
  const bool storeShown = locked && item.CanPurchase() && def.canPurchase && store.IsInitialized();
  engine::Button* iap = unlockIAPBtn.Get();
  Show(iap, storeShown);
  if (storeShown) {
    // The product can be absent even when the entry exists; the price label is then empty.
    const IAPProduct* product = store.GetProductById(item.ProductId());
    const std::string price = product ? store.GetLocalizePriceString(product->name) : std::string();
    if (engine::Text* t = ChildText(iap, "Text - Price")) t->SetText(price);
    if (engine::Text* t = ChildText(iap, "Text - PreviousPrice")) {
      // The previous price is worked out from the localized price string and a percentage, and
      // hidden when that percentage is zero.
      const bool fake = item.FakeIncreasePricePercent() > 0.0f;
      Show(t, fake);
      if (fake) t->SetText(ConvertData::ChangePriceLocal(price, item.FakeIncreasePricePercent()));
    }
  }
  Bind(iap, [this] { BuyInStore(); });

  // Shown for a set that is owned, or an id below 1, unless the unit already wears it.
  Show(equipBtn.Get(), !locked && viewing != record->EquipedCostume());
  Bind(equipBtn.Get(), [this] { Equip(); });

  if (PanelCharView* view = panelCharView.Get()) view->RequestUpdateSelectedTroopAndChangeCloth();
}

// The coin button stays visible when the player is short of money, so the balance is checked here.
// With 300 coins and a price of 500 the popup opens and nothing changes; with exactly 500 the
// purchase goes through and leaves 0.
void PanelCharViewDetail::BuyWithCoins() {
  UnitRoammingData* record = Record();
  if (!record) return;
  const GodEquipmentItemByType def = Definition(viewing);
  PlayerRoammingData& save = DataUtility::RoammingData();
  if (save.Money() < def.price) {
    NotEnoughCoins();
    return;
  }
  // Set ahead of the money and cloth changes, so code that reads the shared source during those
  // calls finds this screen.
  DataUtility::Source = kSource;
  save.SetMoney(save.Money() - def.price);
  record->GotCloth(static_cast<TroopClothSets>(viewing), kSource, false);
  // A bought set is put on at once. The save is requested after payment, ownership and costume
  // have all changed, so it covers the three together.
  record->SetEquipedCostume(viewing);
  DataUtility::RequestSaveRoamingData(true);
  if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->EmitCoinSpend(def.price, -1);
  if (PanelCharView* view = panelCharView.Get()) view->RequestRefreshDetailsForm();
}

// Checks readiness again, since the advert that made the button appear may be gone by the time of
// the click.
void PanelCharViewDetail::WatchAd() {
  AdsManager& ads = AdsManager::Instance();
  if (!ads.IsRewardedAdReady()) {
    MenuUIController::OpenScreen(MenuType::Setup, PanelType::PopupMessage,
                                 PopupMessageData(PopupMessageType::Notice, "", GameLocalize::GetText("ui/no_load_ads")));
    return;
  }
  GameAnalytics::Instance().AdsImpression("reward_video", "artifact_unclocked");
  // Copied because the player may view another set before the result arrives; the reward stays
  // with the set the advert was started for.
  const int set = viewing;
  // The callback can outlive this panel, so it captures a handle, which is tested before use, and
  // not a bare pointer.
  ads.ShowRewardedAd([h = engine::Handle<PanelCharViewDetail>(this), set](AdsCallbackType result) {
    // The next advert is requested whatever the result, which is why this comes before the early
    // return.
    AdsManager::Instance().LoadRewardAds();
    PanelCharViewDetail* self = h.Get();
    if (result != AdsCallbackType::Finished || !self) return;
    UnitRoammingData* record = self->Record();
    if (!record) return;
    DataUtility::Source = kSource;
    record->GotCloth(static_cast<TroopClothSets>(set), "character_view_ads", false);
    record->SetEquipedCostume(set);
    DataUtility::RequestSaveRoamingData(true);
    // Read before the refresh request, so the popup below no longer needs the record.
    const UnitType type = record->GetUnitType();
    if (PanelCharView* view = self->panelCharView.Get()) view->RequestRefreshDetailsForm();
    BaseItem artifact;
    // The artifact id depends on both set and unit type: the same set is a different item for
    // another class.
    artifact.SetData(static_cast<int>(ConvertData::GetArtifactType(static_cast<TroopClothSets>(set), type)), 1,
                     static_cast<int>(ItemType::Artifact));
    PopupMessageData data(PopupMessageType::Reward, GameLocalize::GetText("ui/rewards_name"), "");
    data.items.push_back(artifact);
    MenuUIController::OpenScreen(MenuType::Setup, PanelType::PopupMessage, data);
  });
}

// Without a catalogue this returns an empty entry, so callers can ask CanPurchase directly.
ArtifactIAPItem PanelCharViewDetail::StoreItem(UnitType unitType, int set) {
  const IAPConfigAsset* catalogue =
      BaseData::Instance().GetDataFromResources<IAPConfigAsset>(PathObjectConstants::GetIAPData(), true);
  return catalogue ? catalogue->GetArtifactItem(unitType, static_cast<TroopClothSets>(set)) : ArtifactIAPItem{};
}

// Changes neither the record nor the save. The entry is looked up again for the unit and set
// current at the click, and a product id the store doesn't know only logs a warning.
void PanelCharViewDetail::BuyInStore() {
  UnitRoammingData* record = Record();
  if (!record) return;
  const ArtifactIAPItem item = StoreItem(record->GetUnitType(), viewing);
  if (!item.CanPurchase()) return;
  GameIAP& store = GameIAP::Instance();
  // The fulfilment grants the set; the view refreshes on the purchase event.
  if (const IAPProduct* product = store.GetProductById(item.ProductId())) store.Purchase(product, kSource, true, {});
  else Log::Warning("[Character] The store does not sell " + item.ProductId());
}

// Relies on RefreshAtifactDetails showing the button only for a set that is not locked and not
// already worn.
void PanelCharViewDetail::Equip() {
  UnitRoammingData* record = Record();
  if (!record) return;
  record->SetEquipedCostume(viewing);
  DataUtility::RequestSaveRoamingData(true);
  if (PanelCharView* view = panelCharView.Get()) view->RequestRefreshDetailsForm();
}
