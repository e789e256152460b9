#pragma once
// Per-engine physics state: the registry of live colliders, the collision matrix, gravity and the
// rigid bodies. Bodies step in the Animators phase, after Update and routines have moved things, so
// a coin dropped during Update falls in the same frame and queries in LateUpdate see where it landed.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  // Null when no engine is current.
  static PhysicsWorld* Current();

  void Tick() override;

  // Colliders enabled on active objects, in creation order: a query that keeps the order of its hits
  // among equal distances needs no second sort.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  // The game object of each entry of colliders(), kept beside it so queries load both at once.
  const std::vector<GameObject*>& colliderObjects() const { return objects_; }
  void Register(Collider* c);
  void Unregister(Collider* c);
  void AddBody(Rigidbody* body);
  // The colliders a sphere query must measure: those that may lie within `reach` of the plane x = `x`,
  // but for the kept ones of query group `skipGroup` (-1 for none).
  ColliderIndex::Band SphereBand(float x, float reach, int skipGroup) {
    return index_.Near(colliders_, x, reach, skipGroup);
  }

  bool LayersCollide(int a, int b) const;
  void SetIgnore(int a, int b, bool ignore);

  // Solid colliders that block a mover on `layer` and whose bounds overlap `area`: not triggers, not
  // `self`, not driven by a non-kinematic body, on a layer that collides with `layer`.
  struct Blocker {
    const Collider* collider;
    WorldShape shape;
    Bounds bounds;
  };
  void CollectBlockers(const Bounds& area, int layer, const Collider* self, bool boxesOnly,
                       std::vector<Blocker>& out) const;

  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;

 private:
  std::vector<Collider*> colliders_;
  std::vector<GameObject*> objects_;
  std::vector<uint64_t> orders_;  // creationOrder() of each entry, ascending, for the binary searches
  std::vector<Handle<Rigidbody>> bodies_;
  ColliderIndex index_;
  std::array<uint32_t, 32> matrix_{};  // bit j of matrix_[i]: layers i and j collide
};

}  // namespace engine
