#pragma once
// The game's in-app purchasing facade: readiness, product knowledge and prices, and purchases. A
// completed purchase grants the product's rewards, saves, and posts InApppPurchased with the product
// name (a std::string); a failed one posts InAppPurchaseFail. Without a backend set by the app (or a
// test) the interim local one answers "not initialised".
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "data/BaseItem.h"
#include "platform/store/IStore.h"

class GameIAP : public Singleton<GameIAP> {
 public:
  static constexpr std::string_view kProductSpeedUp = "Speed Up";

  void SetBackend(std::shared_ptr<platform::IStore> backend) { backend_ = std::move(backend); }
  bool IsInitialized();
  // Initialised and the product is one it sells.
  bool IsInitialized(std::string_view productId);
  // The store's price text of the product, "" when unknown.
  std::string LocalizedPrice(std::string_view productId);
  // Buys the product; `callback` (optional) is told the outcome after the rewards were granted.
  // `source` names the analytics source of the rewards.
  void Purchase(std::string_view productId, std::string_view source, bool canShowPopup,
                std::function<void(bool)> callback);
  // What buying the product grants; empty for an unknown product.
  static std::vector<BaseItem> ProductRewards(std::string_view productId);

 private:
  platform::IStore& Backend();
  void HandlePurchaseCompleted(const std::string& productId, const std::string& source);
  std::shared_ptr<platform::IStore> backend_;
};
