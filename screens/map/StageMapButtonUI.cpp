/*
 * Fills one difficulty's cell of the stage popup and passes its clicks on. SetData stores both
 * callbacks, then sets the selection mark, the stars and the reward texts. UpdateStateSelect can
 * also run alone, to move the mark without filling the cell again.
 */
#include "screens/map/StageMapButtonUI.h"

#include <string>

#include "battle/GameModeType.h"
#include "data/DataUtility.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(StageMapButtonUI, "StageMapButtonUI");

void StageMapButtonUI::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("difficultyType", difficultyType);
  v("stars", stars);
  v("selectGo", selectGo);
  v("goldLb", goldLb);
  v("expLb", expLb);
  v("starLb", starLb);
  v("button", button);
}

void StageMapButtonUI::Awake() {
  if (engine::Button* b = button.Get())
    b->onClick.AddListener([self = engine::Handle<StageMapButtonUI>(this)] {
      if (StageMapButtonUI* s = self.Get()) s->OnClickBtn();
    });
}

void StageMapButtonUI::SetData(int star, DifficultyType nextType, int stageIndex, Action click, Action clickAds) {
  onClick = std::move(click);
  onclickAds = std::move(clickAds);
  UpdateStateSelect(nextType);
  // With star 2, images 0 and 1 are shown and later ones hidden.
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::Image* s = stars[i].Get()) s->gameObject()->SetActive(static_cast<int>(i) < star);
  const CampaignRewardData reward = DataUtility::RoammingData().MapUserRomaingData().CalculateCampaignReward(
      GameModeType::Campaign, difficultyType, stageIndex);
  // The text is written even when the label ends up hidden; a reward of 0 or less hides it.
  auto show = [](engine::Text* label, int value) {
    if (!label) return;
    label->SetText(std::to_string(value));
    label->gameObject()->SetActive(value > 0);
  };
  show(goldLb.Get(), reward.Gold());
  show(expLb.Get(), reward.Exp());
  if (engine::Text* s = starLb.Get()) {
    s->SetText(std::to_string(reward.Star()));
    // The star reward is written to its label, but the label is hidden whatever the amount.
    s->gameObject()->SetActive(false);
  }
}

void StageMapButtonUI::UpdateStateSelect(DifficultyType selected) {
  if (engine::GameObject* mark = selectGo.Get()) mark->SetActive(selected == difficultyType);
}

void StageMapButtonUI::OnClickBtn() {
  // An empty std::function throws when called, so a click before SetData has to be stopped here.
  if (onClick) onClick(difficultyType);
}

void StageMapButtonUI::OnClickAdsBtn() {
  if (onclickAds) onclickAds(difficultyType);
}
