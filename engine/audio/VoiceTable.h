#pragma once
// Voice bookkeeping shared by the audio backends: each voice's position is a clock on unscaled time
// (anchor time, anchor position, pitch), so pause, delay, pitch and loop changes re-anchor it.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioVoiceTable {
 public:
  struct Voice {
    AudioVoiceId id = 0;
    AudioClip* clip = nullptr;  // borrowed; the clip stops its voices before it goes
    double length = 0;          // clip seconds
    AudioVoiceParams params;
    double anchorTime = 0;  // unscaled time at which the clip is at anchorPos (a future time while delayed)
    double anchorPos = 0;   // clip seconds, unwrapped for loops
    bool paused = false;
    double delayLeft = 0;  // remaining delay, kept while paused before the start

    // Output bookkeeping of a device backend.
    int channel = -1;
    bool started = false;
    bool streamed = false;      // through the mixer's music stream rather than a channel
    bool startedLooping = false;
  };

  // Unscaled time of the current engine (0 without one).
  static double Now();

  Voice& Add(AudioClip& clip, const AudioVoiceParams& params, double delay, double now);
  Voice* Find(AudioVoiceId id);
  const Voice* Find(AudioVoiceId id) const;
  void Remove(AudioVoiceId id);
  void Clear() { voices_.clear(); }
  std::vector<Voice>& voices() { return voices_; }

  static AudioVoiceState StateOf(const Voice& v, double now);
  static double PositionOf(const Voice& v, double now);
  static void SetPaused(Voice& v, bool paused, double now);
  static void SetParams(Voice& v, const AudioVoiceParams& params, double now);

 private:
  static double RawPosition(const Voice& v, double now);
  std::vector<Voice> voices_;
};

}  // namespace engine
