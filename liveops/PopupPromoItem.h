#pragma once
// One promotion offered from the remote configuration: a bundle of rewards sold for a store product or
// for a currency, limited by version, end time, hours of the day, sales per day and shows per run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseItem.h"
#include "data/assets/ListBaseItem.h"

class AssetReader;

class PopupPromoItem {
 public:
  // A daily window exists only when it starts after midnight and ends after it starts.
  bool CanLimitTimeInDay() const { return hourStartInDay > 0 && hourStartInDay < hourEndInDay; }
  bool CanSpend() const { return spendItem && spendItem->quantity > 0 && items; }
  bool CanPurchase() const { return !productId.empty() && items; }
  bool ShowAfterPurchased() const { return showAfterPurchased > 0; }
  const std::string& PopupKey() const { return popupKey; }
  void SetPopupKey(std::string key) { popupKey = std::move(key); }

  int hourStartInDay = 0;  // local hours, both inclusive
  int hourEndInDay = 0;
  int limitNumberShowPerPlay = 0;  // 0: no limit
  int saleOffPercent = 0;
  std::string productId;  // empty: sold for spendItem
  std::optional<BaseItem> spendItem;
  std::optional<std::vector<BaseItem>> items;
  int requireVersionCode = 0;
  int showAfterPurchased = 0;
  int limitNumberBuyPerDay = 0;  // 0: no limit
  int64_t timeEndSecs = 0;       // local Unix seconds; 0: no end
  std::vector<ListBaseItem> selectItems;  // the choices of the gift placeholders, one list per slot
  int promoLayoutType = 0;
  std::string promoNameKey;

 private:
  std::string popupKey;  // the remote key the offer was read from
};

// An entry of a remote promotion list: the key holding the promotion and its place in the list.
struct PopupPromoListItem {
  std::string popupKey;
  int order = 0;
};

// The remote records' members by their digit keys.
void ReadPopupPromoItem(AssetReader& reader, PopupPromoItem& item);
void ReadPopupPromoListItem(AssetReader& reader, PopupPromoListItem& item);
