/*
 * Serves remote settings as typed values, falling back to defaults until a fetch has succeeded and
 * been activated. Control runs from Init through ReloadDataAsync and FetchDataAsync to
 * FetchComplete, whose activation callback sets canRemote. Reads then go from a getter through
 * Cached, which parses the backend's text on first use and keeps the result in cache_ under the
 * key. The generation counter ties each reply to the backend that was current when the fetch
 * began. Getters test canRemote before touching the cache, so a fallback is not stored merely
 * because values are not ready.
 */
#include "services/remoteconfig/GameRemoteConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/DateTime.h"
#include "core/Log.h"
#include "platform/BoundedJson.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "engine/io/JsonRead.h"

namespace {

// Strips only spaces, tabs and line breaks at both ends. The result is a view into the caller's
// text, so it must not outlive that text.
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
  // Missing or blank text is the normal case of an unset key, so it yields none without a log
  // entry.
  if (!text || Trim(*text).empty()) return std::nullopt;
  std::optional<nlohmann::json> json = platform::bounded_json::Parse(*text);
  if (!json) {
    Log::Error("[RemoteConfig] " + std::string(key) + " is not valid JSON");
    return std::nullopt;
  }
  // Build functions report a wrong shape by throwing AssetSchemaError, which ends here as a logged
  // none. Other exception types pass through to the caller.
  try {
    return build(*json);
  } catch (const AssetSchemaError& e) {
    Log::Error("[RemoteConfig] " + std::string(key) + " rejected: " + e.what());
    return std::nullopt;
  }
}

// Requires lo <= hi. With 0 and 10, -3 gives 0, 7 stays 7 and 25 gives 10.
template <class T>
T Clamped(T value, T lo, T hi) {
  return std::min(std::max(value, lo), hi);
}

void Clamp(CampaignItem& item) {
  // Must come before the clamp: NaN compares false with both bounds and would pass through it
  // unchanged. Infinity also becomes 0 here rather than 100.
  if (!std::isfinite(item.allySpellChange)) item.allySpellChange = 0.0f;
  item.allySpellChange = Clamped(item.allySpellChange, 0.0f, 100.0f);
}
void Clamp(FirstPurchaseItem& item) {
  // The lower bound is 1, not 0, so a remote 0 becomes 1 and a remote 25 becomes 10.
  item.multiplier = Clamped(item.multiplier, 1, GameRemoteConfig::kMaxFirstPurchaseMultiplier);
}
void Clamp(ArtifactPriceItem& item) { item.price = Clamped(item.price, 0, GameRemoteConfig::kMaxPrice); }
// Price and duration treat low values differently: a price of -5 is raised to 0, while a duration
// of -5 becomes the 0 that means no remote duration. A duration of 3,000,000 seconds is cut to 30
// * 86400 = 2,592,000.
void Clamp(MagicBookPriceItem& item) {
  item.price = Clamped(item.price, 0, GameRemoteConfig::kMaxPrice);
  // 0 or less: no remote duration, the book keeps its own.
  item.duration = item.duration < 1 ? 0 : std::min(item.duration, GameRemoteConfig::kMaxBookDurationSeconds);
}
// Catches record types without an overload above and leaves them as read. Overload resolution
// prefers the exact non-template match, so a record gains a range by getting its own overload next
// to those.
template <class T>
void Clamp(T&) {}

}  // namespace

// Bumping the generation makes both callbacks of a fetch still running on the old backend return
// early. This does not start a fetch; values stay at their fallbacks until one is requested and
// activated.
void GameRemoteConfig::SetBackend(std::shared_ptr<platform::RemoteConfig> backend) {
  backend_ = std::move(backend);
  canRemote = false;
  ++generation_;
  cache_.clear();
}

// The generation keeps counting up instead of returning to 0, so a reply from before the reset
// cannot match a later fetch.
void GameRemoteConfig::Reset() {
  SetBackend(nullptr);
  isAvailable_ = false;
}

void GameRemoteConfig::Init(bool isAvailable) {
  isAvailable_ = isAvailable;
  ReloadDataAsync();
}

// Leaves canRemote as it is: after an earlier success, getters go on serving the backend's active
// values, parsed afresh, while the new fetch runs.
void GameRemoteConfig::ReloadDataAsync() {
  ClearDataCache();
  if (isAvailable_) FetchDataAsync();
}

// Availability is tested in ReloadDataAsync, not here, so a direct call fetches regardless of it.
// A backend set earlier is kept; the local one is created only when there is none.
void GameRemoteConfig::FetchDataAsync() {
  if (!backend_) backend_ = platform::LocalRemoteConfig::FromDataFolderOrResource();
  // Copied into the callback by value, so the reply is compared with the generation at the time of
  // the request.
  const uint64_t generation = generation_;
  Log::Info("Fetching data...");
  backend_->Fetch([this, generation](const platform::FetchResult& result) { FetchComplete(generation, result); });
}

// The task outcome is only logged; lastFetchStatus alone decides whether the values are activated.
// Pending and failed fetches leave canRemote and the cache untouched, so values from an earlier
// success stay in use.
void GameRemoteConfig::FetchComplete(uint64_t generation, const platform::FetchResult& result) {
  if (generation != generation_) return;
  using platform::FetchResult;
  switch (result.task) {
    case FetchResult::Task::Canceled: Log::Info("Fetch canceled."); break;
    case FetchResult::Task::Faulted: Log::Info("Fetch encountered an error."); break;
    case FetchResult::Task::Completed: Log::Info("Fetch completed successfully!"); break;
  }
  switch (result.lastFetchStatus) {
    case FetchResult::Status::Success: {
      // Ready only once the fetched values are the active ones, so no read sees the previous set.
      const int64_t fetchTime = result.lastFetchTimeUnixMs;
      backend_->Activate([this, generation, fetchTime](bool activated) {
        // Checked a second time because the backend may have been replaced between the fetch reply
        // and the end of activation.
        if (generation != generation_ || !activated) return;
        Log::Info("Remote data loaded and ready (last fetch time " +
                  DateTime::FromMilliseconds(fetchTime).ToString() + ").");
        canRemote = true;
        // Getters may have refilled the cache from the previous values while the fetch was
        // running, so those entries are dropped once the new values are active.
        cache_.clear();
      });
      break;
    }
    case FetchResult::Status::Pending: Log::Info("Latest Fetch call still pending."); break;
    case FetchResult::Status::Failure:
      if (result.reason == FetchResult::Failure::Throttled)
        Log::Info("Fetch throttled until " + DateTime::FromMilliseconds(result.throttledEndTimeUnixMs).ToString());
      else if (result.reason == FetchResult::Failure::Unknown)
        Log::Info("Fetch failed for unknown reason");
      break;
  }
}

// Returns the raw text, untrimmed and uncached; parsing and range limits belong to the typed
// getters.
std::optional<std::string> GameRemoteConfig::GetString(std::string_view key) const {
  if (!canRemote || !backend_) return std::nullopt;
  return backend_->GetValue(key);
}

// Stores whatever parse returns, including a none for missing or malformed text, so a bad value is
// parsed and logged once per cache lifetime. The reference points into cache_ and dies when the
// cache is cleared, which is why the public getters return copies.
template <class T, class Parse>
const T& GameRemoteConfig::Cached(std::string_view key, Parse parse) {
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(std::string(key), std::any(T(parse(GetString(key))))).first;
  // any_cast on a pointer gives null when the stored type differs, so a key must be read with the
  // same T everywhere.
  return *std::any_cast<T>(&it->second);
}

// The cache holds the parsed number before clamping; range and fallback are applied on each call.
// With a range of 0 to 10, " 25 " is trimmed, cached as 25 and returned as 10. The fallback itself
// is not clamped.
int GameRemoteConfig::CachedInt(std::string_view key, int fallback, int lo, int hi) {
  const auto& value = Cached<std::optional<int>>(key, [key](const std::optional<std::string>& text) -> std::optional<int> {
    if (!text) return std::nullopt;
    const std::string_view t = Trim(*text);
    if (t.empty()) return std::nullopt;
    int parsed = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), parsed);
    // The whole text must be consumed: "12.5" stops at the dot and is rejected instead of read as
    // 12. A number too large for int sets ec and is rejected as well.
    if (ec != std::errc() || end != t.data() + t.size()) {
      Log::Error("[RemoteConfig] " + std::string(key) + " is not an integer");
      return std::nullopt;
    }
    return parsed;
  });
  return value ? Clamped(*value, lo, hi) : fallback;
}

// Unlike CachedInt, this clamps before caching, so the stored record is already in range. Returns
// none when the text is missing, blank or rejected.
template <class T, class Fn>
const std::optional<T>& GameRemoteConfig::CachedRecord(std::string_view key, Fn fields) {
  return Cached<std::optional<T>>(key, [key, fields](const std::optional<std::string>& text) {
    return ParseJson(key, text, [&](const nlohmann::json& json) -> std::optional<T> {
      T record{};
      // Newer servers may add members; only kinds are checked.
      AssetReader::ReadRecord(json, std::string(key), record, fields, false);
      Clamp(record);
      return record;
    });
  });
}

// An empty JSON array gives a present but empty list, distinct from none. A schema error thrown
// while reading discards the whole list, because the catch in ParseJson surrounds the entire read.
template <class T, class Fn>
const std::optional<std::vector<T>>& GameRemoteConfig::CachedList(std::string_view key, Fn fields) {
  return Cached<std::optional<std::vector<T>>>(key, [key, fields](const std::optional<std::string>& text) {
    return ParseJson(key, text, [&](const nlohmann::json& json) -> std::optional<std::vector<T>> {
      std::vector<T> records;
      AssetReader::ReadRecords(json, std::string(key), records, fields, false);
      for (T& record : records) Clamp(record);
      return records;
    });
  });
}

// Works in two stages: the list text names popup keys with an order, then each key's own text
// supplies the promotion. Only the finished result is cached, not the intermediate list.
std::optional<std::vector<PopupPromoItem>> GameRemoteConfig::PromoList(std::string_view listKey) {
  using List = std::optional<std::vector<PopupPromoItem>>;
  if (!canRemote) return std::nullopt;
  // The suffix gives the built promotions an entry of their own, such as
  // "popup_promo_list#promotions", apart from anything cached under the plain list key.
  std::string cacheKey(listKey);
  cacheKey.append("#promotions");
  if (auto it = cache_.find(cacheKey); it != cache_.end()) {
    const List& cached = *std::any_cast<List>(&it->second);
    // An empty or absent cached result is not returned, so the list is rebuilt on the next call.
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
  // Stable sorting keeps entries of equal order in their remote sequence: orders 2, 1, 1 give the
  // two 1s as listed, then the 2.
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
    // A promotion whose text is missing or rejected is left out without affecting the others. If
    // none remain, the result is a present but empty list.
    if (!item) continue;
    item->SetPopupKey(entry.popupKey);
    built.push_back(std::move(*item));
  }
  // Assignment rather than emplace, because an empty result from an earlier call may already
  // occupy the key.
  cache_[cacheKey] = List(built);
  return built;
}

std::optional<PopupPromoItem> GameRemoteConfig::PromoOf(const std::optional<std::vector<PopupPromoItem>>& list,
                                                        std::string_view productId) {
  // The empty id is refused up front; otherwise it would match a promotion that has no product id.
  if (!list || productId.empty()) return std::nullopt;
  for (const PopupPromoItem& item : *list)
    if (item.productId == productId) return item;
  return std::nullopt;
}

float GameRemoteConfig::GetCampaignAllySpellChange(float defaultValue) {
  if (!canRemote) return defaultValue;
  const auto& record = CachedRecord<CampaignItem>(kCampaignStageBalance, ReadCampaignItem);
  return record ? record->allySpellChange : defaultValue;
}

int GameRemoteConfig::GetNumberAdsOlympusMultiplier() {
  return canRemote ? CachedInt(kCampaignOlympusAdsMultiplier, 0, 0, kMaxAdsMultiplier) : 0;
}

int GameRemoteConfig::GetNumberAdsEndlessMultiplier() {
  return canRemote ? CachedInt(kCampaignEndlessAdsMultiplier, 0, 0, kMaxAdsMultiplier) : 0;
}

int GameRemoteConfig::CampaignEndlessRewardMultiplier() {
  // The fallback is 1, while a remote 0 lies within the range and is returned as 0.
  return canRemote ? CachedInt(kCampaignEndlessRewardMultiplier, 1, 0, kMaxAdsMultiplier) : 1;
}

int GameRemoteConfig::GetCampaignLimitMagicbookAds() {
  return canRemote ? CachedInt(kCampaignLimitMagicbookAds, 0, 0, kMaxMagicbookAdsPerDay) : 0;
}

int GameRemoteConfig::CampaignHomeAdsRewardMultiplier() {
  return canRemote ? CachedInt(kCampaignHomeAdsRewardMultiplier, 1, 0, kMaxAdsMultiplier) : 1;
}

int GameRemoteConfig::GetLimitNumberShowPopupPrommo() {
  constexpr int kFallback = 5;  // ConfigConstants.LimitNumberShowPopupPromoPerPlay
  return canRemote ? CachedInt(kPopupPromoShowPerPlay, kFallback, 0, kMaxPromoShowsPerPlay) : kFallback;
}

int GameRemoteConfig::GetTournamentByEnergy() {
  return canRemote ? CachedInt(kTournamentBuyEnergy, 0, 0, kMaxTournamentEnergyPrice) : 0;
}

float GameRemoteConfig::CampaignTournamentAdsRewardRate() {
  if (!canRemote) return 0.0f;
  const auto& value = Cached<std::optional<float>>(
      kCampaignTournamentAdsRewardRate, [](const std::optional<std::string>& text) -> std::optional<float> {
        return ParseJson(kCampaignTournamentAdsRewardRate, text, [](const nlohmann::json& json) -> std::optional<float> {
          // Throwing AssetSchemaError routes the problem into ParseJson's catch, which logs it and
          // yields none. A quoted "0.5" is rejected here; a whole number such as 2 is accepted.
          if (!json.is_number()) throw AssetSchemaError(std::string(kCampaignTournamentAdsRewardRate) + ": expected a number");
          const float v = json.get<float>();
          // A JSON number beyond the range of float can become infinite in the conversion, so the
          // check follows it.
          if (!std::isfinite(v)) throw AssetSchemaError(std::string(kCampaignTournamentAdsRewardRate) + ": not finite");
          return v;
        });
      });
  return value.value_or(0.0f);
}

std::optional<ButtonPanelPromoItem> GameRemoteConfig::GetButtonPanelPromo() {
  if (!canRemote) return std::nullopt;
  return CachedRecord<ButtonPanelPromoItem>(kPanelPromoButton, ReadButtonPanelPromoItem);
}

std::optional<NewUserRemoteData> GameRemoteConfig::GetNewGameData() {
  if (!canRemote) return std::nullopt;
  return CachedRecord<NewUserRemoteData>(kNewUserNewGame, ReadNewUserRemoteData);
}

std::optional<std::vector<ArtifactPriceItem>> GameRemoteConfig::GetListArtifactPrice() {
  if (!canRemote) return std::nullopt;
  return CachedList<ArtifactPriceItem>(kPriceArtifact, ReadArtifactPriceItem);
}

std::optional<std::vector<CampaignBalanceStatsItem>> GameRemoteConfig::GetListStageBonusStats() {
  if (!canRemote) return std::nullopt;
  return CachedList<CampaignBalanceStatsItem>(kCampaignBonusStats, ReadCampaignBalanceStatsItem);
}

std::optional<FirstPurchaseItem> GameRemoteConfig::GetFirstPurchaseItem() {
  if (!canRemote) return std::nullopt;
  return CachedRecord<FirstPurchaseItem>(kFirstPurchase, ReadFirstPurchaseItem);
}

std::optional<ArtifactPriceItem> GameRemoteConfig::GetArtifactPriceItem(TroopClothSets set) {
  if (!canRemote) return std::nullopt;
  // Uses the same key and record type as GetListArtifactPrice, so both share one cache entry. The
  // first match wins when a set is listed twice.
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
  // Shares its cache entry with GetListStageBonusStats. The name must match exactly, including
  // case, and the first match wins.
  const auto& list = CachedList<CampaignBalanceStatsItem>(kCampaignBonusStats, ReadCampaignBalanceStatsItem);
  if (list)
    for (const CampaignBalanceStatsItem& item : *list)
      if (item.stageName == stageName) return item;
  return std::nullopt;
}

std::optional<std::vector<FullArtifactItem>> GameRemoteConfig::GetTryFullArtifact() {
  if (!canRemote) return std::nullopt;
  return CachedList<FullArtifactItem>(kCampaignTryArtifact, ReadFullArtifactItem);
}
