#include "core/GamePlayUtility.h"

#include <string>

#include "core/BaseData.h"
#include "core/Log.h"
#include "core/ParseDataKeyConstants.h"
#include "core/PathObjectConstants.h"
#include "engine/io/JsonAsset.h"

namespace {

constexpr int kHermesSummon = 5;
constexpr int kAchillesSummon = 6;
constexpr int kBattlecryOfHephaestus = 7;
constexpr int kTheAuraOfZeus = 8;
constexpr int kFullHades = 13;
constexpr int kFullRoman = 17;
constexpr int kLastBook = 22;

// The first book of that type in the data ({"bookItems": [{"MagicBookType", "stats": [{"key", "value"}]}]}).
const nlohmann::json* FindBook(const nlohmann::json& data, int type) {
  auto items = data.find("bookItems");
  if (items == data.end() || !items->is_array()) return nullptr;
  for (const auto& book : *items) {
    auto t = book.find("MagicBookType");
    if (t != book.end() && t->is_number_integer() && t->get<int>() == type) return &book;
  }
  return nullptr;
}

float Stat(const nlohmann::json* book, std::string_view key) {
  if (!book) return 0.0f;
  auto stats = book->find("stats");
  if (stats == book->end() || !stats->is_array()) return 0.0f;
  for (const auto& s : *stats) {
    auto k = s.find("key");
    auto v = s.find("value");
    if (k != s.end() && k->is_string() && k->get<std::string>() == key && v != s.end() && v->is_number())
      return v->get<float>();
  }
  return 0.0f;
}

}  // namespace

int GamePlayUtility::GetNumberCanSpawn(int magicBookType) {
  const engine::JsonAsset* data =
      BaseData::Instance().GetDataFromResources<engine::JsonAsset>(PathObjectConstants::GetMagicBookData(), true);
  if (!data) {
    Log::Error("[Magicbook] Magic book data missing: " + std::string(PathObjectConstants::GetMagicBookData()));
    return 0;
  }
  if (magicBookType < 0 || magicBookType > kLastBook) {
    Log::Error("[Magicbook] Not implement: " + (magicBookType == -1 ? std::string("None") : std::to_string(magicBookType)));
    return 0;
  }
  switch (magicBookType) {
    case kHermesSummon:
    case kAchillesSummon:
    case kTheAuraOfZeus:
    case kFullHades:
    case kFullRoman:
      return 1;
    case kBattlecryOfHephaestus: {
      const nlohmann::json* book = FindBook(data->json(), magicBookType);
      return static_cast<int>(Stat(book, ParseDataKeyConstants::NumberBowman)) +
             static_cast<int>(Stat(book, ParseDataKeyConstants::NumberHoplite)) +
             static_cast<int>(Stat(book, ParseDataKeyConstants::NumberCyclops));
    }
    default:
      return 0;
  }
}
