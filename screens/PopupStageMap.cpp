#include "screens/PopupStageMap.h"

#include <string>

#include "battle/BattlefieldController.h"
#include "battle/DifficultyType.h"
#include "battle/GameModeType.h"
#include "core/SceneNameConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"

ENGINE_REGISTER_COMPONENT(PopupStageMap, "PopupStageMap");

void PopupStageMap::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("titleText", titleText);
  v("playButton", playButton);
}

void PopupStageMap::OnCreated() {
  SimplePopUpBase::OnCreated();
  if (engine::Button* b = playButton.Get()) {
    b->onClick.AddListener([self = engine::Handle<PopupStageMap>(this)] {
      PopupStageMap* p = self.Get();
      if (!p) return;
      const int stage = p->stage_;
      p->Close([stage] {
        BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Campaign);
        BattlefieldController::StageIndex = stage;
        BattlefieldController::DifficultyIndex = static_cast<int>(DifficultyType::EASY);
        engine::SceneManager::LoadScene(SceneNameConstants::Battle);
      });
    });
  }
}

void PopupStageMap::SetData(const std::any& data) {
  if (const int* stage = std::any_cast<int>(&data)) stage_ = *stage;
  if (engine::Text* t = titleText.Get()) t->SetText("Campaign stage " + std::to_string(stage_));
}
