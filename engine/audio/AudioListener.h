#pragma once
// Where spatial sounds are heard from (its transform's position); the global volume lives here too.
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // The master volume of every sound, 0..1.
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace engine
