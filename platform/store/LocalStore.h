#pragma once
// The local in-app purchasing service (no vendor store exists here). Built empty it is never initialised
// and sells nothing. Given a product file it sells those products: a purchase completes a moment later
// (unscaled time) with the next scripted result, success when nothing is scripted. A completed purchase is
// a signed transaction kept in the pending file until acknowledged, and delivered again after the next
// initialisation, so a run killed between grant and acknowledgement gets it once more. Like a store's
// server, it takes an acknowledgement in a moment later (unscaled time).
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ServicePump.h"
#include "platform/store/IStore.h"

namespace platform {

struct LocalPurchaseResult {
  enum class Kind { Success, Failure, Cancel };
  Kind kind = Kind::Success;
  std::string message;  // the failure's text; a cancel without one says "cancelled"
};

class LocalStore : public IStore, public PumpedService, public std::enable_shared_from_this<LocalStore> {
 public:
  static constexpr double kPurchaseSeconds = 1.0;
  static constexpr double kAcknowledgeSeconds = 1.0;
  static constexpr size_t kMaxProducts = 512;
  static constexpr size_t kMaxPending = 64;
  static constexpr size_t kMaxText = 256;

  // clock gives the unscaled time; empty reads the engine's.
  explicit LocalStore(std::function<double()> clock = {});

  // Reads the products ({"currency": ..., "products": [{"id", "name", "title", "price", "priceText"}]});
  // refused (false, `error` set, nothing sold) when too big, too deep or malformed.
  bool LoadProducts(std::string_view json, std::string* error = nullptr);
  bool LoadProductsFile(const std::filesystem::path& file, std::string* error = nullptr);
  // Transactions are signed with this key (empty: unsigned).
  void SetSigningKey(std::string key) { signingKey_ = std::move(key); }
  // Where unacknowledged transactions are kept between runs (empty: this run only).
  void SetPendingFile(std::filesystem::path file) { pendingFile_ = std::move(file); }
  // The results of the next purchases, in order.
  void Script(LocalPurchaseResult result) { script_.push_back(std::move(result)); }
  // The result of a purchase with nothing scripted (success unless set).
  void SetDefaultResult(LocalPurchaseResult result) { defaultResult_ = std::move(result); }

  bool IsInitialized() const override { return initialized_; }
  void Initialize() override;
  const StoreProduct* ProductByName(std::string_view name) const override;
  const StoreProduct* ProductById(std::string_view id) const override;
  std::optional<StoreProductMetadata> Metadata(std::string_view name) const override;
  void Purchase(const StoreProduct& product) override;
  void Acknowledge(std::string_view transactionId) override;
  void SetListeners(Completed completed, Failed failed) override;

  // Delivers every event due by `now`.
  void Pump(double now) override;

  // What it was asked.
  std::vector<std::string> purchased;     // product ids, in order
  std::vector<std::string> acknowledged;  // transaction ids, in order
  int initializeCalls = 0;
  const std::vector<StoreTransaction>& Pending() const { return pending_; }
  int Waiting() const { return static_cast<int>(queue_.size()); }

 private:
  struct Entry {
    StoreProduct product;
    StoreProductMetadata metadata;
  };
  struct Timed {
    double due;
    std::string productId;
    LocalPurchaseResult result;
    std::optional<StoreTransaction> redelivery;
    std::string acknowledge;  // the transaction to forget now
  };
  double Now() const;
  void Schedule(Timed timed);
  const Entry* EntryById(std::string_view id) const;
  void Forget(std::string_view transactionId);
  StoreTransaction NewTransaction(const std::string& productId);
  void ReadPending();
  void WritePending() const;

  std::function<double()> clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  bool loaded_ = false, initialized_ = false, pumped_ = false;
  std::string signingKey_;
  std::filesystem::path pendingFile_;
  std::deque<LocalPurchaseResult> script_;
  LocalPurchaseResult defaultResult_;
  std::vector<StoreTransaction> pending_;
  std::vector<Timed> queue_;
  Completed completed_;
  Failed failed_;
};

}  // namespace platform
