#pragma once
// Environment scene of a campaign stage.
enum class EnvironmentStyle : int {
  Default = 0,
  Style1 = 1,
  Style2 = 2,
  Style3 = 3,
};
