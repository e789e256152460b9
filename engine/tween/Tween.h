#pragma once
// A tween: a value driven from its start to its end over a duration, through an ease. The TweenManager of
// the current engine owns every tween and advances the free-standing ones once per frame in the tween
// phase (game time, or real time when asked); tweens placed in a Sequence are driven by it instead.
// Keep a Handle<Tween> to refer to one later: it goes false once the tween is killed or completes.
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Sequence;
class TweenManager;

class Tween : public Object {
 public:
  ~Tween() override;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings; call them before the tween's first frame.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(double seconds);
  // loops: how many times it plays (-1 forever; 0 counts as 1).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real (unscaled) time: keeps playing while the game's time scale is 0.
  Tween& SetRealTime(bool realTime = true);
  // The object the tween animates; once it is destroyed the tween ends quietly (no OnComplete).
  Tween& SetTarget(const Object* target);
  Tween& SetId(std::string id);

  Tween& OnStart(std::function<void()> fn);         // once, when the delay has passed
  Tween& OnUpdate(std::function<void()> fn);        // after every applied step
  Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop
  Tween& OnComplete(std::function<void()> fn);      // at the end of the last loop

  // Stops the tween. With `complete`, it first jumps to its end and runs OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsNested() const { return parent_ != nullptr; }
  bool realTime() const { return realTime_; }
  Ease ease() const { return ease_; }
  double delay() const { return delay_; }
  int loops() const { return loops_; }
  double duration() const { return duration_; }  // one loop
  // Delay plus every loop; infinity when looping forever.
  double fullDuration() const;
  double elapsed() const { return position_; }  // delay included
  int completedLoops() const { return completedLoops_; }
  const std::string& id() const { return id_; }
  Object* target() const { return target_.GetObject(); }
  bool HasTarget() const { return target_.IsSet(); }

 protected:
  explicit Tween(double duration);

  // Captures start values; runs once when the delay first passes.
  virtual void Begin() {}
  // Shows the state at `time` (0..duration) of one loop, after yoyo reversal.
  virtual void ApplyTime(double time) = 0;
  // False once the animated object is gone.
  virtual bool TargetAlive() const { return !target_.IsSet() || target_.GetObject() != nullptr; }
  virtual void OnKilled() {}
  // A Restart loop is about to begin again (sequences rewind their children).
  virtual void OnLoopRestart() {}

  void SetDuration(double d) { duration_ = d; }
  // The fraction 0..1 of a loop at `time`, eased; exactly 0 and 1 at the ends.
  float EasedFraction(double time) const;

 private:
  friend class TweenManager;
  friend class Sequence;

  // Moves to `total` seconds since the tween was placed (delay included), clamped to its full duration.
  void Goto(double total);
  void FinishIfDone(double active);
  void MarkKilled();

  double duration_ = 0;
  double delay_ = 0;
  double position_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  bool realTime_ = false;
  bool paused_ = false;
  bool started_ = false;
  bool applied_ = false;
  bool complete_ = false;
  bool killed_ = false;
  int completedLoops_ = 0;
  int lastLoop_ = 0;
  HandleBase target_;
  std::string id_;
  Tween* parent_ = nullptr;
  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_;
};

}  // namespace engine
