/*
 * Runs purchases against a replaceable store and keeps the single one that waits. Purchase checks
 * the product, the connection and the pending slot, records the caller and only then asks the
 * store. The store's results go out through the two events, and the wait lasts until
 * InvokeCallback is called with the awaited product or null, so whoever handles those events has
 * to call it.
 */
#include "services/GameIAP.h"

#include "core/GameLocalize.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "core/screens/MenuManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "core/screens/PopupMessageData.h"
#include "data/DataUtility.h"
#include "platform/store/LocalStore.h"
#include "services/analytics/GameAnalytics.h"

void GameIAP::SetBackend(std::shared_ptr<platform::IStore> backend) {
  // The listeners capture this object, and others may still share the old store; detaching them
  // stops its late results from reaching the events.
  if (backend_) backend_->SetListeners({}, {});
  backend_ = std::move(backend);
  if (!backend_) return;
  backend_->SetListeners(
      [this](const IAPProduct& product, const platform::StoreTransaction& t) { OnPurchaseCompleted.Invoke(product, t); },
      [this](const IAPProduct& product, const std::string& message) { OnPurchaseFailed.Invoke(product, message); });
}

platform::IStore& GameIAP::Store() {
  // Going through SetBackend attaches the listeners to the local store as well.
  if (!backend_) SetBackend(std::make_shared<platform::LocalStore>());
  return *backend_;
}

bool GameIAP::IsInitialized() { return Store().IsInitialized(); }

void GameIAP::InitializePurchasing() {
  if (!Store().IsInitialized()) Store().Initialize();
}

bool GameIAP::IsInitialized(std::string_view product) {
  // Initialisation is tested first, so the store is not searched before it is ready.
  return IsInitialized() && !product.empty() && (Store().ProductByName(product) || Store().ProductById(product));
}

const IAPProduct* GameIAP::GetProduct(std::string_view productName) {
  return IsInitialized() ? Store().ProductByName(productName) : nullptr;
}

const IAPProduct* GameIAP::GetProductById(std::string_view productId) {
  return IsInitialized() ? Store().ProductById(productId) : nullptr;
}

std::optional<platform::StoreProductMetadata> GameIAP::GetMetadata(std::string_view productName) {
  return IsInitialized() ? Store().Metadata(productName) : std::nullopt;
}

std::string GameIAP::GetLocalizePriceString(std::string_view productName) {
  std::optional<platform::StoreProductMetadata> m = GetMetadata(productName);
  return m ? m->localizedPriceString : std::string();
}

std::string GameIAP::GetLocalizedTitle(std::string_view productName) {
  std::optional<platform::StoreProductMetadata> m = GetMetadata(productName);
  return m ? m->localizedTitle : std::string();
}

bool GameIAP::NetworkAvailable() const {
  // A check that was set decides alone; the root object is not asked as well. With neither, the
  // answer is no connection.
  if (networkCheck_) return networkCheck_();
  GameSetup* setup = GameSetup::Instance();
  return setup && setup->IsNetworkAvailable(true);
}

void GameIAP::Purchase(std::string_view productName, std::string_view source, bool canShowPopup,
                       std::function<void(bool)> callback) {
  // An unknown name, or a store that is not initialised, becomes null here and is refused by the
  // overload below.
  Purchase(GetProduct(productName), source, canShowPopup, std::move(callback));
}

void GameIAP::Purchase(const IAPProduct* product, std::string_view source, bool canShowPopup,
                       std::function<void(bool)> callback) {
  if (!product) {
    Log::Error("[IAP] Product null");
    if (callback) callback(false);
    return;
  }
  if (!NetworkAvailable()) {
    const std::string text = GameLocalize::GetText("ui/cant_connect_internet");
    Log::Info(text);
    if (MenuManager* setup = MenuManagerFactory::GetMenuManager(MenuType::Setup))
      setup->ShowPanel(PanelType::PopupMessage, PopupMessageData(PopupMessageType::Notice, "", text));
    if (callback) callback(false);
    return;
  }
  // One purchase at a time: a second caller would otherwise take the first one's answer.
  if (HasPending()) {
    Log::Error("[IAP] A purchase of " + productName_ + " is in progress; " + product->name + " refused");
    if (callback) callback(false);
    return;
  }
  // The waiting state is recorded before the store is asked, so a result that arrives during that
  // call already finds its caller. The name must not be empty, since HasPending tests nothing
  // else.
  callback_ = std::move(callback);
  productName_ = product->name;
  DataUtility::Source = std::string(source);
  if (PanelController* panels = PanelController::Instance())
    if (::PanelProcessing* processing = panels->PanelProcessing()) processing->Show();
  GameAnalytics::Instance().IAPClick(product->name, product->id);
  if (GameSetup* setup = GameSetup::Instance()) setup->SetCanShowPopupPurchased(canShowPopup);
  const IAPProduct copy = *product;  // the pointer belongs to the store
  Store().Purchase(copy);
}

// With "A" waiting, a completion of "B" changes nothing, "A" answers true, and null answers false
// whichever product waits.
void GameIAP::InvokeCallback(const IAPProduct* product) {
  if (product && product->name != productName_) return;  // another product: the awaited one still waits
  // The slot is emptied before the callback runs, so the callback may start the next purchase;
  // clearing afterwards would wipe out that new one.
  std::function<void(bool)> callback = std::move(callback_);
  callback_ = nullptr;
  productName_.clear();
  if (callback) callback(product != nullptr);
}

void GameIAP::Acknowledge(const platform::StoreTransaction& transaction) {
  // Uses the backend directly instead of Store(), so acknowledging does not create a local store.
  // A transaction without an id has nothing to acknowledge.
  if (backend_ && !transaction.id.empty()) backend_->Acknowledge(transaction.id);
}

void GameIAP::Reset() {
  // The waiting caller is dropped without an answer.
  callback_ = nullptr;
  productName_.clear();
  networkCheck_ = nullptr;
}
