/*
 * Fills promotion records from JSON whose members are keyed by digit strings. Plain fields are
 * read straight into the item, while optional or checked members pass through a temporary JSON
 * value, where null means absent.
 */
#include "liveops/PopupPromoItem.h"

#include <nlohmann/json.hpp>

#include "data/assets/AssetReader.h"
#include "data/assets/BaseItemFields.h"

void ReadPopupPromoItem(AssetReader& reader, PopupPromoItem& item) {
  reader.Read("00", item.hourStartInDay);
  reader.Read("01", item.hourEndInDay);
  reader.Read("02", item.limitNumberShowPerPlay);
  reader.Read("03", item.saleOffPercent);
  reader.Read("04", item.productId);
  // The two optional members stay none when absent; an empty list is still a list.
  nlohmann::json spend, items, timeEnd;
  reader.Read("05", spend);
  if (!spend.is_null()) {
    BaseItem b;
    AssetReader::ReadRecord(spend, reader.path() + "/05", b, ReadBaseItem, false);
    item.spendItem = b;
  }
  reader.Read("06", items);
  if (!items.is_null()) {
    std::vector<BaseItem> list;
    AssetReader::ReadRecords(items, reader.path() + "/06", list, ReadBaseItem, false);
    // An empty list is stored too, so CanSpend and CanPurchase, which test only that items is set,
    // treat it as present.
    item.items = std::move(list);
  }
  reader.Read("07", item.requireVersionCode);
  reader.Read("08", item.showAfterPurchased);
  reader.Read("09", item.limitNumberBuyPerDay);
  // The keys go on as "0" plus the number, so "09" is followed by "010" and not "10".
  reader.Read("010", timeEnd);
  if (!timeEnd.is_null()) {
    // The conversion below would turn 1.5 into 1 without complaint, hence the check for a whole
    // number first.
    reader.Require(timeEnd.is_number_integer(), "010", "a whole number of seconds");
    item.timeEndSecs = timeEnd.get<int64_t>();
  }
  reader.ReadList("011", item.selectItems, ReadListBaseItem);
  reader.Read("012", item.promoLayoutType);
  reader.Read("013", item.promoNameKey);
}

void ReadPopupPromoListItem(AssetReader& reader, PopupPromoListItem& item) {
  reader.Read("00", item.popupKey);
  reader.Read("01", item.order);
}
