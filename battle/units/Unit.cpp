/*
 * Runs a battle unit from pool take-out to return. Timed buffs and hits meet in the runtime
 * statistics: DoUpdate rebuilds these from the base ones each step, except hit points, which carry
 * over from step to step. ApplyBaseDamage only subtracts hit points and reports the hit; the next
 * DoUpdate notices zero, raises the callback once and calls BackToTheDust. Deactivating leads to
 * OnDisable, which wipes team, buffs, listeners and totals so the next user of the object starts
 * fresh.
 */
#include "battle/units/Unit.h"

#include <cmath>

#include "abilities/kinds/Talent.h"
#include "battle/ui/BattleHUDManager.h"
#include "battle/ui/HUDHealthBarBehaviour.h"
#include "core/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

ENGINE_REGISTER_COMPONENT(Unit, "Unit");

// These names are defaults; Fields visits the list too, so a visitor that writes values can
// replace them.
Unit::Unit()
    : sfxDeath{"GROAN_Male_Hurt_Long_mono",     "GROAN_Male_Hurt_Long_Pain_mono", "GRUNT_Male_Hurt_01_mono",
               "GRUNT_Male_Hurt_02_mono",       "GRUNT_Male_Hurt_03_mono",        "GRUNT_Male_Hurt_With_Cough_mono",
               "GRUNT_Male_Quick_Deep_mono",    "GRUNT_Male_Quick_mono",          "GRUNT_Male_Subtle_Hurt_mono",
               "GRUNT_Male_Subtle_Quick_mono"} {}

void Unit::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("teamIndex", teamIndex);
  v("limitMeleeFollower", limitMeleeFollower);
  v("limitRangedFollower", limitRangedFollower);
  v("visible", visible);
  v("strengthMultiplier", strengthMultiplier);
  v("vfxTakeDamage", vfxTakeDamage);
  v("sfxDeath", sfxDeath);
  v("heart", heart_);
  // The visitor may just have written teamIndex, so the capsule's group has to follow it.
  SyncQueryGroup();
}

void Unit::Awake() { EnsureCreated(); }

void Unit::EnsureCreated() {
  if (created_) return;
  created_ = true;
  // An instance already given through SetInstance is kept.
  if (!instance_) instance_ = gameObject();
  OnCreated();
}

void Unit::OnCreated() {
  if (engine::CharacterController* c = Controller()) {
    c->skinWidth = 0.01f;
    c->stepOffset = 0.3f;
    c->slopeLimit = 30.0f;
  }
  gameObject()->layer = kUnitLayer;
}

void Unit::OnEnable() {
  // Must come first: the object may be enabled before any other set-up has run.
  EnsureCreated();
  // Refills hit points as well, so a reused unit starts at full base health.
  runtimeBattleStats = baseBattleStats;
  SyncQueryGroup();
}

void Unit::OnDisable() {
  teamIndex = 0;
  // Needs teamIndex already at 0, otherwise the capsule would stay in the old side's group.
  SyncQueryGroup();
  takenBuffs.clear();
  SetStickedHealthBar(nullptr);
  CbOnHitPointZero.Clear();
  CbOnTakeDamage.Clear();
  CbOnDealedDamage.Clear();
  lastAttackerEnemy = nullptr;
  lastVictimIHurt = nullptr;
  // Re-arms RaiseHitPointZero for the next life.
  hitPointZeroTrigger = false;
  allDamageTaken = 0;
  allDamageDealed = 0;
  for (Talent* t : Talents()) t->SetLevel(0);
  networkId = 0;
}

engine::GameObject* Unit::Instance() const { return instance_.Get(); }
void Unit::SetInstance(engine::GameObject* instance) { instance_ = instance; }

bool Unit::IsThisValidForAttack() const {
  return IsAlive() && visible && gameObject() && gameObject()->activeInHierarchy();
}

engine::Vector3 Unit::Position() const { return transform()->position(); }

// Half the height above the capsule's centre: with the unit at y 0, centre y 1 and height 2, the
// result is y 2.
engine::Vector3 Unit::HeadHUDPosition() const {
  return Position() + ColliderCenter() + engine::Vector3::up() * (ColliderHeight() * 0.5f);
}

engine::CharacterController* Unit::Controller() const {
  if (engine::CharacterController* c = controller_.Get()) return c;
  controller_ = GetComponent<engine::CharacterController>();
  return controller_.Get();
}

void Unit::SyncQueryGroup() const {
  if (engine::CharacterController* c = Controller()) c->SetQueryGroup(teamIndex);
}

// Stores the epoch with the values, so Shape() skips this call until the epoch moves on. Without a
// controller the shape is all zeros.
void Unit::RefreshShape() const {
  const engine::CharacterController* c = Controller();
  shape_.epoch = engine::ShapeEpoch::Now();
  shape_.radius = c ? c->radius.get() : 0.0f;
  shape_.height = c ? c->height.get() : 0.0f;
  shape_.center = c ? c->center.get() : engine::Vector3::zero();
}

engine::Transform* Unit::Heart() const { return heart_.Get(); }
void Unit::SetHeart(engine::Transform* heart) { heart_ = heart; }

HUDHealthBarBehaviour* Unit::StickedHealthBar() const { return stickedHealthBar_.Get(); }
void Unit::SetStickedHealthBar(HUDHealthBarBehaviour* bar) { stickedHealthBar_ = bar; }

std::vector<Talent*> Unit::Talents() {
  // The flag tells "never searched" from "searched and found none"; without it a unit with no
  // talents would search again on every call. One dead handle is enough to repeat the search.
  bool stale = !talentsFound_;
  for (auto& h : talents_) stale = stale || !h;
  if (stale) {
    talentsFound_ = true;
    talents_.clear();
    for (Talent* t : gameObject()->GetComponents<Talent>()) talents_.emplace_back(t);
  }
  std::vector<Talent*> out;
  out.reserve(talents_.size());
  for (auto& h : talents_)
    if (Talent* t = h.Get()) out.push_back(t);
  return out;
}

void Unit::SetTalentsLevel(const std::vector<int>& levels) {
  std::vector<Talent*> talents = Talents();
  for (size_t i = 0; i < talents.size(); ++i) talents[i]->SetLevel(i < levels.size() ? levels[i] : 0);
}

// The bonus is a fraction applied after the talents: base 100, talents 20 and bonusStats 0.5 give
// 180 hit points. The other statistics get the plain sum.
void Unit::SetBattleBaseStats(const UnitBattleStats& baseStats, float bonusStats) {
  baseBattleStats = baseStats;
  UnitBattleStats talentBonus;
  // Talents read the new base statistics while they compute.
  for (Talent* t : Talents()) talentBonus += t->CalculateBonusStats();
  UnitBattleStats built = baseStats + talentBonus;
  built.hitPoint = (baseStats.hitPoint + talentBonus.hitPoint) * (1.0f + bonusStats);
  built.attackDamage = (baseStats.attackDamage + talentBonus.attackDamage) * (1.0f + bonusStats);
  baseBattleStats = built;
  runtimeBattleStats = baseBattleStats;
  EstimateStrength();
}

void Unit::EstimateStrength() {
  const UnitBattleStats& b = baseBattleStats;
  // Castles and deer carry no attack time: their attack term is 0, never 0/0.
  float attackPerSecond = b.baseAttackTime > 0.0f ? b.attackDamage / b.baseAttackTime : 0.0f;
  float estimate = strengthMultiplier * (attackPerSecond + b.hitPoint * b.damageBlock);
  // Rounds to the nearest whole number and never goes below 0. With attack damage 10, attack time
  // 2, 100 hit points, block 3 and multiplier 1 the estimate is 5 + 300 = 305.
  estimatedStrength = std::max(0, static_cast<int>(std::nearbyint(estimate)));
}

void Unit::DoUpdate(float deltaTime) {
  dmgTakeMultiplier = 1.0f;
  speedMultiplier = 1.0f;
  const UnitBattleStats& base = baseBattleStats;
  // Hit points start from the runtime value, since damage and healing must last. The other
  // statistics start from base, so a buff's effect ends by itself once its entry is gone.
  float hp = runtimeBattleStats.hitPoint;
  float damageBlock = base.damageBlock;
  float attackDamage = base.attackDamage;
  float criticalChance = base.criticalChance;
  float reduceSpawn = base.reduceSpawnTimePercent;
  float killPercent = base.attackKillPercent;

  for (size_t i = 0; i < takenBuffs.size();) {
    RuntimeSpellBuff& b = takenBuffs[i];
    // A percentage is taken of the base value, not of the running total: two 20 % damage buffs on
    // base 100 give 140, not 144.
    auto pct = [&](float x) { return b.isPercent ? b.value / 100.0f * x : b.value; };
    switch (b.buff) {
      case TroopSpellBuff::RestoreHP:
        // With a duration the amount is spread over it: 10 % of 200 over 4 seconds restores 5 per
        // second. With duration 0 the full amount comes in one step, and the entry expires in that
        // same step.
        hp += b.duration > 0.0f ? pct(base.hitPoint) / b.duration * deltaTime : pct(base.hitPoint);
        break;
      case TroopSpellBuff::ChangeSpeed:
        b.isPercent = true;
        // Unlike the other buffs, speed changes compound: two of -50 % leave 0.25, not 0.
        speedMultiplier += speedMultiplier * b.value / 100.0f;
        break;
      case TroopSpellBuff::ChangeDamage: attackDamage += pct(base.attackDamage); break;
      case TroopSpellBuff::ChangeArmor: damageBlock += pct(base.damageBlock); break;
      // The value here is per second, while LeakBloodClot spreads it over the whole duration: 10 %
      // of 200 for 4 seconds costs about 80 here and about 20 there.
      case TroopSpellBuff::LeakBloodPS: hp -= pct(base.hitPoint) * deltaTime; break;
      case TroopSpellBuff::LeakBloodClot:
        if (b.duration > 0.0f) hp -= pct(base.hitPoint) / b.duration * deltaTime;
        break;
      case TroopSpellBuff::BlockDmgPercent:
        b.isPercent = true;
        dmgTakeMultiplier -= b.value / 100.0f;
        break;
      case TroopSpellBuff::AttackKillPercent:
        b.isPercent = true;
        killPercent += b.value / 100.0f;
        break;
      case TroopSpellBuff::ReduceSpawnTimePercent: reduceSpawn += b.value / 100.0f; break;
    }
    b.remainingTime -= deltaTime;
    if (b.remainingTime <= 0.0f) {
      // The next buff slides into slot i, so i stays put; b must not be used after the erase.
      takenBuffs.erase(takenBuffs.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // A slow below -100 % would run clips backwards, and stacked blocks below 0 would turn hits weaker than
  // the block into damage.
  speedMultiplier = std::max(0.0f, speedMultiplier);
  dmgTakeMultiplier = std::max(0.0f, dmgTakeMultiplier);

  // Clamped once after all buffs, so healing and bleeding in one step offset each other first.
  // This also lifts hit points that a hit pushed below 0.
  runtimeBattleStats.hitPoint = engine::Mathf::Clamp(hp, 0.0f, std::max(0.0f, base.hitPoint));
  runtimeBattleStats.damageBlock = damageBlock;
  runtimeBattleStats.attackDamage = attackDamage;
  runtimeBattleStats.criticalChance = criticalChance;
  runtimeBattleStats.reduceSpawnTimePercent = reduceSpawn;
  runtimeBattleStats.attackKillPercent = killPercent;
  runtimeBattleStats.attackRange = base.attackRange;
  runtimeBattleStats.sightRange = base.sightRange;
  runtimeBattleStats.baseAttackTime = base.baseAttackTime;
  runtimeBattleStats.movementSpeed = base.movementSpeed;

  // Listeners and BackToTheDust may destroy this unit; the handle shows whether members may still
  // be touched.
  engine::Handle<Unit> self(this);
  if (runtimeBattleStats.hitPoint <= 0.0f && RaiseHitPointZero()) {
    if (self) BackToTheDust();
  }
  if (!self) return;

  if (lastAttackerEnemy && !lastAttackerEnemy->IsThisValidForAttack()) lastAttackerEnemy = nullptr;
  if (lastVictimIHurt && !lastVictimIHurt->IsThisValidForAttack()) lastVictimIHurt = nullptr;
}

bool Unit::RaiseHitPointZero() {
  if (hitPointZeroTrigger) return false;
  // Set before the listeners run, so a nested call from one of them returns false instead of
  // raising again.
  hitPointZeroTrigger = true;
  CbOnHitPointZero.Invoke(this);
  return true;
}

void Unit::TakeDamage(Unit* sender, float damage, float critical, bool showUI) {
  ApplyBaseDamage(sender, damage, critical, showUI);
}

float Unit::ApplyBaseDamage(Unit* sender, float damage, float critical, bool showUI) {
  if (damage < 0.0f) {
    if (!sender) {
      // The random floor would still deal 0-4 from nobody.
      Log::Warning("[Battle] Hit without sender and without damage on " + gameObject()->name + " ignored");
      return 0.0f;
    }
    damage = sender->RuntimeBattleStats().attackDamage;
  }
  // Worked hit: damage 20 with critical 50 becomes 30; block 10 and multiplier 0.5 leave 10; with
  // 6 hit points left, 6 is dealt, since the floor is at most 4.
  if (critical > 0.0f) damage += damage * critical / 100.0f;
  float raw = (damage - runtimeBattleStats.damageBlock) * dmgTakeMultiplier;
  float floorDamage = std::floor(engine::Random::Simulation().value() * 5.0f);
  // The upper limit first, then the floor, so the floor wins over the remaining hit points.
  float dealt = std::max(std::min(raw, runtimeBattleStats.hitPoint), floorDamage);
  runtimeBattleStats.hitPoint -= dealt;

  if (showUI) {
    if (BattleHUDManager* hud = BattleHUDManager::Instance()) {
      hud->PoolHealthBar(this);
      if (dealt > 0.0f) {
        // Rounded up, so a hit of 0.3 shows as 1 and not as 0.
        hud->SpawnTextNumber(critical > 0.0f ? "Text-CriticalDamage" : "Text-NormalDamage", HeadHUDPosition(),
                             static_cast<int>(std::ceil(dealt)));
      } else {
        hud->SpawnTextLabel("Text-NormalDamage", HeadHUDPosition(), "BLOCKED");
      }
    }
  }

  // The callbacks below can destroy either unit, so both are held by handle and checked again
  // after each callback.
  engine::Handle<Unit> self(this);
  engine::Handle<Unit> from(sender);
  // Written before the callbacks, so listeners already see the new attacker; a hit without a
  // sender clears it.
  lastAttackerEnemy = sender;
  allDamageTaken += dealt;
  CbOnTakeDamage.Invoke(sender, dealt);
  if (Unit* s = from.Get(); s && self) {
    s->lastVictimIHurt = this;
    s->CbOnDealedDamage.Invoke(this, dealt);
    if (Unit* again = from.Get()) again->allDamageDealed += dealt;
  }
  return dealt;
}

void Unit::Suicide() {
  // Only empties the hit points; the callback and the death follow in the next DoUpdate.
  if (IsAlive() && !hitPointZeroTrigger) runtimeBattleStats.hitPoint = 0.0f;
}

void Unit::BackToTheDust() { SetActive(false); }

void Unit::TakeHealth(float health) {
  if (!IsAlive()) return;
  // Heals no further than the base value: 95 of 100 with health 20 gains 5.
  float amount = std::min(health, baseBattleStats.hitPoint - runtimeBattleStats.hitPoint);
  runtimeBattleStats.hitPoint += amount;
  if (amount > 0.0f) {
    if (BattleHUDManager* hud = BattleHUDManager::Instance())
      hud->SpawnTextNumber("Text-HealthRestore", HeadHUDPosition(), static_cast<int>(amount));
  }
}

void Unit::TakeSpellBuff(TroopSpellBuff buff, float value, bool percent, float duration) {
  // The duration goes in twice: one copy counts down, the other stays whole as the divisor for
  // effects spread over time.
  takenBuffs.push_back({buff, value, percent, duration, duration});
}

void Unit::ReportSpecialAttacker(Unit* unit) {
  if (lastAttackerEnemy.Get() != unit) lastAttackerEnemy = unit;
}

void Unit::TryDeactive() {
  // Must precede deactivation, because OnDisable clears the listeners.
  RaiseHitPointZero();
  SetActive(false);
}

void Unit::SetActive(bool value) {
  if (engine::GameObject* go = gameObject()) go->SetActive(value);
}
