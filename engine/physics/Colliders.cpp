/*
 * Holds the shared collider behaviour and the sphere, box and capsule shapes. Creating, copying or
 * destroying a collider advances ShapeEpoch, which makes ColliderIndex rebuild at its next sync;
 * enabling and disabling enter it in the current physics world and take it out. World shapes are
 * computed from the transform on every call, and Raycast goes through them. The capsule arithmetic
 * also serves CharacterController.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider, "SphereCollider");
ENGINE_REGISTER_COMPONENT(BoxCollider, "BoxCollider");
ENGINE_REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider");

namespace {
// Process-wide so creation order holds across every engine and every copy.
uint64_t g_nextCreationOrder = 1;

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

// A collider coming or going moves the shape count too: whoever kept a shape (a unit its capsule's)
// reads its collider again.
Collider::Collider(Kind kind) : creationOrder_(g_nextCreationOrder++), kind_(kind) { ShapeEpoch::Advance(); }
// A copy gets its own creation order and starts with registered_ false, since registration belongs
// to the original object; kind and query group carry over.
Collider::Collider(const Collider& o)
    : Behaviour(o), isTrigger(o.isTrigger), center(o.center), creationOrder_(g_nextCreationOrder++), kind_(o.kind_), queryGroup_(o.queryGroup_) {
  ShapeEpoch::Advance();
}
Collider::~Collider() { ShapeEpoch::Advance(); }

void Collider::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("isTrigger", isTrigger);
  v("center", center.Edit());
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const {
  // Normalizing makes maxDistance and hit.distance world units whatever the length of `direction`.
  // A zero direction is a miss, and a miss leaves `hit` untouched.
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero()) return false;
  float distance;
  Vector3 normal;
  if (!shape::Raycast(worldShape(), origin, dir, maxDistance, distance, normal)) return false;
  hit.distance = distance;
  hit.point = origin + dir * distance;
  hit.normal = normal;
  hit.collider = const_cast<Collider*>(this);
  return true;
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", radius.Edit());
}

WorldShape SphereCollider::worldShape() const {
  const Transform* t = transform();
  WorldShape s;
  s.kind = WorldShape::Kind::Sphere;
  s.center = t->TransformPoint(center);
  // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1, 3,
  // 2) becomes 1.5. BakeKept repeats this rule for root objects, so the two must change together.
  s.radius = std::fabs(radius) * MaxAbs(t->lossyScale());
  return s;
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  // A plain field, unlike center: ColliderIndex bakes only spheres and controllers, so a new size
  // leaves nothing stale there.
  v("size", size);
}

WorldShape BoxCollider::worldShape() const {
  const Transform* t = transform();
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.center = t->TransformPoint(center);
  s.halfExtents = Vector3::Scale(Abs(size), Abs(t->lossyScale())) * 0.5f;
  s.rotation = t->rotation();
  return s;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", radius);
  v("height", height);
}

WorldShape CapsuleCollider::worldShape() const { return MakeCapsuleShape(*transform(), center, radius, height, false); }

WorldShape MakeCapsuleShape(const Transform& t, Vector3 center, float radius, float height, bool upright) {
  Vector3 scale = Abs(t.lossyScale());
  WorldShape s;
  s.kind = WorldShape::Kind::Capsule;
  s.center = t.TransformPoint(center);
  s.radius = std::fabs(radius) * std::max(scale.x, scale.z);
  // The half height never drops below the radius, so a short capsule shrinks to a sphere. Radius
  // 0.5 and height 2 put the segment ends 0.5 from the centre; height 0.6 puts both on it.
  // BakeKept uses the same formula for controllers.
  float half = std::max(0.5f * std::fabs(height) * scale.y, s.radius);
  Vector3 axis = upright ? Vector3::up() : t.up();
  // segmentA is the end along the axis and segmentB the opposite one; CharacterController::Move
  // relies on B being the lower end when it works out the feet.
  s.segmentA = s.center + axis * (half - s.radius);
  s.segmentB = s.center - axis * (half - s.radius);
  return s;
}

}  // namespace engine
