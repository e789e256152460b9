#pragma once
// The process's audio output: one backend at a time (SDL mixer on a device, or the null backend),
// plus the master volume. Without Init the null backend is used.
#include "engine/audio/AudioBackend.h"

namespace engine {

class Audio {
 public:
  // Opens the SDL mixer when `wantDevice`; falls back to the null backend (with a logged warning) when
  // the device does not open. Returns true when a device is open. Replaces the current backend.
  static bool Init(bool wantDevice);
  // Stops every voice and closes the device; the null backend serves afterwards.
  static void Shutdown();

  static IAudioBackend& backend();
  static const char* backendName();
  static bool deviceOpen();

  static void SetMasterVolume(float volume);  // clamped to 0..1; kept across Init/Shutdown
  static float masterVolume();

  // Called by AudioClip's destructor so no voice outlives its clip.
  static void NotifyClipDestroyed(const AudioClip& clip);
};

}  // namespace engine
