/*
 * Turns a component's plain fields into backend voices. Play and PlayOneShot resolve the clip,
 * compute a volume from mute, blend and listener distance, start a voice and list the source with
 * AudioSystem. From then on SyncVoices, called by that system's Tick, drops finished voices and
 * pushes changed settings until no voice is left. One paused flag covers the main voice and the
 * one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource, "AudioSource");

namespace {
float Clamp01(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN becomes 0

// Id 0 means no voice. A voice waiting out its delay counts as live, a paused one does not.
bool Live(AudioVoiceId id) {
  if (!id) return false;
  AudioVoiceState s = Audio::backend().State(id);
  return s == AudioVoiceState::Playing || s == AudioVoiceState::Scheduled;
}

// The music flag is not compared, so a change to isMusic alone pushes nothing to voices already
// playing.
bool SameParams(const AudioVoiceParams& a, const AudioVoiceParams& b) {
  return a.volume == b.volume && a.pitch == b.pitch && a.loop == b.loop && a.priority == b.priority;
}
}  // namespace

// Voice ids, the paused flag and tracked_ keep their defaults: a copy owns no voices and is not
// yet listed in AudioSystem, so its first Play must list it. The resolved clip is carried over,
// which spares a second load.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clipPath(o.clipPath),
      loop(o.loop),
      volume(o.volume),
      pitch(o.pitch),
      mute(o.mute),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      playOnAwake(o.playOnAwake),
      priority(o.priority),
      isMusic(o.isMusic),
      clip_(o.clip_),
      resolvedPath_(o.resolvedPath_),
      resolved_(o.resolved_) {}

void AudioSource::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("clipPath", clipPath);
  v("loop", loop);
  v("volume", volume);
  v("pitch", pitch);
  v("mute", mute);
  v("spatialBlend", spatialBlend);
  v("minDistance", minDistance);
  v("maxDistance", maxDistance);
  v("playOnAwake", playOnAwake);
  v("priority", priority);
  v("isMusic", isMusic);
}

AudioClip* AudioSource::clip() {
  // Comparing paths catches direct writes to the public clipPath field, which go through no
  // setter.
  if (!resolved_ || clipPath != resolvedPath_) {
    // Tried once per path, so a missing clip logs one error rather than one per Play.
    clip_ = clipPath.empty() ? nullptr : Resources::Load<AudioClip>(clipPath);
    resolvedPath_ = clipPath;
    resolved_ = true;
  }
  return clip_;
}

void AudioSource::SetClip(AudioClip* c) {
  clip_ = c;
  // Assigned, not replaced: pooled sources keep their buffers from one clip to the next.
  if (c) {
    clipPath = c->path();
  } else {
    clipPath.clear();
  }
  // Marking the path as resolved keeps clip() from looking it up again. A generated clip has an
  // empty path, and without this clip() would replace it with nullptr.
  resolvedPath_ = clipPath;
  resolved_ = true;
}

// Loads at once, so a bad path is reported here and not at the next Play. Voices already playing
// are left alone.
void AudioSource::SetClipPath(std::string path) {
  clipPath = std::move(path);
  clip();
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0.0f;
  float v = Clamp01(volume);
  float blend = Clamp01(spatialBlend);
  // With no blend, no engine or no listener there is no distance to measure, and the volume goes
  // out unattenuated.
  if (blend <= 0.0f || !Engine::HasCurrent()) return v;
  AudioListener* listener = Engine::Current().System<AudioSystem>().listener();
  if (!listener) return v;
  // Inverse-distance rolloff, flat inside minDistance and beyond maxDistance.
  float lo = std::max(minDistance, 1e-3f);
  // std::clamp needs lo <= hi, so a maxDistance below minDistance is raised to it; the floor on lo
  // keeps the division below away from zero.
  float hi = std::max(maxDistance, lo);
  float d = Vector3::Distance(transform()->position(), listener->transform()->position());
  // With minDistance 1, distance 4 and blend 0.5, gain is 0.25 and the volume is scaled by 1 +
  // (0.25 - 1) * 0.5 = 0.625.
  float gain = lo / std::clamp(d, lo, hi);
  return v * (1.0f + (gain - 1.0f) * blend);
}

AudioVoiceParams AudioSource::MainParams(float vol) const {
  AudioVoiceParams p;
  p.volume = vol;
  p.pitch = pitch;
  p.loop = loop;
  p.music = isMusic;
  p.priority = priority;
  return p;
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("[Audio] ") + what + " on a disabled AudioSource ('" +
                    (gameObject() ? name() : std::string("?")) + "')");
  return false;
}

void AudioSource::Play() { PlayDelayed(0.0); }

// Restarts the main voice, leaving one-shots running. A disabled source or a clip that cannot load
// returns before the old voice is stopped, so a failed call does not cut what is playing. A
// negative delay counts as 0.
void AudioSource::PlayDelayed(double delay) {
  if (!CanPlay("Play")) return;
  AudioClip* c = clip();
  if (!c) return;
  IAudioBackend& b = Audio::backend();
  if (main_) b.Stop(main_);
  // The new main voice starts unpaused, and paused_ speaks for the whole source, so held one-shots
  // resume with it.
  if (paused_) {
    paused_ = false;
    for (auto& s : oneShots_) b.SetPaused(s.id, false);
  }
  pushed_ = MainParams(effectiveVolume());
  main_ = b.Play(*c, pushed_, std::max(0.0, delay));
  Track();
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
  if (!c) {
    Debug::LogWarning("[Audio] PlayOneShot without a clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  AudioVoiceParams p = MainParams(effectiveVolume() * Clamp01(volumeScale));
  p.loop = false;
  p.music = false;
  // While a main voice exists, pushed_ must keep what that voice was last told; overwriting it
  // here would hide a pending field change from SyncVoices.
  if (!main_) pushed_ = MainParams(effectiveVolume());
  AudioVoiceId id = Audio::backend().Play(*c, p, 0.0);
  // A one-shot started on a paused source is held at once and waits for UnPause or Play.
  if (paused_) Audio::backend().SetPaused(id, true);
  oneShots_.push_back({id, Clamp01(volumeScale)});
  Track();
}

// tracked_ stays set: the next AudioSystem Tick finds no voices here, drops the entry and clears
// the flag.
void AudioSource::Stop() {
  IAudioBackend& b = Audio::backend();
  if (main_) b.Stop(main_);
  for (auto& s : oneShots_) b.Stop(s.id);
  main_ = 0;
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  // Set even with no voice alive, so one-shots started later are held too.
  paused_ = true;
  IAudioBackend& b = Audio::backend();
  if (main_) b.SetPaused(main_, true);
  for (auto& s : oneShots_) b.SetPaused(s.id, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  IAudioBackend& b = Audio::backend();
  if (main_) b.SetPaused(main_, false);
  for (auto& s : oneShots_) b.SetPaused(s.id, false);
}

bool AudioSource::isPlaying() const {
  if (Live(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return Live(s.id); });
}

double AudioSource::time() const { return main_ ? Audio::backend().Position(main_) : 0.0; }

void AudioSource::Track() {
  // The flag keeps a source from being listed twice. Without an engine it stays false, so a later
  // play tries again.
  if (tracked_ || !Engine::HasCurrent()) return;
  tracked_ = true;
  Engine::Current().System<AudioSystem>().Track(this);
}

bool AudioSource::SyncVoices() {
  IAudioBackend& b = Audio::backend();
  // Finished voices go first, so the return value reflects only those still alive; paused and
  // scheduled ones are kept.
  if (main_ && b.State(main_) == AudioVoiceState::Stopped) main_ = 0;
  std::erase_if(oneShots_, [&](const OneShot& s) { return b.State(s.id) == AudioVoiceState::Stopped; });
  if (!main_ && oneShots_.empty()) return false;

  AudioVoiceParams p = MainParams(effectiveVolume());
  if (SameParams(p, pushed_)) return true;
  pushed_ = p;
  if (main_) b.SetParams(main_, p);
  for (auto& s : oneShots_) {
    AudioVoiceParams shot = p;
    // The stored scale is applied afresh to the new base volume: a one-shot at scale 0.5 goes to
    // 0.2 when the source drops to 0.4.
    shot.volume = p.volume * s.scale;
    shot.loop = false;
    shot.music = false;
    b.SetParams(s.id, shot);
  }
  return true;
}

void AudioSource::Awake() { clip(); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip()) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
