/*
 * Holds the chest stage's state for the menus that drive it. SetData picks the model, and the lid
 * lookup and idle sway then act on that choice, so it has to run before them. Missing handles are
 * skipped without an error.
 */
#include "screens/chests/ChestContext.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(ChestContext, "ChestContext");

void ChestContext::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("chests", chests);
  v("chestObject", chestObject);
  v("contextCam", contextCam);
  v("background", background);
  v("BGChetsOpen", BGChetsOpen);
  v("psGodRay", psGodRay);
  v("psSunShines", psSunShines);
}

void ChestContext::Awake() {
  if (!instance_.Get()) instance_ = this;
}

void ChestContext::OnDestroy() {
  // Only the registered stage clears the slot, so destroying a second stage leaves the live one in
  // place.
  if (instance_.Get() == this) instance_ = nullptr;
}

void ChestContext::SetData(ChestType chestType) {
  const auto index = static_cast<size_t>(chestType);
  // If no model sits at this index, the others are still hidden and chestObject keeps its previous
  // value.
  for (size_t i = 0; i < chests.size(); ++i)
    if (engine::GameObject* model = chests[i].Get()) {
      model->SetActive(i == index);
      if (i == index) chestObject = model->transform();
    }
}

void ChestContext::Show(bool shown) {
  if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

engine::Transform* ChestContext::Lid(int childIndex) const {
  engine::Transform* model = chestObject.Get();
  return model && childIndex < model->childCount() ? model->GetChild(childIndex) : nullptr;
}

float ChestContext::BackgroundAlpha() const {
  const engine::Image* image = background.Get();
  return image ? image->color().a : 0.0f;
}

void ChestContext::SetBackgroundAlpha(float alpha) {
  if (engine::Image* image = background.Get()) image->SetColor(engine::Color(0, 0, 0, alpha));
}

void ChestContext::PauseIdle() {
  if (engine::Transform* model = chestObject.Get()) {
    // The tween has to end before the scale is reset, or its next step would overwrite the rest
    // size.
    engine::Tweens::Kill(model);
    model->SetLocalScale({1, 1, 1});
  }
}

void ChestContext::PlayIdle() {
  // Clears the earlier endless tween first, so repeated calls do not stack and the sway runs
  // between 1 and 1.03.
  PauseIdle();
  if (engine::Transform* model = chestObject.Get())
    engine::Tweens::Scale(model, kIdleScale, kIdleSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
}
