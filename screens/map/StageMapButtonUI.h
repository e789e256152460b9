#pragma once
// One difficulty of the stage popup: its stars for the stage, the coins and experience a win pays,
// and the selection mark. Both its click and its ad click report its own difficulty.
#include <functional>
#include <vector>

#include "battle/DifficultyType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StageMapButtonUI : public engine::Behaviour {
 public:
  using Action = std::function<void(DifficultyType)>;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  void SetData(int star, DifficultyType nextType, int stageIndex, Action onClick, Action onClickAds);
  void UpdateStateSelect(DifficultyType selected);
  void OnClickBtn();
  void OnClickAdsBtn();

  DifficultyType difficultyType = DifficultyType::EASY;
  std::vector<engine::Handle<engine::Image>> stars;
  engine::Handle<engine::GameObject> selectGo;
  engine::Handle<engine::Text> goldLb, expLb, starLb;
  engine::Handle<engine::Button> button;

 private:
  Action onClick, onclickAds;
};
