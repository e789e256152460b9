#pragma once
// Who holds the game paused, and the time scale to restore when the last hold lets go. Screens take a
// hold each; direct time-scale writes count as one more holder of their own (a 0 write holds, any other
// value ends that hold and becomes the scale to restore). The first hold keeps the scale it found, so
// nested pauses never restore to 0. Pure bookkeeping: each call answers the scale to write, if any.
#include <optional>
#include <vector>

class PauseHolder {
 public:
  using Id = int;  // 0 is never a hold

  // A new hold; the first one remembers `currentScale` (when above 0) and asks for 0.
  Id Hold(float currentScale, std::optional<float>& write);
  // Ends a hold and answers the restore scale when it was the last. An id that is not held (0, one
  // already released, one from a screen whose pause never fired) changes nothing.
  std::optional<float> Release(Id id);
  // Ends every hold, direct or not (their scene is going); answers the restore scale when anything was held.
  std::optional<float> ReleaseAll();
  // A direct write of `value`.
  std::optional<float> Write(float value, float currentScale);

  bool IsHeld() const { return !holds_.empty() || directHold_; }
  int HoldCount() const { return static_cast<int>(holds_.size()) + (directHold_ ? 1 : 0); }
  // The scale the game returns to (timeScaleCache); 1 until a pause has been taken.
  float RestoreScale() const { return restoreScale_; }

 private:
  void Remember(float currentScale) {
    if (!IsHeld() && currentScale > 0.0f) restoreScale_ = currentScale;
  }

  std::vector<Id> holds_;
  Id nextId_ = 1;
  bool directHold_ = false;
  float restoreScale_ = 1.0f;
};
