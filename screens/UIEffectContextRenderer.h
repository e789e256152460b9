#pragma once
// The scene's interface effects: currency earn and spend bursts, the victory firework and the defeat
// embers. Until those effects exist none is installed; callers check Current() and skip the call.
#include "services/OptionalService.h"

class UIEffectContextRenderer : public OptionalService<UIEffectContextRenderer> {
 public:
  virtual ~UIEffectContextRenderer() = default;
  virtual void EmitCoinEarn(int /*amount*/) {}
  virtual void EmitExpEarn(int /*amount*/) {}
  virtual void EmitCrystalEarn(int /*amount*/) {}
  virtual void EmitCrystalSpend(int /*amount*/) {}
  virtual void EmitAdsEarn(int /*amount*/) {}
  virtual void ShowFirework() {}
  virtual void ShowFireEmber() {}
  // Stops every running effect.
  virtual void StopEffect() {}
};
