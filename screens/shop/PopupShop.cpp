/*
 * Lists the real-money products once the store is ready and keeps the rows in step with purchases.
 * Opening the popup starts WaitForStore, which shows the waiting text until GameIAP is initialized
 * and then lets RefreshListUI fill the rows. A buy button only hands the product name to GameIAP;
 * the result comes back through EventDispatcher, and a success redraws the magic shop at once and
 * this list one frame later.
 */
#include "screens/shop/PopupShop.h"

#include "core/BaseData.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/PathObjectConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/IAPConfigAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "screens/shop/PanelMagicShop.h"
#include "services/GameIAP.h"

ENGINE_REGISTER_COMPONENT(PopupShop, "PopupShop");

namespace {
template <class T>
T* ChildOf(engine::Transform* row, const char* name) {
  engine::Transform* t = row ? row->Find(name) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void PopupShop::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("itemsParent", itemsParent);
  v("buttonRestore", buttonRestore);
  v("textWaiting", textWaiting);
}

// Hides the button's parent, so whatever else is grouped with the button disappears with it.
void PopupShop::OnCreated() {
  SimplePopUpBase::OnCreated();
  // Restoring purchases is not offered.
  if (engine::Button* b = buttonRestore.Get())
    if (engine::Transform* group = b->transform()->parent()) group->gameObject()->SetActive(false);
}

void PopupShop::OnActivated() {
  SimplePopUpBase::OnActivated();
  StartCoroutine(WaitForStore());
  // Both listeners live only while the popup is active; OnDeactivated must remove them with the
  // same event, owner and method.
  EventDispatcher::Instance().RegisterListener(EventID::InApppPurchased, this, &PopupShop::OnPurchased);
  EventDispatcher::Instance().RegisterListener(EventID::InAppPurchaseFail, this, &PopupShop::OnPurchaseFailed);
}

void PopupShop::OnDeactivated() {
  SimplePopUpBase::OnDeactivated();
  EventDispatcher::Instance().RemoveListener(EventID::InApppPurchased, this, &PopupShop::OnPurchased);
  EventDispatcher::Instance().RemoveListener(EventID::InAppPurchaseFail, this, &PopupShop::OnPurchaseFailed);
}

// The rows and the waiting text are always switched together, in opposite directions.
void PopupShop::ShowRows(bool shown) {
  if (engine::Transform* rows = itemsParent.Get()) rows->gameObject()->SetActive(shown);
  if (engine::Text* t = textWaiting.Get()) t->gameObject()->SetActive(!shown);
}

engine::Routine PopupShop::WaitForStore() {
  if (engine::Text* t = textWaiting.Get()) t->SetText(GameLocalize::GetText("ui/loading"));
  ShowRows(false);
  co_await engine::WaitUntil([] { return GameIAP::Instance().IsInitialized(); });
  ShowRows(true);
  RefreshListUI();
}

void PopupShop::OnPurchased(engine::Component*, const std::any&) {
  PanelMagicShop::OnRefesh.Invoke();
  StartCoroutine(RefreshNextFrame());
}

// Tapping buy changes nothing on the rows, so a failed purchase leaves nothing to undo.
void PopupShop::OnPurchaseFailed(engine::Component*, const std::any&) {}

// The frame's delay lets other work done in answer to the purchase finish before the rows read the
// save again.
engine::Routine PopupShop::RefreshNextFrame() {
  co_await engine::NextFrame{};
  RefreshListUI();
}

// Compares names, not product ids, so the name must match the constant exactly. Any other product
// counts as not owned and stays buyable.
bool PopupShop::IsOwnedNonConsumable(const std::string& productName) {
  if (!DataUtility::IsValidRoamingData()) return false;
  const SettingUserRoammingData& settings = DataUtility::RoammingData().Setting();
  if (productName == kDisableAds) return settings.IsRemovedAds();
  if (productName == GameIAP::kProductSpeedUp) return settings.CanSpeedUpBattle();
  return false;
}

void PopupShop::RefreshListUI() {
  engine::Transform* rows = itemsParent.Get();
  const auto* catalogue =
      BaseData::Instance().GetDataFromResources<IAPConfigAsset>(PathObjectConstants::GetIAPData(), true);
  if (!rows || !catalogue || !DataUtility::IsValidRoamingData()) return;
  IAPRoamingData& purchases = DataUtility::RoammingData().Iap();
  canDoublePurchaseReward = purchases.CanDoubleRewardPurchase();
  GameIAP& store = GameIAP::Instance();
  // With 7 children there are 6 rows; a catalogue of 4 items fills rows 0 to 3 and leaves the
  // others as they are. Without children the count is -1 and the loop does not run.
  const int rowCount = rows->childCount() - 1;
  for (int i = 0; i < rowCount && static_cast<size_t>(i) < catalogue->items.size(); ++i) {
    const IAPItem& item = catalogue->items[static_cast<size_t>(i)];
    engine::Transform* row = rows->GetChild(i);
    const IAPProduct* product = store.GetProductById(item.productId);
    // The store's name wins over the catalogue's. The chosen name is also the key for the
    // ownership check, the price and the purchase.
    const std::string name = product ? product->name : item.name;
    if (engine::Text* caption = ChildOf<engine::Text>(row, "Text-Caption")) caption->SetText(name);
    if (engine::Text* note = ChildOf<engine::Text>(row, "Text-DoublePurchase")) {
      note->SetText(GameLocalize::GetTextFormat("ui/first_purchase_format_name",
                                                " x" + std::to_string(purchases.FirstPurchaseMultiplier()) + " "));
      note->gameObject()->SetActive(canDoublePurchaseReward);
    }
    if (engine::Button* buy = ChildOf<engine::Button>(row, "Button-Buy")) {
      // There are three outcomes: a product unknown to the store has a disabled button with no
      // label, an owned one is disabled and reads PURCHASED, and any other shows its price.
      const bool interactable = product && !IsOwnedNonConsumable(name);
      buy->SetInteractable(interactable);
      if (engine::Text* label = buy->gameObject()->GetComponentInChildren<engine::Text>())
        label->SetText(interactable ? store.GetLocalizePriceString(name) : (product ? "PURCHASED" : ""));
      // Rows are filled again on every refresh. Without this, three refreshes would leave three
      // listeners and one tap would start three purchases.
      buy->onClick.RemoveAllListeners();
      buy->onClick.AddListener([name] { GameIAP::Instance().Purchase(name, kSource, true, nullptr); });
    }
    // An item without a product id is never limited. Setting the row's state both ways also brings
    // back a row that was hidden earlier.
    const bool limited =
        !item.productId.empty() && purchases.IsLimitedNumberPurchase(item.productId, item.limitNumberPurchase);
    row->gameObject()->SetActive(!limited);
  }
}
