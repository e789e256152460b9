#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool SeesTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

bool InMask(int layerMask, int layer) {
  return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(layerMask) >> layer) & 1u);
}

struct Found {
  float distance;
  uint64_t order;
  Collider* collider;
};

}  // namespace

Vector3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->gravity : Vector3(0, -9.81f, 0);
}
void Physics::SetGravity(Vector3 g) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->gravity = g;
}
bool Physics::queriesHitTriggers() {
  PhysicsWorld* w = PhysicsWorld::Current();
  return !w || w->queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->queriesHitTriggers = value;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetIgnore(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && !w->LayersCollide(layer1, layer2);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  OverlapSphereNonAlloc(center, radius, out, layerMask, triggers);
  return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                                   QueryTriggerInteraction triggers) {
  results.clear();
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w || !(radius >= 0.0f)) return 0;
  const bool seeTriggers = SeesTriggers(*w, triggers);
  thread_local std::vector<Found> found;
  found.clear();
  for (Collider* c : w->colliders()) {
    if (!InMask(layerMask, c->gameObject()->layer) || (c->isTrigger && !seeTriggers)) continue;
    WorldShape s = c->worldShape();
    float reach = radius + shape::BoundingRadius(s);
    if ((s.center - center).sqrMagnitude() > reach * reach) continue;
    float d = (shape::ClosestPoint(s, center) - center).magnitude();
    if (d <= radius) found.push_back({d, c->creationOrder(), c});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
  });
  results.reserve(found.size());
  for (const Found& f : found) results.push_back(f.collider);
  return static_cast<int>(results.size());
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  Vector3 dir = direction.normalized();
  if (!w || dir == Vector3::zero() || !(maxDistance >= 0.0f)) return false;
  const bool seeTriggers = SeesTriggers(*w, triggers);
  bool any = false;
  uint64_t bestOrder = 0;
  RaycastHit best;
  for (Collider* c : w->colliders()) {
    if (!InMask(layerMask, c->gameObject()->layer) || (c->isTrigger && !seeTriggers)) continue;
    RaycastHit h;
    if (!c->Raycast(origin, dir, h, any ? best.distance : maxDistance)) continue;
    if (!any || h.distance < best.distance || (h.distance == best.distance && c->creationOrder() < bestOrder)) {
      best = h;
      bestOrder = c->creationOrder();
      any = true;
    }
  }
  if (any) hit = best;
  return any;
}

}  // namespace engine
