/*
 * Records that the widget was asked in, activating its game object if it has one, and counts the
 * waiting routine's runs.
 */
#include "liveops/PiggyAdsEffectUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(PiggyAdsEffectUI, "PiggyAdsEffectUI");

void PiggyAdsEffectUI::ComeIn() {
  cameIn_ = true;
  if (engine::GameObject* go = gameObject()) go->SetActive(true);
}

engine::Routine PiggyAdsEffectUI::IEWaiting() {
  ++waitingCount_;
  co_return;
}
