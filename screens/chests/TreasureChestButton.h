#pragma once
// The star chest button: campaign stars fill a bar toward a treasure chest; at the threshold a click
// turns that many stars into one chest, otherwise it opens the treasure menu.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TreasureChestButton : public engine::Behaviour {
 public:
  static constexpr double kFirstUpdate = 0.1, kUpdateEvery = 2.0;
  static constexpr const char* kSource = "treasure_chest";

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void UpdateUI();
  void IEUpdateUI() { UpdateUI(); }
  void HandleUpdateCurrency(engine::Component* sender, const std::any& param);
  void OnClick();

  engine::Handle<engine::Button> buttonMain;
  engine::Handle<engine::GameObject> textTip2;
  engine::Handle<engine::Text> textStarProg;
  engine::Handle<engine::Image> sliderRect;
  engine::Handle<engine::Transform> smallChestAnim;  // pulses while a chest can be taken
  int starThreshold = 10;
  bool isReachStarThreshold = false;
};
