/*
 * Grants the premium edition's artifact sets and advert removal to the player's save. The isLoaded
 * flag is set before the edition check, so a first call in another edition also uses up the run's
 * single attempt.
 */
#include "services/PremiumService.h"

#include "abilities/TroopClothSets.h"
#include "core/GameSetup.h"
#include "data/BaseItem.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"

bool PremiumService::UnlockPremium() {
  if (isLoaded) return false;
  isLoaded = true;
  const GameSetup* setup = GameSetup::Instance();
  if (!setup || !setup->IsPremium()) return false;
  static constexpr TroopClothSets kSets[] = {
      TroopClothSets::Demeter, TroopClothSets::Achlys,    TroopClothSets::Chronos,   TroopClothSets::Ares,
      TroopClothSets::Hades,   TroopClothSets::China,     TroopClothSets::Germany,   TroopClothSets::Spain,
      TroopClothSets::Roman,   TroopClothSets::JoanofArc, TroopClothSets::Halloween, TroopClothSets::Noel,
      TroopClothSets::Egypt,   TroopClothSets::Japan};
  PlayerRoammingData& save = DataUtility::RoammingData();
  bool unlocked = false;
  for (TroopClothSets set : kSets)
    if (save.UnlockAllArtifact(set, "premium")) unlocked = true;
  DataUtility::AddData(BaseItem(ItemType::RemoveAds), "premium", false);
  DataUtility::SaveRoammingData(true);
  if (unlocked) DataUtility::RequestSaveRoamingData(true);
  return unlocked;
}
