#pragma once
// The click sound of a button, through the audio manager: one of its own clip names, or the default
// pair at the manager's place. Needs an engine::Button on the same object.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class ButtonSoundFx : public engine::Behaviour {
 public:
  static inline const std::vector<std::string> kDefaultClips{"UI Tight 03", "UI Tight 04"};

  ButtonSoundFx() = default;
  ButtonSoundFx(const ButtonSoundFx& o) : Behaviour(o), soundFx(o.soundFx) {}

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void PlayClickSound() const;

  std::vector<std::string> soundFx;  // clip names under "AudioClips/"; empty for the default click

 private:
  int listener_ = -1;  // on the button's onClick
};
