/*
 * Answers how many units a magic book brings, either by a fixed rule or by adding up stats from
 * the book's entry in the magic-book data.
 */
#include "core/GamePlayUtility.h"

#include <string>

#include "core/BaseData.h"
#include "core/Log.h"
#include "core/ParseDataKeyConstants.h"
#include "core/PathObjectConstants.h"
#include "data/assets/MagicBookAsset.h"

namespace {

constexpr int kHermesSummon = 5;
constexpr int kAchillesSummon = 6;
constexpr int kBattlecryOfHephaestus = 7;
constexpr int kTheAuraOfZeus = 8;
constexpr int kFullHades = 13;
constexpr int kFullRoman = 17;
constexpr int kLastBook = 22;

}  // namespace

int GamePlayUtility::GetNumberCanSpawn(int magicBookType) {
  const MagicBookAsset* data =
      BaseData::Instance().GetDataFromResources<MagicBookAsset>(PathObjectConstants::GetMagicBookData(), true);
  // The data is checked before the type, so without it even the books that bring one unit give 0.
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
      const MagicBookItem book = data->GetItem(magicBookType);
      // Each stat is cut to a whole number before the sum: 2.6, 1.6 and 1 give 2 + 1 + 1 = 4, not
      // 5.
      auto count = [&](std::string_view key) { return static_cast<int>(book.GetStat(key, false, false)); };
      return count(ParseDataKeyConstants::NumberBowman) + count(ParseDataKeyConstants::NumberHoplite) +
             count(ParseDataKeyConstants::NumberCyclops);
    }
    default:
      return 0;
  }
}
