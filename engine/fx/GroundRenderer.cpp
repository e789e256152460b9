/*
 * Draws a flat rectangle in the x/z plane as strips cut along x, each with an optional vertical
 * front face on the near z edge. Only the object's position and `size` place it; its rotation and
 * scale are not read. Colours are multiplied by the painter's light when `lit`, alpha left alone.
 */
#include "engine/fx/GroundRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GroundRenderer, "GroundRenderer");

void GroundRenderer::Fields(FieldVisitor& v) {
  WorldDrawable::Fields(v);
  v("size", size);
  v("color", color);
  v("stripeColor", stripeColor);
  v("stripeWidth", stripeWidth);
  v("edgeColor", edgeColor);
  v("thickness", thickness);
  v("lit", lit);
}

void GroundRenderer::Draw(WorldPainter& painter) {
  const Vector3 c = transform()->position();
  const float x0 = c.x - size.x * 0.5f, x1 = c.x + size.x * 0.5f;
  const float zNear = c.z - size.y * 0.5f, zFar = c.z + size.y * 0.5f;
  const float y = c.y;
  const Color tint = lit ? painter.light() : Color::white();
  auto shade = [&](Color col) { return Color(col.r * tint.r, col.g * tint.g, col.b * tint.b, col.a); };

  // Stripes also keep each polygon short, so none reaches behind a camera that stands over the field.
  const float step = stripeWidth > 0.0f ? stripeWidth : std::max(size.x, 1e-3f);
  // Strips are numbered from the centre, so the first index is negative: size.x 80 with
  // stripeWidth 4 starts at -10.
  int index = static_cast<int>(std::floor((x0 - c.x) / step));
  for (float xa = x0; xa < x1; xa += step, ++index) {
    float xb = std::min(xa + step, x1);
    Vector3 top[4] = {{xa, y, zNear}, {xb, y, zNear}, {xb, y, zFar}, {xa, y, zFar}};
    // % keeps the sign of a negative index: -9 % 2 is -1, and adding 2 brings it to 1, so odd
    // strips match on both sides.
    const bool stripe = stripeWidth > 0.0f && (index % 2 + 2) % 2 == 1;
    painter.Polygon(top, 4, shade(stripe ? stripeColor : color));
    if (thickness > 0.0f) {
      Vector3 edge[4] = {{xa, y - thickness, zNear}, {xb, y - thickness, zNear}, {xb, y, zNear}, {xa, y, zNear}};
      painter.Polygon(edge, 4, shade(edgeColor));
    }
  }
}

}  // namespace engine
