/*
 * Filters reward items by type and quantity before a caller hands them on. OutsideRewardBound
 * gives the largest quantity a type may carry, IsValidOutsideReward turns that bound into a yes or
 * no with a reason, and ValidOutsideRewards copies the accepted items in their order and logs the
 * refused ones. The verdict rests on the item alone, and no player record is read or changed.
 */
#include <string>

#include "core/Log.h"
#include "data/DataUtility.h"

// A bound of 0 means the type is refused at any quantity. The switch has no default, so a
// compiler's switch warnings can point out a type added without a bound.
int DataUtility::OutsideRewardBound(::ItemType type) {
  switch (type) {
    case ::ItemType::UnlockTest:
    case ::ItemType::UnlockLog:
    case ::ItemType::LoginFacebook:
      return 0;
    case ::ItemType::Coin:
    case ::ItemType::Exp:
      return 1'000'000;
    case ::ItemType::Crystal:
    case ::ItemType::EventBattlePassPoint:
      return 100'000;
    case ::ItemType::RemoveAds:
    case ::ItemType::SpeedUpBattle:
    case ::ItemType::ActivePremium:
      return 1;
    case ::ItemType::TreaSureChest:
    case ::ItemType::PandoraChest:
    case ::ItemType::TournamentChest:
    case ::ItemType::Artifact:
      return 100;
    case ::ItemType::MagicBook:
    case ::ItemType::CampaignStar:
    case ::ItemType::GiftCode:
    case ::ItemType::MagicBookPack1:
    case ::ItemType::MagicBookPack2:
    case ::ItemType::MagicBookPack3:
    case ::ItemType::ArtifactPack1:
    case ::ItemType::ArtifactPack2:
    case ::ItemType::ArtifactPack3:
    case ::ItemType::PopupPromoSelect:
    case ::ItemType::ChrismasSock:
    case ::ItemType::ChrismasCandy:
    case ::ItemType::ChrismasBell:
      return 1'000;
  }
  return 0;  // a number outside the enumeration
}

bool DataUtility::IsValidOutsideReward(const BaseItem& item, std::string* why) {
  const int bound = OutsideRewardBound(item.ItemType());
  const char* problem = nullptr;
  // The type comes first, since a bound of 0 would otherwise be reported as a quantity problem.
  // Bounds are inclusive: 1,000,000 Coin pass, 1,000,001 do not.
  if (bound == 0) problem = "type not allowed";
  else if (item.quantity < 1) problem = "quantity below 1";
  else if (item.quantity > bound) problem = "quantity above the bound";
  if (problem && why) *why = problem;
  return problem == nullptr;
}

std::vector<BaseItem> DataUtility::ValidOutsideRewards(const std::vector<BaseItem>& items) {
  std::vector<BaseItem> valid;
  for (const BaseItem& item : items) {
    std::string why;
    if (IsValidOutsideReward(item, &why)) {
      valid.push_back(item.ConvertBaseItem());
    } else {
      Log::Error("[Data] Refused outside reward (type " + std::to_string(item.type) + ", id " + std::to_string(item.id) +
                 ", quantity " + std::to_string(item.quantity) + "): " + why);
    }
  }
  return valid;
}
