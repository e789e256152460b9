#include "abilities/TroopClothSet.h"

#include "battle/units/Troop.h"
#include "core/BaseData.h"
#include "core/ParseDataKeyConstants.h"
#include "core/PathObjectConstants.h"
#include "data/assets/GodEquipmentAsset.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TroopClothSet, "TroopClothSet");

void TroopClothSet::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("setType", setType);
  v("enamelStyle", enamelStyle);
}

Troop* TroopClothSet::Owner() const { return owner_.Get(); }
void TroopClothSet::SetOwner(Troop* troop) { owner_ = troop; }

void TroopClothSet::RefreshOwnerLooking(TroopEnamelStyle style, bool applyTexture, bool isForceSetAlly) {
  attackPercent = attackSpeedPercent = moveSpeedPercent = 0.0f;
  // Only the Chronos set adds statistics, so only it needs the set definitions.
  if (setType == TroopClothSets::Chronos) {
    if (auto* asset = BaseData::Instance().GetDataFromResources<GodEquipmentAsset>(
            PathObjectConstants::GetGodEquipmentData(), true)) {
      GodEquipmentItemByType item = asset->GetItem(setType);
      attackPercent = item.GetStat(ParseDataKeyConstants::ATTACK_PERCENT, false, true);
      attackSpeedPercent = item.GetStat(ParseDataKeyConstants::ATTACK_SPEED_PERCENT, false, true);
      moveSpeedPercent = item.GetStat(ParseDataKeyConstants::MOVE_SPEED_PERCENT, false, true);
    }
  }
  enamelStyle = style;
  if (Troop* troop = owner_.Get()) troop->ApplyLook(style, applyTexture, isForceSetAlly);
}

UnitBattleStats TroopClothSet::BonusBattleStats() const {
  UnitBattleStats bonus;
  if (setType != TroopClothSets::Chronos) return bonus;
  Troop* troop = owner_.Get();
  if (!troop) return bonus;
  // A difference on the owner's base statistics, added to them by the troop.
  UnitBattleStats base = troop->BaseBattleStats();
  bonus.attackDamage = base.attackDamage * attackPercent;
  bonus.baseAttackTime = -base.baseAttackTime * attackSpeedPercent;
  bonus.movementSpeed = base.movementSpeed * moveSpeedPercent;
  return bonus;
}
