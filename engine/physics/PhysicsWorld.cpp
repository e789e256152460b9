/*
 * Keeps live colliders, their game objects and their creation orders in three parallel arrays
 * sorted by creation order, beside a layer matrix and a list of body handles. Register and
 * Unregister edit the arrays together and tell the collider index. Tick steps the bodies, and each
 * step comes back through CollectBlockers to learn what stands in its way.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(PhysicsWorld, FramePhase::Animators);

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
// Boxes that just touch count as overlapping.
bool Overlaps(const Bounds& a, const Bounds& b) {
  Vector3 d = a.center - b.center, e = a.extents + b.extents;
  return std::fabs(d.x) <= e.x && std::fabs(d.y) <= e.y && std::fabs(d.z) <= e.z;
}
}  // namespace

// A set bit means the pair collides, so at first every layer meets every other.
PhysicsWorld::PhysicsWorld() { matrix_.fill(0xFFFFFFFFu); }
PhysicsWorld::~PhysicsWorld() { index_.Release(colliders_); }

PhysicsWorld* PhysicsWorld::Current() {
  return Engine::HasCurrent() ? &Engine::Current().System<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Register(Collider* c) {
  if (c->registered_) return;
  // Units are created in order, so the new one nearly always goes at the end.
  const uint64_t order = c->creationOrder();
  // With orders 3, 7, 9 a collider of order 5 gets k = 1, and all three arrays must take their
  // entry there or queries pair a collider with the wrong object.
  auto at = orders_.empty() || orders_.back() < order ? orders_.end()
                                                       : std::upper_bound(orders_.begin(), orders_.end(), order);
  const auto k = at - orders_.begin();
  orders_.insert(at, order);
  colliders_.insert(colliders_.begin() + k, c);
  objects_.insert(objects_.begin() + k, c->gameObject());
  c->registered_ = true;
  index_.RegistryChanged(nullptr);
}

void PhysicsWorld::Unregister(Collider* c) {
  if (!c->registered_) return;
  auto at = std::lower_bound(orders_.begin(), orders_.end(), c->creationOrder());
  const auto k = at - orders_.begin();
  // Another engine's world may hold it; leave that registry alone.
  if (at == orders_.end() || colliders_[static_cast<size_t>(k)] != c) return;
  // The index hears of the removal while c still has its place in the arrays.
  index_.RegistryChanged(c);
  orders_.erase(at);
  colliders_.erase(colliders_.begin() + k);
  objects_.erase(objects_.begin() + k);
  c->registered_ = false;
}

void PhysicsWorld::AddBody(Rigidbody* body) {
  // A body listed twice would be stepped twice per tick.
  for (auto& h : bodies_)
    if (h == body) return;
  bodies_.emplace_back(body);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  // An out-of-range layer collides with everything.
  if (!ValidLayer(a) || !ValidLayer(b)) return true;
  return (matrix_[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Debug::LogError("[Physics] layer out of range 0..31: " + std::to_string(a) + ", " + std::to_string(b));
    return;
  }
  // Both directions are written to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of row
  // 3 and bit 3 of row 5.
  auto set = [&](int i, int j) {
    uint32_t bit = 1u << j;
    matrix_[static_cast<size_t>(i)] = ignore ? (matrix_[static_cast<size_t>(i)] & ~bit) : (matrix_[static_cast<size_t>(i)] | bit);
  };
  set(a, b);
  set(b, a);
}

void PhysicsWorld::CollectBlockers(const Bounds& area, int layer, const Collider* self, bool boxesOnly,
                                   std::vector<Blocker>& out) const {
  out.clear();
  for (const Collider* c : colliders_) {
    if (c == self || c->isTrigger || !LayersCollide(layer, c->gameObject()->layer)) continue;
    if (boxesOnly && c->kind() != Collider::Kind::Box) continue;
    WorldShape s = c->worldShape();
    Bounds b = shape::AabbOf(s);
    if (!Overlaps(area, b)) continue;
    // Dynamic bodies never block, so they pass through one another; static and kinematic colliders
    // remain.
    if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic) continue;
    out.push_back({c, s, b});
  }
  // Creation order, so contact resolution does not depend on registry order.
  std::sort(out.begin(), out.end(),
            [](const Blocker& a, const Blocker& b) { return a.collider->creationOrder() < b.collider->creationOrder(); });
}

void PhysicsWorld::Tick() {
  const float dt = static_cast<float>(Time::deltaTime());
  // Dead handles go before the time test, so they are dropped even while time stands still.
  std::erase_if(bodies_, [](const Handle<Rigidbody>& h) { return !h; });
  if (dt <= 0.0f) return;
  // Index loop: nothing in a step adds bodies, but stay safe if a future one does.
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (Rigidbody* b = bodies_[i].Get()) b->Step(dt, *this);
}

}  // namespace engine
