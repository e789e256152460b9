#pragma once
// Plays the music and the sound effects of the whole program: a persistent scene object with one music
// source and up to ConfigConstants::LimitSoundPlayingNumber effect sources made from a template. Clips
// load by name from "AudioClips/" once; a name that did not load is remembered as missing. One clip
// plays at most `maxSameFxAllow` times at once and starts at most once per `minTimeBetweenSameFx`
// seconds of game time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class IAudioVolumeStore;
namespace engine {
class AudioClip;
}

class GameAudioManager : public engine::Behaviour {
 public:
  static constexpr const char* kClipFolder = "AudioClips/";

  GameAudioManager() = default;
  GameAudioManager(const GameAudioManager& o);

  // The one live manager, or null.
  static GameAudioManager* Current() { return current_.Get(); }

  // The volumes' home; without one (no save loaded) both volumes read 0 and writes are dropped.
  static void SetVolumeStore(std::shared_ptr<IAudioVolumeStore> store);
  static IAudioVolumeStore* VolumeStore();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  float SoundFxVolume() const;
  // A changed value is stored, applied to every effect source and saved.
  void SetSoundFxVolume(float value);
  float BgMusicVolume() const;
  void SetBgMusicVolume(float value);
  // Apply a volume to the sources without storing it.
  void SetSoundVolumValue(float value);
  void SetMusicVolumValue(float value);

  // The clip of that name under "AudioClips/", or null; a missing name is tried once.
  engine::AudioClip* GetOrLoadClip(std::string_view clipName);
  // Every clip under "AudioClips/", decoded for the mixer when one is open: a first play reads no file.
  void PreloadClips();

  void PlaySoundFx(std::string_view name, engine::Vector3 position);
  void PlaySoundFx(std::string_view name);
  // One name chosen uniformly (cosmetic random stream); nothing for an empty list.
  void PlayRandomSFX(const std::vector<std::string>& names, engine::Vector3 position);
  void PlayRandomSFX(const std::vector<std::string>& names);
  // Looping music; a new request replaces the playing clip at once.
  void PlayBgMusic(std::string_view name);

  // A free effect source (not playing and not held by a running effect), a new one while fewer than the
  // limit exist, else null.
  engine::AudioSource* GetOrCreateSource();

  // Copies of that clip counted as playing (tests and diagnostics).
  int PlayingFxCount(std::string_view clipName) const;
  size_t SourceCount() const { return sourceInstances.size(); }

  engine::Handle<engine::AudioSource> musicAudioSource;  // set with the scene
  engine::Handle<engine::AudioSource> audioSourcePrefab;  // template of the effect sources, set with the scene
  int maxSameFxAllow = 5;
  float minTimeBetweenSameFx = 0.1f;  // seconds of game time

 private:
  struct FxTicket;
  // The counters go by the clip's own name.
  engine::Routine PlayFxRoutine(engine::AudioClip* clip, engine::Vector3 position);
  engine::Routine PlayMusicRoutine(std::string clipName, unsigned request);
  bool IsHeld(const engine::AudioSource* source) const;

  static inline engine::Handle<GameAudioManager> current_;

  std::vector<engine::Handle<engine::AudioSource>> sourceInstances;
  std::vector<const engine::AudioSource*> heldSources;  // given to a running effect routine
  // Per name: whether it loaded, and the clip borrowed from engine::Resources as of its unload `serial`.
  struct KnownClip {
    bool found = false;
    engine::AudioClip* clip = nullptr;
    uint64_t serial = 0;
  };
  std::map<std::string, KnownClip, std::less<>> clipsLib;
  const std::string& ClipPath(std::string_view clipName);
  std::string clipPath_;  // scratch of ClipPath
  // Per clip name, one look-up per start: copies playing and the game time of the last start.
  struct FxCounter {
    int playing = 0;
    double lastStart = 0;
  };
  std::map<std::string, FxCounter, std::less<>> fxCounters_;
  unsigned musicRequest = 0;  // a newer music request ends the routine of an older one
};
