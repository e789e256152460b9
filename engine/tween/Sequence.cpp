/*
 * Plays a sorted list of child tweens and callbacks along one timeline. The builder methods place
 * items and stretch the duration; after that Tween::Goto drives ApplyTime, which moves each child
 * to its own local time. Forward moves halt at intermediate starts and ends and fire callbacks,
 * while backward moves only rewind the children. Building must be finished before the first
 * applied step, as later additions are refused.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() : Tween(0) { SetEase(Ease::Linear); }

bool Sequence::Place(Tween& tween, double at) {
  if (started_ || applied_) {
    Debug::LogError("[Tween] a sequence cannot change once it has started");
    return false;
  }
  if (&tween == this || !tween.IsActive() || tween.IsNested() || tween.started_ || tween.applied_) {
    Debug::LogError("[Tween] only a fresh, free-standing tween can join a sequence");
    return false;
  }
  // An endless child has an infinite full duration, which would make the sequence's own length
  // infinite.
  if (tween.loops() < 0) {
    Debug::LogError("[Tween] a tween that loops forever cannot join a sequence");
    return false;
  }
  tween.parent_ = this;
  Item item;
  item.tween = Handle<Tween>(&tween);
  item.start = std::max(0.0, at);
  // upper_bound lands after items with an equal start, which keeps insertion order among them.
  auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                              [](double s, const Item& i) { return s < i.start; });
  items_.insert(pos, std::move(item));
  lastStart_ = std::max(0.0, at);
  // The child's delay and loops are measured now, so set them before adding it; a later change
  // does not lengthen the sequence.
  Grow(lastStart_ + tween.fullDuration());
  return true;
}

// Length only ever grows. Append a 1 s tween, Join a 3 s one, and the next Append starts at 3.
void Sequence::Grow(double end) {
  if (end > duration()) SetDuration(end);
}

Sequence& Sequence::Append(Tween& tween) {
  Place(tween, duration());
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  Place(tween, lastStart_);
  return *this;
}

Sequence& Sequence::Insert(double at, Tween& tween) {
  Place(tween, at);
  return *this;
}

// Leaves lastStart_ alone, so a Join after an interval still lines up with the tween placed before
// it.
Sequence& Sequence::AppendInterval(double seconds) {
  if (!started_) Grow(duration() + std::max(0.0, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(duration(), std::move(fn)); }

Sequence& Sequence::InsertCallback(double at, std::function<void()> fn) {
  if (started_ || applied_) {
    Debug::LogError("[Tween] a sequence cannot change once it has started");
    return *this;
  }
  const double start = std::max(0.0, at);
  Item item;
  item.start = start;
  item.callback = std::move(fn);
  auto pos = std::upper_bound(items_.begin(), items_.end(), start,
                              [](double s, const Item& i) { return s < i.start; });
  items_.insert(pos, std::move(item));
  Grow(start);
  return *this;
}

// Forward visits go in start order and backward ones in reverse. When two children drive the same
// value, the later one wins going forward and the earlier one has the last word on a rewind.
void Sequence::GotoChildren(double time, bool forward) {
  auto visit = [&](Item& item) {
    Tween* t = item.tween.Get();
    if (!t) return;
    const double local = time - item.start;
    if (local < 0) {
      // A child that has not started is left alone; moving it to 0 could make it capture its start
      // values too early.
      if (t->started_) t->Goto(0);
      return;
    }
    t->Goto(std::min(local, t->fullDuration()));
  };
  // Indices, not iterators: a child's callback may not add items, but it may kill things.
  if (forward) {
    for (size_t i = 0; i < items_.size() && !killed_; ++i) visit(items_[i]);
  } else {
    for (size_t i = items_.size(); i-- > 0 && !killed_;) visit(items_[i]);
  }
}

// The window excludes `after` and includes `upTo`, so consecutive calls that share a boundary fire
// a callback there once.
void Sequence::FireCallbacks(double after, double upTo) {
  for (size_t i = 0; i < items_.size() && !killed_; ++i) {
    const Item& item = items_[i];
    if (item.callback && item.start > after && item.start <= upTo) item.callback();
  }
}

void Sequence::ApplyTime(double time) {
  if (!timelineBegun_) {
    timelineBegun_ = true;
    timeline_ = -1.0;  // so callbacks at 0 fire
  }
  // Going from 0 to 1 with a child spanning 0.2 to 0.5 visits 0.2, 0.5 and then 1, so that child
  // completes before anything due later runs.
  const double from = timeline_;
  if (time >= from) {
    // Stop at every start and end on the way, so children and callbacks finish in time order.
    std::vector<double> stops;
    for (const Item& item : items_) {
      double s = item.start;
      if (s > from && s < time) stops.push_back(s);
      if (const Tween* t = item.tween.Get()) {
        double e = item.start + t->fullDuration();
        if (e > from && e < time) stops.push_back(e);
      }
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    double cursor = from;
    for (double s : stops) {
      GotoChildren(s, true);
      FireCallbacks(cursor, s);
      cursor = s;
      if (killed_) return;
    }
    GotoChildren(time, true);
    FireCallbacks(cursor, time);
  } else {
    GotoChildren(time, false);
    // Back at the start, the next forward move begins from -1 again and callbacks at 0 can fire
    // once more.
    if (time <= 0) timelineBegun_ = false;
  }
  timeline_ = time;
}

void Sequence::OnLoopRestart() {
  GotoChildren(0, false);
  timelineBegun_ = false;
}

// Children hold a raw pointer to this sequence, so they must die with it. MarkKilled ends them
// without running their OnComplete.
void Sequence::OnKilled() {
  for (Item& item : items_)
    if (Tween* t = item.tween.Get()) t->MarkKilled();
}

}  // namespace engine
