#pragma once
// A scripted store for tests: initialised on demand, knowing the products (and prices) it is given;
// each purchase waits until the test answers it.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/IStore.h"

namespace platform {

class FakeStore : public IStore {
 public:
  bool IsInitialized() const override { return initialized; }
  bool HasProduct(std::string_view productId) const override {
    return products.find(std::string(productId)) != products.end();
  }
  std::string LocalizedPrice(std::string_view productId) const override {
    auto it = prices.find(std::string(productId));
    return it == prices.end() ? std::string() : it->second;
  }
  void Purchase(std::string_view productId, PurchaseDone done) override {
    purchased.emplace_back(productId);
    pending.push_back(std::move(done));
  }
  // Answers the oldest waiting purchase; false when none waits.
  bool Answer(bool ok, const std::string& failure = {}) {
    if (pending.empty()) return false;
    PurchaseDone done = std::move(pending.front());
    pending.erase(pending.begin());
    if (done) done(ok, failure);
    return true;
  }

  bool initialized = false;
  std::set<std::string> products;
  std::map<std::string, std::string> prices;
  std::vector<std::string> purchased;  // product ids asked for, in order
  std::vector<PurchaseDone> pending;
};

}  // namespace platform
