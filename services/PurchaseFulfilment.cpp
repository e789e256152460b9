/*
 * Turns a store transaction into rewards in the player's save. Fulfil first checks the transaction
 * and whether its id was granted before, then picks a branch by product name: a single artifact, a
 * tournament turn, a promotion or a fixed pack. The branches fill one reward list, which is added
 * to the save together with the product and transaction ids before a single save call. The name
 * tables and PackRewards only describe products; the changes to the player's record happen in
 * Fulfil.
 */
#include "services/PurchaseFulfilment.h"

#include <algorithm>
#include <optional>

#include "abilities/ArtifactType.h"
#include "abilities/MagicBookType.h"
#include "core/BaseData.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/screens/PanelType.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/IAPConfigAsset.h"
#include "data/records/IAPRoamingData.h"
#include "liveops/PopupPromoService.h"
#include "platform/store/StoreSignature.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "tournament/TournamentRoamingData.h"

namespace {

// Held in a function-local static, so it exists on first use whatever the order in which other
// statics are built. Fulfil verifies against the key that was set last.
std::string& StoreKey() {
  static std::string key;
  return key;
}

BaseItem Coins(int n) { return BaseItem(n, ItemType::Coin); }
BaseItem Book(MagicBookType b, int n) { return BaseItem(static_cast<int>(b), n, ItemType::MagicBook); }
BaseItem Chests(int n) { return BaseItem(n, ItemType::TreaSureChest); }
BaseItem Artifact(ArtifactType a) { return BaseItem(static_cast<int>(a), 1, ItemType::Artifact); }

struct Pack {
  std::string_view name;
  bool multiplied;  // the first-purchase offer multiplies it
  std::vector<BaseItem> rewards;
};

// Built once on first use and shared by later calls. PackRewards finds an entry by its exact name,
// so changing a name here cuts that product off from its rewards.
const std::vector<Pack>& Packs() {
  using M = MagicBookType;
  static const std::vector<Pack> packs = {
      {"Sack of Coins", true, {Coins(300)}},
      {"Bag of Coins", true, {Coins(1200)}},
      {"Barrel of Coins", true, {Coins(4000)}},
      {"Start Pack", true,
       {Coins(2000), Book(M::DeerhornsArtemis, 5), Book(M::TheseussCourage, 5), Book(M::ArrowOfPhiloctetes, 2),
        Book(M::SpellOfHera, 2), Book(M::HermesSummon, 2), Book(M::AchillesSummon, 1)}},
      {"Super Pack", true,
       {Coins(5000), Book(M::HermesSummon, 5), Book(M::AchillesSummon, 5), Book(M::BattlecryOfHephaestus, 5),
        Book(M::TheAuraOfZeus, 5)}},
      {"Promotion Pack 1", false, {Chests(5), Coins(500)}},
      {"Promotion Pack 2", false,
       {Coins(300), Book(M::DeerhornsArtemis, 5), Book(M::ArrowOfPhiloctetes, 5), Book(M::BestowOfAthena, 5),
        Book(M::SpellOfHera, 5)}},
      {"Promotion Pack 3", false,
       {Artifact(ArtifactType::AresHoplite), Artifact(ArtifactType::HadesPriest), Artifact(ArtifactType::AchlysCyclops)}},
      {"Secret Promo Pack 1", false, {Artifact(ArtifactType::AresPriest), Chests(5), Coins(500)}},
      {"Secret Promo Pack 2", false,
       {Artifact(ArtifactType::HadesCyclops), Coins(1000), Book(M::DeerhornsArtemis, 5), Book(M::ArrowOfPhiloctetes, 5),
        Book(M::HermesSummon, 5), Book(M::AchillesSummon, 5), Book(M::TheAuraOfZeus, 5)}},
      {"Pack of 10 Treasure Chests", false, {Chests(10)}},
      {"Pack 5 Pandora Box", false, {BaseItem(5, ItemType::PandoraChest)}},
      {"Disable Ads", false, {BaseItem(0, ItemType::RemoveAds)}},
      {"Speed Up", false, {BaseItem(0, ItemType::SpeedUpBattle)}},
  };
  return packs;
}

const IAPConfigAsset* Catalogue() {
  return BaseData::Instance().GetDataFromResources<IAPConfigAsset>(PathObjectConstants::GetIAPData(), true);
}

// The rewards of the promotion being bought, and its key; none when there is no such promotion.
std::optional<std::vector<BaseItem>> PromotionRewards(const platform::StoreProduct& product, std::string& key) {
  // A reward list already set on the promo service wins over the remote lookup. Otherwise
  // PanelType decides which remote table is searched by product id. Any other panel type logs an
  // error and leaves item empty, which ends in nullopt.
  PopupPromoService& promos = PopupPromoService::Instance();
  // Promotions come from the remote configuration: only what passes the outside-reward check is granted.
  if (promos.RewardsPurchase) {
    key = promos.PopupKey;
    return DataUtility::ValidOutsideRewards(*promos.RewardsPurchase);
  }
  std::optional<PopupPromoItem> item;
  GameRemoteConfig& remote = GameRemoteConfig::Instance();
  if (promos.PanelType == PanelType::PopupPromo) {
    item = remote.GetPopupPromoItem(product.id);
  } else if (promos.PanelType == PanelType::PanelPromo) {
    item = remote.GetPanelPromoItem(product.id);
  } else {
    Log::Error("[IAP] Type promo not implement: " + PanelTypeName(promos.PanelType));
  }
  if (!item || !item->items) return std::nullopt;
  // The key is filled only when a promotion was found; on nullopt the caller must not use it.
  key = item->PopupKey();
  return DataUtility::ValidOutsideRewards(*item->items);
}

}  // namespace

void PurchaseFulfilment::SetStoreKey(std::string key) { StoreKey() = std::move(key); }

const std::vector<std::string>& PurchaseFulfilment::ArtifactProductNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    const char* units[] = {"Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops"};
    // Names are compared exactly, so the trailing spaces count: "Chronos Hunter" has none, while
    // "Chronos Bowman " ends with one, as do all the Ares and Hades names.
    for (const char* u : units) out.push_back(std::string("Chronos ") + u + (std::string_view(u) == "Hunter" ? "" : " "));
    for (const char* set : {"Ares", "Hades"})
      for (const char* u : units) out.push_back(std::string(set) + " " + u + " ");
    for (const char* set : {"ElCid", "SunTzu", "Hermann", "Venus"})
      for (const char* u : units) out.push_back(std::string(set) + " " + u);
    // The unit spelling changes between sets: SwordMan above, SwordsMan here and Swordman for
    // Egypt_ and Japan_. Merging the lists would stop some products from being recognised.
    for (const char* u : {"Hunter", "SwordsMan", "Bowman", "Hoplite", "Priest", "Cyclops"})
      out.push_back(std::string("Joan of Arc ") + u);
    for (const char* set : {"Egypt_", "Japan_"})
      for (const char* u : {"Hunter", "Swordman", "Bowman", "Hoplite", "Priest", "Cyclops"})
        out.push_back(std::string(set) + u);
    return out;
  }();
  return names;
}

bool PurchaseFulfilment::IsArtifactProduct(std::string_view name) {
  const auto& names = ArtifactProductNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool PurchaseFulfilment::IsPromotionPack(std::string_view name) {
  constexpr std::string_view prefix = "Popup Pack ";
  // Accepts the prefix plus one digit from 1 to 9: "Popup Pack 3" passes, while "Popup Pack 0" and
  // "Popup Pack 10" do not. The length test comes first, so back() is not reached for an empty
  // name.
  return name.size() == prefix.size() + 1 && name.substr(0, prefix.size()) == prefix && name.back() >= '1' &&
         name.back() <= '9';
}

std::vector<BaseItem> PurchaseFulfilment::PackRewards(std::string_view name, int multiplier,
                                                      const IAPConfigAsset* catalogue, std::string_view productId) {
  // This pack's content comes from the catalogue by product id and ignores the multiplier; without
  // a catalogue the list is empty.
  if (name == kChronosArtifactsPack) return catalogue ? catalogue->GetItem(productId).Rewards().Items() : std::vector<BaseItem>{};
  for (const Pack& pack : Packs()) {
    if (pack.name != name) continue;
    std::vector<BaseItem> out;
    const int times = pack.multiplied ? std::max(1, multiplier) : 1;
    // Repeats the entries instead of scaling their counts: "Sack of Coins" with multiplier 3 gives
    // three entries of 300 coins, 900 in total. A multiplier below 1 still gives the list once.
    for (int i = 0; i < times; ++i) out.insert(out.end(), pack.rewards.begin(), pack.rewards.end());
    return out;
  }
  return {};
}

PurchaseFulfilment::Outcome PurchaseFulfilment::Fulfil(const platform::StoreProduct& product,
                                                       const platform::StoreTransaction& transaction) {
  Outcome outcome;
  PlayerRoammingData& save = DataUtility::RoammingData();
  IAPRoamingData& record = save.Iap();
  // An empty id is refused because the id is what later recognises a repeat. The product must
  // match as well, so a transaction for one product cannot be used to claim another.
  if (transaction.id.empty() || transaction.productId != product.id ||
      !platform::VerifyTransaction(StoreKey(), transaction)) {
    Log::Error("[IAP] Transaction refused for " + product.name + ": not signed by the store");
    outcome.refused = true;
    return outcome;
  }
  // The store may deliver a transaction more than once; a repeat leaves here before anything is
  // added or saved.
  if (record.IsFulfilledTransaction(transaction.id)) {
    Log::Info("[IAP] Transaction " + transaction.id + " was granted before");
    outcome.alreadyFulfilled = true;
    return outcome;
  }

  // Read before this purchase is recorded further down, so the answer reflects the state before
  // it.
  const bool canDouble = record.CanDoubleRewardPurchase();
  // The stored multiplier comes from the remote offer: kept to what the offer can ask.
  int multiplier = std::clamp(record.FirstPurchaseMultiplier(), 0, 10);
  // The configured default stands in only for a stored 0, which includes negatives after the
  // clamp. A stored 25 becomes 10, and a stored 1 stays 1 and multiplies nothing.
  if (multiplier == 0 && canDouble) multiplier = ConfigConstants::FirstPurchaseMultiplier;
  const std::string& name = product.name;
  std::vector<BaseItem>& rewards = outcome.rewards;
  if (!name.empty()) {
    if (IsArtifactProduct(name)) {
      const IAPConfigAsset* catalogue = Catalogue();
      const ArtifactIAPItem entry = catalogue ? catalogue->GetArtifactItem(product.id) : ArtifactIAPItem{};
      if (entry.CanPurchase() && entry.ArtifactType() != ArtifactType::None) {
        save.UnlockArtifact(entry.ArtifactType(), DataUtility::Source, true);
        rewards.push_back(Artifact(entry.ArtifactType()));
      } else {
        Log::Error("[IAP] No catalogue artifact for " + product.id);
      }
    } else if (name == kBuyTournamentTurn) {
      TournamentRoamingData& tournament = save.TournamentRoamingData();
      // Raises a counter and leaves rewards empty, so a caller sees no items in the outcome
      // although the purchase is recorded and saved.
      tournament.SetNumberPlayIAPBonus(tournament.NumberPlayIAPBonus() + ConfigConstants::NumberTournamentEnergyIAP);
    } else if (IsPromotionPack(name)) {
      PopupPromoService& promos = PopupPromoService::Instance();
      std::string key;
      if (std::optional<std::vector<BaseItem>> promo = PromotionRewards(product, key)) {
        rewards.insert(rewards.end(), promo->begin(), promo->end());
        // A promotion is recorded under its own key here, and the product id is recorded as well
        // at the end.
        promos.AddPurchased(key);
        record.AddPurchasedId(key);
      }
      // Runs after the rewards and key have been copied out, because PromotionRewards reads the
      // promo service's state. It also runs when no promotion was found.
      promos.ClearPendingPurchase();
    } else {
      const bool multiplied = canDouble && multiplier >= 2;
      rewards = PackRewards(name, multiplied ? multiplier : 1, Catalogue(), product.id);
      // The multiplier is the remote offer's: the repeated list passes the outside-reward check.
      if (multiplied) rewards = DataUtility::ValidOutsideRewards(rewards);
    }
  }
  if (!rewards.empty()) DataUtility::AddData(rewards, "iap_purchased", false);
  record.AddPurchasedId(product.id);
  // Recorded before the save, so the rewards and the id that blocks a second grant are written
  // together. Saving first would let a repeated delivery after a restart grant the items again.
  record.AddFulfilledTransaction(transaction.id);
  outcome.saved = DataUtility::SaveRoammingData(true);
  return outcome;
}
