/*
 * Gives a reward type's name as text, which the reward code puts in its log messages.
 */
#include "data/ItemType.h"

#include <array>
#include <string_view>

std::string ItemTypeName(ItemType type) {
  // The position is the enumerator's value, so the order must match the enumeration: 0 is Coin, 26
  // is Crystal. Values outside, such as 27, come back as digits.
  static constexpr std::array<std::string_view, 27> kNames = {
      "Coin",          "Exp",           "MagicBook",      "TreaSureChest",  "Artifact",
      "RemoveAds",     "SpeedUpBattle", "CampaignStar",   "UnlockTest",     "UnlockLog",
      "GiftCode",      "MagicBookPack1", "MagicBookPack2", "MagicBookPack3", "ArtifactPack1",
      "ArtifactPack2", "ArtifactPack3", "ActivePremium",  "LoginFacebook",  "EventBattlePassPoint",
      "PandoraChest",  "PopupPromoSelect", "ChrismasSock", "ChrismasCandy",  "ChrismasBell",
      "TournamentChest", "Crystal"};
  const int value = static_cast<int>(type);
  if (value >= 0 && value < static_cast<int>(kNames.size())) return std::string(kNames[static_cast<size_t>(value)]);
  return std::to_string(value);
}
