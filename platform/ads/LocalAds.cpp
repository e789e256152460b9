#include "platform/ads/LocalAds.h"

#include "engine/core/Engine.h"

namespace platform {

void LocalAds::Show(AdKind, std::function<void(AdOutcome)> done) {
  if (!done) return;
  // Answered on a later frame, as a real network would; without an engine there is no frame to wait for.
  if (engine::Engine::HasCurrent()) {
    engine::Engine::Current().Post([done = std::move(done)] { done(AdOutcome::NotAvailable); });
  } else {
    done(AdOutcome::NotAvailable);
  }
}

}  // namespace platform
