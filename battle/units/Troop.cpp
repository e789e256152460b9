/*
 * Turns orders and enemies in sight into what a troop does each frame: DoUpdate picks one
 * animation state by priority, plays it, runs the abilities and lets the current behaviour set the
 * next destination. Blows and spells are started by Attack and CastSpell, but they take effect
 * when an event in the playing clip comes back through AnimationEventListener to
 * OnActionEventTrigging, which leads to DealDamage or to the ability. currentState,
 * choosenClipToAtk, choosenSpellToCast and statusAffectRemain are shared by these paths and decide
 * which action may start or interrupt another. Troops are pooled, so OnDisable wipes per-life
 * state and OnEnable binds callbacks and abilities again. Choices that affect the fight draw from
 * the simulation random stream and presentation draws from the cosmetic one, so the two must not
 * be swapped.
 */
#include "battle/units/Troop.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "abilities/kinds/Ability.h"
#include "battle/managers/UnitSheetLoader.h"
#include "abilities/TroopClothSet.h"
#include "battle/managers/Castle.h"
#include "battle/managers/CastlePool.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/BattleHUDManager.h"
#include "battle/ui/ProjectileFXBehaviour.h"
#include "battle/ui/TroopInputController.h"
#include "battle/ui/VisualFXBehaviour.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/AnimationEventListener.h"
#include "battle/units/TroopLivery.h"
#include "core/EffectNameConstants.h"
#include "core/GameAudioManager.h"
#include "core/Log.h"
#include "data/ConfigConstants.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/SpriteRenderer.h"
#include "engine/fx/SvgAsset.h"
#include "engine/fx/UnitSprite.h"
#include "engine/fx/WorldDrawable.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER_COMPONENT(Troop, "Troop");

using engine::Vector3;

namespace {

constexpr const char* kControllerPath = "TroopAnimatorController";
constexpr float kCrossFadeSeconds = 0.14f;

engine::RandomStream& Sim() { return engine::Random::Simulation(); }
engine::RandomStream& Cosmetic() { return engine::Random::Cosmetic(); }

// An empty list or an absent audio manager simply means silence, so callers pass optional sound
// sets without checking them.
void PlaySfx(const std::vector<std::string>& names, Vector3 position) {
  if (names.empty()) return;
  if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayRandomSFX(names, position);
}

// Depth first: a child is tested before its own subtree, and that subtree before the next sibling.
// The starting transform itself is not tested, and with duplicate names the first one met wins.
engine::Transform* FindDeep(engine::Transform* t, std::string_view name) {
  for (engine::Transform* child : t->children()) {
    if (child->gameObject()->name == name) return child;
    if (engine::Transform* found = FindDeep(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

Troop::Troop()
    : sfxMeleeWhoosh{"Whoosh 1_1", "Whoosh 1_2", "Whoosh 1_3", "Whoosh 1_4", "Whoosh 1_5",
                     "Whoosh 2_1", "Whoosh 2_2", "Whoosh 2_3", "Whoosh 2_4", "Whoosh 2_5"},
      sfxFootStepRun{"FOOTSTEP_Run_Trainers_Compact_Gravel_RR1_mono", "FOOTSTEP_Run_Trainers_Compact_Gravel_RR2_mono",
                     "FOOTSTEP_Run_Trainers_Compact_Gravel_RR3_mono", "FOOTSTEP_Run_Trainers_Compact_Gravel_RR4_mono",
                     "FOOTSTEP_Run_Trainers_Compact_Gravel_RR4_mono", "FOOTSTEP_Run_Trainers_Compact_Gravel_RR5_mono",
                     "FOOTSTEP_Run_Trainers_Compact_Gravel_RR6_mono"} {}

void Troop::Fields(engine::FieldVisitor& v) {
  DynamicUnit::Fields(v);
  v("population", population);
  v("projectileFX", projectileFX);
  v("cleaveDamage", cleaveDamage);
  v("vfxCleaveAOE", vfxCleaveAOE);
  v("behaviour", behaviour);
  v("weaponGo", weaponGo);
  v("runSpeedRatio", runSpeedRatio);
  v("walkSpeedRatio", walkSpeedRatio);
  v("injuredSpeedRatio", injuredSpeedRatio);
  v("troopTextureNameAlly", troopTextureNameAlly);
  v("troopTextureNameEnemy", troopTextureNameEnemy);
  v("troopName", troopName);
  v("sfxMeleeWhoosh", sfxMeleeWhoosh);
  v("sfxHitOrganic", sfxHitOrganic);
  v("sfxHitStone", sfxHitStone);
  v("sfxHitWood", sfxHitWood);
  v("sfxHitMetal", sfxHitMetal);
  v("sfxRunFootprint", sfxRunFootprint);
  v("sfxFootStepRun", sfxFootStepRun);
  v("projectileLaunchOrigin", projectileLaunchOrigin);
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle

engine::Transform* Troop::FindBone(std::string_view name) const { return FindDeep(transform(), name); }

// The search through the children runs again when the kept handle no longer resolves. animatorAt_
// is the bare address that goes with it, noted for PrefetchStep and not a substitute for the
// handle, since nothing tells it when the animator goes away.
engine::Animator* Troop::Animator() const {
  // One slot look-up when the kept handle holds.
  if (engine::Animator* animator = animator_.Get()) return animator;
  animator_ = gameObject()->GetComponentInChildren<engine::Animator>(true);
  animatorAt_ = animator_.Get();
  return animator_.Get();
}

// The controller is set before the clip overrides, which are given per state name. Launch point
// and heart fall back to bones found by name, and a heart that is already set is kept.
void Troop::OnCreated() {
  engine::Animator* animator = Animator();
  if (animator) animator->SetController(std::string_view(kControllerPath));
  DynamicUnit::OnCreated();
  if (!projectileLaunchOrigin) {
    engine::Transform* origin = FindBone("ProjectileLaunchOrigin");
    projectileLaunchOrigin = origin ? origin : FindBone("RightHand");
  }
  if (!Heart()) SetHeart(FindBone("Chest"));

  if (animator) {
    for (int i = 0; i < TroopAnimationSet::kCount; ++i) {
      const std::string& path = animationSet.At(i);
      // Stays null for an empty path and for a clip that fails to load, and the state is
      // overridden with that null all the same. A missing clip therefore shows up later as a clip
      // length of 0 rather than as a failure here.
      const engine::AnimationClip* clip = nullptr;
      if (!path.empty()) {
        clip = engine::Resources::Load<engine::AnimationClip>(path);
        if (!clip) Log::Error("[Battle] " + gameObject()->name + ": clip " + path + " not assigned");
      }
      animator->SetOverride(TroopAnimationSet::kStates[static_cast<size_t>(i)], clip);
    }
  }
  BindAnimationEvents();

  std::vector<Ability*> abilities = Abilities();
  // Index 0 fills the state "Ability1", index 2 fills "Ability3". Abilities past the third get no
  // clip here, and their owner is set in OnEnable, which goes through the whole list.
  for (size_t i = 0; i < abilities.size() && i < 3; ++i) {
    Ability* a = abilities[i];
    if (animator && !a->performClip.empty()) {
      const engine::AnimationClip* clip = engine::Resources::Load<engine::AnimationClip>(a->performClip);
      if (!clip) Log::Error("[Battle] " + gameObject()->name + ": clip " + a->performClip + " not assigned");
      animator->SetOverride("Ability" + std::to_string(i + 1), clip);
    }
    a->SetOwner(this);
  }
}

// Asks for the resources OnCreated would otherwise load at the first spawn and drops the results;
// the point is to have them loaded already. Each ability may append the kinds it summons to the
// caller's list, so that those can be preloaded too.
void Troop::PreloadKind(std::vector<std::string>& summoned) const {
  engine::Resources::Load<engine::AnimatorController>(kControllerPath);
  // The sheet itself too: the statistics are kept past the resource cache, other readers are not.
  UnitSheetLoader::LoadBattleStats(gameObject()->name);
  const std::string sheet = "Units/" + gameObject()->name;
  if (engine::Resources::Exists<engine::TextAsset>(sheet)) engine::Resources::Load<engine::TextAsset>(sheet);
  for (int i = 0; i < TroopAnimationSet::kCount; ++i)
    if (const std::string& path = animationSet.At(i); !path.empty()) engine::Resources::Load<engine::AnimationClip>(path);
  for (Ability* a : gameObject()->GetComponents<Ability>()) {
    if (!a->performClip.empty()) engine::Resources::Load<engine::AnimationClip>(a->performClip);
    a->AppendSummonedKinds(summoned);
  }
}

// Called at creation and again at each enable. The listener component is added once and its
// callbacks are replaced, so repeated calls do not stack them. The callbacks capture a handle
// instead of `this`, so an event that arrives after the troop is gone or reissued does nothing.
void Troop::BindAnimationEvents() {
  engine::Animator* animator = Animator();
  if (!animator) return;
  engine::GameObject* body = animator->gameObject();
  auto* listener = body->GetComponent<AnimationEventListener>();
  if (!listener) listener = body->AddComponent<AnimationEventListener>();
  engine::Handle<Troop> self(this);
  listener->CallbackOnActionTrigging = [self] {
    if (Troop* t = self.Get()) t->OnActionEventTrigging();
  };
  listener->CallbackOnAnimatorMove = [self](Vector3 dp, engine::Quaternion dr) {
    if (Troop* t = self.Get()) t->OnRootMotionUpdate(dp, dr);
  };
  // The root-motion step reads the troop's step state and its transform first.
  listener->SetStepHints(&stateApplyRootMotion, transform());
  listener->CallbackChangeStateWeapon = [self](bool show) {
    if (Troop* t = self.Get()) t->HandleChangeStateWeapon(show);
  };
  listener->CallbackOnFalldownLanding = [self] {
    Troop* t = self.Get();
    engine::Transform* heart = t ? t->Heart() : nullptr;
    if (!heart) return;
    if (VisualFXManager* fx = VisualFXManager::Instance())
      fx->SpawnVisualFX("SmokeOnKnockdownLand", nullptr, heart->position(), engine::Quaternion::Euler(-90, 0, 0));
  };
  // The foot bones are looked up by name at every step. Either may be null, in which case
  // OnStepGrounded uses the troop's own position.
  listener->CallbackOnStepGrounded = [self](int foot) {
    if (Troop* t = self.Get()) t->OnStepGrounded(foot, t->FindBone("LeftFoot"), t->FindBone("RightFoot"));
  };
}

// Returns the kept list itself, and a later call may rebuild it in place. Code that calls into
// abilities while walking the list must take a copy, as Init and CastSpellAvailable do, or index
// it afresh, as DealDamage does. While abilitiesNotified_ is false each call also checks that all
// the handles still resolve.
const std::vector<Ability*>& Troop::Abilities() {
  // A pool reuse reissues the troop with its abilities: their old handles went false with it.
  bool stale = !abilitiesFound_ || abilitiesGeneration_ != generation();
  if (!stale && !abilitiesNotified_)
    for (auto& h : abilities_) stale = stale || !h;
  if (stale) {
    abilitiesFound_ = true;
    abilitiesGeneration_ = generation();
    abilitiesNotified_ = true;
    abilities_.clear();
    abilityList_.clear();
    for (Ability* a : gameObject()->GetComponents<Ability>()) {
      abilities_.emplace_back(a);
      abilityList_.push_back(a);
      // Stays true when every ability was awake and owned by this troop as the list was built, and
      // also for a troop without abilities. From then on the list is returned without resolving a
      // single handle.
      abilitiesNotified_ = abilitiesNotified_ && a->isActiveAndEnabled() && a->Owner() == this;
    }
  }
  return abilityList_;
}

// Ends the per-call handle checks once all abilities are awake and owned by this troop. If one is
// not ready yet nothing changes, and DoUpdate tries again next frame.
void Troop::KeepAbilitiesUnresolved() {
  if (abilitiesNotified_ || !abilitiesFound_) return;
  for (Ability* a : Abilities())
    if (!a->isActiveAndEnabled() || a->Owner() != this) return;
  abilitiesNotified_ = true;
}

void Troop::OnEnable() {
  DynamicUnit::OnEnable();
  // The relay's callbacks hold a handle to this troop, which a pool reuse made false.
  BindAnimationEvents();
  for (Ability* a : Abilities()) {
    a->SetOwner(this);
    // A reused copy is a new object to the shared table: its old entry went false at reuse.
    a->RegisterShared();
    Ability::SyncCooldownCounter(a);
  }
}

// Brings a pooled copy back to its unborn state, so that nothing of this life (status, spell,
// leadership, castle, player record) leaks into the next one.
void Troop::OnDisable() {
  DynamicUnit::OnDisable();
  currentState = TroopState::Idle;
  // Passive does not reach the random draw in OnApplyBehaviour, so switching a leader off leaves
  // the simulation stream where it was.
  SetCurrentBehaviour(TroopBehaviours::Passive);
  choosenSpellToCast = -1;
  choosenClipToAtk.clear();
  statusAffectRemain = 0.0f;
  hurtDurationTrigger = 0.0f;
  bonusCleaveDamage = 0.0f;
  isSelectedByController = false;
  // Never adds the component while the object goes away.
  if (clothSetInstance_) {
    SetEquipmentClothSet(TroopClothSets::None, true, false);
  } else {
    ApplyLook(TroopEnamelStyle::None, TroopClothSets::None, true, false);
  }
  spellCastChance = 0.0f;
  mainCastle_ = nullptr;
  isLeader = false;
  unitData.reset();
  mutationNotEvadeRate = 0.0f;
  canMoveToCastle = true;
  if (VisualFXBehaviour* aura = selectionFxInstance_.Get()) {
    // The effect may have been given another target since. It is stopped only while it still
    // follows this troop, and the handle is dropped in either case.
    if (aura->TargetObject() == transform()) aura->Stop();
  }
  selectionFxInstance_ = nullptr;
  burialClock_ = 0.0f;
}

// May run more than once in a life: a leader whose aura still follows it keeps that aura, and a
// troop that is no longer leader loses it.
void Troop::Init() {
  DynamicUnit::Init();
  if (isLeader) {
    if (!selectionFxInstance_ || selectionFxInstance_->TargetObject() != transform()) {
      if (VisualFXManager* fx = VisualFXManager::Instance()) {
        std::string_view name = teamIndex == 2 ? EffectNameConstants::SelectionBuffAuraEnemy
                                               : EffectNameConstants::SelectionBuffAura;
        selectionFxInstance_ = fx->SpawnVisualFX(std::string(name), transform(), Position(), engine::Quaternion());
      }
    }
  } else if (VisualFXBehaviour* aura = selectionFxInstance_.Get()) {
    if (aura->TargetObject() == transform()) aura->Stop();
    selectionFxInstance_ = nullptr;
  }
  // Forces Abilities() to read the components again, so the levels below go to the abilities the
  // object has now.
  abilitiesFound_ = false;
  std::vector<Ability*> abilities = Abilities();
  if (UnitRoammingData* data = UnitData()) {
    for (size_t i = 0; i < abilities.size(); ++i) {
      // Levels are matched by position: the ability at index i takes skill i of the player's
      // record. Reordering the ability components would therefore move the levels to other
      // abilities. Without a record the abilities are not initialised here.
      const int level = data->GetSkillLevel(static_cast<int>(i));
      abilities[i]->SetSkillLevel(level);
      abilities[i]->Init(level);
    }
  }
}

VisualFXBehaviour* Troop::SelectionFx() const { return selectionFxInstance_.Get(); }

// The worn set's bonus goes on after the base class has taken the new statistics. The runtime
// values are then overwritten with the sum, and the strength is estimated again because it would
// otherwise miss the bonus. A troop that has no cloth set component yet gets no bonus, and none is
// created for it.
void Troop::SetBattleBaseStats(const UnitBattleStats& baseStats, float bonusStats) {
  DynamicUnit::SetBattleBaseStats(baseStats, bonusStats);
  if (TroopClothSet* set = clothSetInstance_.Get()) {
    baseBattleStats = baseBattleStats + set->BonusBattleStats();
    runtimeBattleStats = baseBattleStats;
    EstimateStrength();
  }
}

// ---------------------------------------------------------------------------------------------------
// Per-frame step

float Troop::ClipLength(std::string_view state) const {
  // Gives 0 when there is no animator or no clip. TakeDamage relies on that to skip the hurt state
  // for a troop that has no "Hit" clip.
  engine::Animator* animator = Animator();
  const engine::AnimationClip* clip = animator ? animator->GetClip(state) : nullptr;
  return clip ? clip->length : 0.0f;
}

namespace {
// The states the per-frame step plays, by name, so it compares indices rather than strings.
enum Played : int8_t {
  // kAbility1 to kAbility3 must stay consecutive, since DoUpdate adds the spell index to
  // kAbility1. kPlayedCount must follow the last real state, as it sizes the name table. kWalk and
  // kRun are not played by the step: it uses them to look up a clip length, while the state shown
  // is kWalkOrRun.
  kDeath, kIdle, kStunned, kKnockdown, kStandup, kHit, kWalkInjured, kWalkOrRun, kWalk, kRun, kIdleInjured,
  kAbility1, kAbility2, kAbility3, kCritical, kAttack1, kAttack2, kPlayedCount, kNotPlayed = -1
};
// Same order as the enum, entry for entry: kDeath is 0 and "Death" comes first, kAttack2 is 16 and
// "Attack2" comes last. A name out of place would play the wrong state without any error.
constexpr std::string_view kPlayedNames[kPlayedCount] = {
    "Death", "Idle", "Stunned", "Knockdown", "Standup", "Hit", "WalkInjured", "WalkOrRun", "Walk",
    "Run", "IdleInjured", "Ability1", "Ability2", "Ability3", "Critical", "Attack1", "Attack2"};

// A name outside the table gives kNotPlayed, and DoUpdate then plays it by its string.
int8_t PlayedOf(std::string_view name) {
  for (int8_t i = 0; i < kPlayedCount; ++i)
    if (kPlayedNames[i] == name) return i;
  return kNotPlayed;
}
}  // namespace

// Resolves all the names at once when the animator's controller differs from the one last seen,
// and afterwards answers from the table. `played` must be a real state, since kNotPlayed would
// index before the array. The result can be negative when the controller has no such state, which
// callers test for.
int Troop::PlayedStateIndex(const engine::Animator& animator, int played) const {
  if (playedFor_ != animator.controller()) {
    playedFor_ = animator.controller();
    for (int i = 0; i < kPlayedCount; ++i) playedIndex_[static_cast<size_t>(i)] = animator.FindState(kPlayedNames[i]);
  }
  return playedIndex_[static_cast<size_t>(played)];
}

// ClipLength of a played state, through the animator's resolved slots where the name is a state. The
// step resolves its animator once and hands it down.
float Troop::PlayedClipLength(const engine::Animator* animator, int played, std::string_view name) const {
  if (!animator) return 0.0f;
  // Both kNotPlayed and a name that is no state of the controller end up at -1, and the clip is
  // then looked up by name.
  const int index = played >= 0 ? PlayedStateIndex(*animator, played) : -1;
  const engine::AnimationClip* clip = index >= 0 ? animator->StateClip(index) : animator->GetClip(name);
  return clip ? clip->length : 0.0f;
}

// Meant for a loop over many units that calls it for those still to come. Each stage reads what
// the stage before has fetched: three or more ahead asks for the troop's own fields, two ahead
// uses them to reach the ability list's storage, and nearer still uses that list to reach the
// abilities.
void Troop::PrefetchStep(int itemsAhead) const {
  if (itemsAhead >= 3) {
    // The span runs from currentState to movingBlendWeight_, so it depends on the declaration
    // order of the members. A field the step reads that is declared outside the span loses only
    // its prefetch.
    const char* end = reinterpret_cast<const char*>(&movingBlendWeight_ + 1);
    for (const char* line = reinterpret_cast<const char*>(&currentState); line < end; line += 64)
      __builtin_prefetch(line);
    return;
  }
  if (itemsAhead == 2) {
    __builtin_prefetch(abilityList_.data());
    return;
  }
  // A list gone stale may name freed abilities: a prefetch never faults.
  for (const Ability* a : abilityList_) Ability::PrefetchOwnerStep(a);
  // The animator's playing state, which the step reads, lies in its first lines; asked for by its
  // kept address, since resolving the handle would wait on the slot table.
  if (animatorAt_) {
    const char* at = static_cast<const char*>(animatorAt_);
    for (int line = 0; line < 3; ++line) __builtin_prefetch(at + 64 * line);
  }
}

// The order matters: base step, choice of state, playback, abilities, then behaviour. The
// behaviour comes last, so a destination it sets is walked by DoMovement in the next frame. The
// state is chosen by the first case that holds: death, status effect, spell, attack, hurt, and
// only then movement.
void Troop::DoUpdate(float deltaTime) {
  engine::Handle<Troop> self(this);
  DynamicUnit::DoUpdate(deltaTime);
  // The base step can end in this troop being destroyed or switched off. The handle must be tested
  // before any member is touched, and the same test is repeated below after calls into abilities.
  if (!self || !gameObject()->activeInHierarchy()) return;
  if (currentState == TroopState::Death) burialClock_ += deltaTime;

  // On by default, so that clips shift the body during attacks, spells, hurts and status effects.
  // Death and the movement branch turn it off; while walking, DoMovement already moves the troop
  // and the clip would move it a second time.
  stateApplyRootMotion = true;
  // The state to play: one of the played names, or a name of its own in `other`.
  int8_t played = kNotPlayed;
  std::string other;
  float speed = 1.0f;
  int8_t offsetClip = kNotPlayed;  // the state whose clip gives a random start offset, if any
  // A spawn lists the abilities before the troop wakes; in its step every one is awake and the list can
  // be kept without resolving its handles.
  KeepAbilitiesUnresolved();
  const std::vector<Ability*>& abilities = Abilities();
  // The index is checked against the current list, because the list can be rebuilt with a
  // different length while a spell is chosen.
  const bool casting = choosenSpellToCast >= 0 && choosenSpellToCast < static_cast<int>(abilities.size());
  engine::Animator* const animator = Animator();

  if (!IsAlive()) {
    played = kDeath;
    stateApplyRootMotion = false;
  } else if (statusAffectRemain > 0.0f) {
    statusAffectRemain -= deltaTime;
    switch (takenStatus) {
      case TroopStatus::Stoned:
        played = kIdle;
        // Speed 0 freezes the idle pose, which together with the stone look makes the statue.
        speed = 0.0f;
        break;
      case TroopStatus::Stun: played = kStunned; break;
      case TroopStatus::Fall:
        played = statusAffectRemain > PlayedClipLength(animator, kKnockdown, "Knockdown") ? kKnockdown : kStandup;
        break;
      case TroopStatus::None: played = kIdle; break;
    }
    // Expiry restores the look and the status but not currentState, which stays Disable until a
    // later frame reaches the movement branch. Until then Attack and CastSpell keep refusing.
    if (statusAffectRemain <= 0.0f) {
      if (takenStatus == TroopStatus::Stoned) ClothSetInstance()->RefreshOwnerLooking(TroopEnamelStyle::None, true, false);
      takenStatus = TroopStatus::None;
    }
  } else if (casting) {
    if (choosenSpellToCast < 3) {
      // Spell index 0 gives kAbility1 and index 2 gives kAbility3. Index 3 has no entry in the
      // table and is played by name as "Ability4".
      played = static_cast<int8_t>(kAbility1 + choosenSpellToCast);
    } else {
      other = "Ability" + std::to_string(choosenSpellToCast + 1);
    }
    speed = abilities[static_cast<size_t>(choosenSpellToCast)]->speedScale;
  } else if (!choosenClipToAtk.empty()) {
    played = choosenClipPlayed_;
    if (played == kNotPlayed) other = choosenClipToAtk;
    // Castles and deer carry no attack time; a troop without one plays its clip as it is.
    float attackTime = runtimeBattleStats.baseAttackTime;
    // Stretches the clip to fill the attack time. A 1.2 s clip with an attack time of 0.8 plays at
    // 1.5 and lasts 0.8 s, and a speedMultiplier of 2 halves that again.
    speed = (attackTime > 0.0f ? PlayedClipLength(animator, played, choosenClipToAtk) / attackTime : 1.0f) *
            speedMultiplier;
  } else if (hurtDurationTrigger > 0.0f) {
    played = kHit;
    // The branch condition keeps the divisor above 0. TakeDamage sets the trigger to the length of
    // the same clip, which makes the speed 1. The trigger is not counted down; it is cleared when
    // the clip has played through or when a spell starts.
    speed = PlayedClipLength(animator, kHit, "Hit") / hurtDurationTrigger;
  } else {
    // This is the one place in the step that walks, so a troop that is striking, casting, hurt or
    // under a status effect keeps its destination but does not advance towards it.
    bool moved = DoMovement(deltaTime);
    stateApplyRootMotion = false;
    bool injured = CheckIsInjured();
    float velocity = deltaPosition.magnitude();
    if (moved && injured) {
      played = kWalkInjured;
      speed = velocity * injuredSpeedRatio;
      offsetClip = kWalkInjured;
    } else if (moved) {
      if (animator) animator->SetFloat(movingBlendWeight_, velocity);
      played = kWalkOrRun;
      // OnStepGrounded uses the same 1.5 to tell running from walking. Changing one without the
      // other would put running dust and sounds on a walking clip.
      bool walking = velocity < 1.5f;
      speed = velocity * (walking ? walkSpeedRatio : runSpeedRatio);
      offsetClip = walking ? kWalk : kRun;
    }
    if (moved) {
      // Move and Idle are the states from which Attack may start. This branch is what returns a
      // troop to them after an attack, a spell, a hurt or a status effect.
      currentState = TroopState::Move;
    } else {
      currentState = TroopState::Idle;
      played = injured ? kIdleInjured : kIdle;
      offsetClip = played;
    }
  }

  // Play the chosen state.
  if (animator) {
    const std::string_view state = played != kNotPlayed ? kPlayedNames[played] : std::string_view(other);
    // State names are unique in a controller: the current one is this state when their indices agree.
    const int index = played != kNotPlayed ? PlayedStateIndex(*animator, played) : animator->FindState(other);
    if (index >= 0 && animator->currentStateIndex() == index) {
      // Below 1 the clip is still in its first pass. From 1 on the action counts as finished, and
      // the branch below clears it.
      if (animator->currentNormalizedTime() < 1.0f) {
        if (currentState == TroopState::Disable && takenStatus == TroopStatus::Fall && IsAlive()) {
          engine::Transform* t = transform();
          // Covers a share of the remaining way each frame: at 0.02 s that is 20 % of it. The
          // clamp keeps a long frame from overshooting the landing place.
          t->SetPosition(Vector3::Lerp(t->position(), fallLocation, engine::Mathf::Clamp01(deltaTime * 10.0f)));
        }
        if (currentState == TroopState::Skill && casting)
          abilities[static_cast<size_t>(choosenSpellToCast)]->OnUpdate(deltaTime);
      } else {
        // Clearing the chosen action lets the next frame fall through to the movement branch. This
        // also runs when a status clip has played through, so an attack or spell cut short by a
        // stun is ended here and its ability still gets OnEnd.
        choosenClipToAtk.clear();
        if (casting) {
          abilities[static_cast<size_t>(choosenSpellToCast)]->OnEnd();
          choosenSpellToCast = -1;
        }
        // The end of the clip ends the fall, even if some of the reckoned time is left.
        if (played == kStandup) statusAffectRemain = 0.0f;
        hurtDurationTrigger = 0.0f;
      }
    } else if (!entrenched_ && !(animator->IsInTransition() && animator->GetTransitionInfo().anyState)) {
      // Start offsets only keep troops that start walking together out of step: presentation.
      float offset = offsetClip == kNotPlayed
                         ? 0.0f
                         : Cosmetic().value() * PlayedClipLength(animator, offsetClip, kPlayedNames[offsetClip]);
      animator->CrossFadeInFixedTime(state, kCrossFadeSeconds, offset);
      // A step of zero time lets the animator take up the new state now, without advancing it.
      animator->Update(0.0);
    }
    UnitManager* manager = UnitManager::Instance();
    // Pausing is done through the playback speed, so the clip stops where it is and goes on from
    // there.
    float animatorSpeed = manager && manager->Pause() ? 0.0f : speed;
    if (animator->speed != animatorSpeed) animator->speed = animatorSpeed;
  } else {
    // No body to play on: every state counts as played at once.
    choosenClipToAtk.clear();
    if (casting) {
      abilities[static_cast<size_t>(choosenSpellToCast)]->OnEnd();
      choosenSpellToCast = -1;
    }
    hurtDurationTrigger = 0.0f;
  }
  // The calls to OnUpdate and OnEnd above may have removed this troop, so it is tested again
  // before the abilities are driven.
  if (!self || !gameObject()->activeInHierarchy()) return;

  // Ability driver.
  for (size_t i = 0; i < abilities.size(); ++i) {
    Ability* a = abilities[i];
    // Clamped to exactly 0, which is what makes the equality test on the next line reliable.
    a->SetCooldownCounterdown(std::max(0.0f, a->CooldownCounterdown() - deltaTime));
    if (a->CooldownCounterdown() == 0.0f) {
      if (a->passive) {
        // Passive abilities start as soon as they are ready, unless spellCastChance is -1 or
        // lower. The 0 that OnDisable leaves still allows them, while it stops active ones, whose
        // draw can never be below 0.
        if (spellCastChance > -1.0f) CastSpell(static_cast<int>(i));
      } else if (DynamicUnit* enemy = NearestEnemyInSightRange()) {
        // Rolled in every frame in which the ability is ready and a fitting enemy is in range: a
        // chance of 5 passes when the draw is under 0.05. The order of the tests is part of the
        // simulation, because the draw is made only after the first two pass and before the
        // player's steering is asked. Reordering them shifts every later draw.
        if (!IsCastle(enemy) && Vector3::Distance(Position(), enemy->Position()) <= a->CastRange() &&
            Sim().value() < spellCastChance / 100.0f && !PlayerSteersThisKind())
          CastSpell(static_cast<int>(i));
      }
    }
    a->OnOwnerUpdate(deltaTime);
    if (!self || !gameObject()->activeInHierarchy()) return;
  }

  if (TroopClothSet* set = clothSetInstance_.Get()) set->UpdateHostEffect(deltaTime);

  ProcCurrentBehaviour(deltaTime);
}

// While the player steers a troop, the player's troops of its kind leave their active spells to the
// player's buttons.
bool Troop::PlayerSteersThisKind() const {
  // Team 1 is the player's side. A steered troop matches its own kind too, so it also holds back
  // its active spells.
  if (teamIndex != 1) return false;
  TroopInputController* input = TroopInputController::Instance();
  Troop* steered = input ? input->SelectedTroop() : nullptr;
  return steered && steered->unitType == unitType;
}

// Gives orders to living troops the player is not steering. Evade sends the troop to its castle
// and leaves it there once it is inside. With any other behaviour a sheltered troop first asks to
// be let out and does nothing else that frame.
void Troop::ProcCurrentBehaviour(float deltaTime) {
  if (!IsAlive() || isSelectedByController) return;
  Castle* castle = MainCastle();
  if (behaviour == TroopBehaviours::Evade) {
    if (castle && !entrenched_) {
      // Distance between the centres at which the capsules nearly touch: a castle radius of 2 and
      // a troop radius of 0.4 stop at 2.55.
      float stop = castle->ColliderRadius() + ColliderRadius() + 0.15f;
      // MoveToPosition both sets the destination and reports arrival, so it must be called every
      // frame. The castle is asked only after arrival, and if it refuses it is asked again next
      // frame.
      if (MoveToPosition(castle->Position(), stop) && castle->TryImportTroop(this)) OnEnteredSafeCastle();
    }
    return;
  }
  if (castle && entrenched_) {
    castle->TryExportTroops(this);
    return;
  }
  switch (behaviour) {
    case TroopBehaviours::Passive: DoPassiveBehaviour(deltaTime); break;
    case TroopBehaviours::Defense: DoDefenceBehaviour(deltaTime); break;
    case TroopBehaviours::Attack: DoAttackBehaviour(deltaTime); break;
    case TroopBehaviours::Patrol: DoPatrolBehaviour(deltaTime); break;
    case TroopBehaviours::Evade: break;
  }
}

// ---------------------------------------------------------------------------------------------------
// Behaviours

void Troop::SetCurrentBehaviour(TroopBehaviours value) {
  TroopBehaviours previous = behaviour;
  if (value != behaviour) behaviour = value;
  // Runs even when the behaviour is unchanged, so repeating an Evade or Defense order makes a
  // leader roll again.
  OnApplyBehaviour(previous, value);
}

// For a leader, mutationNotEvadeRate is the share of orders after which it may not go to the
// castle: at 0.2 a draw of 0.15 forbids it and 0.2 allows it. Other troops draw nothing and keep
// the flag they had.
void Troop::OnApplyBehaviour(TroopBehaviours, TroopBehaviours nextBehaviour) {
  if (isLeader && (nextBehaviour == TroopBehaviours::Evade || nextBehaviour == TroopBehaviours::Defense))
    canMoveToCastle = Sim().value() >= mutationNotEvadeRate;
}

// Works down a list: fight the nearest enemy in sight, else walk towards the kept target, else
// choose a new one. A newly chosen target is walked to from the next call on. Enemy troops come
// before castles.
void Troop::DoAttackBehaviour(float deltaTime) {
  if (DoAttackNearestEnemy(deltaTime)) return;
  if (Unit* target = OnWorkingTarget()) {
    // Aims at the last place the target arrived at rather than at where it is now, so the path
    // does not change with every step the target takes.
    if (DynamicUnit* moving = target->AsDynamicUnit()) MoveToPosition(moving->LastDestinationReached(), 0.0f);
    return;
  }
  UnitManager* manager = UnitManager::Instance();
  if (!manager) return;
  FindSorting sorting = priorityUnit != PriorityUnitType::Default ? FindSorting::PriorityUnit : FindSorting::LeastFollower;
  std::vector<Troop*> found = manager->FindTroopsAll(this, Position(), FindTeamFilt::Enemy, sorting, 1);
  if (!found.empty()) {
    SetOnWorkingTarget(found.front());
    return;
  }
  // A fallen castle's wreck (or a hidden castle) is no target: taken, it would be dropped and found again
  // every frame.
  Castle* castle = nullptr;
  if (CastlePool* pool = manager->GetCastlePool()) {
    pool->ForEachAllActive([&](Castle* c) {
      // The visit runs through all active castles, so the first test is what keeps the first
      // match. With no valid castle the null below clears the working target, and the search is
      // made again next frame.
      if (!castle && c->TeamIndex() != TeamIndex() && c->IsThisValidForAttack()) castle = c;
    });
  }
  SetOnWorkingTarget(castle);
}

// Answers an attack only while the attacker is within sight range of the last place this troop
// arrived at. Measuring from there and not from its present position keeps it from being lured
// away step by step. The enemy it then fights is the nearest one, which need not be the attacker.
void Troop::DoPassiveBehaviour(float deltaTime) {
  Unit* attacker = LastAttackerEnemy();
  if (attacker && Vector3::Distance(attacker->Position(), lastDestinationReached) < runtimeBattleStats.sightRange)
    DoAttackNearestEnemy(deltaTime);
}

// True means there is an enemy to deal with, even if the troop is still walking up to it. Callers
// take that as a reason to do nothing else this frame.
bool Troop::DoAttackNearestEnemy(float) {
  DynamicUnit* enemy = NearestEnemyInSightRange();
  if (!enemy) return false;
  const float range = runtimeBattleStats.attackRange;
  const float rs = ColliderRadius(), re = enemy->ColliderRadius();
  const Vector3 me = Position(), them = enemy->Position();
  const float d = Vector3::Distance(me, them);
  // A melee blow lands within its range of the enemy's capsule (as the hit itself is judged), so the
  // troop closes in to that reach: measured to the centre, a target wider than the range (a castle)
  // could never be struck.
  const float reach = IsRanged() ? range : range + re;
  // Already at a usable distance, so the troop's own place becomes the spot to fight from. For a
  // melee troop with range 1, radius 0.4 and an enemy radius of 0.6, that is between 0.5 and 1.6
  // from the enemy's centre.
  if ((rs / 2 + re / 2 < d && d < reach) || (IsRanged() && d < range)) approachPosition = me;
  const float fromEnemy = Vector3::Distance(approachPosition, them);
  // A spot chosen earlier is kept until the enemy has moved too far from it or onto it. Choosing
  // anew every frame would make the troop jitter and would use up random draws.
  if (fromEnemy > reach || fromEnemy < (rs + re) * 0.5f) {
    if (IsRanged()) {
      Vector3 away = Vector3(me.x - them.x, 0.0f, me.z - them.z).normalized();
      // Standing exactly on the enemy gives no direction to back off in, so a fixed one is used.
      if (away == Vector3::zero()) away = Vector3::right();
      // Between 90 and 100 % of the range: for a range of 10 the troop stands 9 to 10 away, so
      // that shooters do not all line up on one circle.
      float stand = range - 0.1f * range + Sim().value() * 0.1f * range;
      approachPosition = them + away * stand;
    } else {
      approachPosition = enemy->RandomPosAroundMe(rs + re, reach, Vector3::zero());
    }
  }
  // MoveToPosition raises the stopping distance of 0 to its minimum of 0.1. Calling Attack on
  // every frame of arrival is harmless, since it refuses while an earlier action is still running.
  if (MoveToPosition(approachPosition, 0.0f)) Attack();
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Fighting

void Troop::Attack() {
  // A running attack, spell, hurt or status effect is not interrupted; the caller just tries again
  // next frame.
  if (currentState != TroopState::Idle && currentState != TroopState::Move) return;
  currentState = TroopState::Attack;
  // "Critical" comes up 30 % of the time, and the other two share the rest at 35 % each.
  if (Sim().value() < 0.3f) {
    choosenClipToAtk = "Critical";
  } else {
    choosenClipToAtk = Sim().value() < 0.5f ? "Attack1" : "Attack2";
  }
  // Must be set whenever choosenClipToAtk changes, because DoUpdate plays by this index and falls
  // back to the string only when it is kNotPlayed.
  choosenClipPlayed_ = PlayedOf(choosenClipToAtk);
  if (DynamicUnit* enemy = NearestEnemyInSightRange()) lookDirection = enemy->Position() - Position();
}

// Unlike Attack, this may break into an attack or a hurt: only Disable, Death and a running spell
// refuse it. False means nothing was started and no cooldown was spent.
bool Troop::CastSpell(int index) {
  if (currentState == TroopState::Disable || currentState == TroopState::Death) return false;
  const std::vector<Ability*>& abilities = Abilities();
  if (index < 0 || index >= static_cast<int>(abilities.size())) return false;
  Ability* a = abilities[static_cast<size_t>(index)];
  const float now = static_cast<float>(engine::Time::time());
  if (!a->CheckIsReady() || a->CooldownCounterdown() > 0.0f || !a->CanCastSkill(now) ||
      currentState == TroopState::Skill)
    return false;
  currentState = TroopState::Skill;
  // Set before OnStart, so an ability that looks at its owner from there already finds it casting.
  // The attack clip that was interrupted stays chosen but is outranked in DoUpdate, and it is
  // cleared when the spell's clip ends.
  choosenSpellToCast = index;
  Ability::StartCooldownCounter(a);
  hurtDurationTrigger = 0.0f;
  a->OnStart();
  if (Unit* target = a->DetermineTarget()) lookDirection = target->Position() - Position();
  return true;
}

// Starts the first ability in list order that accepts and returns it, or null when none does. It
// walks a copy because CastSpell reads the kept list again.
Ability* Troop::CastSpellAvailable() {
  std::vector<Ability*> abilities = Abilities();
  for (size_t i = 0; i < abilities.size(); ++i)
    if (CastSpell(static_cast<int>(i))) return abilities[i];
  return nullptr;
}

void Troop::SetCooldownAbilitiesReady() {
  for (Ability* a : Abilities()) a->SetCooldownCounterReady();
}

void Troop::JumpToPosition(Vector3 position) {
  transform()->SetPosition(position);
  // Without this the troop would walk back to its old destination. The passive behaviour also
  // measures from lastDestinationReached, so the place it guards moves along.
  moveDestination = lastDestinationReached = position;
}

// The moment of impact inside a clip. The victim is looked up now and not when the attack began,
// so an enemy that has stepped out of reach is missed.
void Troop::OnActionEventTrigging() {
  const double now = engine::Time::time();
  // Two events of one clip, or two clips overlapping in a cross-fade, act once.
  if (now - actionLastTimeTrigger <= 0.1) return;
  actionLastTimeTrigger = now;

  if (currentState == TroopState::Attack) {
    DynamicUnit* victim = NearestEnemyInAtkRange();
    if (!victim) {
      if (!IsRanged()) PlaySfx(sfxMeleeWhoosh, Position());
      return;
    }
    // Read at launch, because by the time a projectile lands the troop may have chosen another
    // clip. The attack damage, by contrast, is read in DealDamage on landing.
    const float critical = choosenClipToAtk == "Critical" ? (IsRanged() ? 50.0f : 70.0f) : 0.0f;
    engine::Transform* origin = projectileLaunchOrigin.Get();
    if (!IsRanged() || !origin) {
      DealDamage(victim, critical);
      return;
    }
    ProjectileFXBehaviour* projectile = nullptr;
    if (VisualFXManager* fx = VisualFXManager::Instance()) {
      engine::Transform* aim = victim->Heart() ? victim->Heart() : victim->transform();
      engine::Handle<Troop> self(this);
      engine::Handle<Unit> target(victim);
      projectile = fx->SpawnProjectile(projectileFX, origin->position(),
                                       engine::Quaternion::LookRotation(transform()->forward()), aim,
                                       [self, target, critical](Vector3) {
                                         // If the shooter is gone on landing, the shot does
                                         // nothing. A victim that is gone arrives as null, which
                                         // DealDamage turns away.
                                         if (Troop* t = self.Get()) t->DealDamage(target.Get(), critical);
                                       });
    }
    // Without a flying projectile the hit lands at once, as it does without a launch point.
    if (!projectile) DealDamage(victim, critical);
    return;
  }

  if (currentState == TroopState::Skill) {
    const std::vector<Ability*>& abilities = Abilities();
    if (choosenSpellToCast < 0 || choosenSpellToCast >= static_cast<int>(abilities.size())) return;
    Ability* a = abilities[static_cast<size_t>(choosenSpellToCast)];
    const float nowF = static_cast<float>(now);
    bool emit = false;
    if (a->CanCastSkill(nowF)) {
      if (a->passive) {
        emit = true;
      } else {
        DynamicUnit* inRange = NearestEnemyInAtkRange();
        // Active skills never strike castles.
        emit = !inRange || !IsCastle(inRange);
      }
    }
    if (emit) {
      a->OnEventEmit("");
      // Noted when the effect goes off, not when the cast begins. Both CastSpell and the test
      // above hand CanCastSkill the time of asking.
      a->timeCastSkill = nowF;
    } else {
      // The skill may not take effect now, so further events of the same clip count as ordinary
      // blows. The spell stays chosen, its clip plays on and OnEnd is still called.
      currentState = TroopState::Attack;
    }
  }
}

// Runs one blow through a fixed order: the worn set and then each ability may take it over, and
// the first to return true ends it. What is left becomes either a cleave around the victim or a
// single hit. Any of these steps can remove the attacker or the victim, hence the handles.
void Troop::DealDamage(Unit* victim, float critical) {
  if (!victim || !victim->IsThisValidForAttack()) return;
  engine::Handle<Troop> self(this);
  engine::Handle<Unit> target(victim);
  const float damage = runtimeBattleStats.attackDamage;
  if (TroopClothSet* set = clothSetInstance_.Get(); set && set->ApplyAttackModifier(victim, damage)) return;
  // By index: a modifier's hit may run this troop's other paths, which read the list again.
  for (size_t i = 0; i < Abilities().size(); ++i) {
    if (Abilities()[i]->ApplyAttackModifier(victim, damage)) return;
    if (!self || !target) return;
  }

  const Vector3 victimPosition = victim->Position();
  DynamicUnit* victimMoving = victim->AsDynamicUnit();
  const Troop* victimTroop = victim->AsTroop();
  // Position and state are taken before the blow lands, because the effects and sounds below need
  // them even if the victim does not survive it.
  const bool victimAttacking = victimTroop && victimTroop->CurrentState() == TroopState::Attack;

  const float cleave = bonusCleaveDamage + static_cast<float>(cleaveDamage);
  // The cleave needs the victim to be the nearest enemy in attack range at this moment. A
  // projectile that lands on someone else falls through to the single hit.
  if (cleave > 0.0f && victimMoving && victimMoving == NearestEnemyInAtkRange()) {
    engine::Transform* heart = victim->Heart();
    if (!vfxCleaveAOE.empty() && heart) {
      if (VisualFXManager* fx = VisualFXManager::Instance())
        fx->SpawnVisualFX(vfxCleaveAOE, nullptr, heart->position(),
                          engine::Quaternion::LookRotation(victimPosition - Position()));
    }
    const float range = runtimeBattleStats.attackRange;
    if (UnitManager* manager = UnitManager::Instance()) {
      std::vector<Unit*> around = manager->FindUnitsQuick(this, victimPosition, range, FindTeamFilt::Enemy, 0, 90.0f);
      // Kept as handles, since damage to one unit may remove others in the list, or this troop
      // itself.
      std::vector<engine::Handle<Unit>> hits(around.begin(), around.end());
      for (auto& h : hits) {
        Unit* u = h.Get();
        if (!u || !self) continue;
        // Measured from the struck victim and not from the attacker, so the share of the damage
        // depends on how close a unit stood to the point of impact.
        float dist = Vector3::Distance(u->Position(), victimPosition);
        u->TakeDamage(this, UnitManager::CalculateAOEVal(damage, dist, range, cleave), critical, true);
      }
    }
  } else {
    const float r = Sim().value();
    // A fraction and not a percentage, whatever its name says: 0.05 kills in about one blow out of
    // twenty. The number is drawn on every single hit, even at 0, and castles are exempt from the
    // result.
    if (r < runtimeBattleStats.attackKillPercent && !IsCastle(victim)) {
      victim->TakeDamage(this, ConfigConstants::DamageKill, 0.0f, true);
      if (Unit* v = target.Get()) {
        engine::Transform* heart = v->Heart();
        if (heart && clothSetInstance_ && clothSetInstance_->setType == TroopClothSets::Spain) {
          if (VisualFXManager* fx = VisualFXManager::Instance())
            fx->SpawnVisualFX("BloodBoneExplosionHuge", nullptr, heart->position(),
                              engine::Quaternion::LookRotation(victimPosition - Position()));
        }
        v->TryDeactive();
      }
    } else {
      victim->TakeDamage(this, -1.0f, critical, true);
    }
  }

  // A victim that does not move makes no hit sound here. One that was removed by the blow counts
  // as Organic below.
  if (!self || !victimMoving) return;
  // Hit sounds are presentation: the cosmetic stream picks them.
  DynamicUnit* victimTroopMaterial = target ? target->AsDynamicUnit() : nullptr;
  DynamicUnitMaterial material = victimTroopMaterial ? victimTroopMaterial->material : DynamicUnitMaterial::Organic;
  // Half of the melee blows against a troop that was itself attacking sound like weapons meeting,
  // midway between the two, instead of a hit on the body.
  if (!IsRanged() && victimAttacking && Cosmetic().value() < 0.5f) {
    static const std::vector<std::string> kClash = {"Metal Weapon Hit Metal 4_1", "Metal Weapon Hit Metal 5_1",
                                                    "Metal Weapon Hit Metal 6_1", "Metal Weapon Hit Stone 1_5",
                                                    "Metal Weapon Hit Stone 2_3", "Metal Weapon Hit Stone 3_1"};
    PlaySfx(kClash, (Position() + victimPosition) * 0.5f);
    return;
  }
  switch (material) {
    case DynamicUnitMaterial::Organic: PlaySfx(sfxHitOrganic, victimPosition); break;
    case DynamicUnitMaterial::Wood: PlaySfx(sfxHitWood, victimPosition); break;
    case DynamicUnitMaterial::Stone: PlaySfx(sfxHitStone, victimPosition); break;
    case DynamicUnitMaterial::Metal: PlaySfx(sfxHitMetal, victimPosition); break;
  }
}

// Each ability may absorb the blow by returning true, and then neither damage nor effect follows.
// The list is read by index at each turn because a modifier can cause it to be rebuilt.
void Troop::TakeDamage(Unit* sender, float damage, float critical, bool showUI) {
  engine::Handle<Troop> self(this);
  for (size_t i = 0; i < Abilities().size(); ++i) {
    if (Abilities()[i]->ApplyDamageTakenModifier(sender, damage)) return;
    if (!self) return;
  }
  Unit::TakeDamage(sender, damage, critical, showUI);
  if (!self) return;
  // Only a standing or walking troop flinches. An attack or spell in progress is not interrupted
  // by damage, and a troop in the Death state stays in it.
  if ((currentState == TroopState::Idle || currentState == TroopState::Move) && ClipLength("Hit") > 0.0f) {
    currentState = TroopState::Hurt;
    hurtDurationTrigger = ClipLength("Hit");
  }
  engine::Transform* heart = Heart();
  if (!heart) {
    Log::Warning("[Battle] NO HEART AT " + gameObject()->name);
    return;
  }
  if (VisualFXManager* fx = VisualFXManager::Instance())
    fx->SpawnVisualFX(vfxTakeDamage.empty() ? "BloodExplosion" : vfxTakeDamage, nullptr, heart->position(),
                      engine::Quaternion());
}

bool Troop::TakeStatus(Troop* sender, TroopStatus status, float duration) {
  // The order of the enum ranks the effects: while one is running, a status with a higher value is
  // refused and an equal or lower one takes over. Reordering the enum would change which effect
  // wins.
  if (statusAffectRemain > 0.0f && static_cast<int>(takenStatus) < static_cast<int>(status)) return false;
  takenStatus = status;
  switch (status) {
    case TroopStatus::Stoned:
      // The longer time wins and they do not add up: 2 s left and a new 1.5 s leave 2 s.
      statusAffectRemain = std::max(statusAffectRemain, duration);
      ClothSetInstance()->RefreshOwnerLooking(TroopEnamelStyle::Stonned, true, false);
      break;
    case TroopStatus::Stun:
      statusAffectRemain = std::max(statusAffectRemain, duration);
      if (BattleHUDManager* hud = BattleHUDManager::Instance()) hud->SpawnTextLabel("Text-Stunned", HeadHUDPosition(), "");
      break;
    case TroopStatus::Fall: {
      Vector3 p = Position();
      // Thrown one unit straight away from the sender, then put on the ground and held within 5
      // units of the middle in z. DoUpdate moves the body there while the clip plays.
      if (sender) p += (p - sender->Position()).normalized();
      p.y = 0.0f;
      p.z = engine::Mathf::Clamp(p.z, -5.0f, 5.0f);
      fallLocation = p;
      // The given duration is not used for a fall, which lasts as long as its two clips.
      statusAffectRemain = ClipLength("Knockdown") + ClipLength("Standup");
      break;
    }
    case TroopStatus::None: break;
  }
  currentState = TroopState::Disable;
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Death

void Troop::BackToTheDust() {
  // The running spell is ended first, so its ability can clean up while the troop still counts as
  // casting. The burial clock restarts here because DoUpdate adds to it only in the Death state.
  std::vector<Ability*> abilities = Abilities();
  if (choosenSpellToCast >= 0 && choosenSpellToCast < static_cast<int>(abilities.size())) {
    abilities[static_cast<size_t>(choosenSpellToCast)]->OnEnd();
    choosenSpellToCast = -1;
  }
  currentState = TroopState::Death;
  burialClock_ = 0.0f;
  PlaySfx(sfxDeath, Position() + Vector3::up() * ColliderHeight());
  StartCoroutine(Burial());
}

// Runs over many frames: drop to the ground, wait for the death clip, sink out of sight, switch
// off. Switching off is what leads to the reset in OnDisable.
engine::Routine Troop::Burial() {
  engine::Transform* t = transform();
  if (t->position().y > 1.0f) Log::Info("[Battle] Unit " + Name() + " will not buring");
  while (t->position().y > 0.1f) {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    engine::CharacterController* c = Controller();
    if (c && c->isActiveAndEnabled()) {
      // Gravity adds to the capsule's last velocity, and the fall is capped at 20 units per
      // second. Without an active capsule the body comes down at a steady 1 unit per second.
      float vy = std::max(-20.0f, c->velocity().y + engine::Physics::gravity().y * dt);
      c->Move(Vector3(0.0f, vy * dt, 0.0f));
    } else {
      t->SetPosition(t->position() + Vector3::down() * dt);
    }
    co_await engine::NextFrame{};
  }
  // Off while the body lies and sinks, so that the capsule neither blocks others nor holds the
  // body above the ground. It is switched on again at the end because the same object may be used
  // for another life.
  if (engine::CharacterController* c = Controller()) c->SetEnabled(false);
  co_await engine::WaitUntil{[this] {
    engine::Animator* animator = Animator();
    // The clock lets the burial go on when the death state is never reached or never finishes;
    // otherwise the body would lie there for good.
    if (!animator || burialClock_ >= kBurialSafetySeconds) return true;
    engine::AnimatorStateInfo info = animator->GetCurrentStateInfo();
    return info.IsName("Death") && info.normalizedTime >= 1.0f;
  }};
  // From y = 0 the body sinks 1.9 units at 0.15 per second and is gone after about 12.7 s, 0.1
  // short of the resting depth.
  const Vector3 rest(t->position().x, -2.0f, t->position().z);
  while (Vector3::Distance(t->position(), rest) > 0.1f) {
    t->SetPosition(Vector3::MoveTowards(t->position(), rest, 0.15f * static_cast<float>(engine::Time::deltaTime())));
    co_await engine::NextFrame{};
  }
  if (engine::CharacterController* c = Controller()) c->SetEnabled(true);
  SetActive(false);
}

// ---------------------------------------------------------------------------------------------------
// Looks, properties, events

TroopClothSet* Troop::ClothSetInstance() {
  // Adds the component when it is missing, so merely asking changes the object. Code that just
  // wants to know whether a set is worn reads clothSetInstance_ instead.
  if (!clothSetInstance_) {
    clothSetInstance_ = GetComponent<TroopClothSet>();
    if (!clothSetInstance_) clothSetInstance_ = gameObject()->AddComponent<TroopClothSet>();
  }
  return clothSetInstance_.Get();
}

void Troop::SetEquipmentClothSet(TroopClothSets clothSetType, bool isApplyTexture, bool isForceSetAlly) {
  TroopClothSet* set = ClothSetInstance();
  set->setType = clothSetType;
  set->SetOwner(this);
  set->RefreshOwnerLooking(TroopEnamelStyle::None, isApplyTexture, isForceSetAlly);
}

// Combines three independent things: the sprite look from the style, the team colour from the side
// or the livery, and the costume from the worn set. isForceSetAlly selects the ally colour
// whatever the team.
void Troop::ApplyLook(TroopEnamelStyle style, TroopClothSets set, bool applyTexture, bool isForceSetAlly) {
  currentLook_ = style;
  const bool ally = isForceSetAlly || teamIndex == 1;
  const TroopClothSet::Look look = TroopClothSet::LookFor(Name(), teamIndex, troopTextureNameAlly, troopTextureNameEnemy,
                                                          set, applyTexture, isForceSetAlly);
  currentSkin_ = look.costume;
  engine::SpriteLook sprites = style == TroopEnamelStyle::Stonned  ? engine::SpriteLook::Stone
                               : style == TroopEnamelStyle::Golded ? engine::SpriteLook::Golden
                                                                   : engine::SpriteLook::Normal;
  // The side's colour always, or the worn set's livery shade of it; a livery that is missing or has no
  // colour leaves the side's colour.
  engine::Color color = ally ? kAllyColor : kEnemyColor;
  if (!look.livery.empty() && engine::Resources::Exists<engine::SvgAsset>(look.livery)) {
    const engine::SvgAsset* livery = engine::Resources::Load<engine::SvgAsset>(look.livery);
    if (std::optional<engine::Color> c = livery ? TroopLivery::PrimaryColor(livery->text()) : std::nullopt) color = *c;
  }
  for (auto* sprite : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    sprite->look = sprites;
    // Stone and gold leave the stored team colour alone, and going back to None writes it afresh.
    if (style == TroopEnamelStyle::None) sprite->teamColor = color;
  }
  for (auto* art : gameObject()->GetComponentsInChildren<engine::UnitSprite>(true)) art->SetCostume(currentSkin_);
}

// Tints the sprites from the kind's own livery. Without such a livery nothing is touched, not even
// currentSkin_.
void Troop::ApplyTeamTexture() {
  const std::string path = TroopLivery::Path(teamIndex, Name());
  if (!engine::Resources::Exists<engine::SvgAsset>(path)) return;
  currentSkin_ = path;
  const engine::SvgAsset* livery = engine::Resources::Load<engine::SvgAsset>(path);
  std::optional<engine::Color> color = livery ? TroopLivery::PrimaryColor(livery->text()) : std::nullopt;
  if (!color) {
    // A livery without its colour still leaves the sides apart.
    std::string message = "[Battle] ";
    Log::Error(message.append(path).append(" has no primary colour"));
    color = teamIndex == 1 ? kAllyColor : kEnemyColor;
  }
  for (auto* sprite : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->teamColor = *color;
}

// The castle found is kept until its handle goes false or OnDisable clears it. While none is found
// the search is repeated on each call.
Castle* Troop::MainCastle() {
  if (!mainCastle_) {
    if (UnitManager* manager = UnitManager::Instance()) mainCastle_ = manager->FindAnyCastle(this, FindTeamFilt::Ally);
  }
  return mainCastle_.Get();
}

// Null or a castle of another team is ignored, so this cannot be used to clear the present one.
void Troop::SetMainCastle(Castle* castle) {
  if (castle && castle->TeamIndex() == TeamIndex()) mainCastle_ = castle;
}

// "Archer(Clone)" becomes "Archer". Livery look-ups go by this name, so that spawned copies find
// the files of their kind.
std::string Troop::Name() const {
  std::string name = gameObject()->name;
  constexpr std::string_view kClone = "(Clone)";
  if (name.size() >= kClone.size() && name.ends_with(kClone)) name.erase(name.size() - kClone.size());
  return name;
}

// Hides the troop and takes it out of collisions while it shelters, and undoes both when it comes
// out.
void Troop::SetIsThisEntrenced(bool value) {
  entrenched_ = value;
  for (auto* drawable : gameObject()->GetComponentsInChildren<engine::WorldDrawable>(true)) drawable->SetEnabled(!value);
  if (engine::CharacterController* c = Controller()) c->SetEnabled(!value);
  // The navigation agent is left alone when the troop stands 1 unit or higher, off the ground
  // where agents walk.
  if (transform()->position().y < 1.0f) {
    if (engine::NavMeshAgent* agent = NavAgent()) agent->SetEnabled(!value);
  }
}

// Sheltered troops and those standing 1 unit or higher cannot be chosen as targets. DealDamage
// asks again on impact, so a shot at a troop that has reached shelter in the meantime does
// nothing.
bool Troop::IsThisValidForAttack() const {
  return Unit::IsThisValidForAttack() && !entrenched_ && transform()->position().y < 1.0f;
}

// A kind without an injured walk of its own, or with the same clip for both, never counts as
// injured and keeps its normal walk and idle at low health.
bool Troop::CheckIsInjured() {
  // Hit points first: most troops are not hurt, and the clip names need not be compared.
  if (!DynamicUnit::CheckIsInjured()) return false;
  return !animationSet.clipWalkInjured.empty() && animationSet.clipWalkInjured != animationSet.clipWalk;
}

bool Troop::IsCastle(const Unit* unit) const { return unit && unit->AsCastle(); }

void Troop::OnRootMotionUpdate(Vector3 deltaPos, engine::Quaternion) {
  // The step's own flag first: it shares a line with the state the step read, the statistics do not.
  if (!stateApplyRootMotion || !IsAlive() || baseBattleStats.movementSpeed <= 0.0f) return;
  engine::Transform* t = transform();
  // Clips without root motion move nothing: setting the same place would only tell every watcher of
  // the transform (collider, children) that it moved.
  if (deltaPos.x != 0.0f || deltaPos.z != 0.0f) t->SetPosition(t->position() + Vector3(deltaPos.x, 0.0f, deltaPos.z));
  // Once the clip has carried the troop to within 1 unit of its destination, the present place
  // becomes the destination. Otherwise it would shuffle back the last bit after each blow.
  if (Vector3::Distance(t->position(), moveDestination) < 1.0f) moveDestination = t->position();
}

void Troop::HandleChangeStateWeapon(bool isShow) {
  if (engine::GameObject* weapon = weaponGo.Get()) weapon->SetActive(isShow);
}

// Foot 0 is the left and any other value the right. Dust rises only when running.
void Troop::OnStepGrounded(int foot, engine::Transform* lFoot, engine::Transform* rFoot) {
  const bool running = deltaPosition.magnitude() > 1.5f;
  Vector3 point = lFoot && rFoot ? (foot == 0 ? lFoot->position() : rFoot->position()) : Position();
  if (running) {
    if (VisualFXManager* fx = VisualFXManager::Instance())
      fx->SpawnVisualFX("SurfaceImpactDirt", nullptr, point, engine::Quaternion::Euler(-90, 0, 0));
  }
  if (!GameAudioManager::Current()) return;
  static const std::vector<std::string> kWalk = {"FOOTSTEP_Walk_Trainers_Compact_Gravel_Slow_RR1_mono",
                                                 "FOOTSTEP_Walk_Trainers_Compact_Gravel_Slow_RR2_mono",
                                                 "FOOTSTEP_Walk_Trainers_Compact_Gravel_Slow_RR3_mono",
                                                 "FOOTSTEP_Walk_Trainers_Compact_Gravel_Slow_RR4_mono"};
  // An injured troop gets the slow steps even at running speed.
  if (!running || CheckIsInjured()) {
    PlaySfx(kWalk, point);
  } else {
    // A kind's own footstep sounds, when it has some, replace the default set from the
    // constructor.
    PlaySfx(sfxRunFootprint.empty() ? sfxFootStepRun : sfxRunFootprint, point);
  }
}
