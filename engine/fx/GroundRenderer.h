#pragma once
// The battlefield's ground strip: a striped top at the object's height, `size` (x length, z depth)
// centred on the object, with a front edge of `thickness` facing the camera. Drawn under everything
// else by default.
#include "engine/fx/WorldDrawable.h"

namespace engine {

class GroundRenderer : public WorldDrawable {
 public:
  Vector2 size{80, 14};
  Color color{0.47f, 0.66f, 0.30f, 1};
  Color stripeColor{0.42f, 0.61f, 0.27f, 1};
  float stripeWidth = 4.0f;  // along x; 0 draws one colour
  Color edgeColor{0.50f, 0.37f, 0.22f, 1};
  float thickness = 1.5f;
  bool lit = true;

  GroundRenderer() { sortingOrder = -100; }
  void Fields(FieldVisitor& v) override;
  void Draw(WorldPainter& painter) override;
};

}  // namespace engine
