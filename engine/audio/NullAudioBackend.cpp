/*
 * Simulates playback with a table of voices and a clock: nothing sounds, and states and positions
 * are computed from the time at each query. music_ names the single music voice, and every path
 * that removes that voice also resets it.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

AudioVoiceId NullAudioBackend::Play(AudioClip& clip, const AudioVoiceParams& params, double delay) {
  // Only one music plays at a time, so a new one ends the old, even if the new one is still
  // waiting out its delay.
  if (params.music && music_) Stop(music_);
  AudioVoiceId id = voices_.Add(clip, params, delay, AudioVoiceTable::Now()).id;
  if (params.music) music_ = id;
  return id;
}

void NullAudioBackend::Stop(AudioVoiceId id) {
  voices_.Remove(id);
  if (id == music_) music_ = 0;
}

void NullAudioBackend::StopAll() {
  voices_.Clear();
  music_ = 0;
}

void NullAudioBackend::SetPaused(AudioVoiceId id, bool paused) {
  if (auto* v = voices_.Find(id)) AudioVoiceTable::SetPaused(*v, paused, AudioVoiceTable::Now());
}

void NullAudioBackend::SetParams(AudioVoiceId id, const AudioVoiceParams& params) {
  if (auto* v = voices_.Find(id)) AudioVoiceTable::SetParams(*v, params, AudioVoiceTable::Now());
}

AudioVoiceState NullAudioBackend::State(AudioVoiceId id) const {
  const auto* v = voices_.Find(id);
  // An unknown id reads as stopped, so callers get the same answer before and after Tick removes a
  // finished voice.
  return v ? AudioVoiceTable::StateOf(*v, AudioVoiceTable::Now()) : AudioVoiceState::Stopped;
}

double NullAudioBackend::Position(AudioVoiceId id) const {
  const auto* v = voices_.Find(id);
  return v ? AudioVoiceTable::PositionOf(*v, AudioVoiceTable::Now()) : 0.0;
}

void NullAudioBackend::ClipDestroyed(const AudioClip& clip) {
  auto& all = voices_.voices();
  // Must come before the erase, since the music voice has to be found to compare its clip.
  if (music_) {
    const auto* m = voices_.Find(music_);
    if (m && m->clip == &clip) music_ = 0;
  }
  std::erase_if(all, [&](const AudioVoiceTable::Voice& v) { return v.clip == &clip; });
}

void NullAudioBackend::Tick() {
  double now = AudioVoiceTable::Now();
  auto& all = voices_.voices();
  std::erase_if(all, [&](const AudioVoiceTable::Voice& v) {
    bool done = AudioVoiceTable::StateOf(v, now) == AudioVoiceState::Stopped;
    if (done && v.id == music_) music_ = 0;
    return done;
  });
}

}  // namespace engine
