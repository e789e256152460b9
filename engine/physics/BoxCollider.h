#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box; `size` is the full extent before the transform's scale. Serves as ground and walls.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}
  Vector3 size = Vector3::one();

  void Fields(FieldVisitor& v) override;
  WorldShape worldShape() const override;
};

}  // namespace engine
