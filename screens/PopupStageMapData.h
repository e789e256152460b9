#pragma once
// What the campaign map hands the stage popup: the stage (from 1) and what Play and play-with-ad do
// with the chosen difficulty.
#include <functional>

#include "battle/DifficultyType.h"

struct PopupStageMapData {
  int Level = 0;
  std::function<void(DifficultyType)> OnClickPlay;
  std::function<void(DifficultyType)> OnClickPlayAds;
};
