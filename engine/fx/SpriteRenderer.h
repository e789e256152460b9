#pragma once
// A world-space sprite: SVG art (or a plain coloured rectangle without art) standing at the object's
// position, `size` world units before the transform's scale, turned to the camera by default. The art
// can be re-skinned: `teamColor` replaces the art's key colour (#ff00ff), `look` turns it to stone or
// gold, `color` tints it and carries its alpha, `flipX` mirrors it.
#include <string>

#include "engine/fx/WorldDrawable.h"

namespace engine {

class SpriteRenderer : public WorldDrawable {
 public:
  std::string sprite;               // SVG resource path; empty draws a solid rectangle
  Vector2 size{1, 1};               // world units; width 0 keeps the art's aspect
  Vector2 pivot{0.5f, 0.0f};        // the point of the sprite at the object's position, 0..1
  Color color = Color::white();
  Color teamColor = Color::clear();  // alpha 0 keeps the art's own key colour
  SpriteLook look = SpriteLook::Normal;
  bool flipX = false;
  bool faceCamera = true;            // upright and turned to the camera; else in the object's own plane
  bool lit = true;                   // tinted by the battlefield light

  void Fields(FieldVisitor& v) override;
  void Draw(WorldPainter& painter) override;
};

}  // namespace engine
