/*
 * Finds the panel controller or creates one on a new object, stores the defeat count through it
 * and reports whether one was available.
 */
#include "ConditionPanels.h"

#include "core/screens/PanelController.h"
#include "engine/core/GameObject.h"

namespace battletest {
bool SetDefeatsInARow(int defeats) {
  PanelController* panels = PanelController::Instance();
  if (!panels) panels = engine::GameObject::Create("Panels")->AddComponent<PanelController>();
  if (!panels) return false;
  panels->SetSumCompleteGameLose(defeats);
  return true;
}
}  // namespace battletest
