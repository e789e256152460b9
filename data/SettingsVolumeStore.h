#pragma once
// The audio manager's volumes kept in the settings record of the current save.
#include "core/IAudioVolumeStore.h"

class SettingsVolumeStore : public IAudioVolumeStore {
 public:
  float SoundValue() const override;
  void SetSoundValue(float value) override;
  float MusicValue() const override;
  void SetMusicValue(float value) override;
  void RequestSave() override;
};
