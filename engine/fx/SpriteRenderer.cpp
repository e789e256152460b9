/*
 * Turns one sprite into a single quad: its world size comes from `size` and the transform's scale,
 * its axes from the camera or the object, and its texture is requested at the pixel height it will
 * cover. An empty sprite path leaves the texture unset.
 */
#include "engine/fx/SpriteRenderer.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

NLOHMANN_JSON_SERIALIZE_ENUM(SpriteLook, {
                                             {SpriteLook::Normal, "Normal"},
                                             {SpriteLook::Stone, "Stone"},
                                             {SpriteLook::Golden, "Golden"},
                                         })

ENGINE_REGISTER_COMPONENT(SpriteRenderer, "SpriteRenderer");

void SpriteRenderer::Fields(FieldVisitor& v) {
  WorldDrawable::Fields(v);
  v("sprite", sprite);
  v("size", size);
  v("pivot", pivot);
  v("color", color);
  v("teamColor", teamColor);
  v("look", look);
  v("flipX", flipX);
  v("faceCamera", faceCamera);
  v("lit", lit);
}

void SpriteRenderer::Draw(WorldPainter& painter) {
  if (color.a <= 0.0f) return;
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  // Absolute values keep the extents positive under a negative scale.
  const float h = std::fabs(size.y * scale.y);
  float w = size.x != 0.0f ? std::fabs(size.x * scale.x) : h * painter.SpriteAspect(sprite);
  if (h <= 0.0f || w <= 0.0f) return;
  const Vector3 right = faceCamera ? painter.uprightRight() : t->right();
  const Vector3 up = faceCamera ? Vector3::up() : t->up();
  // Bottom-left corner: pivot (0.5, 0) steps back half the width and no height, putting the
  // object's position mid-way along the bottom edge.
  const Vector3 bl = t->position() - right * (pivot.x * w) - up * (pivot.y * h);
  const Vector3 corners[4] = {bl, bl + right * w, bl + right * w + up * h, bl + up * h};

  TextureRef tex;
  bool flipQuad = flipX;
  if (!sprite.empty()) {
    // The mirroring is done once, in the requested texture or by flipping the quad; doing both
    // would cancel out.
    const bool mirrorArt = flipX && painter.CopiesMirroredArt();
    tex = painter.Sprite(sprite, h * painter.PixelsPerUnit(t->position()), teamColor, look, mirrorArt);
    if (!tex) return;  // missing art draws nothing rather than a coloured block
    flipQuad = flipX && !mirrorArt;
  }
  Color c = color;
  // The light's alpha is replaced by 1, so it cannot change the sprite's transparency.
  if (lit) c = c * Color(painter.light().r, painter.light().g, painter.light().b, 1.0f);
  painter.Quad(corners, tex, c, flipQuad);
}

}  // namespace engine
