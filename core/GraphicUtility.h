#pragma once
// Applies the graphics setting as a render size and quality level, relative to the native size seen
// at the first call.
#include "core/GraphicSetingType.h"

class GraphicUtility {
 public:
  // HIGHT: the native size, quality 2; NORMAL: 85 %, quality 1; LOW: 70 %, quality 0 (sizes cut to
  // whole pixels, full screen). Other values change nothing.
  static void SetGraphicResolution(GraphicSetingType type);

  static inline int width = 0;   // native size, 0 until the first call
  static inline int height = 0;
};
