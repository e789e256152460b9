/*
 * Turns holds and direct writes into the time scale the caller must set, or nothing when it should
 * stay. Hold at 1.5 asks for 0, Write(2) then only updates the restore scale, and the last Release
 * answers 2.
 */
#include "core/PauseHolder.h"

#include <algorithm>

PauseHolder::Id PauseHolder::Hold(float currentScale, std::optional<float>& write) {
  const bool wasHeld = IsHeld();
  // Must come before the hold is added, since Remember ignores the scale once anything is held.
  Remember(currentScale);
  const Id id = nextId_++;
  holds_.push_back(id);
  write = wasHeld ? std::nullopt : std::optional<float>(0.0f);
  return id;
}

std::optional<float> PauseHolder::Release(Id id) {
  auto it = std::find(holds_.begin(), holds_.end(), id);
  if (id == 0 || it == holds_.end()) return std::nullopt;
  holds_.erase(it);
  if (IsHeld()) return std::nullopt;
  return restoreScale_;
}

std::optional<float> PauseHolder::Write(float value, float currentScale) {
  if (value <= 0.0f) {
    if (directHold_) return std::nullopt;
    const bool wasHeld = IsHeld();
    Remember(currentScale);
    directHold_ = true;
    return wasHeld ? std::nullopt : std::optional<float>(0.0f);
  }
  directHold_ = false;
  restoreScale_ = value;
  if (IsHeld()) return std::nullopt;
  return value;
}

std::optional<float> PauseHolder::ReleaseAll() {
  if (!IsHeld()) return std::nullopt;
  holds_.clear();
  directHold_ = false;
  return restoreScale_;
}
