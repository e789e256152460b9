/*
 * Enters the component in the current navigation world while it is enabled, and converts its local
 * areas to world rectangles on request.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshSurface, "NavMeshSurface");

void NavMeshSurface::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("areas", areas);
}

void NavMeshSurface::OnEnable() {
  if (NavMeshWorld* w = NavMeshWorld::Current()) w->AddSurface(this);
}

void NavMeshSurface::OnDisable() {
  if (NavMeshWorld* w = NavMeshWorld::Current()) w->RemoveSurface(this);
}

void NavMeshSurface::AppendRects(std::vector<NavRect>& out) const {
  // Only the position is read, so turning or scaling the object leaves its rectangles alone. At
  // (10, 2, 0) the default area spans x -20 to 40 at height 2.
  Vector3 origin = transform()->position();
  for (const Rect& a : areas) {
    // Negative sizes are read as the same rectangle spanned the other way.
    float x0 = origin.x + std::min(a.xMin(), a.xMax()), x1 = origin.x + std::max(a.xMin(), a.xMax());
    float z0 = origin.z + std::min(a.yMin(), a.yMax()), z1 = origin.z + std::max(a.yMin(), a.yMax());
    out.push_back({x0, z0, x1, z1, origin.y});
  }
}

}  // namespace engine
