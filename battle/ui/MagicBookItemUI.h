#pragma once
// One book's widget: its picture, a cool-down shade whose fill (0..1) shows what is left, and a tap
// handler. The popup's book buttons and the full-set artifact button are both this widget. The fill
// follows game time, so a paused battle holds every cool-down, and it runs on while the widget is
// hidden (a closed book dialog).
#include <functional>
#include <string>

#include "abilities/MagicBookType.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class MagicBookItemUI : public engine::Behaviour {
 public:
  static constexpr float TIME_COOLDOWN_FILLAMOUNT = 0.5f;  // seconds of animation per whole fill

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;
  void OnEnable() override;
  void Update() override;

  void SetData(const std::string& sprite, ::MagicBookType type, std::function<void(MagicBookItemUI*)> onClick);
  // Animates the fill from its current value to `fillAmount` over `cooldown` seconds.
  void UpdateCooldown(float cooldown, float fillAmount);
  // Clamped to 0..1; animated over |change| × 0.5 s or set at once.
  void SetFillAmount(float fillAmount, bool showAnimation);
  float FillAmount() const;
  bool IsReady() const { return FillAmount() <= 0.0f; }
  ::MagicBookType MagicBookType() const { return magicBookType; }
  void Press();

  engine::Handle<engine::Image> image;
  engine::Handle<engine::Image> cooldownImg;
  engine::Handle<engine::Button> btn;
  ::MagicBookType magicBookType = ::MagicBookType::None;
  std::function<void(MagicBookItemUI*)> onClick;

 private:
  void Apply();
  float fill_ = 0.0f;
  float from_ = 0.0f, to_ = 0.0f;
  float duration_ = 0.0f;
  double startTime_ = 0.0;  // game time the running fill animation began
  bool animating_ = false;
  bool wired_ = false;
  int listenerId_ = 0;
};
