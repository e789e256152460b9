#pragma once
// Where the player's two volumes are kept (the settings record of the save, once one is loaded). Each
// value runs from 0 to 1.
class IAudioVolumeStore {
 public:
  virtual ~IAudioVolumeStore() = default;

  virtual float SoundValue() const = 0;
  virtual void SetSoundValue(float value) = 0;
  virtual float MusicValue() const = 0;
  virtual void SetMusicValue(float value) = 0;
  // Asks for a save of the settings, without a cloud copy.
  virtual void RequestSave() = 0;
};
