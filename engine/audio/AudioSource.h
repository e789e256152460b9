#pragma once
// Plays clips on its object: one main clip (Play/Stop/Pause), any number of overlapping one-shots, an
// optional start delay. Fields are plain members; changes reach playing voices at the end of the frame.
// Stops when its object is disabled or destroyed. A source flagged isMusic plays on the music channel,
// which holds one music at a time.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);  // copies settings and clip, never voices
  AudioSource& operator=(const AudioSource&) = delete;

  void Fields(FieldVisitor& v) override;

  std::string clipPath;       // resources path, loaded at Awake or on first use
  bool loop = false;
  float volume = 1.0f;        // 0..1
  float pitch = 1.0f;         // playback rate
  bool mute = false;          // keeps playing, silently
  float spatialBlend = 0.0f;  // 0: flat; 1: fully attenuated by distance to the listener
  float minDistance = 1.0f;   // full volume up to here
  float maxDistance = 500.0f; // attenuation stops growing beyond here
  bool playOnAwake = true;    // plays whenever the source becomes enabled
  int priority = 128;         // 0 most important .. 256 least
  bool isMusic = false;

  // The clip at clipPath (nullptr, logged once, when it cannot load) or the one given to SetClip.
  // Borrowed from the resources cache.
  AudioClip* clip();
  void SetClip(AudioClip* clip);
  void SetClipPath(std::string path);

  void Play();
  void PlayDelayed(double delay);  // unscaled seconds; counts as playing while it waits
  void Stop();                     // the main clip and every one-shot
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

  // True while the main clip or a one-shot is playing or waiting to start; false while paused.
  bool isPlaying() const;
  // Seconds into the main clip.
  double time() const;
  // Volume sent to the output: mute, clamping and distance rolloff applied (not the master volume).
  float effectiveVolume() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    AudioVoiceId id;
    float scale;
  };

  AudioVoiceParams MainParams(float vol) const;
  // Pushes changed settings to live voices and drops finished ones; false once none is left.
  bool SyncVoices();
  void Track();
  bool CanPlay(const char* what) const;

  AudioClip* clip_ = nullptr;
  std::string resolvedPath_;
  bool resolved_ = false;
  AudioVoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
  AudioVoiceParams pushed_;  // what the voices were last told
  bool paused_ = false;
  bool tracked_ = false;  // listed in the engine's AudioSystem
};

}  // namespace engine
