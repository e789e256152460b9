#pragma once
// Base of the widgets a finger presses: the interactable switch (also gated by canvas groups above)
// and the colour tint of a target graphic for normal, pressed and disabled states.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnumJson.h"

namespace engine {

class CanvasGroup;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint };

  // interactable, transition, targetGraphic, normalColor, pressedColor, disabledColor.
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // Its own switch and every canvas group above it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
  RectTransform* rectTransform() const;

  Transition transition = Transition::ColorTint;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  // Applies the tint for the current state.
  void RefreshTint();

 private:
  // The canvas groups above, nearest first, asked every frame: found again only when a UI tree changes
  // shape. Not kept when a plain object lies above (its changes move no structure version). A copy
  // starts with none.
  struct GroupCache {
    GroupCache() = default;
    GroupCache(const GroupCache&) {}
    GroupCache& operator=(const GroupCache&) { return *this; }
    std::vector<Handle<CanvasGroup>> groups;
    uint64_t version = 0;
    bool known = false;
  };
  // Applies the groups in walk order: false when one forbids interaction.
  bool GroupsAllow() const;

  bool interactable_ = true;
  bool pressed_ = false;
  Handle<Graphic> targetGraphic_;
  mutable GroupCache groupCache_;
};

ENGINE_UI_ENUM_JSON(Selectable::Transition, "None", "ColorTint")

}  // namespace engine
