/*
 * Moves an upright capsule through the boxes around it. Move gathers the possible blockers once,
 * advances a trial offset in small steps, and after each step pushes that offset out of whatever
 * it overlaps. The angle of each contact decides whether it counts as ground, ceiling, ledge or
 * wall. The transform is written once at the end, together with the grounded state, velocity and
 * flags that the getters report until the next Move.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CharacterController, "CharacterController");

namespace {
constexpr int kMaxSubsteps = 32;
constexpr int kResolveIterations = 4;

WorldShape Translated(WorldShape s, Vector3 d) {
  s.center += d;
  s.segmentA += d;
  s.segmentB += d;
  return s;
}

// The point of the capsule's core segment nearest to the box, found by alternating projections.
Vector3 SegmentPointNearest(const WorldShape& capsule, const WorldShape& box) {
  Vector3 s = capsule.center;
  for (int i = 0; i < 3; ++i) s = shape::ClosestPointOnSegment(capsule.segmentA, capsule.segmentB, shape::ClosestPoint(box, s));
  return s;
}
}  // namespace

void CharacterController::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", radius.Edit());
  v("height", height.Edit());
  v("skinWidth", skinWidth);
  v("stepOffset", stepOffset);
  v("slopeLimit", slopeLimit);
}

WorldShape CharacterController::worldShape() const { return MakeCapsuleShape(*transform(), center, radius, height, true); }

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!isActiveAndEnabled()) return CollisionNone;
  PhysicsWorld* world = PhysicsWorld::Current();
  Transform* t = transform();
  const Vector3 startPos = t->position();
  const WorldShape base = worldShape();
  const float r = base.radius;
  const float groundCos = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
  const float bottomOffset = base.segmentB.y - r - startPos.y;  // feet relative to the transform

  std::vector<PhysicsWorld::Blocker> blockers;
  if (world) {
    Bounds area = shape::AabbOf(base);
    area.Encapsulate(area.min() + motion);
    area.Encapsulate(area.max() + motion);
    // The blockers are not collected again during the move, so the swept bounds are padded for a
    // climbed ledge and for the ground probe below the feet.
    area.extents += Vector3::one() * (std::max(skinWidth, 0.0f) + stepOffset + 0.01f);
    world->CollectBlockers(area, gameObject()->layer, this, true, blockers);
  }

  int flags = CollisionNone;
  // Steps of at most half a radius keep the capsule from jumping over a thin box. With radius 0.5,
  // a motion of 1 takes 4 steps of 0.25; past 8 units the cap of 32 makes the steps longer. Zero
  // motion still runs one step, which resolves existing overlaps.
  const int steps = std::clamp(static_cast<int>(std::ceil(motion.magnitude() / std::max(r * 0.5f, 0.01f))), 1, kMaxSubsteps);
  Vector3 offset;  // from the start pose
  for (int i = 0; i < steps; ++i) {
    offset += motion / static_cast<float>(steps);
    for (int it = 0; it < kResolveIterations; ++it) {
      bool moved = false;
      for (const auto& b : blockers) {
        // Rebuilt for each blocker, so a push from one box is already included when the next is
        // tested.
        WorldShape cap = Translated(base, offset);
        Vector3 core = SegmentPointNearest(cap, b.shape);
        Vector3 n;
        float depth;
        if (!shape::SpherePenetration(b.shape, core, r, n, depth) || depth <= 1e-6f) continue;
        if (n.y >= groundCos) {
          flags |= CollisionBelow;
          offset += n * depth;
        } else if (n.y <= -groundCos) {
          flags |= CollisionAbove;
          offset += n * depth;
        } else {
          float feet = startPos.y + offset.y + bottomOffset;
          float rise = b.bounds.max().y - feet;
          // With feet at 0 and stepOffset 0.3, a box top at 0.2 lifts the capsule by 0.2001, while
          // a top at 0.5 is a wall. A climb sets no flag; the probe after the loop can still find
          // the ledge as ground.
          if (rise > 0.0f && rise <= stepOffset) {
            offset.y += rise + 1e-4f;
          } else {
            flags |= CollisionSides;
            // The push is flattened to the horizontal so that a steep face cannot lift the
            // capsule.
            offset += Vector3(n.x, 0.0f, n.z).normalized() * depth;
          }
        }
        moved = true;
      }
      if (!moved) break;
    }
  }

  // Standing within the skin of a support counts as grounded even when this move did not touch it.
  bool grounded = (flags & CollisionBelow) != 0;
  if (!grounded) {
    WorldShape probe = Translated(base, offset + Vector3(0, -(std::max(skinWidth, 0.0f) + 1e-3f), 0));
    for (const auto& b : blockers) {
      Vector3 n;
      float depth;
      if (shape::SpherePenetration(b.shape, SegmentPointNearest(probe, b.shape), r, n, depth) && n.y >= groundCos) {
        grounded = true;
        break;
      }
    }
  }

  t->SetPosition(startPos + offset);
  const double dt = Time::deltaTime();
  // Uses the resolved offset, not the requested motion, so walking against a wall reports little
  // or no speed.
  velocity_ = dt > 0.0 ? offset / static_cast<float>(dt) : Vector3::zero();
  grounded_ = grounded;
  flags_ = static_cast<CollisionFlags>(flags);
  return flags_;
}

}  // namespace engine
