#pragma once
// Text standing in the world (damage numbers, labels): white glyphs tinted by `color`, one line
// `characterSize` world units tall before the transform's scale, placed by its anchor, facing the
// camera by default. Rasterised at the size it is drawn, like sprites. An optional outline (a colour and a
// width as a fraction of the line height) keeps it readable over any ground.
#include <string>

#include "engine/fx/WorldDrawable.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class TextMesh : public WorldDrawable {
 public:
  std::string text;
  float characterSize = 0.5f;
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  std::string font;         // a .ttf under the resources; empty uses the bundled system font
  bool faceCamera = true;   // else drawn in the object's own plane
  bool lit = false;
  Color outlineColor = Color(0.08f, 0.08f, 0.1f, 0.9f);
  float outlineWidth = 0.0f;  // fraction of the line height; 0 draws no outline

  void Fields(FieldVisitor& v) override;
  void Draw(WorldPainter& painter) override;
};

}  // namespace engine
