/*
 * Loads the magic-book definitions and answers lookups by book type. ReadFields fills bookItems
 * through ReadBook; GetItem copies the matching entry and lays the remote price and duration over
 * that copy, so the loaded list keeps its authored values. Stat lookups of both book classes end
 * in FindStat with the same error prefix.
 */
#include "data/assets/MagicBookAsset.h"

#include <algorithm>

#include "core/Log.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace {

constexpr std::string_view kStatError = "[MagicBook] Item null or empty: ";

void ReadBook(AssetReader& reader, MagicBookItem& book) {
  reader.Read("name", book.name);
  reader.Read("description", book.description);
  reader.Read("price", book.price);
  reader.Read("icon", book.icon);
  reader.Read("MagicBookType", book.MagicBookType);
  reader.Read("firstCooldown", book.firstCooldown);
  reader.Read("cooldown", book.cooldown);
  reader.Read("duration", book.duration);
  reader.ReadList("stats", book.stats, ReadStatValue);
}

// Casts 0 to N-1 to book types, so the result depends on the enum's numeric values: BooksUpTo<5>()
// holds 0, 1, 2, 3 and 4.
template <size_t N>
std::array<MagicBookType, N> BooksUpTo() {
  std::array<MagicBookType, N> books{};
  for (size_t i = 0; i < N; ++i) books[i] = static_cast<MagicBookType>(i);
  return books;
}

}  // namespace

float MagicBookItem::GetStat(std::string_view key, bool logWarning, bool calculatePercent) const {
  return FindStat(stats, key, logWarning, calculatePercent, kStatError);
}

float GamePlayMagicBookItem::GetStat(std::string_view key) const {
  return FindStat(stats, key, true, false, kStatError);
}

const std::array<MagicBookType, 9>& MagicBookHelper::StoryCarriable() {
  static const auto books = BooksUpTo<9>();
  return books;
}

const std::array<MagicBookType, 5>& MagicBookHelper::TournamentCarriable() {
  static const auto books = BooksUpTo<5>();
  return books;
}

void MagicBookAsset::ReadFields(AssetReader& reader) { reader.ReadList("bookItems", bookItems, ReadBook); }

// With duplicate types the first entry wins. A type absent from the list starts as a default book,
// and a remote price is still applied to it.
MagicBookItem MagicBookAsset::GetItem(MagicBookType type) const {
  MagicBookItem book;
  auto it = std::find_if(bookItems.begin(), bookItems.end(),
                         [type](const MagicBookItem& b) { return b.MagicBookType == type; });
  if (it != bookItems.end()) book = *it;
  if (auto remote = GameRemoteConfig::Instance().GetMagicBookPriceItem(type)) {
    book.price = remote->price;
    // A remote duration of 0 or less keeps the authored one, whereas the remote price is taken
    // whatever its value.
    if (remote->duration > 0) book.duration = static_cast<float>(remote->duration);
  }
  return book;
}

std::string MagicBookAsset::LogMagicBookDataRemote() const {
  std::vector<MagicBookPriceItem> prices;
  // Takes prices from bookItems rather than GetItem, so remote overrides do not show up in the
  // export.
  for (const MagicBookItem& b : bookItems) prices.emplace_back(b.MagicBookType, b.price);
  const std::string text = nlohmann::json(prices).dump();
  Log::Info(text);
  return text;
}
