/*
 * Moves a tween to an absolute time and works out what that means: delay, current loop, position
 * within it, callbacks and completion. Everything goes through Goto, which the manager calls for
 * free-standing tweens and a Sequence for its children; subclasses show the result in ApplyTime.
 * Callbacks run in the middle of Goto and may kill the tween, so killed_ is checked again after
 * them. Killing only marks the object, and its owner frees it later.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Sums of tiny frame steps land a hair short of the end; within this they count as the end.
constexpr double kEndEpsilon = 1e-9;
// A single step that passes more loops than this reports only the last ones.
constexpr int kMaxLoopPasses = 64;
}  // namespace

Tween::Tween(double duration) : duration_(std::max(0.0, duration)) {}
Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(double seconds) {
  delay_ = std::max(0.0, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
  realTime_ = realTime;
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  target_ = HandleBase(target);
  return *this;
}
Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  onStepComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

// A 0.5 s delay with 3 loops of 2 s gives 6.5.
double Tween::fullDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return delay_ + duration_ * loops_;
}

// The ends bypass the curve, so rounding in it cannot leave a value just short of its target. A
// zero duration counts as finished, which also avoids dividing by zero.
float Tween::EasedFraction(double time) const {
  if (duration_ <= 0 || time >= duration_) return 1.0f;
  if (time <= 0) return 0.0f;
  return Easing::Evaluate(ease_, static_cast<float>(time / duration_));
}

void Tween::Goto(double total) {
  if (killed_) return;
  total = std::clamp(total, 0.0, fullDuration());
  const double prev = position_;
  // A repeated position does nothing, but the first call must get through even at 0 so that the
  // start state is shown.
  if (applied_ && total == prev) return;
  position_ = total;

  // Odd loops of a Yoyo run backwards, so a two-loop Yoyo finishes at time 0, where it began.
  auto loopTime = [this](double t, int loop) {
    return loopType_ == LoopType::Yoyo && (loop % 2) == 1 ? duration_ - t : t;
  };

  if (total < delay_) {
    // Only a sequence rewinding its children moves a tween back before its start.
    if (started_ && total < prev) {
      // started_ stays true, so playing forward again reuses the captured start values instead of
      // calling Begin a second time.
      ApplyTime(0);
      lastLoop_ = 0;
      completedLoops_ = 0;
      complete_ = false;
    }
    return;
  }
  if (!started_) {
    started_ = true;
    Begin();
    if (onStart_) onStart_();
    if (killed_) return;
  }

  const double active = total - delay_;
  const bool finite = loops_ >= 0;
  const bool atEnd = finite && (duration_ <= 0 || active >= duration_ * loops_ - kEndEpsilon);
  int loop = 0;
  double t = 0;
  if (duration_ <= 0) {
    loop = finite ? loops_ - 1 : 0;
  } else if (atEnd) {
    // Dividing would name a loop that does not exist: 6 s into 3 loops of 2 s gives index 3. The
    // end is therefore shown as the last loop at its full duration.
    loop = loops_ - 1;
    t = duration_;
  } else {
    const double k = std::floor(active / duration_);
    // The cap keeps the cast within int range when a tiny duration gives a huge loop count.
    loop = static_cast<int>(std::min(k, 1e9));
    t = std::max(0.0, active - k * duration_);
  }

  if (loop > lastLoop_) {
    if (loop - lastLoop_ > kMaxLoopPasses) {
      // Jumping from loop 0 to loop 100 counts 36 loops silently and then plays out the remaining
      // 64.
      completedLoops_ += loop - lastLoop_ - kMaxLoopPasses;
      lastLoop_ = loop - kMaxLoopPasses;
    }
    // Each passed loop is shown at its end before its callback runs. With 2 s loops, a step to 5 s
    // finishes loops 0 and 1, then shows loop 2 at 1 s.
    for (int l = lastLoop_; l < loop; ++l) {
      ApplyTime(loopTime(duration_, l));
      ++completedLoops_;
      if (onStepComplete_) onStepComplete_();
      if (killed_) return;
      if (loopType_ == LoopType::Restart) OnLoopRestart();
    }
  } else if (loop < lastLoop_) {
    // Moving backwards corrects the count without reporting any steps.
    completedLoops_ = loop;
  }
  lastLoop_ = loop;
  if (!atEnd) complete_ = false;

  ApplyTime(loopTime(t, loop));
  applied_ = true;
  if (onUpdate_) onUpdate_();
  if (killed_) return;
  if (atEnd) {
    // complete_ makes the final callbacks fire once per arrival at the end; moving back clears it.
    // The last loop is counted here because the pass above covers only the loops before it.
    if (!complete_) {
      complete_ = true;
      ++completedLoops_;
      if (onStepComplete_) onStepComplete_();
      if (killed_) return;
      if (onComplete_) onComplete_();
    }
    // A nested tween stays alive after finishing, since its sequence may still rewind or repeat
    // it.
    if (!parent_) MarkKilled();
  }
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && !complete_ && TargetAlive()) {
    if (loops_ < 0) {
      // Forever-looping: finish the loop it is in.
      started_ = true;
      // There is no final time to go to, so the current loop's own end is used: 0 when a Yoyo is
      // on its way back, otherwise the duration.
      ApplyTime(loopType_ == LoopType::Yoyo && (lastLoop_ % 2) == 1 ? 0.0 : duration_);
      complete_ = true;
      if (onComplete_) onComplete_();
    } else {
      Goto(fullDuration());
    }
  }
  MarkKilled();
}

// The flag is set before OnKilled, so a nested call returns at once and the hook runs a single
// time. No user callback is run from here.
void Tween::MarkKilled() {
  if (killed_) return;
  killed_ = true;
  OnKilled();
  MarkDead();
}

}  // namespace engine
