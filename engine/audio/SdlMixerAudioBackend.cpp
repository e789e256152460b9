/*
 * Plays voices through SDL_mixer while a voice table keeps the time. Play adds a voice and starts
 * it at once if it is due; otherwise Tick starts it when its delay has passed. State and Position
 * read the table's clock, not the mixer. channelOwner_ records which voice last took each channel,
 * and a voice touches a channel only while it is still the recorded owner.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kMusicChannel = 0;  // reserved: never picked for effects
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // The message is read before any cleanup call can change SDL's error state. The failure path
    // further down does the same and then undoes the earlier steps in reverse.
    error = SDL_GetError();
    return nullptr;
  }
  // Missing decoders surface later, as the clip that needs one fails to decode.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerAudioBackend> b(new SdlMixerAudioBackend());
  // Sized by what the mixer really allocated, which may be fewer than asked; owner 0 means no
  // voice.
  b->channelOwner_.assign(size_t(Mix_AllocateChannels(kInitialChannels)), 0);
  Mix_ReserveChannels(1);
  return b;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  StopAll();
  // Chunks must go while the device they were converted for is still open.
  AudioClip::ReleaseAllPayloads();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A voice can hold the number of a channel that was handed to another voice after its sound ended.
// Without the id check, halting or changing it would hit the other sound.
bool SdlMixerAudioBackend::OwnsChannel(const Voice& v) const {
  return v.channel >= 0 && size_t(v.channel) < channelOwner_.size() && channelOwner_[size_t(v.channel)] == v.id;
}

void SdlMixerAudioBackend::ApplyVolume(const Voice& v) {
  // Voice volume 0.5 with master 0.5 gives 0.25 * 128 = 32 on the mixer's scale.
  int volume = int(std::lround(std::clamp(v.params.volume, 0.0f, 1.0f) * master_ * MIX_MAX_VOLUME));
  if (v.streamed) {
    if (music_ == v.id) Mix_VolumeMusic(volume);
  } else if (OwnsChannel(v)) {
    Mix_Volume(v.channel, volume);
  }
}

// Takes the first idle channel, else doubles the pool (32, 64, 128, 256), else steals one; returns
// -1 if nothing may be stolen. Paused channels still count as playing to the mixer, so they are
// not taken as idle.
int SdlMixerAudioBackend::AcquireChannel(const Voice& v) {
  int count = int(channelOwner_.size());
  for (int ch = kMusicChannel + 1; ch < count; ++ch)
    if (!Mix_Playing(ch)) return ch;
  if (count < kMaxChannels) {
    int grown = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
    channelOwner_.resize(size_t(grown), 0);
    // The old count is the index of the first channel just added, which is certainly idle.
    if (grown > count) return count;
  }
  // Every channel busy: the least important voice no more important than this one gives way.
  Voice* victim = nullptr;
  for (auto& o : voices_.voices()) {
    if (o.id == v.id || o.streamed || o.channel <= kMusicChannel || !OwnsChannel(o)) continue;
    // Lower numbers matter more. For a new voice at 128, one at 100 is spared and one at 200 is
    // taken before one at 128; among equals the first in the table goes.
    if (o.params.priority < v.params.priority) continue;
    if (!victim || o.params.priority > victim->params.priority) victim = &o;
  }
  if (!victim) {
    if (!warnedNoChannel_) Debug::LogWarning("[Audio] out of mixer channels; quieter sounds are dropped");
    warnedNoChannel_ = true;
    return -1;
  }
  // Saved first because Halt resets it to -1. The victim is only marked as ended, not removed,
  // since Tick may be walking the table when it calls Start.
  int ch = victim->channel;
  Halt(*victim);
  // Ends the victim's clock so it reports stopped; Tick forgets it.
  victim->params.loop = false;
  victim->paused = false;
  victim->anchorPos = victim->length;
  return ch;
}

// Music streams if its clip can provide a stream, and otherwise plays as a chunk on the reserved
// channel. Effects take whatever AcquireChannel gives. The mixer reads -1 loops as endless and 0
// as a single pass.
void SdlMixerAudioBackend::Start(Voice& v) {
  v.started = true;  // a voice that cannot sound stays silent rather than retrying every frame
  v.startedLooping = v.params.loop;
  int loops = v.params.loop ? -1 : 0;
  if (v.params.music) {
    if (Mix_Music* m = v.clip->music()) {
      // Set before ApplyVolume, which uses it to choose between the music volume and a channel
      // volume.
      v.streamed = true;
      ApplyVolume(v);
      if (Mix_PlayMusic(m, loops) == 0) return;
      Debug::LogError("[Audio] cannot play music '" + v.clip->name() + "': " + Mix_GetError());
      v.streamed = false;
      return;
    }
  }
  Mix_Chunk* chunk = v.clip->chunk();
  if (!chunk) return;
  int ch = kMusicChannel;
  if (v.params.music) {
    // The tail of an earlier generated music may still be sounding here, as Tick lets single
    // passes play out.
    Mix_HaltChannel(kMusicChannel);
  } else {
    ch = AcquireChannel(v);
    if (ch < 0) return;
  }
  v.channel = ch;
  // Ownership has to be recorded before ApplyVolume, which ignores a voice that does not own its
  // channel.
  channelOwner_[size_t(ch)] = v.id;
  ApplyVolume(v);  // before the first sample is mixed
  if (Mix_PlayChannel(ch, chunk, loops) < 0) {
    Debug::LogWarning("[Audio] cannot play '" + v.clip->name() + "': " + Mix_GetError());
    channelOwner_[size_t(ch)] = 0;
    v.channel = -1;
  }
}

// Must run before Forget: a stream is halted only while music_ still names this voice.
void SdlMixerAudioBackend::Halt(Voice& v) {
  if (v.streamed) {
    if (music_ == v.id) Mix_HaltMusic();
  } else if (OwnsChannel(v)) {
    Mix_HaltChannel(v.channel);
    channelOwner_[size_t(v.channel)] = 0;
  }
  v.channel = -1;
}

void SdlMixerAudioBackend::Forget(AudioVoiceId id) {
  voices_.Remove(id);
  if (music_ == id) music_ = 0;
}

AudioVoiceId SdlMixerAudioBackend::Play(AudioClip& clip, const AudioVoiceParams& params, double delay) {
  if (params.music && music_) Stop(music_);
  Voice& v = voices_.Add(clip, params, delay, AudioVoiceTable::Now());
  AudioVoiceId id = v.id;
  // Set before Start, because ApplyVolume skips a streamed voice that music_ does not name.
  if (params.music) music_ = id;
  if (AudioVoiceTable::StateOf(v, AudioVoiceTable::Now()) == AudioVoiceState::Playing) Start(v);
  return id;
}

void SdlMixerAudioBackend::Stop(AudioVoiceId id) {
  if (auto* v = voices_.Find(id)) {
    Halt(*v);
    Forget(id);
  }
}

void SdlMixerAudioBackend::StopAll() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
  voices_.Clear();
  music_ = 0;
}

void SdlMixerAudioBackend::SetPaused(AudioVoiceId id, bool paused) {
  auto* v = voices_.Find(id);
  if (!v) return;
  // The clock is paused even for a voice that has not started, which has no mixer output to hold.
  AudioVoiceTable::SetPaused(*v, paused, AudioVoiceTable::Now());
  if (v->streamed) {
    if (music_ == id) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
  } else if (OwnsChannel(*v)) {
    paused ? Mix_Pause(v->channel) : Mix_Resume(v->channel);
  }
}

void SdlMixerAudioBackend::SetParams(AudioVoiceId id, const AudioVoiceParams& params) {
  auto* v = voices_.Find(id);
  if (!v) return;
  AudioVoiceTable::SetParams(*v, params, AudioVoiceTable::Now());
  // Only volume reaches the mixer here. Tick handles looping: switched on, the sound is restarted
  // after its pass; switched off, it is cut when the clock ends. Voices not yet started get their
  // volume in Start.
  if (v->started) ApplyVolume(*v);
}

AudioVoiceState SdlMixerAudioBackend::State(AudioVoiceId id) const {
  const auto* v = voices_.Find(id);
  return v ? AudioVoiceTable::StateOf(*v, AudioVoiceTable::Now()) : AudioVoiceState::Stopped;
}

double SdlMixerAudioBackend::Position(AudioVoiceId id) const {
  const auto* v = voices_.Find(id);
  return v ? AudioVoiceTable::PositionOf(*v, AudioVoiceTable::Now()) : 0.0;
}

void SdlMixerAudioBackend::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  for (const auto& v : voices_.voices())
    if (v.started) ApplyVolume(v);
}

void SdlMixerAudioBackend::ClipDestroyed(const AudioClip& clip) {
  // Ids are gathered first because Stop removes entries from the table being walked.
  std::vector<AudioVoiceId> ids;
  for (const auto& v : voices_.voices())
    if (v.clip == &clip) ids.push_back(v.id);
  for (AudioVoiceId id : ids) Stop(id);
}

void SdlMixerAudioBackend::Tick() {
  double now = AudioVoiceTable::Now();
  // Finished voices are collected and removed after the walk, so the loop's references into the
  // table stay valid.
  std::vector<AudioVoiceId> finished;
  for (auto& v : voices_.voices()) {
    AudioVoiceState state = AudioVoiceTable::StateOf(v, now);
    if (state == AudioVoiceState::Stopped) {
      finished.push_back(v.id);
    } else if (state == AudioVoiceState::Playing) {
      if (!v.started) {
        Start(v);
      } else if (v.params.loop && !v.startedLooping) {
        // Looping was switched on after the start: go again once the single pass has ended.
        bool alive = v.streamed ? (music_ == v.id && Mix_PlayingMusic()) : (OwnsChannel(v) && Mix_Playing(v.channel));
        if (!alive) {
          v.started = v.streamed = false;
          Start(v);
        }
      }
    }
  }
  // A 2 s clip at pitch 2 is finished by the clock after 1 s, with 1 s still to sound. Its voice
  // is forgotten now, and the channel becomes free once the mixer is done.
  for (AudioVoiceId id : finished) {
    auto* v = voices_.Find(id);
    // A single pass plays out its own tail (its clock may run ahead when pitched up); a loop must be cut.
    if (v->startedLooping) Halt(*v);
    Forget(id);
  }
}

}  // namespace engine
