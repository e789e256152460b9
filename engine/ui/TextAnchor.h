#pragma once
// Where text sits in its box; shared by UI texts and world text meshes.
#include "engine/ui/UiEnumJson.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

ENGINE_UI_ENUM_JSON(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

}  // namespace engine
