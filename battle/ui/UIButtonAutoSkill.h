#pragma once
// The auto-skill switch: while on, the player's warriors cast their skills by themselves with the
// battle's ally spell chance. Before its unlock stage a press only explains when it unlocks.
#include <any>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class UIButtonAutoSkill : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Shown unless the remote configuration is ready and gives no ally spell chance.
  static bool CanOpen();
  // Applies the setting: the icon, and every player warrior's spell chance.
  void Load();
  void OnClick();

  // Scene values.
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Image> icon;
  std::string spriteEnable;
  std::string spriteDisable;

 private:
  void OnAutoSkillEnable(engine::Component* sender, const std::any& param);
  int clickListener_ = 0;
};
