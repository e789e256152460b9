#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; its radius grows with the largest axis of the transform's scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}
  ShapeValue<float> radius = 0.5f;

  void Fields(FieldVisitor& v) override;
  WorldShape worldShape() const override;
};

}  // namespace engine
