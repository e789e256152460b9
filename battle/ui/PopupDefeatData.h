#pragma once
// What a result flow hands the defeat dialog: the campaign's hint, or the hell mode's score.
#include <functional>
#include <utility>
#include <string>

struct PopupDefeatData {
  bool isHellMode = false;
  std::string suggest;
  std::function<void()> cbAgain;
  std::function<void()> cbContinue;
  int bestScore = 0;
  bool isNewBest = false;
  std::string unitName;   // the unit word for a score below 2
  std::string unitsName;  // the unit word for a score of 2 or more

  PopupDefeatData() = default;
  PopupDefeatData(bool isHellMode, std::string suggest, std::function<void()> cbAgain,
                  std::function<void()> cbContinue, int bestScore, bool isNewBest, std::string unitName,
                  std::string unitsName)
      : isHellMode(isHellMode),
        suggest(std::move(suggest)),
        cbAgain(std::move(cbAgain)),
        cbContinue(std::move(cbContinue)),
        bestScore(bestScore),
        isNewBest(isNewBest),
        unitName(std::move(unitName)),
        unitsName(std::move(unitsName)) {}
};
