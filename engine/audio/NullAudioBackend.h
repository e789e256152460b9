#pragma once
// Plays nothing: a voice reports playing for its clip's length divided by its pitch, on unscaled time
// (virtual in headless runs), and a looping voice until stopped. Never touches SDL.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTable.h"

namespace engine {

class NullAudioBackend final : public IAudioBackend {
 public:
  const char* name() const override { return "null"; }
  AudioVoiceId Play(AudioClip& clip, const AudioVoiceParams& params, double delay) override;
  void Stop(AudioVoiceId id) override;
  void StopAll() override;
  void SetPaused(AudioVoiceId id, bool paused) override;
  void SetParams(AudioVoiceId id, const AudioVoiceParams& params) override;
  AudioVoiceState State(AudioVoiceId id) const override;
  double Position(AudioVoiceId id) const override;
  void SetMasterVolume(float) override {}
  void ClipDestroyed(const AudioClip& clip) override;
  void Tick() override;


 private:
  mutable AudioVoiceTable voices_;
  AudioVoiceId music_ = 0;
};

}  // namespace engine
