#include "engine/audio/VoiceTable.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Headless time is a sum of fixed steps: 30 steps of 1/60 may land a hair either side of 0.5.
constexpr double kEpsilon = 1e-9;
AudioVoiceId g_nextId = 1;

double Rate(const AudioVoiceParams& p) { return std::fabs(static_cast<double>(p.pitch)); }
}  // namespace

double AudioVoiceTable::Now() { return Engine::HasCurrent() ? Time::unscaledTime() : 0.0; }

AudioVoiceTable::Voice& AudioVoiceTable::Add(AudioClip& clip, const AudioVoiceParams& params, double delay,
                                             double now) {
  Voice v;
  v.id = g_nextId++;
  v.clip = &clip;
  v.length = std::max(0.0, clip.length());
  v.params = params;
  v.anchorTime = now + std::max(0.0, delay);
  voices_.push_back(v);
  return voices_.back();
}

AudioVoiceTable::Voice* AudioVoiceTable::Find(AudioVoiceId id) {
  if (id == 0) return nullptr;
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioVoiceTable::Voice* AudioVoiceTable::Find(AudioVoiceId id) const {
  return const_cast<AudioVoiceTable*>(this)->Find(id);
}

void AudioVoiceTable::Remove(AudioVoiceId id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

double AudioVoiceTable::RawPosition(const Voice& v, double now) {
  if (v.paused || now <= v.anchorTime) return v.anchorPos;
  return v.anchorPos + (now - v.anchorTime) * Rate(v.params);
}

AudioVoiceState AudioVoiceTable::StateOf(const Voice& v, double now) {
  if (v.paused) return AudioVoiceState::Paused;
  if (now < v.anchorTime - kEpsilon) return AudioVoiceState::Scheduled;
  if (!v.params.loop && RawPosition(v, now) >= v.length - kEpsilon) return AudioVoiceState::Stopped;
  return AudioVoiceState::Playing;
}

double AudioVoiceTable::PositionOf(const Voice& v, double now) {
  if (StateOf(v, now) == AudioVoiceState::Stopped) return 0.0;
  double pos = RawPosition(v, now);
  if (v.params.loop) return v.length > 0 ? std::fmod(pos, v.length) : 0.0;
  return std::min(pos, v.length);
}

void AudioVoiceTable::SetPaused(Voice& v, bool paused, double now) {
  if (paused == v.paused) return;
  if (paused) {
    if (now < v.anchorTime) {
      v.delayLeft = v.anchorTime - now;
    } else {
      v.anchorPos = RawPosition(v, now);
      v.delayLeft = 0;
    }
    v.paused = true;
  } else {
    v.anchorTime = now + v.delayLeft;
    v.delayLeft = 0;
    v.paused = false;
  }
}

void AudioVoiceTable::SetParams(Voice& v, const AudioVoiceParams& params, double now) {
  bool clockChanges = Rate(params) != Rate(v.params) || params.loop != v.params.loop;
  if (clockChanges && !v.paused && now > v.anchorTime) {
    // Re-anchor only when the clock changes: repeated re-anchoring would accumulate rounding.
    v.anchorPos = RawPosition(v, now);
    v.anchorTime = now;
  }
  if (v.params.loop && !params.loop && v.length > 0) v.anchorPos = std::fmod(v.anchorPos, v.length);
  bool music = v.params.music;
  v.params = params;
  v.params.music = music;
}

}  // namespace engine
