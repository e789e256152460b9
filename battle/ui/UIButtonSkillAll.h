#pragma once
// The cast-all button: every player warrior casts its first ready ability at once, then the button
// waits the shortest cool-down among the abilities cast (at most 10 s) while its fill runs down.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Tween;
}  // namespace engine

class UIButtonSkillAll : public engine::Behaviour {
 public:
  static constexpr float CooldownDefault = 10.0f;  // seconds

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Load();
  void OnClick();
  bool CanSkill() const { return canSkill; }

  // Scene values.
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Image> fillAmount;  // cool-down cover
  std::string spriteEnable;
  std::string spriteDisable;

 private:
  bool canSkill = false;
  int clickListener_ = 0;
  engine::Handle<engine::Tween> fillTween_;
};
