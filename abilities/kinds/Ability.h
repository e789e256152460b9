#pragma once
// Base of a troop's abilities, on the troop's object: cool-down, cast gate, per-level values and the
// hooks the troop calls while it casts. Abilities that act one at a time per team share their cool-down
// through a process-wide table, one list per ability class, holding handles (entries of destroyed or
// reissued abilities go false and are skipped).
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"

class Troop;
class Unit;

class Ability : public engine::Behaviour {
 public:
  // A format argument of a skill text: a number, a whole number or a ready text ("25%").
  using Param = std::variant<float, int, std::string>;

  Ability() = default;
  Ability(const Ability&) = delete;
  Ability& operator=(const Ability&) = delete;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;

  virtual void ResetCooldownCounter() { cooldownCounterdown = cooldown; }
  virtual bool CheckIsReady() { return true; }
  // The troop templates this ability brings into the battle (summons), so the battle preloads them.
  virtual void AppendSummonedKinds(std::vector<std::string>& /*kinds*/) const {}
  // True when there is no cool-down or now - timeCastSkill > cooldown / 10.
  virtual bool CanCastSkill(float now);
  // castRange when above 0, else the owner's runtime attack range.
  float CastRange() const;

  float Cooldown() const { return cooldown; }
  bool IsPassive() const { return passive; }
  float SpeedScale() const { return speedScale; }
  const std::string& IconHUD() const { return iconHUD; }
  const std::string& Description() const { return description; }
  const std::string& ClipPerform() const { return performClip; }
  bool CanShowUI() const { return canShowUI; }
  void SetCanShowUI(bool value) { canShowUI = value; }
  float CooldownCounterdown() const { return cooldownCounterdown; }
  void SetCooldownCounterdown(float value) { cooldownCounterdown = value; }
  void SetCooldownCounterReady() { cooldownCounterdown = 0.0f; }
  void SetTimeCastSkill(float time) { timeCastSkill = time; }

  // Restarts the cool-down of this ability, and gives every shared ability of its class on its team the
  // caster's cool-down (also when the caster itself is not shared).
  static void StartCooldownCounter(Ability* ability);
  // Takes the count-down of the first shared ability of its class on its team (possibly itself).
  static void SyncCooldownCounter(Ability* ability);

  // Puts this ability in the shared table when it acts one at a time (idempotent).
  void RegisterShared();
  // The key of the shared table: the registered component name, else the C++ type.
  std::string ClassName() const;
  std::string Name() const { return ClassName(); }
  // Live shared abilities of a class, in registration order.
  static std::vector<Ability*> SharedAbilities(const std::string& className);

  virtual void OnStart() {}
  virtual void OnUpdate(float /*deltaTime*/) {}
  virtual void OnEnd() {}
  virtual void OnEventEmit(const std::string& /*eventName*/) {}
  virtual void OnOwnerUpdate(float /*deltaTime*/) {}
  virtual void Init(int /*skillLevel*/) {}
  // The skill level the troop's record gave at its last spawn (read by tools and tests).
  int SkillLevel() const { return skillLevel; }
  void SetSkillLevel(int value) { skillLevel = value; }
  // Format arguments of the skill's description and of its upgrade details at a skill level.
  virtual std::vector<Param> GetDescriptionParams(int /*skillLevel*/) { return {}; }
  virtual std::vector<Param> GetDetailsParams(int /*skillLevel*/) { return {}; }
  // The owner's nearest enemy in sight.
  virtual Unit* DetermineTarget();
  // True: the ability dealt or replaced the owner's hit.
  virtual bool ApplyAttackModifier(Unit* /*victim*/, float /*damage*/) { return false; }
  // True: the ability absorbed or handled a hit on its owner.
  virtual bool ApplyDamageTakenModifier(Unit* /*sender*/, float /*damage*/) { return false; }

  // values[skillLevel], or defaultValue for a negative level, a missing list or a level past its end.
  static float GetValue(int skillLevel, const std::vector<float>& values, float defaultValue);
  // |currentValue - defaultValue| x 100 / defaultValue.
  static float GetPercent(float defaultValue, float currentValue);
  // The percentage text of a level: "" at level 0, else the rounded value and "%" ("0%" for an empty list).
  static std::string PercentText(int skillLevel, float percent);
  // The usual details: {|next - this|, upgrades per level}, or two zeros past the list's end.
  static std::vector<Param> StepDetails(int skillLevel, const std::vector<float>& values);
  static std::vector<Param> ZeroDetails() { return {0, 0}; }

  // Told of every effect an ability lands (kind, caster, troops hit); set by whoever traces battles.
  using EffectObserver = std::function<void(const Ability& ability, int targetsHit)>;
  static void SetEffectObserver(EffectObserver observer);

  // Asks the cache for what the owner's step reads of an ability: its first line, the count-down in it.
  // Only the address is used: an entry of a list gone stale may name a freed ability.
  static void PrefetchOwnerStep(const Ability* ability) { __builtin_prefetch(ability); }

  Troop* Owner() const;
  void SetOwner(Troop* troop);

 protected:
  // Beside the object's header: the owner's step lowers it every frame and reads little else here.
  float cooldownCounterdown = 0.0f;  // seconds left

 public:
  bool passive = false;      // no button; cast whenever ready
  float speedScale = 1.0f;   // playback speed of the perform clip
  std::string performClip;   // clip resource played as the state "Ability1".."Ability3"
  std::string iconHUD;       // the button's picture
  std::string description;   // free text of the skill
  float cooldown = 1.0f;     // seconds
  float castRange = 0.0f;
  float timeCastSkill = 0.0f;  // game time of the last emitted cast
  bool justOneAtSameTime = true;
  bool canShowUI = true;
  int skillLevel = 0;

 protected:
  // Tells the observer that this ability's effect landed on `targetsHit` troops.
  void ReportEffect(int targetsHit) const;

  engine::Handle<Troop> owner;
  bool disabling_ = false;  // OnEnd runs because the component goes away

 private:
  static std::map<std::string, std::vector<engine::Handle<Ability>>>& SharedTable();
  // Calls `fn` on each live shared ability of `ability`'s class on its owner's team until it answers false.
  template <class Fn>
  static void ForEachOnSide(const Ability& ability, Fn&& fn);
  static EffectObserver& Observer();
};
