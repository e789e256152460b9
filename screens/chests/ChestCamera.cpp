/*
 * Moves, turns and scales the world root each frame so that the lens pose appears to film it,
 * always working from the root's remembered starting place.
 */
#include "screens/chests/ChestCamera.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(ChestCamera, "ChestCamera");

void ChestCamera::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("world", world);
  v("focalDistance", focalDistance);
}

void ChestCamera::Awake() {
  if (engine::Transform* w = world.Get()) {
    worldHome_ = w->localPosition();
    homeTaken_ = true;
  }
}

float ChestCamera::Zoom() const {
  // With focalDistance 1000, a lens at z 500 leaves a gap of 500 and draws at 2; the floor on the
  // gap prevents division by zero.
  const float gap = std::max(kNearest, focalDistance - transform()->localPosition().z);
  return focalDistance > 0.0f ? focalDistance / gap : 1.0f;
}

void ChestCamera::Apply() {
  engine::Transform* w = world.Get();
  if (!w) return;
  // The home must be read before the first placement below, or the shift would be added to an
  // already shifted root.
  if (!homeTaken_) Awake();
  const engine::Vector3 lens = transform()->localPosition();
  const engine::Quaternion back = engine::Quaternion::Inverse(transform()->localRotation());
  const float zoom = Zoom();
  engine::Vector3 shift = back * engine::Vector3{lens.x, lens.y, 0.0f};
  w->SetLocalRotation(back);
  w->SetLocalScale({zoom, zoom, zoom});
  w->SetLocalPosition({worldHome_.x - shift.x * zoom, worldHome_.y - shift.y * zoom, worldHome_.z});
}
