#pragma once
// A minimal rigid body: velocity, gravity, forces and torques, bounce and friction against the solid
// colliders around it. Contacts use a sphere proxy of the body's collider (a sphere's radius, a box's
// smallest half extent, a capsule's radius), which is enough for small falling things to land and rest.
// Bodies do not collide with each other. Stepped once per frame in the Animators phase.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;         // linear damping per second
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7.0f;  // radians per second
  bool useGravity = true;
  bool isKinematic = false;  // moved by its owner only; still blocks other bodies
  float bounciness = 0.2f;   // share of the normal speed kept at an impact
  float friction = 0.6f;     // Coulomb factor on sliding against a contact

  void Fields(FieldVisitor& v) override;
  void Awake() override;

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 v);
  // Radians per second around the world axes.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 w);

  // Force and Acceleration act over the next step; Impulse and VelocityChange act at once.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // A body resting on a support for a moment sleeps (velocities zero) until something wakes it.
  bool IsSleeping() const { return sleeping_; }
  void WakeUp();
  void Sleep();

  // One step of dt seconds; called by the physics world.
  void Step(float dt, const PhysicsWorld& world);

 private:
  float Inertia() const;

  Vector3 velocity_;
  Vector3 angularVelocity_;
  Vector3 pendingAcceleration_;         // from Force/Acceleration, applied at the next step
  Vector3 pendingAngularAcceleration_;
  bool sleeping_ = false;
  float restTime_ = 0.0f;
};

}  // namespace engine
