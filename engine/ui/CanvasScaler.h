#pragma once
// How a root canvas maps its units to screen pixels.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEnumJson.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  void Fields(FieldVisitor& v) override;

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;                      // ConstantPixelSize
  Vector2 referenceResolution{1920.0f, 1080.0f};  // ScaleWithScreenSize
  // 0 follows the width, 1 the height, between them a blend in log space.
  float matchWidthOrHeight = 0.0f;

  float ScaleFor(float screenWidth, float screenHeight) const;

 private:
  // The last ScaleWithScreenSize answer and its inputs (screen, reference, match), compared bit for bit.
  mutable float scaleInputs_[5] = {-1, -1, -1, -1, -1};
  mutable float scale_ = 1.0f;
};

ENGINE_UI_ENUM_JSON(CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")

}  // namespace engine
