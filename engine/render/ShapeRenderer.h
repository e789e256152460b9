#pragma once
// A plain coloured shape drawn in the world pass, so any object shows up in a picture before it has art.
// Box: size is the full extent. Sphere: diameter is the largest of size. Capsule: diameter size.x,
// height size.y along the local y axis. Quad: size.x by size.y in the local x-y plane.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderPasses.h"

namespace engine {

class ShapeRenderer : public Behaviour {
 public:
  enum class Shape { Box, Sphere, Capsule, Quad };

  Shape shape = Shape::Box;
  Vector3 size = Vector3::one();  // before the transform's scale
  Color color = Color::white();
  int sortingOrder = 0;  // lower draws first; equal orders draw far to near

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;

  // Draws every enabled shape of the loaded scenes through Camera::main(), or the default side-on
  // view when there is no camera.
  static void DrawWorld(RenderContext& ctx);
};

}  // namespace engine
