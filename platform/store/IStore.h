#pragma once
// The in-app purchasing service as the game sees it: whether it is initialised, which products it
// knows and their prices, and a purchase whose outcome is answered once.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class IStore {
 public:
  using PurchaseDone = std::function<void(bool ok, const std::string& failure)>;

  virtual ~IStore() = default;
  virtual bool IsInitialized() const = 0;
  virtual bool HasProduct(std::string_view productId) const = 0;
  // The store's price text for the product ("" when unknown).
  virtual std::string LocalizedPrice(std::string_view productId) const = 0;
  // done runs once, on the main thread.
  virtual void Purchase(std::string_view productId, PurchaseDone done) = 0;
};

}  // namespace platform
