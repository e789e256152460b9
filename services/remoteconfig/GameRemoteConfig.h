#pragma once
// The game's typed view of the remote configuration. Until a fetch has succeeded and its values have been
// activated (IsSyncData) every accessor serves its fallback; afterwards it reads the active remote value,
// parsed once and cached until the next reload or fetch. A value that is missing, empty or does not parse
// (logged once) reads as the fallback; numbers are clamped to their ranges.
// The backend is injected (app wiring, tests); without one, Init uses the local backend (the data
// folder's values when present, else the shipped ones).
#include <any>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "data/assets/AssetEnums.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "services/remoteconfig/ArtifactPriceItem.h"
#include "services/remoteconfig/ButtonPanelPromoItem.h"
#include "services/remoteconfig/NewUserRemoteData.h"
#include "services/remoteconfig/CampaignBalanceStatsItem.h"
#include "services/remoteconfig/CampaignItem.h"
#include "services/remoteconfig/FirstPurchaseItem.h"
#include "services/remoteconfig/FullArtifactItem.h"
#include "liveops/PopupPromoItem.h"
#include "services/remoteconfig/MagicBookPriceItem.h"

class GameRemoteConfig : public Singleton<GameRemoteConfig> {
 public:
  static constexpr std::string_view kCampaignStageBalance = "campaign_stage_balance";
  static constexpr std::string_view kCampaignBonusStats = "campaign_bonus_stats";
  static constexpr std::string_view kCampaignTryArtifact = "campaign_try_artifact";
  static constexpr std::string_view kCampaignLimitMagicbookAds = "campaign_limit_magicbook_ads";
  static constexpr std::string_view kCampaignHomeAdsRewardMultiplier = "campaign_home_ads_reward_multiplier";
  static constexpr std::string_view kCampaignOlympusAdsMultiplier = "campaign_olympus_ads_multiplier";
  static constexpr std::string_view kCampaignEndlessAdsMultiplier = "campaign_endless_ads_multiplier";
  static constexpr std::string_view kCampaignEndlessRewardMultiplier = "campaign_endless_reward_multiplier";
  static constexpr std::string_view kPriceMagicBook = "price_magic_book";
  static constexpr std::string_view kPriceArtifact = "price_artifact";
  static constexpr std::string_view kFirstPurchase = "first_purchase";
  static constexpr std::string_view kPopupPromoList = "popup_promo_list";
  static constexpr std::string_view kPanelPromoList = "panel_promo_list";
  static constexpr std::string_view kPopupPromoShowPerPlay = "popup_promo_show_per_play";
  static constexpr std::string_view kPanelPromoButton = "panel_promo_button";
  static constexpr std::string_view kCampaignTournamentAdsRewardRate = "campaign_tournament_ads_reward_rate";
  static constexpr std::string_view kTournamentBuyEnergy = "tournament_buy_energy";
  static constexpr std::string_view kNewUserNewGame = "newuser_newgame";

  // Ranges remote values are clamped to.
  static constexpr int kMaxAdsMultiplier = 10;             // ad and reward multipliers: 0..this
  static constexpr int kMaxFirstPurchaseMultiplier = 10;   // 1..this
  static constexpr int kMaxMagicbookAdsPerDay = 20;        // 0..this
  static constexpr int kMaxTournamentEnergyPrice = 1000;   // 0..this
  static constexpr int kMaxPromoShowsPerPlay = 100;        // 0..this
  static constexpr int kMaxBookDurationSeconds = 30 * 86400;  // 1..this; 0 or less: none
  static constexpr int kMaxPrice = 100'000'000;            // 0..this

  // Replaces the backend; readiness and caches start over, and replies of the old backend are ignored.
  void SetBackend(std::shared_ptr<platform::RemoteConfig> backend);
  // Back to the state at program start, without a backend (tests).
  void Reset();

  // Stores whether the app framework is available and reloads (fetching only when available).
  void Init(bool isAvailable);
  // Clears the caches and, when available, fetches again.
  void ReloadDataAsync();
  // Empties every parsed record and list.
  void ClearDataCache() { cache_.clear(); }
  // Asks the backend for the current values (the local one when none is set); the outcome is logged and a
  // success is activated before the values are served.
  void FetchDataAsync();
  // True once a fetch succeeded.
  bool IsSyncData() const { return canRemote.load(); }

  float GetCampaignAllySpellChange(float defaultValue);
  int GetNumberAdsOlympusMultiplier();
  int GetNumberAdsEndlessMultiplier();
  int CampaignEndlessRewardMultiplier();
  int GetCampaignLimitMagicbookAds();
  int CampaignHomeAdsRewardMultiplier();
  int GetLimitNumberShowPopupPrommo();
  float CampaignTournamentAdsRewardRate();
  int GetTournamentByEnergy();
  std::optional<ButtonPanelPromoItem> GetButtonPanelPromo();
  std::optional<NewUserRemoteData> GetNewGameData();
  std::optional<std::vector<ArtifactPriceItem>> GetListArtifactPrice();
  std::optional<std::vector<CampaignBalanceStatsItem>> GetListStageBonusStats();
  std::optional<FirstPurchaseItem> GetFirstPurchaseItem();
  std::optional<ArtifactPriceItem> GetArtifactPriceItem(TroopClothSets set);
  std::optional<MagicBookPriceItem> GetMagicBookPriceItem(MagicBookType type);
  std::optional<CampaignBalanceStatsItem> GetStageBonusStats(std::string_view stageName);
  // The remote offer list; none while not ready or absent (an empty list when it is empty).
  std::optional<std::vector<FullArtifactItem>> GetTryFullArtifact();

  // The promotions the two remote lists name, in list order, each carrying its key; none while not ready
  // or when the list is absent or empty. A built list is kept until the next reload unless it is empty.
  std::optional<std::vector<PopupPromoItem>> GetListPopupPromo() { return PromoList(kPopupPromoList); }
  std::optional<std::vector<PopupPromoItem>> GetListPanelPromo() { return PromoList(kPanelPromoList); }
  // The first promotion of the list sold as that store product; none for an empty id.
  std::optional<PopupPromoItem> GetPopupPromoItem(std::string_view productId) {
    return PromoOf(GetListPopupPromo(), productId);
  }
  std::optional<PopupPromoItem> GetPanelPromoItem(std::string_view productId) {
    return PromoOf(GetListPanelPromo(), productId);
  }

  // The active text of `key`; none while not ready or absent.
  std::optional<std::string> GetString(std::string_view key) const;

 private:
  void FetchComplete(uint64_t generation, const platform::FetchResult& result);
  // The value parsed from the key's text, computed once per cache lifetime.
  template <class T, class Parse>
  const T& Cached(std::string_view key, Parse parse);
  // The key's integer clamped to [lo, hi], or the fallback when missing, empty or unreadable.
  int CachedInt(std::string_view key, int fallback, int lo, int hi);
  std::optional<std::vector<PopupPromoItem>> PromoList(std::string_view listKey);
  static std::optional<PopupPromoItem> PromoOf(const std::optional<std::vector<PopupPromoItem>>& list,
                                               std::string_view productId);
  template <class T, class Fn>
  const std::optional<T>& CachedRecord(std::string_view key, Fn fields);
  template <class T, class Fn>
  const std::optional<std::vector<T>>& CachedList(std::string_view key, Fn fields);

  std::shared_ptr<platform::RemoteConfig> backend_;
  bool isAvailable_ = false;
  std::atomic<bool> canRemote{false};
  uint64_t generation_ = 0;  // bumped when the backend changes, so stale replies are dropped
  std::map<std::string, std::any, std::less<>> cache_;
};
