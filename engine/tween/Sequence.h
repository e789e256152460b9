#pragma once
// A timeline of tweens and callbacks played as one tween. Tweens placed in it stop advancing on their
// own; the sequence moves them, and a large frame passes every start, end and callback in time order.
// Fill it before its first frame.
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence();

  // After everything placed so far.
  Sequence& Append(Tween& tween);
  // At the same start as the previous Append (or Insert).
  Sequence& Join(Tween& tween);
  // At `at` seconds from the sequence's start; the length grows to fit.
  Sequence& Insert(double at, Tween& tween);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(double at, std::function<void()> fn);

  int itemCount() const { return static_cast<int>(items_.size()); }

 protected:
  void ApplyTime(double time) override;
  void OnKilled() override;
  void OnLoopRestart() override;

 private:
  struct Item {
    Handle<Tween> tween;
    double start = 0;
    std::function<void()> callback;
  };
  bool Place(Tween& tween, double at);
  void Grow(double end);
  void GotoChildren(double time, bool forward);
  void FireCallbacks(double after, double upTo);

  std::vector<Item> items_;  // kept sorted by start, insertion order among equals
  double lastStart_ = 0;
  double timeline_ = 0;
  bool timelineBegun_ = false;
};

}  // namespace engine
