#pragma once
// A button: onClick runs when a press and release land on it without turning into a drag.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // As if clicked (keyboard shortcuts, the driver): only when active and interactable.
  void Press();
};

}  // namespace engine
