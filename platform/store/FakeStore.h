#pragma once
// A scripted store for tests: initialised when told, selling the products it is given (with prices by
// product name); each purchase waits until the test answers it, and the answer reaches the listeners at
// once. Records what it was asked.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/IStore.h"
#include "platform/store/StoreSignature.h"

namespace platform {

class FakeStore : public IStore {
 public:
  bool IsInitialized() const override { return initialized; }
  void Initialize() override {
    ++initializeCalls;
    if (initializable) initialized = true;
  }
  const StoreProduct* ProductByName(std::string_view name) const override {
    if (!initialized) return nullptr;
    for (const auto& [id, p] : products_)
      if (p.name == name) return &p;
    return nullptr;
  }
  const StoreProduct* ProductById(std::string_view id) const override {
    auto it = products_.find(std::string(id));
    return initialized && it != products_.end() ? &it->second : nullptr;
  }
  std::optional<StoreProductMetadata> Metadata(std::string_view name) const override {
    if (!ProductByName(name)) return std::nullopt;
    auto price = prices.find(std::string(name));
    if (price == prices.end()) return std::nullopt;
    auto title = titles.find(std::string(name));
    return StoreProductMetadata{title == titles.end() ? std::string(name) : title->second, price->second, "EUR", 0.99};
  }
  void Purchase(const StoreProduct& product) override {
    purchased.push_back(product.id);
    waiting.push_back(product);
  }
  void Acknowledge(std::string_view transactionId) override { acknowledged.emplace_back(transactionId); }
  void SetListeners(Completed c, Failed f) override {
    completed_ = std::move(c);
    failed_ = std::move(f);
  }

  // A product whose name is its id unless given.
  void AddProduct(const std::string& id, std::string name = {}) {
    products_[id] = StoreProduct{id, name.empty() ? id : std::move(name)};
  }
  void ClearProducts() { products_.clear(); }
  // Answers the oldest waiting purchase; false when none waits.
  bool Answer(bool ok, const std::string& failure = {}) {
    if (waiting.empty()) return false;
    StoreProduct p = std::move(waiting.front());
    waiting.pop_front();
    if (ok) {
      Deliver(p.id);
    } else if (failed_) {
      failed_(p, failure);
    }
    return true;
  }
  // A completion the game did not ask for now (another screen's, or one left from an earlier run).
  StoreTransaction Deliver(const std::string& productId, std::optional<StoreTransaction> transaction = {}) {
    if (!transaction) {
      transaction = StoreTransaction{"fake." + std::to_string(++transactions_), productId, {}};
      transaction->signature = SignTransaction(signingKey, transaction->id, productId);
    }
    auto it = products_.find(productId);
    const StoreProduct p = it == products_.end() ? StoreProduct{productId, {}} : it->second;
    if (completed_) completed_(p, *transaction);
    return *transaction;
  }

  bool initialized = false;
  bool initializable = true;
  int initializeCalls = 0;
  std::string signingKey = "test-store-key";
  std::map<std::string, std::string> prices;  // by product name
  std::map<std::string, std::string> titles;  // by product name; the name when missing
  std::vector<std::string> purchased;         // product ids asked for, in order
  std::vector<std::string> acknowledged;      // transaction ids, in order
  std::deque<StoreProduct> waiting;

 private:
  std::map<std::string, StoreProduct> products_;
  Completed completed_;
  Failed failed_;
  int transactions_ = 0;
};

}  // namespace platform
