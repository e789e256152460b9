#pragma once
// Physics and render layers.
struct LayerConstants {
  static constexpr int Default = 0;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Environment = 9;
};
