/*
 * Remembers the screen size found on the first call and derives each later render size from it.
 */
#include "core/GraphicUtility.h"

#include "engine/core/Screen.h"

void GraphicUtility::SetGraphicResolution(GraphicSetingType type) {
  // Measured once so percentages do not compound: LOW after NORMAL gives 1344 from 1920, not 70 %
  // of 1632.
  if (width == 0 || height == 0) {
    width = engine::Screen::width();
    height = engine::Screen::height();
  }
  // Whole percentages in integers, so 85 % of 1920 is exactly 1632.
  auto apply = [](int percent, int quality) {
    engine::Screen::SetResolution(width * percent / 100, height * percent / 100, true);
    engine::QualitySettings::SetQualityLevel(quality);
  };
  switch (type) {
    case GraphicSetingType::HIGHT:
      apply(100, 2);
      break;
    case GraphicSetingType::NORMAL:
      apply(85, 1);
      break;
    case GraphicSetingType::LOW:
      apply(70, 0);
      break;
  }
}
