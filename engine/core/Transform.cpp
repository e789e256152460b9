/*
 * Computes world poses from local ones and edits the hierarchy. World position and rotation are
 * worked out on demand by walking up the parents and then kept; the walk marks each parent it
 * passes, and Changed() later follows those marks down to forget what went stale. Code here that
 * writes a local field or the parent link must therefore call Changed() afterwards. World setters
 * convert into the parent's space first, and SetParent ties together links, scene ownership and
 * pose.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Transform, "Transform");

void Transform::Fields(FieldVisitor& v) {
  v("localPosition", localPosition_);
  v("localRotation", localRotation_);
  v("localScale", localScale_);
  // The visitor gets the fields directly and may overwrite them without the setters, so the kept
  // world poses are dropped here.
  Changed();
}

// Carries the point up one parent at a time: scale, rotate, then add that parent's offset. With a
// parent at x = 10 and scale 2, a local x of 3 becomes 16.
Vector3 Transform::WalkPosition() const {
  Vector3 p = localPosition_;
  for (const Transform* t = parent_; t; t = t->parent_) {
    p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    // This mark is what lets Moved() find the kept position from above. Without it, moving this
    // parent would leave a stale world position below.
    if (!(t->knownBelow_ & 1)) t->knownBelow_ |= 1;
  }
  worldPosition_ = p;
  worldKnown_ |= 1;
  return p;
}

Quaternion Transform::WalkRotation() const {
  Quaternion q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) {
    q = t->localRotation_ * q;
    if (!(t->knownBelow_ & 2)) t->knownBelow_ |= 2;
  }
  worldRotation_ = q;
  worldKnown_ |= 2;
  return q;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
  return s;
}

void Transform::SetPosition(Vector3 p) {
  // A move changes no world rotation, so only kept positions are forgotten.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed(kForgetPositions);
}

void Transform::SetRotation(Quaternion q) {
  localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q;
  Changed();
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 r = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
  return parent_ ? parent_->TransformPoint(r) : r;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
  local = Quaternion::Inverse(localRotation_) * (local - localPosition_);
  // An axis scaled to zero can't be inverted; it gives 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(local.x, localScale_.x), safeDiv(local.y, localScale_.y), safeDiv(local.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 v) const {
  Vector3 r = localRotation_ * Vector3::Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(r) : r;
}

void Transform::Translate(Vector3 delta, Space space) {
  // Self turns the delta by the world rotation but doesn't scale it, so its length stays as given.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space space) {
  Quaternion q = Quaternion::Euler(eulers);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; the World branch multiplies
    // on the left.
    localRotation_ = (localRotation_ * q).normalized();
    Changed();
  } else {
    SetRotation((q * rotation()).normalized());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation((q * rotation()).normalized());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 up) {
  Vector3 dir = worldPosition - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Searches depth first and backtracks: if the first "A" has no "B" below it, "A/B" goes on to the
// next sibling named "A". Inactive objects are found too.
Transform* Transform::Find(std::string_view path) const {
  if (path.empty()) return const_cast<Transform*>(this);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (Transform* child : children_) {
    GameObject* go = child->gameObject();
    if (!go->IsAlive()) continue;
    if (first != "*" && go->name != first) continue;
    if (rest.empty()) return child;
    if (Transform* t = child->Find(rest)) return t;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (!list && gameObject() && gameObject()->scene()) list = &gameObject()->scene()->roots_;
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (!list && gameObject() && gameObject()->scene()) list = &gameObject()->scene()->roots_;
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), this);
  if (it == list->end()) return;
  list->erase(it);
  // Clamped after the erase, so the size excludes this transform and the largest index means last.
  // With four siblings, 1 << 30 becomes 3.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, this);
  if (IsUiTransform()) StructureChanged();
  OnParentChanged(false);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Debug::LogError("[Engine] cannot parent '" + gameObject()->name + "' under its own child");
    return;
  }
  GameObject* go = gameObject();
  // The world pose must be read before the links change, as the walk goes through the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (go->scene()) {
    go->scene()->RemoveRoot(this);
  }
  // Objects follow their new parent's scene, so a scene owns every object of its trees.
  Scene* target = newParent ? newParent->gameObject()->scene() : go->scene();
  if (target && target != go->scene()) {
    // Gathers this transform and everything below it. Unparenting keeps the current scene, so it
    // skips this block.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      subtree.push_back(t->gameObject());
      for (Transform* c : t->children_) stack.push_back(c);
    }
    for (GameObject* o : subtree) target->Adopt(o->scene()->Release(o));
  }
  parent_ = newParent;
  if (IsUiTransform()) StructureChanged();
  // Must follow the new parent link and precede any pose read, or position() would return the
  // value kept under the old parent.
  Changed();
  if (newParent) {
    newParent->children_.push_back(this);
  } else if (go->scene()) {
    go->scene()->AddRoot(this);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    // A world scale of 6 under a parent scale of 2 gives a local 3. On a zero parent axis the
    // world value is kept as the local one.
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    Changed();
  }
  OnParentChanged(worldPositionStays);
  go->RefreshActivity();
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop needs its own copy.
  std::vector<Transform*> copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
