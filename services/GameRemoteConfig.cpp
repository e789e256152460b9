/*
 * Serves typed remote settings from a backend's text values. Init or a reload starts a fetch, and
 * the first successful one sets canRemote, which opens the getters; until then they return their
 * defaults. Each value is parsed on first use and kept in a cache, which is cleared whenever the
 * backend changes, a reload starts or a fetch succeeds. A generation number ties each fetch to the
 * backend it was started on, so late answers from a replaced one are ignored.
 */
#include "services/GameRemoteConfig.h"

#include <algorithm>
#include <charconv>

#include "core/Log.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "engine/io/JsonRead.h"

namespace {

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The parsed document, or none (logged) when the text is not JSON or breaks the record's shape.
template <class Build>
auto ParseJson(std::string_view key, const std::optional<std::string>& text, Build build)
    -> decltype(build(nlohmann::json{})) {
  // A missing or blank value counts as not configured, so it gives none without an error in the
  // log.
  if (!text || Trim(*text).empty()) return std::nullopt;
  nlohmann::json json = engine::ParseJson(*text);
  if (json.is_discarded()) {
    Log::Error("[RemoteConfig] " + std::string(key) + " is not valid JSON");
    return std::nullopt;
  }
  try {
    // A schema error from the builder discards the partly filled record, so callers get a complete
    // record or none.
    return build(json);
  } catch (const AssetSchemaError& e) {
    Log::Error("[RemoteConfig] " + std::string(key) + " rejected: " + e.what());
    return std::nullopt;
  }
}

}  // namespace

void GameRemoteConfig::SetBackend(std::shared_ptr<platform::RemoteConfig> backend) {
  backend_ = std::move(backend);
  canRemote = false;
  // Makes an answer still on its way from the old backend stale. Without this it would set
  // canRemote for a backend that has fetched nothing yet.
  ++generation_;
  cache_.clear();
}

void GameRemoteConfig::Reset() {
  SetBackend(nullptr);
  isAvailable_ = false;
}

void GameRemoteConfig::Init(bool isAvailable) {
  isAvailable_ = isAvailable;
  Reload();
}

void GameRemoteConfig::ReloadDataAsync() { Reload(); }

void GameRemoteConfig::Reload() {
  // canRemote stays as it is, so after an earlier success the getters keep reading the backend's
  // current values while the new fetch runs.
  cache_.clear();
  if (!isAvailable_) return;
  if (!backend_) backend_ = platform::LocalRemoteConfig::FromResource();
  // Captured by value, to be compared with the generation at the time of the answer. Reloads do
  // not raise it, so overlapping fetches on one backend all count.
  const uint64_t generation = generation_;
  backend_->FetchAndActivate([this, generation](bool success) { OnFetched(generation, success); });
}

void GameRemoteConfig::OnFetched(uint64_t generation, bool success) {
  // A fetch started at generation 3 is dropped once SetBackend has moved the number to 4, whether
  // it succeeded or not.
  if (generation != generation_) return;
  if (!success) {
    Log::Warning("[RemoteConfig] Fetch failed; keeping the current values");
    return;
  }
  canRemote = true;
  // Newly activated values replace whatever was parsed from the previous ones.
  cache_.clear();
}

std::optional<std::string> GameRemoteConfig::GetString(std::string_view key) const {
  if (!canRemote || !backend_) return std::nullopt;
  return backend_->GetValue(key);
}

// A key must be read with the same T each time, because any_cast yields null for another type and
// the result is dereferenced. The returned reference points into the cache and ends at the latest
// with the next clear, so callers that keep a value need a copy.
template <class T, class Parse>
const T& GameRemoteConfig::Cached(std::string_view key, Parse parse) {
  auto it = cache_.find(key);
  // Fallbacks are stored like real values, so a missing or broken setting is parsed, and its error
  // logged, once until the cache is cleared.
  if (it == cache_.end()) it = cache_.emplace(std::string(key), std::any(T(parse(GetString(key))))).first;
  return *std::any_cast<T>(&it->second);
}

int GameRemoteConfig::CachedInt(std::string_view key) {
  return Cached<int>(key, [key](const std::optional<std::string>& text) {
    if (!text) return 0;
    const std::string_view t = Trim(*text);
    if (t.empty()) return 0;
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole trimmed text must be one number that fits an int: " 12 " gives 12, while "12x",
    // "1.5", "+5" and an overflowing number are logged and give 0.
    if (ec != std::errc() || end != t.data() + t.size()) {
      Log::Error("[RemoteConfig] " + std::string(key) + " is not an integer");
      return 0;
    }
    return value;
  });
}

// Caches the optional itself, so none is remembered as well. The field reader passed in decides
// which members are read into the record.
template <class T, class Fn>
const std::optional<T>& GameRemoteConfig::CachedRecord(std::string_view key, Fn fields) {
  return Cached<std::optional<T>>(key, [key, fields](const std::optional<std::string>& text) {
    return ParseJson(key, text, [&](const nlohmann::json& json) -> std::optional<T> {
      T record{};
      // Newer servers may add members; only kinds are checked.
      AssetReader::ReadRecord(json, std::string(key), record, fields, false);
      return record;
    });
  });
}

template <class T, class Fn>
const std::optional<std::vector<T>>& GameRemoteConfig::CachedList(std::string_view key, Fn fields) {
  return Cached<std::optional<std::vector<T>>>(key, [key, fields](const std::optional<std::string>& text) {
    return ParseJson(key, text, [&](const nlohmann::json& json) -> std::optional<std::vector<T>> {
      std::vector<T> records;
      // A schema error in one entry rejects the whole list, since the exception leaves before the
      // records are returned.
      AssetReader::ReadRecords(json, std::string(key), records, fields, false);
      return records;
    });
  });
}

// Builds the promotions in two steps: the value at the list key names popup keys with their order,
// and the value at each popup key holds the promotion itself.
std::optional<std::vector<PopupPromoItem>> GameRemoteConfig::PromoList(std::string_view listKey) {
  using List = std::optional<std::vector<PopupPromoItem>>;
  if (!canRemote) return std::nullopt;
  std::string cacheKey(listKey);
  // The suffix keeps the built list apart from a value cached under the plain key with another
  // type.
  cacheKey.append("#promotions");
  if (auto it = cache_.find(cacheKey); it != cache_.end()) {
    const List& cached = *std::any_cast<List>(&it->second);
    // Only a list with items is answered from the cache; an empty or missing one falls through and
    // is built again on each call.
    if (cached && !cached->empty()) return cached;
  }
  const auto entries =
      ParseJson(listKey, GetString(listKey), [&](const nlohmann::json& json) -> std::optional<std::vector<PopupPromoListItem>> {
        std::vector<PopupPromoListItem> list;
        AssetReader::ReadRecords(json, std::string(listKey), list, ReadPopupPromoListItem, false);
        return list;
      });
  if (!entries || entries->empty()) {
    cache_[cacheKey] = List();
    return std::nullopt;
  }
  std::vector<PopupPromoListItem> ordered = *entries;
  // Stable, so entries with equal order keep their place in the list: orders 2, 1, 2 come out as
  // second, first, third.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const PopupPromoListItem& a, const PopupPromoListItem& b) { return a.order < b.order; });
  std::vector<PopupPromoItem> built;
  for (const PopupPromoListItem& entry : ordered) {
    auto item = ParseJson(entry.popupKey, GetString(entry.popupKey),
                          [&](const nlohmann::json& json) -> std::optional<PopupPromoItem> {
                            PopupPromoItem record;
                            AssetReader::ReadRecord(json, entry.popupKey, record, ReadPopupPromoItem, false);
                            return record;
                          });
    // A missing or broken popup drops only its own promotion. If all of them drop out, the result
    // is an empty list rather than none.
    if (!item) continue;
    // Set after parsing, because the key comes from the list entry and tells which setting the
    // promotion was read from.
    item->SetPopupKey(entry.popupKey);
    built.push_back(std::move(*item));
  }
  cache_[cacheKey] = List(built);
  return built;
}

std::optional<PopupPromoItem> GameRemoteConfig::PromoOf(const std::optional<std::vector<PopupPromoItem>>& list,
                                                        std::string_view productId) {
  // An empty id is refused up front, as it would otherwise match an item whose own productId is
  // empty.
  if (!list || productId.empty()) return std::nullopt;
  for (const PopupPromoItem& item : *list)
    if (item.productId == productId) return item;
  return std::nullopt;
}

float GameRemoteConfig::GetCampaignAllySpellChange(float defaultValue) {
  if (!canRemote) return defaultValue;
  const auto& record = CachedRecord<CampaignItem>(kCampaignStageBalance, ReadCampaignItem);
  // The caller's default also covers a record that is missing or rejected, not just the time
  // before the first fetch.
  return record ? record->allySpellChange : defaultValue;
}

int GameRemoteConfig::GetNumberAdsOlympusMultiplier() {
  // 0 means either that no values are active yet or that the setting is missing or unreadable;
  // callers cannot tell these apart.
  return canRemote ? CachedInt(kCampaignOlympusAdsMultiplier) : 0;
}

int GameRemoteConfig::GetNumberAdsEndlessMultiplier() {
  return canRemote ? CachedInt(kCampaignEndlessAdsMultiplier) : 0;
}

int GameRemoteConfig::CampaignEndlessRewardMultiplier() {
  return canRemote ? CachedInt(kCampaignEndlessRewardMultiplier) : 0;
}

int GameRemoteConfig::GetCampaignLimitMagicbookAds() { return canRemote ? CachedInt(kCampaignLimitMagicbookAds) : 0; }

int GameRemoteConfig::CampaignHomeAdsRewardMultiplier() {
  return canRemote ? CachedInt(kCampaignHomeAdsRewardMultiplier) : 1;
}

std::optional<FirstPurchaseItem> GameRemoteConfig::GetFirstPurchaseItem() {
  if (!canRemote) return std::nullopt;
  // Returned as a copy, so the caller's item survives a later clearing of the cache.
  return CachedRecord<FirstPurchaseItem>(kFirstPurchase, ReadFirstPurchaseItem);
}

std::optional<ArtifactPriceItem> GameRemoteConfig::GetArtifactPriceItem(TroopClothSets set) {
  if (!canRemote) return std::nullopt;
  // The list is borrowed from the cache for this search only. The first entry of the set wins over
  // later duplicates, and it is copied out.
  const auto& list = CachedList<ArtifactPriceItem>(kPriceArtifact, ReadArtifactPriceItem);
  if (list)
    for (const ArtifactPriceItem& item : *list)
      if (item.artifactType == set) return item;
  return std::nullopt;
}

std::optional<MagicBookPriceItem> GameRemoteConfig::GetMagicBookPriceItem(MagicBookType type) {
  if (!canRemote) return std::nullopt;
  const auto& list = CachedList<MagicBookPriceItem>(kPriceMagicBook, ReadMagicBookPriceItem);
  if (list)
    for (const MagicBookPriceItem& item : *list)
      if (item.magicBookType == type) return item;
  return std::nullopt;
}

std::optional<CampaignBalanceStatsItem> GameRemoteConfig::GetStageBonusStats(std::string_view stageName) {
  if (!canRemote) return std::nullopt;
  // The stage name is compared exactly, including case; a stage without an entry gives none.
  const auto& list = CachedList<CampaignBalanceStatsItem>(kCampaignBonusStats, ReadCampaignBalanceStatsItem);
  if (list)
    for (const CampaignBalanceStatsItem& item : *list)
      if (item.stageName == stageName) return item;
  return std::nullopt;
}

std::optional<std::vector<FullArtifactItem>> GameRemoteConfig::GetTryFullArtifact() {
  if (!canRemote) return std::nullopt;
  // Copies the whole list on each call, though the parsing is done once. An empty list from the
  // server stays distinct from none.
  return CachedList<FullArtifactItem>(kCampaignTryArtifact, ReadFullArtifactItem);
}
