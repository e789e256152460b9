#pragma once
// The in-app purchasing service as the game sees it: initialisation, the products it sells (each with a
// store id and a name) with their localised title and price, purchases, and the completed and failed
// notifications. A completed purchase carries a signed transaction that stays pending, and is delivered
// again at the next initialisation, until the game acknowledges it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/StoreProductMetadata.h"

namespace platform {

struct StoreProduct {
  std::string id;    // the store's product id
  std::string name;  // the product's name, which decides what it grants
};

struct StoreTransaction {
  std::string id;         // unique per purchase
  std::string productId;
  std::string signature;  // the store's signature over id and product id
};

class IStore {
 public:
  using Completed = std::function<void(const StoreProduct& product, const StoreTransaction& transaction)>;
  using Failed = std::function<void(const StoreProduct& product, const std::string& message)>;

  virtual ~IStore() = default;
  virtual bool IsInitialized() const = 0;
  // Starts the service; transactions left unacknowledged by an earlier run are delivered after it.
  virtual void Initialize() = 0;
  // Null when the store does not sell it; pointers stay valid while the store lives.
  virtual const StoreProduct* ProductByName(std::string_view name) const = 0;
  virtual const StoreProduct* ProductById(std::string_view id) const = 0;
  // The localised title and price of a product by name; none when unknown or without data.
  virtual std::optional<StoreProductMetadata> Metadata(std::string_view name) const = 0;
  // The outcome arrives later through the listeners, never inside this call.
  virtual void Purchase(const StoreProduct& product) = 0;
  // The purchase is fulfilled: the store forgets the transaction.
  virtual void Acknowledge(std::string_view transactionId) = 0;
  // One listener pair; events while none is set wait (completions) or are dropped (failures).
  virtual void SetListeners(Completed completed, Failed failed) = 0;
};

}  // namespace platform
