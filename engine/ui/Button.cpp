/*
 * Sends pointer clicks and Press() through one check, so onClick runs only while active and
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button, "Button");

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
