#pragma once
// The contract between audio sources and an output: voices started from clips, controlled by id.
// Voice state follows a clock on unscaled time in every backend, so game code sees the same
// isPlaying/time whether or not a device is open.
#include <cstdint>

namespace engine {

class AudioClip;

using AudioVoiceId = std::uint64_t;  // 0 is "no voice"; ids are never reused within a process

enum class AudioVoiceState { Stopped, Scheduled, Playing, Paused };

struct AudioVoiceParams {
  float volume = 1.0f;  // 0..1, before the master volume
  float pitch = 1.0f;   // playback rate; 2 ends a clip in half the time
  bool loop = false;
  bool music = false;   // routed to the single music channel; starting one replaces the previous
  int priority = 128;   // 0 most important .. 256 least; decides which voice gives way when channels run out
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual const char* name() const = 0;

  // Starts `clip` after `delay` seconds of unscaled time. The clip must outlive the voice; a clip's
  // destruction stops its voices (see ClipDestroyed).
  virtual AudioVoiceId Play(AudioClip& clip, const AudioVoiceParams& params, double delay) = 0;
  virtual void Stop(AudioVoiceId id) = 0;
  virtual void StopAll() = 0;
  virtual void SetPaused(AudioVoiceId id, bool paused) = 0;
  // Volume, pitch and loop of a live voice; the music flag is fixed at Play.
  virtual void SetParams(AudioVoiceId id, const AudioVoiceParams& params) = 0;

  virtual AudioVoiceState State(AudioVoiceId id) const = 0;
  // Seconds into the clip (wrapped for loops); 0 for a stopped voice.
  virtual double Position(AudioVoiceId id) const = 0;

  virtual void SetMasterVolume(float volume) = 0;
  virtual void ClipDestroyed(const AudioClip& clip) = 0;
  // Once a frame: starts delayed voices, forgets finished ones.
  virtual void Tick() = 0;
};

}  // namespace engine
