/*
 * Shows one purchasable entry with name, cost, avatar, cooldown fill and a badge for the number of
 * orders. Fill supplies the content and callbacks, and Start wires the clicks to them. The order
 * count drives both the badge and, through Update, the cancel button. Missing widgets are skipped,
 * so a layout may leave some out.
 */
#include "battle/ui/SpawnButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(SpawnButton, "SpawnButton");

void SpawnButton::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("textName", textName);
  v("textCost", textCost);
  v("textOrders", textOrders);
  v("imageFill", imageFill);
  v("button", button);
  v("imageAvatar", imageAvatar);
  v("buttonCancel", buttonCancel);
  v("spriteCooldownNormal", spriteCooldownNormal);
  v("spriteCooldownReduce", spriteCooldownReduce);
}

void SpawnButton::Awake() {
  // A template cannot name an image's type (the key is the component's own), so the fill says it here.
  if (engine::Image* i = imageFill.Get()) i->SetType(engine::Image::Type::Filled);
}

void SpawnButton::Start() {
  const engine::Handle<SpawnButton> self(this);
  if (engine::Button* b = button.Get()) {
    b->onClick.AddListener([self] {
      // The callback is read at click time, so Fill can run before or after Start and can replace
      // it without wiring again.
      if (SpawnButton* s = self.Get(); s && s->cbOnClick) s->cbOnClick();
    });
  }
  if (engine::Button* b = buttonCancel.Get()) {
    b->onClick.AddListener([self] {
      if (SpawnButton* s = self.Get(); s && s->cbOnCancel) s->cbOnCancel();
    });
  }
}

// The order count has the last word: a value given to SetIsCancelable from elsewhere lasts only
// until the next update.
void SpawnButton::Update() { SetIsCancelable(order_ > 0); }

void SpawnButton::Fill(const std::string& name, int cost, bool demeter, std::function<void()> onClick,
                       const std::string& avatar, std::function<void()> onCancel) {
  if (engine::Text* t = textName.Get()) t->SetText(name);
  SetCost(cost);
  // Written in both cases, so a button filled again does not keep the earlier colour.
  if (engine::Text* t = textCost.Get()) t->SetColor(demeter ? kDemeterCostColor : engine::Color::black());
  cbOnClick = std::move(onClick);
  cbOnCancel = std::move(onCancel);
  if (engine::Image* i = imageAvatar.Get()) i->SetSprite(avatar);
}

void SpawnButton::UpdateFillColor(bool isReduce) {
  if (engine::Image* i = imageFill.Get()) i->SetSprite(isReduce ? spriteCooldownReduce : spriteCooldownNormal);
}

bool SpawnButton::Enable() const {
  const engine::Button* b = button.Get();
  return b && b->interactable();
}

void SpawnButton::SetEnable(bool value) {
  if (engine::Button* b = button.Get()) b->SetInteractable(value);
}

float SpawnButton::Value() const {
  const engine::Image* i = imageFill.Get();
  return i ? i->fillAmount() : 0.0f;
}

void SpawnButton::SetValue(float value) {
  if (engine::Image* i = imageFill.Get()) i->SetFillAmount(value);
}

void SpawnButton::SetCost(int cost) {
  if (engine::Text* t = textCost.Get()) t->SetText(std::to_string(cost));
}

void SpawnButton::SetOrder(int count) {
  // Stored before the early return because Update reads it to show the cancel button.
  order_ = count;
  // Set every frame: the badge is written only when the count changes.
  if (count == orderShown_) return;
  engine::Text* t = textOrders.Get();
  if (!t) return;
  // Recorded only once the text exists, so a count that arrives without one is tried again on the
  // next call.
  orderShown_ = count;
  t->SetText(std::to_string(count));
  // The badge is the text's parent object; it is hidden at zero along with the number.
  if (engine::Transform* parent = t->transform()->parent()) parent->gameObject()->SetActive(count > 0);
}

bool SpawnButton::IsCancelable() const {
  const engine::Button* b = buttonCancel.Get();
  return b && b->gameObject()->activeSelf();
}

void SpawnButton::SetIsCancelable(bool value) {
  // Update calls this each frame, so the object is switched only on a real change.
  if (engine::Button* b = buttonCancel.Get(); b && b->gameObject()->activeSelf() != value)
    b->gameObject()->SetActive(value);
}
