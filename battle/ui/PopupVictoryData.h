#pragma once
// What the result flow hands the victory dialog. The coins and experience are already booked and
// saved when the dialog opens; it only shows them.
#include <cstdint>
#include <functional>
#include <utility>

#include "battle/DifficultyType.h"
#include "battle/GameModeType.h"

struct PopupVictoryData {
  int bonusCoin = 0;
  int bonusExp = 0;
  GameModeType gameModeType = GameModeType::Campaign;
  int stage = 0;
  DifficultyType difficultyType = DifficultyType::NONE;
  int64_t playTime = 0;  // whole seconds of battle time
  int magicbookUse = 0;
  std::function<void()> cbContinue;

  PopupVictoryData() = default;
  PopupVictoryData(int bonusCoin, int bonusExp, GameModeType gameModeType, int stage, DifficultyType difficultyType,
                   int64_t playTime, int magicbookUse, std::function<void()> cbContinue)
      : bonusCoin(bonusCoin),
        bonusExp(bonusExp),
        gameModeType(gameModeType),
        stage(stage),
        difficultyType(difficultyType),
        playTime(playTime),
        magicbookUse(magicbookUse),
        cbContinue(std::move(cbContinue)) {}
};
