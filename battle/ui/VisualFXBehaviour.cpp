/*
 * Runs one effect object through repeated use: creation finds its particle systems, enabling
 * resets its flags and countdown, and DoUpdate spends the countdown, passes on a pause and follows
 * the host. lifeRemain falls only while isStopped is true, so a one-shot effect starts out stopped
 * while a looping one waits for Stop. Host and manual duration belong before enabling, because
 * OnEnable derives the tracking flag and the life from them. When the countdown runs out the
 * object deactivates itself.
 */
#include "battle/ui/VisualFXBehaviour.h"

#include <algorithm>

#include "battle/units/Troop.h"
#include "core/GameAudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

ENGINE_REGISTER_COMPONENT(VisualFXBehaviour, "VisualFXBehaviour");

void VisualFXBehaviour::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("syncRotationHost", syncRotationHost);
  v("offsetEulerRot", offsetEulerRot);
  v("isLoop", isLoop);
  v("soundFx", soundFx);
}

void VisualFXBehaviour::Awake() { EnsureCreated(); }

void VisualFXBehaviour::EnsureCreated() {
  if (created_) return;
  created_ = true;
  if (!instance_) instance_ = gameObject();
  OnCreated();
  // Taken after OnCreated, which may raise isLoop, and before a later SetManualDuration forces it
  // to true. OnEnable restores the flag from this copy.
  templateLoop_ = isLoop;
}

void VisualFXBehaviour::OnCreated() {
  particleSystems.clear();
  std::vector<engine::ParticleSystem*> systems = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
  for (engine::ParticleSystem* p : systems) particleSystems.emplace_back(p);
  // Without particles there is no lifetime to count down, so the effect stays until something
  // stops it.
  if (systems.empty()) {
    isLoop = true;
    return;
  }
  maxPsDuration = 0.0f;
  for (engine::ParticleSystem* p : systems) maxPsDuration = std::max(maxPsDuration, p->maxStartLifetime());
  // The first system found decides; a loop flag on a later one is not looked at.
  if (systems.front()->loop) isLoop = true;
}

engine::GameObject* VisualFXBehaviour::Instance() const { return instance_.Get(); }
void VisualFXBehaviour::SetInstance(engine::GameObject* instance) { instance_ = instance; }

void VisualFXBehaviour::SetManualDuration(float value) {
  manualDuration = value;
  // Zero or less just stores the value and leaves flags and countdown to the next OnEnable.
  if (value > 0.0f) {
    isStopped = true;
    isLoop = true;
    lifeRemain = value;
  }
}

engine::Transform* VisualFXBehaviour::TargetObject() const { return targetObject.Get(); }
Troop* VisualFXBehaviour::FollowingTroop() const { return followingTroop.Get(); }

void VisualFXBehaviour::SetTargetObject(engine::Transform* host) {
  targetObject = host;
  followingTroop = nullptr;
  if (host) followingTroop = host->gameObject()->GetComponentInParent<Troop>();
}

void VisualFXBehaviour::OnEnable() {
  EnsureCreated();
  // Handles into its own tree went false when the pool reissued the object.
  bool stale = false;
  for (auto& h : particleSystems) stale = stale || !h;
  if (stale) {
    // Every reuse from the pool comes here: the search list is kept.
    thread_local std::vector<engine::ParticleSystem*> found;
    found.clear();
    gameObject()->AppendComponentsInChildren(found, true);
    particleSystems.clear();
    for (auto* p : found) particleSystems.emplace_back(p);
  }
  if (manualDuration > 0.0f) {
    isLoop = true;
    isStopped = true;
    lifeRemain = manualDuration;
  } else {
    // An earlier use with an imposed duration must not leave this one looping forever.
    isLoop = templateLoop_;
    // The 0.1 s floor covers effects with very short or no particle lifetimes: 0.04 becomes 0.1,
    // while 2.5 stays 2.5.
    lifeRemain = std::max(0.1f, maxPsDuration);
    isStopped = !isLoop;
  }
  triggerPaused = false;
  // Remembers that a host was given, so DoUpdate can tell a host that vanished from one that never
  // existed.
  isTrackingTargetObj = static_cast<bool>(targetObject);
  if (!soundFx.empty()) {
    if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayRandomSFX(soundFx, transform()->position());
  }
}

void VisualFXBehaviour::OnDisable() {
  targetObject = nullptr;
  followingTroop = nullptr;
}

void VisualFXBehaviour::Stop() {
  isStopped = true;
  for (auto& h : particleSystems)
    if (engine::ParticleSystem* p = h.Get()) p->Stop(false, false);
}

void VisualFXBehaviour::DoUpdate(float deltaTime) {
  if (isTrackingTargetObj && !isStopped) {
    engine::Transform* host = targetObject.Get();
    bool gone = !host || !host->gameObject()->activeInHierarchy();
    if (!gone) {
      Troop* troop = host->gameObject()->GetComponentInParent<Troop>();
      // A host with no troop above it is gone only when destroyed or inactive.
      gone = troop && !troop->IsThisValidForAttack();
    }
    if (gone) Stop();
  }
  if (isStopped) {
    // A Stop made just above already counts this frame.
    lifeRemain -= deltaTime;
    if (lifeRemain <= 0.0f) {
      gameObject()->SetActive(false);
      return;
    }
  }
  const bool paused = deltaTime <= 0.0f;
  // Pause and play go out only when the state changes. Resuming touches just the systems that are
  // paused, so one that has finished is not started again.
  if (paused != triggerPaused) {
    triggerPaused = paused;
    for (auto& h : particleSystems) {
      engine::ParticleSystem* p = h.Get();
      if (!p) continue;
      if (paused) {
        p->Pause(false);
      } else if (p->isPaused()) {
        p->Play(false);
      }
    }
  }
  if (targetObject) FollowTargetObject();
}

void VisualFXBehaviour::FollowTargetObject() {
  if (Troop* troop = followingTroop.Get(); troop && troop->RuntimeBattleStats().hitPoint <= 0.0f) Stop();
  engine::Transform* host = targetObject.Get();
  if (!host) return;
  engine::Transform* t = transform();
  t->SetPosition(host->position());
  if (syncRotationHost) t->SetRotation(host->rotation() * engine::Quaternion::Euler(offsetEulerRot));
}
