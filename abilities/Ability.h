#pragma once
// Base of a troop's abilities, on the troop's object: cool-down, cast gate and the hooks the troop
// calls while it casts. Abilities that act one at a time per team share their cool-down through a
// process-wide table, one list per ability class, holding handles (entries of destroyed or reissued
// abilities go false and are skipped).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class Troop;
class Unit;

class Ability : public engine::Behaviour {
 public:
  Ability() = default;
  Ability(const Ability&) = delete;
  Ability& operator=(const Ability&) = delete;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  virtual bool CheckIsReady() { return true; }
  // True when there is no cool-down or now - timeCastSkill > cooldown / 10.
  virtual bool CanCastSkill(float now);
  // castRange when above 0, else the owner's runtime attack range.
  float CastRange() const;

  float CooldownCounterdown() const { return cooldownCounterdown; }
  void SetCooldownCounterdown(float value) { cooldownCounterdown = value; }
  void SetCooldownCounterReady() { cooldownCounterdown = 0.0f; }

  // Restarts the cool-down of this ability and of every shared ability of its class on its team.
  static void StartCooldownCounter(Ability* ability);
  // Takes the count-down of the first shared ability of its class on its team (possibly itself).
  static void SyncCooldownCounter(Ability* ability);

  // Puts this ability in the shared table when it acts one at a time (idempotent).
  void RegisterShared();
  // The key of the shared table: the registered component name, else the C++ type.
  std::string ClassName() const;
  // Live shared abilities of a class, in registration order.
  static std::vector<Ability*> SharedAbilities(const std::string& className);

  virtual void OnStart() {}
  virtual void OnUpdate(float /*deltaTime*/) {}
  virtual void OnEnd() {}
  virtual void OnEventEmit(const std::string& /*eventName*/) {}
  virtual void OnOwnerUpdate(float /*deltaTime*/) {}
  virtual void Init(int /*skillLevel*/) {}
  // The owner's nearest enemy in sight.
  virtual Unit* DetermineTarget();
  // True: the ability dealt or replaced the owner's hit.
  virtual bool ApplyAttackModifier(Unit* /*victim*/, float /*damage*/) { return false; }
  // True: the ability absorbed or handled a hit on its owner.
  virtual bool ApplyDamageTakenModifier(Unit* /*sender*/, float /*damage*/) { return false; }

  Troop* Owner() const;
  void SetOwner(Troop* troop);

  bool passive = false;      // no button; cast whenever ready
  float speedScale = 1.0f;   // playback speed of the perform clip
  std::string performClip;   // clip resource played as the state "Ability1".."Ability3"
  std::string iconHUD;       // the button's picture
  float cooldown = 1.0f;     // seconds
  float castRange = 0.0f;
  float timeCastSkill = 0.0f;  // game time of the last emitted cast
  bool justOneAtSameTime = true;

 protected:
  float cooldownCounterdown = 0.0f;  // seconds left; the troop lowers it every frame
  engine::Handle<Troop> owner;

 private:
  static std::map<std::string, std::vector<engine::Handle<Ability>>>& SharedTable();
};
