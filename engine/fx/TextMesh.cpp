/*
 * Draws a string as one textured quad, sized from the rasterised text and placed by its anchor.
 * The pixel height of a line picks the raster, and the texture's own line height then scales it
 * back to world units. An outline reuses the same texture in eight shifted quads, painted before
 * the text.
 */
#include "engine/fx/TextMesh.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextMesh, "TextMesh");

void TextMesh::Fields(FieldVisitor& v) {
  WorldDrawable::Fields(v);
  v("text", text);
  v("characterSize", characterSize);
  v("color", color);
  v("anchor", anchor);
  v("font", font);
  v("faceCamera", faceCamera);
  v("lit", lit);
  v("outlineColor", outlineColor);
  v("outlineWidth", outlineWidth);
}

void TextMesh::Draw(WorldPainter& painter) {
  if (text.empty() || color.a <= 0.0f) return;
  const Transform* t = transform();
  const float lineHeight = std::fabs(characterSize * t->lossyScale().y);
  const float px = lineHeight * painter.PixelsPerUnit(t->position());
  // Lines under one pixel tall are skipped before any text is rasterised.
  if (px < 1.0f) return;
  TextureRef tex = painter.Text(text, font, px);
  if (!tex) return;
  // The font is rasterised at a size bucket: one of its lines maps to `lineHeight` world units.
  const float perPixel = lineHeight / static_cast<float>(std::max(tex.lineHeight, 1));
  // With lineHeight 0.5 and a 50-pixel texture line, a pixel is 0.01 units, so a 200-pixel texture
  // is 2 units wide.
  const float w = tex.width * perPixel, h = tex.height * perPixel;
  // Column is the remainder and row the integer quotient: 5 gives ax 1 and ay 0.5, the middle of
  // the right edge.
  const int a = static_cast<int>(anchor);
  const float ax = (a % 3) * 0.5f;          // left, centre, right
  const float ay = 1.0f - (a / 3) * 0.5f;   // upper, middle, lower
  const Vector3 right = faceCamera ? painter.cameraRight() : t->right();
  const Vector3 up = faceCamera ? painter.cameraUp() : t->up();
  const Vector3 bl = t->position() - right * (ax * w) - up * (ay * h);
  const Vector3 corners[4] = {bl, bl + right * w, bl + right * w + up * h, bl + up * h};
  Color c = color;
  if (lit) c = c * Color(painter.light().r, painter.light().g, painter.light().b, 1.0f);
  if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
    // The glyphs again in the outline colour, offset round a circle, under the text itself.
    static constexpr float kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                          {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    Color oc = outlineColor;
    // The outline fades with the text: 0.9 at text alpha 0.5 becomes 0.45. The light does not tint
    // it.
    oc.a *= c.a;
    // World distance of the shift; the 0.7071 diagonals keep it equal in all eight directions.
    const float d = outlineWidth * lineHeight;
    for (const auto& dir : kDirs) {
      const Vector3 off = right * (dir[0] * d) + up * (dir[1] * d);
      const Vector3 moved[4] = {corners[0] + off, corners[1] + off, corners[2] + off, corners[3] + off};
      painter.Quad(moved, tex, oc);
    }
  }
  painter.Quad(corners, tex, c);
}

}  // namespace engine
