#pragma once
// The processing overlay: blocks the screen while a purchase is in flight, moved in front of its
// siblings while shown and put back where it was when closed.
#include "engine/core/Component.h"

class PanelProcessing : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  void Show();
  void Close();

  int siblingIndex = 0;         // the position before Show moved it
  bool hasMovedToLast = false;  // Close must move it back
};
