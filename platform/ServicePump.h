#pragma once
// Drives the local backends' timed events (an advert filling, a purchase completing) once a frame in
// unscaled time, so they arrive while the game is paused. A backend adds itself once; the pump forgets it
// when it is gone. Nothing is allocated per frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace platform {

class PumpedService {
 public:
  virtual ~PumpedService() = default;
  // Delivers whatever is due by `unscaledNow`.
  virtual void Pump(double unscaledNow) = 0;
};

// Answers a local backend gives at the next pump instead of inside the call that asked for them.
class DeferredCalls {
 public:
  // The first call adds `owner` to the pump.
  void Add(const std::shared_ptr<PumpedService>& owner, std::function<void()> fn);
  // Runs what was due before this call; calls added meanwhile wait for the next pump.
  void Run();

 private:
  bool pumped_ = false;
  std::vector<std::function<void()>> due_, running_;
};

class ServicePump : public engine::EngineSystem {
 public:
  // Pumped in every engine from now on; adding one twice pumps it once.
  static void Add(const std::shared_ptr<PumpedService>& service);
  static size_t Count();
  void Tick() override;
};

}  // namespace platform
