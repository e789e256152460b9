#pragma once
// The unit that fights: every soldier, monster, summoned creature and god. Each frame it chooses what
// its body plays (status, skill, attack clip, hurt reaction or movement), lets ready abilities cast by
// chance, and turns its behaviour into destinations, look directions and attacks. Damage is dealt on
// the attack clips' action events, so the attack rhythm is the clip scaled to the troop's attack time.
#include <array>
#include <string>
#include <vector>

#include "abilities/TroopClothSets.h"
#include "abilities/TroopEnamelStyle.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/DynamicUnit.h"
#include "battle/units/TroopBehaviours.h"
#include "battle/units/TroopState.h"
#include "battle/units/TroopStatus.h"
#include "engine/anim/AnimatorParameterId.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class AnimationClip;
class AnimatorController;
}  // namespace engine
class Ability;
class Castle;
class TroopClothSet;
class VisualFXBehaviour;

class Troop : public DynamicUnit {
 public:
  // Team colours of the unit art (the key colour of the sprites).
  static constexpr engine::Color kAllyColor{0.25f, 0.5f, 1.0f, 1.0f};
  static constexpr engine::Color kEnemyColor{0.9f, 0.25f, 0.2f, 1.0f};
  // A death state that never ends still buries the troop after this much of its own (pool) time.
  static constexpr float kBurialSafetySeconds = 5.0f;

  Troop();
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void DoUpdate(float deltaTime) override;
  void Init() override;
  void SetBattleBaseStats(const UnitBattleStats& baseStats, float bonusStats) override;
  void TakeDamage(Unit* sender, float damage, float critical, bool showUI) override;
  void BackToTheDust() override;
  bool CheckIsInjured() override;
  bool IsThisValidForAttack() const override;
  Troop* AsTroop() override { return this; }
  // Called by the pool a few items before this troop steps: asks the cache for what the step reads,
  // each stage reading only what the one before asked for: the troop's own step state three items
  // ahead, its ability list's buffer two ahead, the abilities it names and its animator one ahead.
  void PrefetchStep(int itemsAhead) const;

  // --- behaviour ---
  TroopBehaviours CurrentBehaviour() const { return behaviour; }
  // Stores a different value, then always calls OnApplyBehaviour (subclasses reset their plans there).
  void SetCurrentBehaviour(TroopBehaviours value);
  virtual void OnApplyBehaviour(TroopBehaviours prevBehaviour, TroopBehaviours nextBehaviour);
  virtual void DoAttackBehaviour(float deltaTime);
  virtual void DoPassiveBehaviour(float deltaTime);
  virtual void DoPatrolBehaviour(float /*deltaTime*/) {}
  virtual void DoDefenceBehaviour(float /*deltaTime*/) {}
  virtual void OnEnteredSafeCastle() {}
  // Engages the nearest enemy in sight; false when there is none.
  bool DoAttackNearestEnemy(float deltaTime);

  // --- fighting ---
  // Starts an attack from Idle or Move.
  void Attack();
  bool CastSpell(int index);
  Ability* CastSpellAvailable();
  virtual bool TakeStatus(Troop* sender, TroopStatus status, float duration);
  virtual void DealDamage(Unit* victim, float critical);
  void SetCooldownAbilitiesReady();
  void JumpToPosition(engine::Vector3 position);

  // --- looks ---
  virtual void SetEquipmentClothSet(TroopClothSets clothSetType, bool isApplyTexture, bool isForceSetAlly);
  // The artifact-set component, added when missing.
  TroopClothSet* ClothSetInstance();
  // Re-skins the body (called by the artifact set): stone, gold or the side's colour, and the costume of
  // the template or of the worn set (the base art without applyTexture).
  void ApplyLook(TroopEnamelStyle style, TroopClothSets set, bool applyTexture, bool isForceSetAlly);
  // The team livery "CharacterTextures/{team}/{template}_01" (TroopLivery) when it exists: its primary
  // colour becomes the team colour of the troop's sprites.
  void ApplyTeamTexture();
  TroopEnamelStyle CurrentLook() const { return currentLook_; }
  // The costume folder worn ("" for the base art), or the livery a spawn without a set took.
  const std::string& CurrentSkin() const { return currentSkin_; }

  // --- animation event handlers ---
  void OnActionEventTrigging();
  void OnRootMotionUpdate(engine::Vector3 deltaPos, engine::Quaternion deltaRot);
  void HandleChangeStateWeapon(bool isShow);
  virtual void OnStepGrounded(int foot, engine::Transform* lFoot, engine::Transform* rFoot);

  // --- properties ---
  Castle* MainCastle();
  void SetMainCastle(Castle* castle);
  // The object's name without "(Clone)": the template name.
  std::string Name() const;
  bool IsThisEntrenced() const { return entrenched_; }
  void SetIsThisEntrenced(bool value);
  bool IsRanged() const { return !projectileFX.empty(); }
  AllTroopName TroopName() const { return troopName; }
  void SetTroopName(AllTroopName v) { troopName = v; }
  float BonusStats() const { return bonusStats; }
  void SetBonusStats(float v) { bonusStats = v; }
  int Population() const { return population; }
  void SetPopulation(int v) { population = v; }
  const std::string& Projectile() const { return projectileFX; }
  float BonusCleaveDamage() const { return bonusCleaveDamage; }
  void SetBonusCleaveDamage(float v) { bonusCleaveDamage = v; }
  float SpellCastChance() const { return spellCastChance; }
  void SetSpellCastChance(float v) { spellCastChance = v; }
  TroopState CurrentState() const { return currentState; }
  void SetCurrentState(TroopState v) { currentState = v; }
  // The troop's abilities in component order; found again only after the pool reissued the troop or an
  // ability went (no allocation in the frames between).
  const std::vector<Ability*>& Abilities();
  // Called by an ability as it is disabled (also on its way to being destroyed).
  void AbilityDisabled() { abilitiesFound_ = false; }
  // Called on a pool template while the battle loads: reads what its first copy would read from the
  // resources (the kind's sheet, its clips), so a troop sent later touches no file. Appends the
  // templates its abilities summon.
  virtual void PreloadKind(std::vector<std::string>& summoned) const;
  TroopStatus TakenStatus() const { return takenStatus; }
  void SetTakenStatus(TroopStatus v) { takenStatus = v; }
  const std::string& TroopTextureNameAlly() const { return troopTextureNameAlly; }
  const std::string& TroopTextureNameEnemy() const { return troopTextureNameEnemy; }
  const std::string& ChoosenClipToAtk() const { return choosenClipToAtk; }
  int ChoosenSpellToCast() const { return choosenSpellToCast; }
  float StatusAffectRemain() const { return statusAffectRemain; }
  float HurtDurationTrigger() const { return hurtDurationTrigger; }
  engine::Vector3 ApproachPosition() const { return approachPosition; }
  engine::Animator* Animator() const;
  engine::Transform* ProjectileLaunchOrigin() const { return projectileLaunchOrigin.Get(); }
  VisualFXBehaviour* SelectionFx() const;

 protected:
  // The state every step reads comes first and together (through the speed ratios and projectileFX):
  // a large crowd's troops outgrow the cache, and each further line the step touches is one more wait.
  TroopState currentState = TroopState::Idle;
  TroopStatus takenStatus = TroopStatus::None;
  int choosenSpellToCast = -1;
  float statusAffectRemain = 0.0f;
  float hurtDurationTrigger = 0.0f;
  float spellCastChance = 0.0f;  // percent; -1 disables all casting
  bool stateApplyRootMotion = false;
  bool canMoveToCastle = true;

 private:
  bool abilitiesFound_ = false;
  // While every listed ability is active and enabled, any removal reaches AbilityDisabled first, so
  // the list is kept without resolving its handles.
  bool abilitiesNotified_ = false;
  uint32_t abilitiesGeneration_ = 0;  // the troop's generation when listed
  bool entrenched_ = false;
  int8_t choosenClipPlayed_ = -1;  // the played state of choosenClipToAtk, found as the clip is chosen
  float burialClock_ = 0.0f;  // pool time spent dead
  std::vector<Ability*> abilityList_;  // the live ones of abilities_
  mutable engine::Handle<engine::Animator> animator_;
  // Where the animator was last found: only ever a prefetch address, so a stale one cannot fault.
  mutable const void* animatorAt_ = nullptr;
  engine::Handle<TroopClothSet> clothSetInstance_;
  engine::Handle<Castle> mainCastle_;
  mutable const engine::AnimatorController* playedFor_ = nullptr;
  mutable std::array<int, 17> playedIndex_{};

 protected:
  std::string choosenClipToAtk;
  engine::Vector3 approachPosition;

 public:
  // Template values.
  TroopBehaviours behaviour = TroopBehaviours::Passive;
  float runSpeedRatio = 0.35f;
  float walkSpeedRatio = 0.75f;
  float injuredSpeedRatio = 1.0f;
  int cleaveDamage = 0;      // percent of a hit dealt again around the victim
  std::string projectileFX;  // projectile template name; empty for melee

 private:
  engine::AnimatorParameterId movingBlendWeight_{"MovingBlendWeight"};

 public:
  int population = 1;
  std::string vfxCleaveAOE;
  engine::Handle<engine::GameObject> weaponGo;
  std::string troopTextureNameAlly, troopTextureNameEnemy;
  AllTroopName troopName = AllTroopName::Hunter;
  std::vector<std::string> sfxMeleeWhoosh;
  std::vector<std::string> sfxHitOrganic, sfxHitStone, sfxHitWood, sfxHitMetal;
  std::vector<std::string> sfxRunFootprint;
  std::vector<std::string> sfxFootStepRun;
  engine::Handle<engine::Transform> projectileLaunchOrigin;

 protected:
  void OnCreated() override;
  void ProcCurrentBehaviour(float deltaTime);
  bool PlayerSteersThisKind() const;
  bool IsCastle(const Unit* unit) const;
  float ClipLength(std::string_view state) const;
  // The animator's index of one of the states the step plays (-1: none), resolved once per controller.
  int PlayedStateIndex(const engine::Animator& animator, int played) const;
  float PlayedClipLength(const engine::Animator* animator, int played, std::string_view name) const;
  void BindAnimationEvents();
  // Marks the ability list as kept by notification once every listed ability is awake and owned here.
  void KeepAbilitiesUnresolved();
  engine::Routine Burial();
  engine::Transform* FindBone(std::string_view name) const;

  float bonusStats = 0.0f;
  engine::Vector3 fallLocation;
  float bonusCleaveDamage = 0.0f;
  double actionLastTimeTrigger = -1.0e9;  // game time of the last accepted action event

 private:
  engine::Handle<VisualFXBehaviour> selectionFxInstance_;
  std::vector<engine::Handle<Ability>> abilities_;
  TroopEnamelStyle currentLook_ = TroopEnamelStyle::None;
  std::string currentSkin_;
};
