#pragma once
// Analytics names used as sources, contents and locations, and the level name of level events.
#include <string>
#include <string_view>

#include "battle/DifficultyType.h"

struct AnalyticsConstants {
  static constexpr std::string_view coin = "coin";
  static constexpr std::string_view exp = "exp";
  static constexpr std::string_view treasure_chest = "treasure_chest";
  static constexpr std::string_view pandora_chest = "pandora_chest";
  static constexpr std::string_view crystal = "crystal";
  static constexpr std::string_view tut_point = "tut_point";
  static constexpr std::string_view campaign = "campaign";
  static constexpr std::string_view victory = "victory";
  static constexpr std::string_view defeat = "defeat";
  static constexpr std::string_view reward_video = "reward_video";
  static constexpr std::string_view interstitial = "interstitial";
  static constexpr std::string_view olympus = "olympus";
  static constexpr std::string_view endless = "endless";
  static constexpr std::string_view chrismas = "chrismas";
  static constexpr std::string_view stage_current = "stage_current";

  // "<stage>_<difficulty>" in decimal: (3, NORMAL) gives "3_1", (4, NONE) gives "4_-1".
  static std::string GetStageName(int stage, DifficultyType difficulty) {
    return GetStageName(stage, static_cast<int>(difficulty));
  }
  static std::string GetStageName(int stage, int difficultyType) {
    return std::to_string(stage) + "_" + std::to_string(difficultyType);
  }
};
