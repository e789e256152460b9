#pragma once
// An upright capsule moved by its owner with collision: Move slides it along solid boxes (the ground,
// castle walls), climbs ledges up to stepOffset and reports whether it stands on something. Other
// shapes (units' capsules, spheres) never block it. It is also a capsule for queries.
#include "engine/physics/Collider.h"

namespace engine {

enum CollisionFlags : int { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

class CharacterController : public Collider {
 public:
  CharacterController() : Collider(Kind::Controller) {}
  ShapeValue<float> radius = 0.5f;
  ShapeValue<float> height = 2.0f;
  float skinWidth = 0.08f;   // a support this close below the capsule still counts as ground
  float stepOffset = 0.3f;   // highest ledge climbed without a jump
  float slopeLimit = 45.0f;  // degrees; steeper contacts are walls, not ground

  void Fields(FieldVisitor& v) override;
  WorldShape worldShape() const override;

  // Moves by `motion` (world units), resolving overlaps with solid boxes along the way. Does nothing
  // and returns CollisionNone while disabled or inactive.
  CollisionFlags Move(Vector3 motion);

  bool isGrounded() const { return grounded_; }
  // Displacement of the last Move per second of the frame's deltaTime (zero when deltaTime is 0).
  Vector3 velocity() const { return velocity_; }
  CollisionFlags collisionFlags() const { return flags_; }

 private:
  bool grounded_ = false;
  Vector3 velocity_;
  CollisionFlags flags_ = CollisionNone;
};

}  // namespace engine
