/*
 * Turns the set a troop wears into statistics, hit effects, timed healing and a look. A refresh
 * copies the set's numbers into plain fields, and the bonus, the hit effects and the healing timer
 * then work from those copies, so a new setType needs a refresh before its own numbers apply. The
 * owner is held by a handle and looked up again on each use, with a check for null.
 */
#include "abilities/TroopClothSet.h"

#include "abilities/kinds/AbilityKit.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopGod.h"
#include "battle/units/TroopLivery.h"
#include "core/BaseData.h"
#include "core/GameSetup.h"
#include "core/InvokeUtility.h"
#include "core/ParseDataKeyConstants.h"
#include "core/PathObjectConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(TroopClothSet, "TroopClothSet");

namespace {
// Key of the delayed healing call; scheduling and cancelling must use the same one, or a refresh
// would leave the old timer running.
constexpr std::string_view kRegenerate = "Regenerate";
constexpr std::string_view kDashGreen = "DashGreen";
constexpr std::string_view kTorchRed = "TorchRed";
constexpr std::string_view kBeamupCylinderGreen = "BeamupCylinderGreen";
constexpr float kSlowSeconds = 2.0f;  // plus up to one more
}  // namespace

void TroopClothSet::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("setType", setType);
  v("enamelStyle", enamelStyle);
}

// Drops the set and style so that neither carries over to the next enable. The copied statistics
// stay as they are until ReadStats runs again.
void TroopClothSet::OnDisable() {
  setType = TroopClothSets::None;
  enamelStyle = TroopEnamelStyle::None;
}

Troop* TroopClothSet::Owner() const { return owner_.Get(); }
void TroopClothSet::SetOwner(Troop* troop) { owner_ = troop; }

void TroopClothSet::ReadStats() {
  // Starting from a blank item means that, when the asset is not found, the fields below are not
  // filled from the set worn before.
  godEquipment = GodEquipmentItemByType();
  if (auto* asset = BaseData::Instance().GetDataFromResources<GodEquipmentAsset>(
          PathObjectConstants::GetGodEquipmentData(), true))
    godEquipment = asset->GetItem(setType);
  auto stat = [this](std::string_view key) { return godEquipment.GetStat(key, false, true); };
  random_range = stat(ParseDataKeyConstants::RANDOM_RANGE);
  random_melee = stat(ParseDataKeyConstants::RANDOM_MELEE);
  time = stat(ParseDataKeyConstants::TIME);
  attack_speed_percent = stat(ParseDataKeyConstants::ATTACK_SPEED_PERCENT);
  crit_rate_percent = stat(ParseDataKeyConstants::CRIT_RATE_PERCENT);
  damage_percent = stat(ParseDataKeyConstants::DAMAGE_PERCENT);
  move_speed_percent = stat(ParseDataKeyConstants::MOVE_SPEED_PERCENT);
  attack_percent = stat(ParseDataKeyConstants::ATTACK_PERCENT);
  burn_damage = stat(ParseDataKeyConstants::BURN_DAMAGE);
  min_time = stat(ParseDataKeyConstants::MIN_TIME);
  max_time = stat(ParseDataKeyConstants::MAX_TIME);
  health_percent = stat(ParseDataKeyConstants::HEALTH_PERCENT);
}

void TroopClothSet::RefreshOwnerLooking(TroopEnamelStyle style, bool applyTexture, bool isForceSetAlly) {
  ReadStats();
  // Cancelled before anything is scheduled, so repeated refreshes never stack timers, and a troop
  // that changes to another set stops healing. ReadStats has to come first because the new delay
  // is drawn from min_time and max_time.
  InvokeUtility::CancelInvoke(this, kRegenerate);
  const GameSetup* setup = GameSetup::Instance();
  if (setType == TroopClothSets::JoanofArc && setup && setup->IsInBattle()) ScheduleRegeneration();

  Troop* troop = owner_.Get();
  if (!troop) return;
  if (dynamic_cast<TroopGod*>(troop) || troop->Name() == "Persia_Cavalry") {
    // Their own art in the side's colour, whatever set or style is asked.
    troop->ApplyLook(TroopEnamelStyle::None, TroopClothSets::None, true, isForceSetAlly);
    return;
  }
  // Recorded only past the early return above, so IsEnameled keeps its former answer for troops
  // with their own art.
  enamelStyle = style;
  troop->ApplyLook(style, setType, applyTexture, isForceSetAlly);
}

TroopClothSet::Look TroopClothSet::LookFor(std::string_view troopName, int teamIndex, std::string_view textureAlly,
                                           std::string_view textureEnemy, TroopClothSets set, bool applyTexture,
                                           bool isForceSetAlly) {
  Look look;
  // Without the costume only the base art shows, whatever the set or template.
  if (!applyTexture) return look;
  // The order decides: a template texture beats the worn set. Forcing the ally look picks
  // textureAlly for either team and rules out textureEnemy, so with an empty textureAlly a forced
  // troop falls through to its set.
  if (!textureAlly.empty() && (teamIndex == 1 || isForceSetAlly)) {
    look.costume = textureAlly;
  } else if (!isForceSetAlly && !textureEnemy.empty() && teamIndex == 2) {
    look.costume = textureEnemy;
  } else if (static_cast<int>(set) > 0) {
    look.costume = TroopClothSetsName(set);
    // For troopName "Bowman" wearing Ares, the costume is "Ares" and the livery is looked up under
    // "Bowman_Ares", on side 1 when the ally look is forced.
    std::string name(troopName);
    look.livery = TroopLivery::Path(isForceSetAlly ? 1 : teamIndex, name.append("_").append(look.costume));
  }
  return look;
}

UnitBattleStats TroopClothSet::BonusBattleStats() const {
  UnitBattleStats bonus;
  if (setType != TroopClothSets::Chronos) return bonus;
  Troop* troop = owner_.Get();
  if (!troop) return bonus;
  // A difference on the owner's base statistics, added to them by the troop.
  UnitBattleStats base = troop->BaseBattleStats();
  // With base damage 40 and attack_percent 0.1 the bonus is 4. The attack time is negated because
  // a shorter time means faster attacks: base 2.0 with 0.25 gives -0.5.
  bonus.attackDamage = base.attackDamage * attack_percent;
  bonus.baseAttackTime = -base.baseAttackTime * attack_speed_percent;
  bonus.movementSpeed = base.movementSpeed * move_speed_percent;
  return bonus;
}

// Makes a fresh draw on each call, so two calls within one hit are independent. Without an owner
// the melee chance applies.
bool TroopClothSet::Roll() const {
  const Troop* troop = owner_.Get();
  const float chance = troop && troop->IsRanged() ? random_range : random_melee;
  return abilitykit::Draw() < chance;
}

bool TroopClothSet::ApplyAttackModifier(Unit* victim, float damage) {
  Troop* me = owner_.Get();
  if (!me || !victim) return false;
  // Effects below can end the victim's life, so later steps read it again through this handle
  // instead of trusting the raw pointer.
  engine::Handle<Unit> target(victim);
  switch (setType) {
    case TroopClothSets::Achlys:
      // The fraction becomes a signed whole percentage: 0.3 is passed as -30, which slows the
      // victim.
      if (Roll())
        victim->TakeSpellBuff(TroopSpellBuff::ChangeSpeed, -attack_speed_percent * 100.0f, true,
                              kSlowSeconds + abilitykit::Draw());
      return false;
    case TroopClothSets::Ares: {
      // Two separate rolls: the first may stun, the second may deal the damage with the critical
      // bonus. Either can succeed without the other.
      if (Roll()) abilitykit::Stun(me, dynamic_cast<Troop*>(victim), time);
      Unit* still = target.Get();
      if (!Roll()) return false;
      auto* troop = dynamic_cast<Troop*>(still);
      if (!troop) return false;
      troop->TakeDamage(me, damage, crit_rate_percent * 100.0f, true);
      // True tells the caller that the set has already dealt this hit; the other outcomes return
      // false, even where an effect was applied.
      return true;
    }
    case TroopClothSets::Hades: {
      const engine::Vector3 heart = abilitykit::HeartOf(victim);
      const engine::Vector3 towardsOwner = (abilitykit::HeartOf(me) - heart).normalized();
      // The unit vector points from victim to owner, so subtracting it places the effect one unit
      // beyond the victim's heart, on the far side, turned to face the owner.
      abilitykit::SpawnEffect(std::string(kDashGreen), heart - towardsOwner,
                              engine::Quaternion::LookRotation(towardsOwner));
      // Life steal needs no roll and happens on each hit: damage 50 with damage_percent 0.2 heals
      // 10. Only the knock-down below is left to chance.
      me->TakeHealth(damage_percent * damage);
      if (Roll()) {
        if (auto* troop = dynamic_cast<Troop*>(target.Get())) abilitykit::KnockDown(me, troop);
      }
      return false;
    }
    case TroopClothSets::Roman: {
      if (!Roll()) return false;
      auto* troop = dynamic_cast<Troop*>(victim);
      if (!troop) return false;
      engine::Handle<Troop> hit(troop);
      troop->TakeSpellBuff(TroopSpellBuff::LeakBloodPS, burn_damage, false, time);
      troop->TakeDamage(me, -1.0f, 0.0f, true);
      // The damage call above may have removed the troop, so the flame is attached only if the
      // handle still resolves. It lasts as long as the burn.
      if (Troop* burning = hit.Get()) {
        engine::Transform* heart = burning->Heart();
        abilitykit::SpawnEffect(std::string(kTorchRed), abilitykit::HeartOf(burning), engine::Quaternion(),
                                heart ? heart : burning->transform(), time);
      }
      return false;
    }
    default: return false;
  }
}

void TroopClothSet::ScheduleRegeneration() {
  // Healing stays off unless min_time is positive and below max_time; equal bounds also switch it
  // off. Written as a negated test, it rejects NaN too.
  if (!(min_time > 0.0f && min_time < max_time)) return;
  // With bounds 5 and 10, a draw of 0.5 gives a delay of 7.5 seconds.
  const float delay = min_time + abilitykit::Draw() * (max_time - min_time);
  InvokeUtility::Invoke(this, kRegenerate, [this] { Regenerate(); }, delay);
}

// One healing tick: it heals from base hit points, so bonuses do not enlarge it, and 0.05 of 200
// gives 10. The effect is shown only while the troop is valid for attack.
void TroopClothSet::Regenerate() {
  Troop* troop = owner_.Get();
  if (troop) {
    troop->TakeHealth(health_percent * troop->BaseBattleStats().hitPoint);
    if (troop->IsThisValidForAttack())
      abilitykit::SpawnEffect(std::string(kBeamupCylinderGreen), troop->EffectPosition(),
                              engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f), troop->transform(),
                              kRegenEffectSeconds);
  }
  // Each tick books just the next one with a newly drawn delay, so the chain runs until the key is
  // cancelled.
  ScheduleRegeneration();
}
