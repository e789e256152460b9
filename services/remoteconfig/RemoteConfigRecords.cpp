/*
 * Maps the remote configuration records to and from JSON objects whose members are two-digit keys.
 * Each Read function is handed to AssetReader as the field list of its type, and ranges are
 * applied later by the caller. The two to_json functions write the keys their readers expect, so a
 * key must be changed on both sides together.
 */
#include "services/remoteconfig/ArtifactPriceItem.h"
#include "services/remoteconfig/ButtonPanelPromoItem.h"
#include "services/remoteconfig/NewUserRemoteData.h"
#include "services/remoteconfig/CampaignBalanceStatsItem.h"
#include "services/remoteconfig/CampaignItem.h"
#include "services/remoteconfig/FirstPurchaseItem.h"
#include "services/remoteconfig/FullArtifactItem.h"
#include "services/remoteconfig/MagicBookPriceItem.h"

void ReadArtifactPriceItem(AssetReader& reader, ArtifactPriceItem& item) {
  reader.Read("00", item.artifactType);
  reader.Read("01", item.price);
  reader.Read("02", item.canSpend);
  reader.Read("03", item.canPurchase);
  reader.Read("04", item.canSummon);
}

void to_json(nlohmann::json& j, const ArtifactPriceItem& item) {
  // The enum is cast so that it is written as its number.
  j = nlohmann::json{{"00", static_cast<int>(item.artifactType)},
                     {"01", item.price},
                     {"02", item.canSpend},
                     {"03", item.canPurchase},
                     {"04", item.canSummon}};
}

void ReadMagicBookPriceItem(AssetReader& reader, MagicBookPriceItem& item) {
  reader.Read("00", item.magicBookType);
  reader.Read("01", item.price);
  reader.Read("02", item.duration);
}

void to_json(nlohmann::json& j, const MagicBookPriceItem& item) {
  j = nlohmann::json{{"00", static_cast<int>(item.magicBookType)}, {"01", item.price}, {"02", item.duration}};
}

void ReadCampaignItem(AssetReader& reader, CampaignItem& item) { reader.Read("00", item.allySpellChange); }

void ReadCampaignBalanceStatsItem(AssetReader& reader, CampaignBalanceStatsItem& item) {
  reader.Read("00", item.stageName);
  reader.Read("01", item.statsBonus);
}

void ReadFullArtifactItem(AssetReader& reader, FullArtifactItem& item) {
  reader.Read("00", item.minStage);
  reader.Read("01", item.maxStage);
  reader.Read("02", item.troopClothType);
  reader.Read("03", item.limitShowInSession);
}

void ReadFirstPurchaseItem(AssetReader& reader, FirstPurchaseItem& item) {
  reader.Read("00", item.multiplier);
  reader.Read("01", item.dayDuration);
  reader.Read("02", item.isEnable);
  reader.Read("03", item.requireVersionCode);
}

namespace {
// Reads a time as a 64-bit count, leaving out at its previous value when the member holds null or
// value was left unset.
void ReadSeconds(AssetReader& reader, const char* key, int64_t& out) {
  nlohmann::json value;
  reader.Read(key, value);
  if (value.is_null()) return;
  // Checked before the conversion, because get<int64_t> would silently turn 1.5 into 1. A value
  // written as 10.0 also counts as a float and does not pass.
  reader.Require(value.is_number_integer(), key, "a whole number of seconds");
  out = value.get<int64_t>();
}
}  // namespace

void ReadButtonPanelPromoItem(AssetReader& reader, ButtonPanelPromoItem& item) {
  reader.Read("00", item.iconType);
  // Both times go through ReadSeconds, so a null leaves the item's existing value in place.
  ReadSeconds(reader, "01", item.timeStart);
  ReadSeconds(reader, "02", item.timeEnd);
}

void ReadNewUserRemoteData(AssetReader& reader, NewUserRemoteData& item) {
  reader.Read("00", item.enable);
  reader.Read("01", item.gameName);
  reader.Read("02", item.idName);
}
