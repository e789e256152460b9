#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the transform's up axis: `height` end to end (never below the diameter).
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Kind::Capsule) {}
  float radius = 0.5f;
  float height = 2.0f;

  void Fields(FieldVisitor& v) override;
  WorldShape worldShape() const override;
};

// A capsule of the given local centre, radius and height along `up`, scaled like a capsule collider.
WorldShape MakeCapsuleShape(const Transform& t, Vector3 center, float radius, float height, bool upright);

}  // namespace engine
