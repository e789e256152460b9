#pragma once
// A small static clip cache by resource path and a pool of persistent audio sources, beside the audio
// manager. Clips stay owned by engine::Resources; the cache remembers which paths it loaded.
#include <string_view>

namespace engine {
class AudioClip;
class AudioSource;
}

class SoundUtility {
 public:
  static bool ClipIsLoaded(std::string_view resPath);
  // The clip at `resPath`, loaded and remembered on first use; null (logged) when it does not load.
  static engine::AudioClip* GetClipOrLoad(std::string_view resPath);
  static void UnloadClip(std::string_view resPath);
  // The first pooled source that is not playing, else a new persistent "AudioSource" object; given the
  // clip and settings but not started.
  static engine::AudioSource* PoolAudioSource(engine::AudioClip* clip, bool loop, float volume, float pitch);
};
