#pragma once
// Everything on the battlefield that can be hit: troops, gods, castles, dead deer. A pooled scene
// component: taken from its pool, set up, stepped once per frame by the pool (0 while paused) and returned
// by deactivating. Holds the base and runtime statistics, timed spell buffs, damage and healing, and the
// moment hit points reach zero.
#include <string>
#include <vector>

#include "battle/units/TroopSpellBuff.h"
#include "battle/units/UnitBattleStats.h"
#include "battle/units/UnitCallback.h"
#include "core/IPoolable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ShapeValue.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine
class Talent;
class HUDHealthBarBehaviour;
class DynamicUnit;
class Castle;
class Troop;

class Unit : public engine::Behaviour, public IPoolable {
 public:
  // The physics layer of every unit; the unit manager's sphere searches see it.
  static constexpr int kUnitLayer = 15;

  Unit();
  // Units are copied through their declared fields only, so a copy never carries run-time state.
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;
  ~Unit() override = default;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // IPoolable.
  engine::GameObject* Instance() const override;
  void SetInstance(engine::GameObject* instance) override;
  // The per-frame step, called by the pool with the frame time (0 while paused).
  void DoUpdate(float deltaTime) override;

  // The one-time creation set-up. Pools configure a copy before it first wakes, so set-up code calls
  // this first; Awake calls it too. Runs OnCreated once per object.
  void EnsureCreated();

  // --- read-only state ---
  // Runtime hit points above 0. (Hides engine::Object::IsAlive: for a unit "alive" is about its health.)
  bool IsAlive() const { return runtimeBattleStats.hitPoint > 0.0f; }
  virtual bool IsThisValidForAttack() const;
  // The unit as a moving one (troops, deer), null for castles: asked in the attack step of every troop,
  // where a run-time type search compares type names.
  virtual DynamicUnit* AsDynamicUnit() { return nullptr; }
  // The same for castles and troops (null for every other unit).
  virtual const Castle* AsCastle() const { return nullptr; }
  virtual Troop* AsTroop() { return nullptr; }
  UnitBattleStats BaseBattleStats() const { return baseBattleStats; }
  UnitBattleStats RuntimeBattleStats() const { return runtimeBattleStats; }
  engine::Vector3 Position() const;
  engine::Vector3 EffectPosition() const { return Position() + engine::Vector3(0, 0.1f, 0); }
  // The top of the collision capsule: where health bars and floating texts appear.
  virtual engine::Vector3 HeadHUDPosition() const;
  float ColliderRadius() const { return Shape().radius; }
  float ColliderHeight() const { return Shape().height; }
  engine::Vector3 ColliderCenter() const { return Shape().center; }
  engine::CharacterController* Controller() const;
  engine::Transform* Heart() const;
  void SetHeart(engine::Transform* heart);

  int LimitMeleeFollower() const { return limitMeleeFollower; }
  int LimitRangeFollower() const { return limitRangedFollower; }
  const std::string& VFXTakeDamage() const { return vfxTakeDamage; }
  // The unit's talent components, found on first use (and again after the pool reissued the object).
  std::vector<Talent*> Talents();
  bool Visible() const { return visible; }
  void SetVisible(bool value) { visible = value; }
  int TeamIndex() const { return teamIndex; }
  void SetTeamIndex(int value) {
    teamIndex = static_cast<uint8_t>(value);
    SyncQueryGroup();
  }
  float AllDamageTaken() const { return allDamageTaken; }
  void SetAllDamageTaken(float v) { allDamageTaken = v; }
  float AllDamageDealed() const { return allDamageDealed; }
  void SetAllDamageDealed(float v) { allDamageDealed = v; }
  HUDHealthBarBehaviour* StickedHealthBar() const;
  void SetStickedHealthBar(HUDHealthBarBehaviour* bar);
  int EstimatedStrength() const { return estimatedStrength; }
  void SetEstimatedStrength(int v) { estimatedStrength = v; }
  Unit* LastAttackerEnemy() const { return lastAttackerEnemy.Get(); }
  void SetLastAttackerEnemy(Unit* u) { lastAttackerEnemy = u; }
  Unit* LastVictimIHurt() const { return lastVictimIHurt.Get(); }
  void SetLastVictimIHurt(Unit* u) { lastVictimIHurt = u; }
  int NetworkId() const { return networkId; }
  void SetNetworkId(int v) { networkId = v; }
  float DmgTakeMultiplier() const { return dmgTakeMultiplier; }
  float SpeedMultiplier() const { return speedMultiplier; }
  const std::vector<RuntimeSpellBuff>& TakenBuffs() const { return takenBuffs; }
  bool HitPointZeroTriggered() const { return hitPointZeroTrigger; }

  // Raised after every hit taken (sender, dealt), every hit dealt (victim, dealt), and once per life at
  // zero hit points.
  UnitCallback<Unit*, float> CbOnTakeDamage;
  UnitCallback<Unit*, float> CbOnDealedDamage;
  UnitCallback<Unit*> CbOnHitPointZero;

  // --- operations ---
  virtual void Init() {}
  // Each talent's level from `levels`, 0 where it is missing or shorter.
  virtual void SetTalentsLevel(const std::vector<int>& levels);
  // Base = (baseStats + talents) with the bonus factor on hit points and attack damage; full health.
  virtual void SetBattleBaseStats(const UnitBattleStats& baseStats, float bonusStats);
  virtual void EstimateStrength();
  // One hit. damage < 0 stands for the sender's own attack damage; critical is a percentage added.
  virtual void TakeDamage(Unit* sender, float damage, float critical, bool showUI);
  virtual void Suicide();
  // The unit's death; a plain unit just deactivates (back to its pool).
  virtual void BackToTheDust();
  virtual void TakeHealth(float health);
  // Stacks a timed buff; it acts from the next step.
  virtual void TakeSpellBuff(TroopSpellBuff buff, float value, bool percent, float duration);
  void ReportSpecialAttacker(Unit* unit);
  // Writes the runtime hit points without callbacks or limits (network mirroring).
  void SetHitPoint(float hitPoint) { runtimeBattleStats.hitPoint = hitPoint; }
  // Raises the zero callback once, then deactivates at once (no death animation).
  void TryDeactive();
  void SetActive(bool value);

  // Template values.
  int limitMeleeFollower = 5;    // 0 or less: no cap
  int limitRangedFollower = 15;  // 0 or less: no cap
  bool visible = true;
  float strengthMultiplier = 1.0f;
  std::string vfxTakeDamage;  // effect template name
  std::vector<std::string> sfxDeath;

 protected:
  // Creation, once per object (collision capsule set-up, the units' layer).
  virtual void OnCreated();
  // Raises the zero callback once; true when this call raised it.
  bool RaiseHitPointZero();
  // The capsule's query group is the side, so a search for enemies passes over the allies unread.
  void SyncQueryGroup() const;
  // The base hit (step shared by troops and castles); returns the damage dealt.
  float ApplyBaseDamage(Unit* sender, float damage, float critical, bool showUI);

  UnitBattleStats baseBattleStats;
  UnitBattleStats runtimeBattleStats;
  uint8_t teamIndex = 0;  // 1 the player, 2 the opponent, 0 none
  float allDamageTaken = 0;
  float allDamageDealed = 0;
  int estimatedStrength = 0;
  engine::Handle<Unit> lastAttackerEnemy;
  engine::Handle<Unit> lastVictimIHurt;
  int networkId = 0;
  std::vector<RuntimeSpellBuff> takenBuffs;
  float dmgTakeMultiplier = 1.0f;  // rebuilt every step
  float speedMultiplier = 1.0f;    // movement and attack animation speed factor, rebuilt every step
  bool hitPointZeroTrigger = false;

 private:
  // The controller's shape, read every frame by the unit and by the enemies near it: kept here until a
  // shape anywhere changes, so those readers need not reach the controller.
  struct ShapeCache {
    uint64_t epoch = ~uint64_t{0};
    float radius = 0.0f;
    float height = 0.0f;
    engine::Vector3 center;
  };
  const ShapeCache& Shape() const {
    if (shape_.epoch != engine::ShapeEpoch::Now()) RefreshShape();
    return shape_;
  }
  void RefreshShape() const;
  mutable ShapeCache shape_;

  engine::Handle<engine::GameObject> instance_;
  engine::Handle<engine::Transform> heart_;
  mutable engine::Handle<engine::CharacterController> controller_;
  engine::Handle<HUDHealthBarBehaviour> stickedHealthBar_;
  std::vector<engine::Handle<Talent>> talents_;
  bool talentsFound_ = false;
  bool created_ = false;
};
