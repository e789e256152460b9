/*
 * Integrates a body's forces, moves it as a sphere against blocking colliders and lets it sleep
 * once it has rested. The setters and force methods change velocity or pending acceleration and
 * wake the body; Step, run from PhysicsWorld's tick, consumes what is pending. The collision
 * sphere is centred on the collider, and the resulting displacement is applied to the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody, "Rigidbody");

namespace {
constexpr float kRestSpeed = 0.05f;
constexpr float kRestAngularSpeed = 0.1f;
// Both speeds must stay under their limits this long without a break.
constexpr float kRestSeconds = 0.25f;
// Below this impact speed a contact does not bounce, so resting bodies settle instead of jittering.
constexpr float kBounceThreshold = 1.0f;
constexpr int kMaxSubsteps = 32;

Collider* SolidCollider(const GameObject& go) {
  // The first active collider stands for the whole body. It may be a trigger, so Step checks that
  // itself.
  for (Collider* c : go.GetComponents<Collider>())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

// A box of half extents 1, 0.2, 1 moves as a sphere of radius 0.2, and a capsule as one sphere at
// its centre.
float ProxyRadius(const WorldShape& s) {
  switch (s.kind) {
    case WorldShape::Kind::Sphere:
    case WorldShape::Kind::Capsule: return s.radius;
    case WorldShape::Kind::Box: return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
  }
  return 0.0f;
}
}  // namespace

void Rigidbody::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("mass", mass);
  v("drag", drag);
  v("angularDrag", angularDrag);
  v("maxAngularVelocity", maxAngularVelocity);
  v("useGravity", useGravity);
  v("isKinematic", isKinematic);
  v("bounciness", bounciness);
  v("friction", friction);
}

void Rigidbody::Awake() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(this);
}

void Rigidbody::SetVelocity(Vector3 v) {
  velocity_ = v;
  WakeUp();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  angularVelocity_ = w;
  WakeUp();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // The floor keeps a zero mass from dividing by zero.
  const float m = std::max(mass, 1e-6f);
  switch (mode) {
    // Force and Acceleration wait for Step, which multiplies them by dt; the other two modes act
    // at once. With mass 2 and dt 0.02, a Force of 10 adds 0.1 to the speed, an Impulse of 10 adds
    // 5.
    case ForceMode::Force: pendingAcceleration_ += force / m; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: velocity_ += force / m; break;
    case ForceMode::VelocityChange: velocity_ += force; break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  const float inertia = Inertia();
  switch (mode) {
    case ForceMode::Force: pendingAngularAcceleration_ += torque / inertia; break;
    case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
    case ForceMode::Impulse: angularVelocity_ += torque / inertia; break;
    case ForceMode::VelocityChange: angularVelocity_ += torque; break;
  }
  WakeUp();
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  restTime_ = 0.0f;
}

void Rigidbody::Sleep() {
  sleeping_ = true;
  velocity_ = angularVelocity_ = Vector3::zero();
}

// A solid sphere of the collider's bounding radius.
float Rigidbody::Inertia() const {
  float r = 0.5f;
  if (gameObject())
    if (Collider* c = SolidCollider(*gameObject())) r = std::max(shape::BoundingRadius(c->worldShape()), 0.05f);
  // Mass 1 and radius 0.5 give 0.1. The outer floor protects the divisions in AddTorque.
  return std::max(0.4f * std::max(mass, 1e-6f) * r * r, 1e-6f);
}

void Rigidbody::Step(float dt, const PhysicsWorld& world) {
  if (isKinematic || dt <= 0.0f || !gameObject()->activeInHierarchy()) return;
  velocity_ += pendingAcceleration_ * dt;
  angularVelocity_ += pendingAngularAcceleration_ * dt;
  pendingAcceleration_ = pendingAngularAcceleration_ = Vector3::zero();
  // Gravity comes after this test, so it cannot stir a sleeping body.
  if (sleeping_) return;

  if (useGravity) velocity_ += world.gravity * dt;
  // Dividing keeps the factor positive for any drag: drag 2 over 0.5 s halves the speed, where
  // subtracting drag times dt would stop the body, and more drag would reverse it.
  velocity_ *= 1.0f / (1.0f + std::max(drag, 0.0f) * dt);
  angularVelocity_ *= 1.0f / (1.0f + std::max(angularDrag, 0.0f) * dt);
  if (angularVelocity_.magnitude() > maxAngularVelocity) angularVelocity_ = angularVelocity_.normalized() * maxAngularVelocity;

  Transform* t = transform();
  Collider* col = SolidCollider(*gameObject());
  const bool solid = col && !col->isTrigger;
  WorldShape own = col ? col->worldShape() : WorldShape{};
  const Vector3 start = col ? own.center : t->position();
  const float radius = col ? ProxyRadius(own) : 0.0f;

  const float travel = velocity_.magnitude() * dt;
  // A substep covers at most half the radius, so thin blockers are not skipped: radius 0.5 and
  // travel 1 give 4 substeps. The cap ends that guarantee, here beyond a travel of 8.
  const int steps = std::clamp(static_cast<int>(std::ceil(travel / std::max(radius * 0.5f, 0.01f))), 1, kMaxSubsteps);
  const float h = dt / static_cast<float>(steps);

  std::vector<PhysicsWorld::Blocker> blockers;
  // Blockers are gathered once for all substeps; a trigger or a body without a collider gets none
  // and moves freely.
  if (solid) {
    Bounds area{start, Vector3::one() * (travel + radius)};
    world.CollectBlockers(area, gameObject()->layer, col, false, blockers);
  }

  bool supported = false;
  Vector3 pos = start;
  for (int i = 0; i < steps; ++i) {
    pos += velocity_ * h;
    for (const auto& b : blockers) {
      Vector3 n;
      float depth;
      if (!shape::SpherePenetration(b.shape, pos, radius, n, depth)) continue;
      pos += n * depth;
      float vn = Vector3::Dot(velocity_, n);
      // Only a body moving into the surface changes velocity; one already leaving is just pushed
      // out.
      if (vn < 0.0f) {
        float e = -vn > kBounceThreshold ? bounciness : 0.0f;
        // At vn = -4 and e = 0.5, jn is 6 and the body leaves at 2.
        float jn = -(1.0f + e) * vn;
        velocity_ += n * jn;
        Vector3 normalPart = n * Vector3::Dot(velocity_, n);
        Vector3 tangent = velocity_ - normalPart;
        float slide = tangent.magnitude();
        // Friction removes at most friction times jn of the sliding speed: with friction 0.5 and
        // jn 6, a slide of 4 drops to 1, and one of 3 or less stops.
        if (slide > 0.0f) velocity_ = normalPart + tangent * std::max(0.0f, 1.0f - friction * jn / slide);
      }
      // Surfaces tilted up to about 45 degrees count as ground.
      if (n.y > 0.7f) {
        supported = true;
        angularVelocity_ *= std::max(0.0f, 1.0f - friction * 4.0f * h);
      }
    }
  }
  // Applied as a difference because pos follows the collider's centre, which may lie off the
  // transform's position.
  t->SetPosition(t->position() + (pos - start));

  float spin = angularVelocity_.magnitude();
  // Without spin there is no axis to divide out.
  if (spin > 0.0f) {
    Quaternion dq = Quaternion::AngleAxis(spin * dt * Mathf::Rad2Deg, angularVelocity_ / spin);
    t->SetRotation((dq * t->rotation()).normalized());
  }

  // Support is required so that a body hanging slow at the top of a throw does not fall asleep in
  // mid-air.
  if (supported && velocity_.magnitude() < kRestSpeed && spin < kRestAngularSpeed) {
    restTime_ += dt;
    if (restTime_ >= kRestSeconds) Sleep();
  } else {
    restTime_ = 0.0f;
  }
}

}  // namespace engine
