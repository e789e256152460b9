#pragma once
// The music and sound sliders of the settings dialog. A drag does not change the playing volume: the
// slider's value is applied (and stored) once the finger or mouse button is lifted, so only the final
// value reaches the save. One pending apply serves both sliders.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"

class MusicSetting : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Both sliders from the saved volumes, without applying anything.
  void UpdateUI();
  void OnValueMusicChange(float value);
  void OnValueSoundChange(float value);

  engine::Handle<engine::Slider> musicSlider;
  engine::Handle<engine::Slider> soundSlider;

 private:
  engine::Routine ApplyOnRelease(bool music);
  void Restart(bool music);

  engine::RoutineId pending_{};
  int musicListener_ = 0, soundListener_ = 0;
};
