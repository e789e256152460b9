#include "engine/fx/UnitSprite.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/SpriteRenderer.h"
#include "engine/fx/SvgAsset.h"
#include "engine/io/Resources.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UnitSprite, "UnitSprite");

void UnitSprite::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("art", art_);
  v("costume", costume_);
  v("defaultPose", defaultPose_);
  v("poses", poses);
  v("artFacesRight", artFacesRight);
  ForgetStates();
}

void UnitSprite::SetArt(std::string_view art) {
  if (art == art_) return;
  art_.assign(art);
  ForgetStates();
}

void UnitSprite::SetCostume(std::string_view costume) {
  if (costume == costume_) return;
  costume_.assign(costume);
  ForgetStates();
}

void UnitSprite::SetDefaultPose(std::string_view pose) {
  if (pose == defaultPose_) return;
  defaultPose_.assign(pose);
  resolved_.clear();  // its keys do not name the default pose
  ForgetStates();
}

void UnitSprite::SetPoseOverride(const std::string& state, const std::string& pose) {
  poseOverrides_[state] = pose;
  ForgetStates();
}

const std::string& UnitSprite::PathForState(int index, const std::string& state) {
  const size_t slot = static_cast<size_t>(index + 2);
  if (slot >= known_.size()) {
    known_.resize(slot + 1, 0);
    if (byState_.size() < known_.size()) byState_.resize(known_.size());
  }
  if (!known_[slot]) {
    byState_[slot].assign(Resolved(state));
    known_[slot] = 1;
  }
  return byState_[slot];
}

std::string UnitSprite::ResolvePose(const std::string& state) { return Resolved(state); }

const std::string& UnitSprite::Resolved(const std::string& state) {
  const std::string* pose = &state;
  if (auto o = poseOverrides_.find(state); o != poseOverrides_.end()) {
    pose = &o->second;
  } else if (auto alias = poses.find(state); alias != poses.end()) {
    pose = &alias->second;
  }
  key_.assign(art_).append(1, '|').append(costume_).append(1, '|').append(*pose);
  if (auto it = resolved_.find(key_); it != resolved_.end()) return it->second;
  // The pose in the costume, the pose, then the default pose likewise; else the art folder itself.
  std::string candidate;
  const std::string* const tried[] = {pose, &defaultPose_};
  for (const std::string* p : tried) {
    if (p->empty()) continue;
    for (int withCostume = costume_.empty() ? 0 : 1; withCostume >= 0; --withCostume) {
      candidate.assign(art_).append(1, '/');
      if (withCostume) candidate.append(costume_).append(1, '/');
      candidate.append(*p);
      if (Resources::Exists<SvgAsset>(candidate)) return resolved_.emplace(key_, std::move(candidate)).first->second;
    }
  }
  return resolved_.emplace(key_, art_).first->second;
}

// Chosen as soon as the unit appears too: a renderer without art draws a plain quad, and a unit that
// shows up after this frame's LateUpdate (spawned at a gate, leaving a castle) is drawn before its next.
void UnitSprite::OnEnable() {
  shownSlot_ = -1;  // a copy or a reuse may hold a renderer this one never wrote
  LateUpdate();
}

void UnitSprite::LateUpdate() {
  SpriteRenderer* sr = renderer_.Get();
  if (!sr) {
    sr = GetComponent<SpriteRenderer>();
    renderer_ = sr;
    shownSlot_ = -1;
  }
  if (!sr || art_.empty()) return;
  Animator* anim = animator_.Get();
  if (!anim) {
    anim = GetComponent<Animator>();
    if (!anim) anim = GetComponentInParent<Animator>();
    if (!anim) anim = GetComponentInChildren<Animator>();
    animator_ = anim;
  }
  // The setters forget the paths; an edit of the pose table or a new controller is seen here.
  const void* controller = anim ? anim->controller() : nullptr;
  if (poses.size() != seenPoseCount_ || controller != seenController_) {
    seenPoseCount_ = poses.size();
    seenController_ = controller;
    ForgetStates();
  }
  // -2: no animator (the default pose); -1: an animator without a state (an empty name, as it reports).
  const int state = anim ? anim->currentStateIndex() : -2;
  if (state + 2 != shownSlot_) {
    const std::string& path = PathForState(state, anim ? anim->currentStateName() : defaultPose_);
    if (sr->sprite != path) sr->sprite = path;
    shownSlot_ = state + 2;
  }
  // Straight along the depth axis keeps the last facing.
  const float fx = transform()->forward().x;
  if (fx > 1e-4f) facingRight_ = true;
  if (fx < -1e-4f) facingRight_ = false;
  sr->flipX = facingRight_ != artFacesRight;
}

}  // namespace engine
