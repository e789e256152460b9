#pragma once
// The player's graphics setting.
enum class GraphicSetingType {
  LOW = 0,
  NORMAL = 1,
  HIGHT = 2,
};
