#pragma once
// Position, rotation and scale relative to a parent; the hierarchy of game objects.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Told when a watched transform's local pose or parent changes, once until it asks again; the physics
// world uses it to keep its collider index current without rereading every transform on each query.
class TransformWatcher {
 public:
  virtual void TransformChanged(Transform& t) = 0;
  // `from` is about to be freed and `to` takes its place on the same object.
  virtual void TransformReplaced(Transform& from, Transform& to) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform : public Component {
 public:
  Transform() = default;
  // Copies the local pose only; the hierarchy is rebuilt by whoever copies the tree.
  Transform(const Transform& o)
      : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}
  // Assigning would copy the hierarchy links and the watcher; copy the pose through the setters instead.
  Transform& operator=(const Transform&) = delete;
  ~Transform() override = default;

  void Fields(FieldVisitor& v) override;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed(kForgetPositions);
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Changed();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed(kForgetPositions);
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const { return (worldKnown_ & 1) ? worldPosition_ : WalkPosition(); }
  void SetPosition(Vector3 p);
  Quaternion rotation() const { return (worldKnown_ & 2) ? worldRotation_ : WalkRotation(); }
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const;

  enum class Space { World, Self };
  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulers, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldPosition, Vector3 up = Vector3::up());
  void LookAt(const Transform& target, Vector3 up = Vector3::up()) { LookAt(target.position(), up); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A "/"-separated path of child names below this transform ("*" matches any one name).
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void DetachChildren();

  // One watcher at a time, with a word of its own kept here for it. Watch re-arms the call after a change.
  TransformWatcher* watcher() const { return watcher_; }
  void* watcherData() const { return watcherData_; }
  void SetWatcher(TransformWatcher* w, void* data) {
    watcher_ = w;
    watcherData_ = data;
    watchArmed_ = w != nullptr;
  }
  void SetWatcherData(void* data) { watcherData_ = data; }
  void Watch() { watchArmed_ = watcher_ != nullptr; }

  // Moves on whenever a world pose kept here is forgotten (this or a parent changed). Read position()
  // first: while this stays the same, position() gives the same again.
  uint32_t poseVersion() const { return poseVersion_; }

  // A transform of UI (a rectangle): changes of its tree move the structure version.
  virtual bool IsUiTransform() const { return false; }

 protected:
  friend class GameObject;
  friend class Scene;
  friend class SceneManager;
  friend class Instantiator;
  friend class PrefabBuilder;
  friend class Engine;
  // Called after this transform's parent or sibling order changes; RectTransform listens.
  // worldPositionStays: SetParent's argument (false when only the sibling order changed).
  virtual void OnParentChanged(bool /*worldPositionStays*/) {}

 private:
  // Bits of worldKnown_ and knownBelow_. A move or a scale leaves every world rotation as it was.
  static constexpr unsigned char kForgetPositions = 1, kForgetAll = 3;

  // The world pose from the local poses up the parents, kept until something above changes.
  Vector3 WalkPosition() const;
  Quaternion WalkRotation() const;

  void Changed(unsigned char forget = kForgetAll) {
    Moved(forget);
    if (watchArmed_) [[unlikely]] {
      watchArmed_ = false;
      watcher_->TransformChanged(*this);
    }
  }

  // Forgets the world poses (the `forget` bits) kept by this transform and every one below it. Only
  // branches that keep one are walked: a unit moved twice a frame, whose bones nobody asked where they
  // are, costs one step.
  void Moved(unsigned char forget = kForgetAll) {
    if (worldKnown_ & forget) {
      worldKnown_ &= static_cast<unsigned char>(~forget);
      ++poseVersion_;
    }
    if (!(knownBelow_ & forget)) return;
    knownBelow_ &= static_cast<unsigned char>(~forget);
    for (Transform* c : children_) c->Moved(forget);
  }

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  // The world pose as the walk up the parents last gave it, kept until this or a parent changes.
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable unsigned char worldKnown_ = 0;  // bit 1: position, bit 2: rotation
  // Some transform below may keep a world position (bit 1) or rotation (bit 2): set on every parent when
  // one is kept. A new transform may have been handed children that keep theirs.
  mutable unsigned char knownBelow_ = kForgetAll;
  uint32_t poseVersion_ = 0;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  TransformWatcher* watcher_ = nullptr;
  void* watcherData_ = nullptr;
  bool watchArmed_ = false;
};

}  // namespace engine
