/*
 * Keeps handles to the sources that have voices and to the current listener. Each Tick syncs the
 * sources, removes those with nothing left to play, then ticks the backend, so new settings arrive
 * before it advances.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(AudioSystem, FramePhase::Tweens);

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetListener(AudioListener* listener) { listener_ = listener; }

void AudioSystem::ClearListener(AudioListener* listener) {
  // A listener disabled after another took over must not clear its successor.
  if (listener_.Get() == listener) listener_ = nullptr;
}

void AudioSystem::Track(AudioSource* source) { active_.emplace_back(source); }

void AudioSystem::Tick() {
  // Index walk: a source may start another while it syncs.
  for (size_t i = 0; i < active_.size();) {
    AudioSource* s = active_[i].Get();
    if (s && s->SyncVoices()) {
      ++i;
      continue;
    }
    // Lets the source list itself again on its next play. The last entry then fills the gap, and i
    // stays put so that entry is synced too.
    if (s) s->tracked_ = false;
    active_[i] = active_.back();
    active_.pop_back();
  }
  Audio::backend().Tick();
}

}  // namespace engine
