#pragma once
// Output through SDL2_mixer: 44.1 kHz stereo, one mixer channel per voice (channel 0 reserved for
// music made from generated clips; file-backed music streams). Voice state follows the same clock as
// the null backend; pitch changes that clock but not the sound, since the mixer has no resampler.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTable.h"

namespace engine {

class SdlMixerAudioBackend final : public IAudioBackend {
 public:
  // Nullptr, with the reason in `error`, when the device does not open.
  static std::unique_ptr<SdlMixerAudioBackend> Open(std::string& error);
  ~SdlMixerAudioBackend() override;

  const char* name() const override { return "sdl_mixer"; }
  AudioVoiceId Play(AudioClip& clip, const AudioVoiceParams& params, double delay) override;
  void Stop(AudioVoiceId id) override;
  void StopAll() override;
  void SetPaused(AudioVoiceId id, bool paused) override;
  void SetParams(AudioVoiceId id, const AudioVoiceParams& params) override;
  AudioVoiceState State(AudioVoiceId id) const override;
  double Position(AudioVoiceId id) const override;
  void SetMasterVolume(float volume) override;
  void ClipDestroyed(const AudioClip& clip) override;
  void Tick() override;

  int channelCount() const { return int(channelOwner_.size()); }

 private:
  SdlMixerAudioBackend() = default;
  using Voice = AudioVoiceTable::Voice;

  void Start(Voice& v);
  int AcquireChannel(const Voice& v);
  void Halt(Voice& v);
  void ApplyVolume(const Voice& v);
  bool OwnsChannel(const Voice& v) const;
  void Forget(AudioVoiceId id);

  mutable AudioVoiceTable voices_;
  std::vector<AudioVoiceId> channelOwner_;  // voice last started on each channel
  AudioVoiceId music_ = 0;
  float master_ = 1.0f;
  bool warnedNoChannel_ = false;
};

}  // namespace engine
