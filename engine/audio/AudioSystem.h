#pragma once
// Per-engine audio bookkeeping, ticked after LateUpdate: pushes each playing source's volume, pitch and
// loop to its voices (so plain field writes take effect), remembers the listener, ticks the backend.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  ~AudioSystem() override;
  void Tick() override;

  // The enabled listener that arrived last; nullptr when there is none.
  AudioListener* listener() const { return listener_.Get(); }
  void SetListener(AudioListener* listener);
  void ClearListener(AudioListener* listener);

  void Track(AudioSource* source);

 private:
  std::vector<Handle<AudioSource>> active_;
  Handle<AudioListener> listener_;
};

}  // namespace engine
