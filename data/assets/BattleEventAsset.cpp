/*
 * Maps the battle pass document onto the asset's members, one read for each key. Tiers and tier
 * packs are lists of records, and their items go through ReadBaseItem, so an unknown item type in
 * a reward is refused as well.
 */
#include "data/assets/BattleEventAsset.h"

#include "data/assets/BaseItemFields.h"

namespace {

// Each item gets a nested reader that extends the path, so a bad type in the third tier is
// reported at "m_ItemFree.02" under "m_listTier[2]".
void ReadTier(AssetReader& reader, BattleEventTierData& tier) {
  reader.Read("m_ItemFree", tier.m_ItemFree, ReadBaseItem);
  reader.Read("m_ItemPremiun", tier.m_ItemPremiun, ReadBaseItem);
  reader.Read("m_PointNextTier", tier.m_PointNextTier);
}

// The key strings must match the document letter for letter, odd spellings included.
void ReadTierPack(AssetReader& reader, BattleEventTierPackData& pack) {
  reader.Read("m_proructID", pack.m_proructID);
  reader.ReadList("m_listItem", pack.m_listItem, ReadBaseItem);
}

}  // namespace

// Members are filled in order, so a throw partway leaves the earlier ones already changed.
void BattleEventAsset::ReadFields(AssetReader& reader) {
  reader.Read("m_winStagePoint", m_winStagePoint);
  reader.Read("m_maxWinStagePoint", m_maxWinStagePoint);
  reader.Read("m_useMagicBookPoint", m_useMagicBookPoint);
  reader.Read("m_maxUseMagicBookPoint", m_maxUseMagicBookPoint);
  reader.Read("m_openChestPoint", m_openChestPoint);
  reader.Read("m_maxOpenChestPoint", m_maxOpenChestPoint);
  reader.Read("m_useSkillCharactorPoint", m_useSkillCharactorPoint);
  reader.Read("m_maxUseSkillCharactorPoint", m_maxUseSkillCharactorPoint);
  reader.Read("m_useSkillArtifactPoint", m_useSkillArtifactPoint);
  reader.Read("m_maxUseSkillArtifactPoint", m_maxUseSkillArtifactPoint);
  reader.Read("m_openPandora", m_openPandora);
  reader.Read("m_maxOpenPandora", m_maxOpenPandora);
  reader.Read("m_costCoin", m_costCoin);
  reader.Read("m_maxCostCoin", m_maxCostCoin);
  reader.Read("m_quantityCostCoin", m_quantityCostCoin);
  reader.Read("m_pointLoginFree", m_pointLoginFree);
  reader.Read("m_pointLoginPremium", m_pointLoginPremium);
  // A list replaces the old one only after all its elements were read; a missing key leaves the
  // old list in place.
  reader.ReadList("m_listTier", m_listTier, ReadTier);
  reader.ReadList("m_listArtifactPack1", m_listArtifactPack1, ReadBaseItem);
  reader.ReadList("m_listArtifactPack2", m_listArtifactPack2, ReadBaseItem);
  reader.ReadList("m_listArtifactPack3", m_listArtifactPack3, ReadBaseItem);
  reader.Read("m_productActivePrimium", m_productActivePrimium);
  reader.ReadList("m_listTierPack", m_listTierPack, ReadTierPack);
}
