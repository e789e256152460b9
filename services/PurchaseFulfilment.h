#pragma once
// What a completed store purchase grants, decided by the product's store name, and the bookkeeping that
// makes each store transaction grant once: its signature is checked, its id is kept in the save with the
// grant, and a transaction already kept grants nothing again.
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseItem.h"
#include "platform/store/IStore.h"

class IAPConfigAsset;

class PurchaseFulfilment {
 public:
  struct Outcome {
    std::vector<BaseItem> rewards;  // what was granted, for the reward popup
    bool refused = false;           // not a transaction of our store: nothing granted or kept
    bool alreadyFulfilled = false;  // granted by an earlier delivery
    bool saved = false;             // the grant and the transaction id reached the save
  };

  // The key the store signs transactions with (a setting).
  static void SetStoreKey(std::string key);
  // Grants the product, records the purchase and the transaction and saves (locally and to the cloud).
  static Outcome Fulfil(const platform::StoreProduct& product, const platform::StoreTransaction& transaction);

  // The rewards of a product name; `multiplier` repeats the first-purchase packs (1: once). Artifact
  // products, "Buy Tournament Turn" and the promotion packs are not in this table.
  static std::vector<BaseItem> PackRewards(std::string_view name, int multiplier, const IAPConfigAsset* catalogue,
                                           std::string_view productId);
  static bool IsArtifactProduct(std::string_view name);
  static bool IsPromotionPack(std::string_view name);
  // The 60 artifact product names, in set order.
  static const std::vector<std::string>& ArtifactProductNames();

  static constexpr std::string_view kBuyTournamentTurn = "Buy Tournament Turn";
  static constexpr std::string_view kChronosArtifactsPack = "Chronos Artifacts Pack";
};
