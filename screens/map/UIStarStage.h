#pragma once
// A stage button's strip: the "STAGE n" label on its number plate and one star per difficulty, shown
// while the stage is playable, lit up to the difficulty it was cleared on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIStarStage : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  // typeCurrent: the difficulty cleared (−1 none, 0 Easy, 1 Normal, 2 Hard).
  virtual void SetData(const std::string& stage, bool canPlay, int typeCurrent);
  void SetActive(bool value) { gameObject()->SetActive(value); }

  std::vector<engine::Handle<engine::Image>> stars;  // Easy, Normal, Hard
  engine::Handle<engine::Text> stageLb;
  engine::Handle<engine::GameObject> stageLevelGo;
};
