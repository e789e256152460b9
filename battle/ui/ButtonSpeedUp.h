#pragma once
// The battle speed switch: normal (x1) or fast (x2) game time once unlocked, a lock until then; a press
// on the lock opens the speed-up dialog. Absent from tournament battles.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class ButtonSpeedUp : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The icon for the setting, and the game's time scale once the feature is unlocked.
  void Load();
  void OnClick();

  // Scene values.
  engine::Handle<engine::Button> speedUpBtn;
  engine::Handle<engine::Image> icon;
  std::string spriteX2;
  std::string spriteX1;
  std::string spriteLock;

 private:
  engine::Routine LoadNextFrame();
  void OnPurchased(engine::Component* sender, const std::any& param);
  bool listening_ = false;
};
