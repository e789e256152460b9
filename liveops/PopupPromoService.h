#pragma once
// This run's bookkeeping of promotions: how often each was shown, which were bought, the gifts the
// player chose for choosable slots, and the per-offer "hidden until" preference.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/screens/PanelType.h"
#include "data/BaseItem.h"

class PopupPromoService : public Singleton<PopupPromoService> {
 public:
  // The hidden-until time under the key's preference has passed and the rewards may be bought.
  bool CanShowPromo(std::string_view key, const std::vector<BaseItem>* rewards);
  // Hides the offer until `untilSeconds` on the local clock (kept in the preferences).
  static void SetHiddenUntil(std::string_view key, int64_t untilSeconds);
  static int64_t HiddenUntil(std::string_view key);

  int GetNumberShow(std::string_view key) const;  // 0 for an empty key
  int GetNumberShow() const;                      // all keys
  void AddNumberShow(std::string_view key);
  void AddPurchased(std::string_view key);
  bool IsPurchased(std::string_view key) const { return purchased_.count(std::string(key)) > 0; }

  // The gift chosen for slot `index` of placeholders of `type`; none when not chosen.
  std::optional<BaseItem> GetGiftSelected(ItemType type, int index) const;
  void SetGiftSelected(ItemType type, int index, const BaseItem& gift);
  void RemoveGiftSelected(ItemType type, int index);

  // Forgets the run's counts, purchases and choices (a new run).
  void Reset();

  // The promotion being bought: set by the promotion screen before it starts the purchase, cleared by the
  // purchase handlers. RewardsPurchase none means the rewards come from the remote promotion of
  // PanelType (PopupPromo or PanelPromo) for the bought product.
  std::optional<std::vector<BaseItem>> RewardsPurchase;
  std::string PopupKey;
  ::PanelType PanelType{};
  void ClearPendingPurchase() {
    RewardsPurchase.reset();
    PopupKey.clear();
  }

 private:
  static std::string GiftKey(ItemType type, int index);

  std::map<std::string, int, std::less<>> numberShow_;
  std::set<std::string> purchased_;
  std::map<std::string, BaseItem, std::less<>> giftSelected_;
};
