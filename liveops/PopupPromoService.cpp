/*
 * Keeps two kinds of promotion state: counts, purchases and gift choices live in memory for the
 * run, while each offer's hidden-until time lives in the preferences. CanShowPromo weighs that
 * time against the local clock and then asks whether the rewards can be bought. Reset empties only
 * the memory side, so a hidden offer stays hidden in the next run.
 */
#include "liveops/PopupPromoService.h"

#include <charconv>

#include "core/TimeManager.h"
#include "data/DataUtility.h"
#include "data/SaveClock.h"
#include "engine/io/PlayerPrefs.h"

bool PopupPromoService::CanShowPromo(std::string_view key, const std::vector<BaseItem>* rewards) {
  const TimeManager* clock = SaveClock::Local();
  if (!clock) return false;
  // The comparison is strict: an offer hidden until 100 is still hidden at 100 and may show at
  // 101. A key without a stored time gives 0.
  return HiddenUntil(key) < clock->NowInSeconds() && DataUtility::CanPurchase(rewards);
}

void PopupPromoService::SetHiddenUntil(std::string_view key, int64_t untilSeconds) {
  engine::PlayerPrefs::SetString(key, std::to_string(untilSeconds));
}

int64_t PopupPromoService::HiddenUntil(std::string_view key) {
  if (key.empty() || !engine::PlayerPrefs::HasKey(key)) return 0;
  // Seconds outgrow an int preference, so the time is kept as text; an int written elsewhere reads too.
  const std::string text = engine::PlayerPrefs::GetString(key, "");
  int64_t value = 0;
  // Parsing stops at the first character that is not a digit, so "12x" reads as 12. Text with no
  // leading number, or one too large for 64 bits, falls through to the int preference.
  if (!text.empty() && std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc()) return value;
  return engine::PlayerPrefs::GetInt(key, 0);
}

int PopupPromoService::GetNumberShow(std::string_view key) const {
  if (key.empty()) return 0;
  auto it = numberShow_.find(key);
  return it == numberShow_.end() ? 0 : it->second;
}

int PopupPromoService::GetNumberShow() const {
  int sum = 0;
  for (const auto& [key, count] : numberShow_) sum += count;
  return sum;
}

void PopupPromoService::AddNumberShow(std::string_view key) {
  // A new key starts from 0, so its first show makes it 1.
  if (!key.empty()) ++numberShow_[std::string(key)];
}

void PopupPromoService::AddPurchased(std::string_view key) {
  if (!key.empty()) purchased_.insert(std::string(key));
}

// The index follows the type's name directly, so each slot of a type has its own entry.
std::string PopupPromoService::GiftKey(ItemType type, int index) { return ItemTypeName(type) + std::to_string(index); }

std::optional<BaseItem> PopupPromoService::GetGiftSelected(ItemType type, int index) const {
  auto it = giftSelected_.find(GiftKey(type, index));
  if (it == giftSelected_.end()) return std::nullopt;
  return it->second;
}

void PopupPromoService::SetGiftSelected(ItemType type, int index, const BaseItem& gift) {
  giftSelected_.insert_or_assign(GiftKey(type, index), gift.ConvertBaseItem());
}

void PopupPromoService::RemoveGiftSelected(ItemType type, int index) { giftSelected_.erase(GiftKey(type, index)); }

void PopupPromoService::Reset() {
  numberShow_.clear();
  purchased_.clear();
  giftSelected_.clear();
  ClearPendingPurchase();
}
