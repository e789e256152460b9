#pragma once
#include <type_traits>
// Scene queries over the colliders of the current engine, the layer collision matrix and gravity.
// Layers are 0..31; a mask has bit n set for layer n. Results are deterministic: equal distances
// fall back to collider creation order.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {

class Collider;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;  // borrowed for the current call
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace LayerMask {
inline constexpr int Everything = -1;
inline constexpr int Nothing = 0;
constexpr int Of(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }
}  // namespace LayerMask

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int AllLayers = -1;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

  static Vector3 gravity();
  static void SetGravity(Vector3 g);
  // Whether queries with UseGlobal see triggers (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);

  // The collision matrix: rigid bodies and character controllers ignore colliders on ignored layer pairs.
  // Queries use masks, not the matrix. Out-of-range layers are logged and ignored.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Enabled colliders on active objects touching the sphere, nearest first: by the distance from
  // `center` to each collider's closest point (0 inside), then by creation order.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Same, into `results` (cleared first); returns the count.
  static int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                   int layerMask = AllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Visits what OverlapSphere finds, in its order, until `visit` returns true, and returns that collider
  // (null when none stopped the walk). Orders only as far as the walk goes and allocates nothing.
  // Colliders of query group `skipGroup` (Collider::queryGroup) are passed over unread; 0 passes over none.
  template <class F>
  static Collider* OverlapSphereFirst(Vector3 center, float radius, F&& visit, int layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                      int skipGroup = 0) {
    auto call = [](Collider* c, void* f) -> bool { return (*static_cast<std::remove_reference_t<F>*>(f))(c); };
    return OverlapSphereVisit(center, radius, call, &visit, layerMask, triggers, skipGroup);
  }
  using OverlapVisitor = bool (*)(Collider*, void* context);
  static Collider* OverlapSphereVisit(Vector3 center, float radius, OverlapVisitor visit, void* context,
                                      int layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                      int skipGroup = 0);

  // The nearest collider the ray enters within maxDistance (colliders containing the origin are not hit).
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
  }
};

}  // namespace engine
