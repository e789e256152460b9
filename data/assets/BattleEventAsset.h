/*
 * Stores the battle pass settings as plain members with const accessors over them. The private
 * ReadFields fills the members from JSON, and the accessors hand them out unchanged. Lists, items
 * and strings are returned by reference, so those references must not outlive the asset.
 */
#pragma once
// The battle pass: points per action with daily caps, the tier ladder, artifact packs, the premium
// product and tier packs. Resources "BattleEventData" and "BattleEventChrismasData".
#include <string>
#include <vector>

#include "data/BaseItem.h"
#include "data/assets/ConfigAsset.h"

// One step of the ladder, with a free and a premium reward. Both are held by value, so a reward
// left out of the JSON is a default-built BaseItem, not a null.
class BattleEventTierData {
 public:
  const BaseItem& ItemFree() const { return m_ItemFree; }
  const BaseItem& ItemPremiun() const { return m_ItemPremiun; }
  int PointNextTier() const { return m_PointNextTier; }

  BaseItem m_ItemFree;
  BaseItem m_ItemPremiun;
  int m_PointNextTier = 0;  // points needed to pass this tier
};

// Ties a store product to the items listed for it. Nothing here checks that the id is filled in or
// that the list has entries.
class BattleEventTierPackData {
 public:
  const std::string& ProructID() const { return m_proructID; }
  const std::vector<BaseItem>& ListItem() const { return m_listItem; }

  std::string m_proructID;  // store product id
  std::vector<BaseItem> m_listItem;
};

// The members start at 0 or empty, so a value missing from the document shows up as 0 and not as
// an error.
class BattleEventAsset : public ConfigAsset<BattleEventAsset> {
 public:
  // Points and their caps are separate raw numbers: these accessors do not apply the cap, so the
  // code that awards points has to.
  int WinStagePoint() const { return m_winStagePoint; }
  int MaxWinStagePoint() const { return m_maxWinStagePoint; }
  int UseMagicBookPoint() const { return m_useMagicBookPoint; }
  int MaxUseMagicBookPoint() const { return m_maxUseMagicBookPoint; }
  int OpenChestPoint() const { return m_openChestPoint; }
  int MaxOpenChestPoint() const { return m_maxOpenChestPoint; }
  int UseSkillCharactorPoint() const { return m_useSkillCharactorPoint; }
  int MaxUseSkillCharactorPoint() const { return m_maxUseSkillCharactorPoint; }
  int UseSkillArtifactPoint() const { return m_useSkillArtifactPoint; }
  int MaxUseSkillArtifactPoint() const { return m_maxUseSkillArtifactPoint; }
  int OpenPandora() const { return m_openPandora; }
  int MaxOpenPandora() const { return m_maxOpenPandora; }
  int CostCoin() const { return m_costCoin; }
  int MaxCostCoin() const { return m_maxCostCoin; }
  int QuantityCostCoin() const { return m_quantityCostCoin; }
  int PointLoginFree() const { return m_pointLoginFree; }
  int PointLoginPremium() const { return m_pointLoginPremium; }
  // Tiers keep the order of the document, so the index in this list is the tier's position on the
  // ladder.
  const std::vector<BattleEventTierData>& ListTier() const { return m_listTier; }
  const std::vector<BaseItem>& ListArtifactPack1() const { return m_listArtifactPack1; }
  const std::vector<BaseItem>& ListArtifactPack2() const { return m_listArtifactPack2; }
  const std::vector<BaseItem>& ListArtifactPack3() const { return m_listArtifactPack3; }
  const std::string& ProductActivePrimium() const { return m_productActivePrimium; }
  const std::vector<BattleEventTierPackData>& ListTierPack() const { return m_listTierPack; }

  // The names match the JSON keys, but ReadFields spells the keys as strings, so renaming a member
  // does not rename its key. A new member also needs a read there; without one it keeps its
  // default, and its key is refused when unknown members are rejected.
  int m_winStagePoint = 0, m_maxWinStagePoint = 0;
  int m_useMagicBookPoint = 0, m_maxUseMagicBookPoint = 0;
  int m_openChestPoint = 0, m_maxOpenChestPoint = 0;
  int m_useSkillCharactorPoint = 0, m_maxUseSkillCharactorPoint = 0;
  int m_useSkillArtifactPoint = 0, m_maxUseSkillArtifactPoint = 0;
  int m_openPandora = 0, m_maxOpenPandora = 0;
  int m_costCoin = 0, m_maxCostCoin = 0;
  int m_quantityCostCoin = 0;  // coins that make one step
  int m_pointLoginFree = 0, m_pointLoginPremium = 0;
  std::vector<BattleEventTierData> m_listTier;
  std::vector<BaseItem> m_listArtifactPack1, m_listArtifactPack2, m_listArtifactPack3;
  std::string m_productActivePrimium;
  std::vector<BattleEventTierPackData> m_listTierPack;

 private:
  // Lets the base template, which receives this class as its argument, call the private
  // ReadFields.
  friend class ConfigAsset<BattleEventAsset>;
  void ReadFields(AssetReader& reader);
};
