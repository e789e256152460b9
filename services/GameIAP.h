#pragma once
// The game's one way into the in-app purchasing service: readiness, products by name or id with their
// localised titles and prices, and purchases. What a completed purchase grants is decided by the root
// object's completed handler, which listens to OnPurchaseCompleted (screens that fulfil their own products
// listen too); failures reach OnPurchaseFailed. Without a backend set by the app (or a test) the empty
// local store answers "not initialised".
//
// Every Purchase answers its callback exactly once: true when that product's purchase completes, false
// when there is no such product, no connection, a purchase already waits (refused), or the store fails.
// A completion of another product leaves the waiting one waiting.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/ui/UiEvent.h"
#include "platform/store/IStore.h"

using IAPProduct = platform::StoreProduct;

class GameIAP : public Singleton<GameIAP> {
 public:
  static constexpr std::string_view kProductSpeedUp = "Speed Up";

  void SetBackend(std::shared_ptr<platform::IStore> backend);
  platform::IStore& Store();
  bool IsInitialized();
  // Starts the store when it is not started yet.
  void InitializePurchasing();
  // Initialised and the store sells a product of that name or id.
  bool IsInitialized(std::string_view product);
  // Null when not initialised or not sold.
  const IAPProduct* GetProduct(std::string_view productName);
  const IAPProduct* GetProductById(std::string_view productId);
  std::optional<platform::StoreProductMetadata> GetMetadata(std::string_view productName);
  // The store's price text of the product, "" when it does not know it or has no data for it.
  std::string GetLocalizePriceString(std::string_view productName);
  std::string GetLocalizedTitle(std::string_view productName);

  // Buys `product`; `source` is the analytics source of what it grants, `canShowPopup` whether the grant
  // shows the reward popup.
  void Purchase(const IAPProduct* product, std::string_view source, bool canShowPopup,
                std::function<void(bool)> callback);
  void Purchase(std::string_view productName, std::string_view source, bool canShowPopup,
                std::function<void(bool)> callback);
  // Ends the waiting purchase when `product` is the awaited one (true) or none (a failure: false).
  void InvokeCallback(const IAPProduct* product);
  bool HasPending() const { return !productName_.empty(); }
  const std::string& PendingProductName() const { return productName_; }
  // The completed purchase is fulfilled and saved: the store may forget it.
  void Acknowledge(const platform::StoreTransaction& transaction);

  // Replaces the connection check (the default asks the root object); an empty one restores it.
  void SetNetworkCheck(std::function<bool()> check) { networkCheck_ = std::move(check); }
  // Forgets the waiting purchase and the check (tests).
  void Reset();

  engine::UiEvent<const IAPProduct&, const platform::StoreTransaction&> OnPurchaseCompleted;
  engine::UiEvent<const IAPProduct&, const std::string&> OnPurchaseFailed;

 private:
  bool NetworkAvailable() const;

  std::shared_ptr<platform::IStore> backend_;
  std::function<bool()> networkCheck_;
  std::function<void(bool)> callback_;
  std::string productName_;
};
