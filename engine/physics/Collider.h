#pragma once
// Base of the query shapes. A collider takes part in queries while it is enabled on an active object;
// triggers are found by queries (unless the query ignores them) but never block movement.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ShapeMath.h"
#include "engine/physics/ShapeValue.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  ShapeValue<Vector3> center;  // local offset of the shape from the transform

  Collider(const Collider& o);
  ~Collider() override;

  void Fields(FieldVisitor& v) override;

  // The shape in world space now, from the transform's position, rotation and scale.
  virtual WorldShape worldShape() const = 0;

  Bounds bounds() const { return shape::AabbOf(worldShape()); }
  // The point of the collider nearest to p; p itself when p is inside.
  Vector3 ClosestPoint(Vector3 p) const { return shape::ClosestPoint(worldShape(), p); }
  // This collider alone, ignoring layers and triggers; a ray starting inside it does not hit.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const;

  // The rigid body on this object or a parent, or null.
  Rigidbody* attachedRigidbody() const;

  // Colliders created earlier sort first among equally distant query hits.
  uint64_t creationOrder() const { return creationOrder_; }

  // Which concrete shape this is, so hot queries can skip the virtual call.
  enum class Kind : uint8_t { Sphere, Controller, Box, Capsule };
  Kind kind() const { return kind_; }

  // A small number the game gives a collider (its side, say), so a query can pass over a whole group
  // without reading its objects. 0 is no group: never passed over.
  uint8_t queryGroup() const { return queryGroup_; }
  void SetQueryGroup(uint8_t group) {
    if (group == queryGroup_) return;
    queryGroup_ = group;
    ShapeEpoch::Advance();  // the query index bakes it
  }

 protected:
  explicit Collider(Kind kind);

  // Registration with the per-engine physics world; colliders are not meant to be subclassed by games.
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  uint64_t creationOrder_;
  Kind kind_;
  uint8_t queryGroup_ = 0;
  bool registered_ = false;
};

}  // namespace engine
