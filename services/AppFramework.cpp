/*
 * Answers the dependency check one frame later through the running engine, or at once when there
 * is none.
 */
#include "services/AppFramework.h"

#include "engine/core/Engine.h"

void AppFramework::CheckAndFixDependencies(std::function<void(const std::string&)> done) {
  if (!done) return;
  if (!engine::Engine::HasCurrent()) {
    done(kAvailable);
    return;
  }
  engine::Engine::Current().PostAfterFrames(1, [done = std::move(done)] { done(kAvailable); });
}
