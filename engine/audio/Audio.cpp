/*
 * Owns the single audio backend of the process and forwards calls to it. Init installs the SDL
 * mixer or, failing that, the null backend, and backend() creates a null one on demand, so callers
 * get an object to talk to even before Init or after Shutdown. The master volume is kept apart
 * from the backend and handed to each new one.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct AudioState {
  std::unique_ptr<IAudioBackend> backend;
  bool device = false;
  float master = 1.0f;
};
// Never freed: clips cached in static storage may be destroyed after any static of ours.
AudioState& S() {
  static auto* state = new AudioState();
  return *state;
}
}  // namespace

bool Audio::Init(bool wantDevice) {
  // Clears the old backend first; otherwise a failed open would leave it in place at the null
  // check below.
  Shutdown();
  AudioState& s = S();
  if (wantDevice) {
    std::string error;
    if (auto sdl = SdlMixerAudioBackend::Open(error)) {
      s.backend = std::move(sdl);
      s.device = true;
    } else {
      Debug::LogWarning("[Audio] no audio device (" + error + "); continuing without sound");
    }
  }
  if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();
  s.backend->SetMasterVolume(s.master);
  return s.device;
}

void Audio::Shutdown() {
  AudioState& s = S();
  if (s.backend) s.backend->StopAll();
  s.backend.reset();
  s.device = false;
}

IAudioBackend& Audio::backend() {
  AudioState& s = S();
  if (!s.backend) {
    s.backend = std::make_unique<NullAudioBackend>();
    s.backend->SetMasterVolume(s.master);
  }
  return *s.backend;
}

const char* Audio::backendName() { return backend().name(); }
bool Audio::deviceOpen() { return S().device; }

void Audio::SetMasterVolume(float volume) {
  AudioState& s = S();
  s.master = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN too
  if (s.backend) s.backend->SetMasterVolume(s.master);
}

float Audio::masterVolume() { return S().master; }

void Audio::NotifyClipDestroyed(const AudioClip& clip) {
  // Does not go through backend(), which would create a null backend just to tell it about a clip.
  if (auto& b = S().backend) b->ClipDestroyed(clip);
}

}  // namespace engine
