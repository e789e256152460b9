#include "platform/store/LocalStore.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "platform/BoundedJson.h"
#include "platform/store/StoreSignature.h"

namespace platform {

namespace {

bool ReadText(const nlohmann::json& j, const char* key, std::string& out, bool required) {
  auto it = j.find(key);
  if (it == j.end()) return !required;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return out.size() <= LocalStore::kMaxText && out.find('\n') == std::string::npos;
}

}  // namespace

LocalStore::LocalStore(std::function<double()> clock) : clock_(std::move(clock)) {}

double LocalStore::Now() const {
  if (clock_) return clock_();
  return engine::Engine::HasCurrent() ? engine::Time::unscaledTime() : 0.0;
}

bool LocalStore::LoadProducts(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    entries_.clear();
    loaded_ = false;
    return false;
  };
  std::optional<nlohmann::json> j = bounded_json::Parse(text);
  if (!j || !j->is_object()) return fail("not a JSON object within the size and depth limits");
  std::string currency;
  if (!ReadText(*j, "currency", currency, false)) return fail("currency is not a short text");
  auto list = j->find("products");
  if (list == j->end() || !list->is_array()) return fail("products is not a list");
  if (list->size() > kMaxProducts) return fail("too many products");
  entries_.clear();
  for (const nlohmann::json& p : *list) {
    if (!p.is_object()) return fail("a product is not an object");
    auto e = std::make_unique<Entry>();
    if (!ReadText(p, "id", e->product.id, true) || e->product.id.empty() || !ReadText(p, "name", e->product.name, true) ||
        !ReadText(p, "title", e->metadata.localizedTitle, false) ||
        !ReadText(p, "priceText", e->metadata.localizedPriceString, false))
      return fail("a product lacks a short id or name");
    auto price = p.find("price");
    if (price != p.end()) {
      if (!price->is_number() || !(price->get<double>() >= 0.0) || price->get<double>() > 1e9)
        return fail("price of " + e->product.id + " is out of range");
      e->metadata.localizedPrice = price->get<double>();
    }
    e->metadata.isoCurrencyCode = currency;
    if (EntryById(e->product.id)) return fail("product id " + e->product.id + " is listed twice");
    entries_.push_back(std::move(e));
  }
  loaded_ = true;
  return true;
}

bool LocalStore::LoadProductsFile(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > bounded_json::kMaxBytes) {
    if (error) *error = "not a readable file within the size limit";
    return false;
  }
  std::optional<std::string> text = engine::Paths::ReadFile(file);
  if (!text) {
    if (error) *error = "cannot be read";
    return false;
  }
  return LoadProducts(*text, error);
}

void LocalStore::Initialize() {
  ++initializeCalls;
  if (!loaded_ || initialized_) return;
  initialized_ = true;
  ReadPending();
  // Unacknowledged transactions of an earlier run come again, in order, once the game listens.
  for (const StoreTransaction& t : pending_) Schedule({Now(), t.productId, LocalPurchaseResult{}, t, {}});
}

const LocalStore::Entry* LocalStore::EntryById(std::string_view id) const {
  for (const auto& e : entries_)
    if (e->product.id == id) return e.get();
  return nullptr;
}

const StoreProduct* LocalStore::ProductByName(std::string_view name) const {
  if (!initialized_) return nullptr;
  for (const auto& e : entries_)
    if (e->product.name == name) return &e->product;
  return nullptr;
}

const StoreProduct* LocalStore::ProductById(std::string_view id) const {
  const Entry* e = EntryById(id);
  return initialized_ && e ? &e->product : nullptr;
}

std::optional<StoreProductMetadata> LocalStore::Metadata(std::string_view name) const {
  if (!initialized_) return std::nullopt;
  for (const auto& e : entries_)
    if (e->product.name == name) return e->metadata;
  return std::nullopt;
}

void LocalStore::Purchase(const StoreProduct& product) {
  purchased.push_back(product.id);
  LocalPurchaseResult result = defaultResult_;
  if (!script_.empty()) {
    result = std::move(script_.front());
    script_.pop_front();
  }
  if (!initialized_ || !EntryById(product.id)) result = {LocalPurchaseResult::Kind::Failure, "not initialised"};
  Schedule({Now() + kPurchaseSeconds, product.id, std::move(result), std::nullopt, {}});
}

void LocalStore::Acknowledge(std::string_view transactionId) {
  acknowledged.emplace_back(transactionId);
  Schedule({Now() + kAcknowledgeSeconds, {}, LocalPurchaseResult{}, std::nullopt, std::string(transactionId)});
}

void LocalStore::Forget(std::string_view transactionId) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const StoreTransaction& t) { return t.id == transactionId; });
  if (it == pending_.end()) return;
  pending_.erase(it);
  WritePending();
}

void LocalStore::SetListeners(Completed completed, Failed failed) {
  completed_ = std::move(completed);
  failed_ = std::move(failed);
}

void LocalStore::Schedule(Timed timed) {
  queue_.push_back(std::move(timed));
  if (!pumped_ && !clock_) {
    pumped_ = true;
    ServicePump::Add(shared_from_this());
  }
}

StoreTransaction LocalStore::NewTransaction(const std::string& productId) {
  static std::mt19937_64 random{std::random_device{}()};
  StoreTransaction t;
  t.id = fmt::format("local.{:016x}", random());
  t.productId = productId;
  t.signature = SignTransaction(signingKey_, t.id, t.productId);
  return t;
}

void LocalStore::Pump(double now) {
  while (true) {
    auto it = std::min_element(queue_.begin(), queue_.end(), [](const Timed& a, const Timed& b) { return a.due < b.due; });
    if (it == queue_.end() || it->due > now) return;
    Timed timed = std::move(*it);
    queue_.erase(it);
    if (!timed.acknowledge.empty()) {
      Forget(timed.acknowledge);
      continue;
    }
    const Entry* entry = EntryById(timed.productId);
    StoreProduct product = entry ? entry->product : StoreProduct{timed.productId, {}};
    if (timed.redelivery) {
      if (completed_) completed_(product, *timed.redelivery);
      continue;
    }
    switch (timed.result.kind) {
      case LocalPurchaseResult::Kind::Success: {
        if (pending_.size() >= kMaxPending) {
          if (failed_) failed_(product, "too many purchases wait for fulfilment");
          break;
        }
        // Kept before it is delivered: a run that ends now gets it again at the next start.
        pending_.push_back(NewTransaction(product.id));
        WritePending();
        const StoreTransaction t = pending_.back();
        if (completed_) completed_(product, t);
        break;
      }
      case LocalPurchaseResult::Kind::Failure:
        if (failed_) failed_(product, timed.result.message.empty() ? "failed" : timed.result.message);
        break;
      case LocalPurchaseResult::Kind::Cancel:
        if (failed_) failed_(product, timed.result.message.empty() ? "cancelled" : timed.result.message);
        break;
    }
  }
}

void LocalStore::ReadPending() {
  pending_.clear();
  if (pendingFile_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(pendingFile_, ec))) return;
  std::optional<std::string> text;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(pendingFile_, ec)) &&
      std::filesystem::file_size(pendingFile_, ec) <= bounded_json::kMaxBytes)
    text = engine::Paths::ReadFile(pendingFile_);
  std::optional<nlohmann::json> j = text ? bounded_json::Parse(*text) : std::nullopt;
  const nlohmann::json* list = nullptr;
  if (j && j->is_object() && j->contains("transactions") && (*j)["transactions"].is_array()) list = &(*j)["transactions"];
  if (!list) {
    engine::Debug::LogError("[Store] Pending purchases file refused: " + pendingFile_.filename().string());
    return;
  }
  for (const nlohmann::json& e : *list) {
    if (pending_.size() >= kMaxPending) break;
    StoreTransaction t;
    if (!e.is_object() || !ReadText(e, "id", t.id, true) || !ReadText(e, "productId", t.productId, true) ||
        !ReadText(e, "signature", t.signature, true) || t.id.empty())
      continue;
    pending_.push_back(std::move(t));
  }
}

void LocalStore::WritePending() const {
  if (pendingFile_.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const StoreTransaction& t : pending_)
    list.push_back({{"id", t.id}, {"productId", t.productId}, {"signature", t.signature}});
  engine::Paths::WriteFileAtomic(pendingFile_, nlohmann::json{{"transactions", list}}.dump(1), 0600);
}

}  // namespace platform
