/*
 * Registers the listener with the current engine's AudioSystem on enable and withdraws it on
 * disable. The static volume calls forward to Audio's master volume, so they need no listener
 * instance.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener, "AudioListener");

void AudioListener::OnEnable() { Engine::Current().System<AudioSystem>().SetListener(this); }
void AudioListener::OnDisable() { Engine::Current().System<AudioSystem>().ClearListener(this); }

float AudioListener::volume() { return Audio::masterVolume(); }
void AudioListener::SetVolume(float volume) { Audio::SetMasterVolume(volume); }

}  // namespace engine
