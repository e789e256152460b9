#include "services/GameIAP.h"

#include "core/EventDispatcher.h"
#include "core/Log.h"
#include "data/DataUtility.h"
#include "platform/store/LocalStore.h"

platform::IStore& GameIAP::Backend() {
  if (!backend_) backend_ = std::make_shared<platform::LocalStore>();
  return *backend_;
}

bool GameIAP::IsInitialized() { return Backend().IsInitialized(); }

bool GameIAP::IsInitialized(std::string_view productId) {
  return Backend().IsInitialized() && !productId.empty() && Backend().HasProduct(productId);
}

std::string GameIAP::LocalizedPrice(std::string_view productId) {
  return IsInitialized(productId) ? Backend().LocalizedPrice(productId) : std::string();
}

std::vector<BaseItem> GameIAP::ProductRewards(std::string_view productId) {
  if (productId == kProductSpeedUp) return {BaseItem(1, ItemType::SpeedUpBattle)};
  return {};
}

void GameIAP::Purchase(std::string_view productId, std::string_view source, bool /*canShowPopup*/,
                       std::function<void(bool)> callback) {
  if (!IsInitialized(productId)) {
    Log::Error("[IAP] Product null");
    if (callback) callback(false);
    return;
  }
  Backend().Purchase(productId, [this, product = std::string(productId), source = std::string(source),
                                 callback = std::move(callback)](bool ok, const std::string& failure) {
    if (ok) {
      HandlePurchaseCompleted(product, source);
    } else {
      Log::Error("[IAP] Purchase of " + product + " failed: " + failure);
      EventDispatcher::Instance().PostEvent(EventID::InAppPurchaseFail, product);
    }
    if (callback) callback(ok);
  });
}

void GameIAP::HandlePurchaseCompleted(const std::string& productId, const std::string& source) {
  const std::vector<BaseItem> rewards = ProductRewards(productId);
  if (rewards.empty()) Log::Error("[IAP] No rewards for product " + productId);
  DataUtility::AddData(rewards, source, true);
  EventDispatcher::Instance().PostEvent(EventID::InApppPurchased, productId);
}
