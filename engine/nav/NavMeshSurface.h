#pragma once
// Contributes walkable rectangles to the navigation mesh while enabled. Each area is a Rect on the
// x-z plane (x, y = z, width, height = depth) relative to the object's x and z, at the object's height.
// The default is the battlefield: x from -30 to 30, z from -5 to 5. The next query after a move of the
// object or a change of the areas sees it (the mesh compares them with what it was built from).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshSurface : public Behaviour {
 public:
  std::vector<Rect> areas{Rect(-30.0f, -5.0f, 60.0f, 10.0f)};

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The areas in world space now.
  void AppendRects(std::vector<NavRect>& out) const;
};

}  // namespace engine
