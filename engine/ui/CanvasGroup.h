#pragma once
// Fades and gates a whole subtree: alpha multiplies every graphic below; interactable false makes the
// selectables below refuse input; blocksRaycasts false lets hits pass through to what lies behind.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
 public:
  void Fields(FieldVisitor& v) override;

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable = true;
  bool blocksRaycasts = true;
  // Groups above this one are not applied below it.
  bool ignoreParentGroups = false;

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
