/*
 * Builds tweens that write eased values into transforms and UI components. For an object, a
 * factory function wraps the target in a getter and setter that go through a Handle, and Make()
 * passes them to a tween created by the current TweenManager. Begin() reads the start value;
 * ApplyTime() then turns the time into an eased fraction and calls the setter. PropertyTween
 * travels from that start to an end, while OffsetTween adds an offset and comes back. Without an
 * engine the factories return one shared Sequence, so chained calls still work.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// One overload for each value type PropertyTween is used with, so its template code can call plain
// Lerp. None of them clamps t.
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
float Lerp(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A value read at the start and driven toward `to`. The getter and setter reach the target through a
// handle, so a dead target is simply skipped.
template <class T>
class PropertyTween : public Tween {
 public:
  PropertyTween(double duration, T to, std::function<bool(T&)> get, std::function<void(const T&)> set)
      : Tween(duration), to_(to), get_(std::move(get)), set_(std::move(set)) {}

 protected:
  // The start is read here and not in the constructor, so changes made to the target before the
  // tween begins count. Prepare() must follow the read, since RotateTween works out its end from
  // the start.
  void Begin() override {
    // With the target gone, the start becomes the end and the path has no length.
    if (!get_(from_)) from_ = to_;
    Prepare(from_, to_);
  }
  void ApplyTime(double time) override {
    if (!TargetAlive()) return;
    const float e = EasedFraction(time);
    // At the ends the stored values go out as they are, because from + (end - from) * t can miss
    // the end by a rounding error.
    T v = e >= 1.0f ? end_ : e <= 0.0f ? from_ : Lerp(from_, end_, e);
    set_(v);
  }
  // Lets a tween adjust its path (rotations take the short way).
  virtual void Prepare(const T&, const T& to) { end_ = to; }

  T to_{};
  T from_{};
  T end_{};
  std::function<bool(T&)> get_;
  std::function<void(const T&)> set_;
};

class RotateTween : public PropertyTween<Vector3> {
 public:
  RotateTween(double d, Vector3 to, RotateMode mode, std::function<bool(Vector3&)> get,
              std::function<void(const Vector3&)> set)
      : PropertyTween(d, to, std::move(get), std::move(set)), mode_(mode) {}

 protected:
  void Prepare(const Vector3& from, const Vector3& to) override {
    // The angles stand as given: 0 to 360 is a full turn here, while the code below would make it
    // 0 to 0 and not move.
    if (mode_ == RotateMode::FastBeyond360) {
      end_ = to;
      return;
    }
    // Each axis ends at its start plus the signed shortest difference. From 350 to 10 DeltaAngle
    // gives 20, so the end is 370 and the Lerp climbs 20 degrees instead of running back 340.
    end_ = {from.x + Mathf::DeltaAngle(from.x, to.x), from.y + Mathf::DeltaAngle(from.y, to.y),
            from.z + Mathf::DeltaAngle(from.z, to.z)};
  }

 private:
  RotateMode mode_;
};

// Offsets from the start value; the last one returns to it exactly.
class OffsetTween : public Tween {
 public:
  OffsetTween(double duration, std::function<bool(Vector3&)> get, std::function<void(const Vector3&)> set)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)) {
    // Set in the constructor, so a SetEase() chained on the returned tween comes later and wins.
    SetEase(Ease::Linear);
  }

 protected:
  void Begin() override {
    if (!get_(origin_)) origin_ = Vector3::zero();
  }
  void ApplyTime(double time) override {
    if (!TargetAlive()) return;
    const float t = EasedFraction(time);
    // Both ends write origin_ itself, so no rounding error stays on the target. In between, t lies
    // strictly inside 0 to 1, which ShakeTween relies on when it turns t into an index.
    set_(t >= 1.0f || t <= 0.0f ? origin_ : origin_ + Offset(t));
  }
  virtual Vector3 Offset(float t) = 0;

  // Each offset is added to this value from Begin(), so offsets do not build up from frame to
  // frame.
  Vector3 origin_;
  std::function<bool(Vector3&)> get_;
  std::function<void(const Vector3&)> set_;
};

class PunchTween : public OffsetTween {
 public:
  PunchTween(double d, Vector3 punch, int vibrato, float elasticity, bool snapping, std::function<bool(Vector3&)> get,
             std::function<void(const Vector3&)> set)
      : OffsetTween(d, std::move(get), std::move(set)), punch_(punch), elasticity_(Mathf::Clamp01(elasticity)),
        snapping_(snapping) {
    // Two half-waves make one oscillation: 10 per second for 0.5 seconds gives 10. A whole count
    // puts the sine at zero when the tween ends, and the minimum of 1 lets a vibrato of 0 still
    // push out once.
    halfWaves_ = std::max(1, static_cast<int>(std::lround(2.0 * std::max(0, vibrato) * d)));
  }

 protected:
  // Half-waves of a sine under a falling envelope; swings back past the start are scaled by elasticity.
  Vector3 Offset(float t) override {
    // With 10 half-waves, t = 0.05 is the first peak: sine 1, envelope 0.95, so 95% of the punch.
    // At t = 0.15 the sine is -1, and elasticity 0.5 makes the offset -0.5 * 0.85 = -0.425 of the
    // punch.
    float s = std::sin(Mathf::PI * static_cast<float>(halfWaves_) * t);
    if (s < 0) s *= elasticity_;
    Vector3 o = punch_ * (s * (1.0f - t));
    // Rounds the offset, not the final value: an origin of 0.3 with an offset of 2.4 gives 2.3.
    if (snapping_) o = {std::round(o.x), std::round(o.y), std::round(o.z)};
    return o;
  }

 private:
  Vector3 punch_;
  float elasticity_;
  bool snapping_;
  int halfWaves_ = 1;
};

// Walks in straight lines through random points drawn in Begin(), so Offset() depends on t alone.
class ShakeTween : public OffsetTween {
 public:
  ShakeTween(double d, Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut,
             std::function<bool(Vector3&)> get, std::function<void(const Vector3&)> set)
      : OffsetTween(d, std::move(get), std::move(set)), strength_(strength),
        randomness_(Mathf::Clamp(randomness, 0.0f, 180.0f)), snapping_(snapping), fadeOut_(fadeOut),
        shakes_(std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * d)))) {}

 protected:
  void Begin() override {
    OffsetTween::Begin();
    // Each shake heads roughly back the way the last one came, turned by up to `randomness` degrees.
    RandomStream& rng = Random::Cosmetic();
    // assign() drops the points of an earlier Begin(). A zero point at each end lets the path
    // leave and rejoin the start without a jump.
    points_.assign(1, Vector3::zero());
    float angle = rng.Range(0.0f, 360.0f);
    for (int i = 0; i < shakes_; ++i) {
      // Adding 180 degrees points back across the start. After an angle of 30 with randomness 90,
      // the next lies between 120 and 300; with randomness 0 the x-y direction stays on one line.
      if (i > 0) angle += 180.0f + rng.Range(-randomness_, randomness_);
      // With 5 shakes the factors are 1, 0.8, 0.6, 0.4 and 0.2, and the closing zero point
      // finishes the fade.
      const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes_) : 1.0f;
      const float rad = angle * Mathf::Deg2Rad;
      // x and y share one angle, while z is drawn on its own. Without z strength that draw is
      // skipped, so fewer numbers are taken from the cosmetic stream.
      Vector3 dir{std::cos(rad), std::sin(rad), strength_.z != 0.0f ? rng.Range(-1.0f, 1.0f) : 0.0f};
      Vector3 p = Vector3::Scale(dir, strength_) * fade;
      if (snapping_) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
      points_.push_back(p);
    }
    points_.push_back(Vector3::zero());
  }
  Vector3 Offset(float t) override {
    // Before Begin() has filled the list, size() - 2 would wrap around to a huge index.
    if (points_.size() < 2) return Vector3::zero();
    // 5 shakes give 7 points and 6 segments, so t = 0.25 makes x 1.5, halfway between points 1 and
    // 2. The min() below keeps i + 1 inside the list if x rounds up to the last index.
    const float x = t * static_cast<float>(points_.size() - 1);
    const size_t i = std::min(points_.size() - 2, static_cast<size_t>(x));
    return Vector3::LerpUnclamped(points_[i], points_[i + 1], x - static_cast<float>(i));
  }

 private:
  Vector3 strength_;
  float randomness_;
  bool snapping_;
  bool fadeOut_;
  int shakes_;
  std::vector<Vector3> points_;
};

// Chained settings still need something to land on when there is no engine.
Tween& Orphan() {
  // Made and logged on the first call only; later callers share the object and its settings. It
  // has to be a Sequence, because NewSequence() casts it back to one.
  static Sequence* orphan = [] {
    Debug::LogError("[Tween] tweens need a running engine");
    return new Sequence();
  }();
  return *orphan;
}

// Needs a current engine, which the callers check first. A null target skips SetTarget() and
// leaves the tween tied to no object.
template <class T, class... A>
T& Make(const Object* target, A&&... args) {
  T& t = TweenManager::Current().Create<T>(std::forward<A>(args)...);
  if (target) t.SetTarget(target);
  return t;
}

// Both closures look the object up through the Handle on each call, so a tween may outlive its
// target. The value type is whatever `get` returns and must match the tween's, such as a float
// getter for PropertyTween<float>.
template <class C, class Get, class Set>
auto Accessors(C* obj, Get get, Set set) {
  Handle<C> h(obj);
  using V = decltype(get(*obj));
  auto g = [h, get](V& out) {
    C* o = h.Get();
    if (!o) return false;
    out = get(*o);
    return true;
  };
  auto s = [h, set](const V& v) {
    if (C* o = h.Get()) set(*o, v);
  };
  return std::make_pair(std::function<bool(V&)>(g), std::function<void(const V&)>(s));
}

template <class T, class C, class Get, class Set>
Tween& PropertyOf(C* obj, T to, double duration, Get get, Set set) {
  if (!Engine::HasCurrent()) return Orphan();
  auto [g, s] = Accessors(obj, get, set);
  return Make<PropertyTween<T>>(obj, duration, to, g, s);
}

// Returns a usable tween even on failure, so settings chained onto Move(nullptr, ...) have an
// object to act on. With an engine each call gets its own empty Sequence.
Tween& MissingTarget(const char* what) {
  Debug::LogError(std::string("[Tween] ") + what + " of a null target");
  return Engine::HasCurrent() ? static_cast<Tween&>(Make<Sequence>(nullptr)) : Orphan();
}

}  // namespace

namespace Tweens {

Tween& Move(Transform* t, Vector3 to, double duration) {
  if (!t) return MissingTarget("Move");
  return PropertyOf(t, to, duration, [](Transform& x) { return x.position(); },
                    [](Transform& x, const Vector3& v) { x.SetPosition(v); });
}

Tween& LocalMove(Transform* t, Vector3 to, double duration) {
  if (!t) return MissingTarget("LocalMove");
  return PropertyOf(t, to, duration, [](Transform& x) { return x.localPosition(); },
                    [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); });
}

Tween& AnchorPos(RectTransform* t, Vector2 to, double duration) {
  if (!t) return MissingTarget("AnchorPos");
  return PropertyOf(t, to, duration, [](RectTransform& x) { return x.anchoredPosition(); },
                    [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); });
}

Tween& Scale(Transform* t, Vector3 to, double duration) {
  if (!t) return MissingTarget("Scale");
  return PropertyOf(t, to, duration, [](Transform& x) { return x.localScale(); },
                    [](Transform& x, const Vector3& v) { x.SetLocalScale(v); });
}

Tween& Scale(Transform* t, float to, double duration) { return Scale(t, Vector3(to, to, to), duration); }

// Does not use PropertyOf(), because RotateTween also takes the mode. `local` is captured by
// value, since the closures run after this call has returned.
static Tween& RotateImpl(Transform* t, Vector3 to, double duration, RotateMode mode, bool local) {
  if (!t) return MissingTarget("Rotate");
  if (!Engine::HasCurrent()) return Orphan();
  auto [g, s] = Accessors(
      t, [local](Transform& x) { return local ? x.localEulerAngles() : x.eulerAngles(); },
      [local](Transform& x, const Vector3& e) {
        if (local) {
          x.SetLocalEulerAngles(e);
        } else {
          x.SetEulerAngles(e);
        }
      });
  return Make<RotateTween>(t, duration, to, mode, g, s);
}

Tween& Rotate(Transform* t, Vector3 eulerTo, double duration, RotateMode mode) {
  return RotateImpl(t, eulerTo, duration, mode, false);
}
Tween& LocalRotate(Transform* t, Vector3 eulerTo, double duration, RotateMode mode) {
  return RotateImpl(t, eulerTo, duration, mode, true);
}

Tween& Fade(Graphic* g, float alpha, double duration) {
  if (!g) return MissingTarget("Fade");
  return PropertyOf(g, alpha, duration, [](Graphic& x) { return x.color().a; },
                    [](Graphic& x, const float& a) { x.SetAlpha(a); });
}

// CanvasGroup::SetAlpha() clamps to 0..1, so a fade from 0 to 1.5 reaches full alpha at two thirds
// of the eased way and stays there.
Tween& Fade(CanvasGroup* g, float alpha, double duration) {
  if (!g) return MissingTarget("Fade");
  return PropertyOf(g, alpha, duration, [](CanvasGroup& x) { return x.alpha(); },
                    [](CanvasGroup& x, const float& a) { x.SetAlpha(a); });
}

// Drives alpha along with the other channels, so a Fade() running on the same graphic competes for
// it.
Tween& ColorTo(Graphic* g, Color to, double duration) {
  if (!g) return MissingTarget("ColorTo");
  return PropertyOf(g, to, duration, [](Graphic& x) { return x.color(); },
                    [](Graphic& x, const Color& c) { x.SetColor(c); });
}

Tween& Fill(Image* image, float to, double duration) {
  if (!image) return MissingTarget("Fill");
  return PropertyOf(image, to, duration, [](Image& x) { return x.fillAmount(); },
                    [](Image& x, const float& f) { x.SetFillAmount(f); });
}

// The start is the `from` given here, so the getter cannot fail. The setter has no handle of its
// own; the TargetAlive() check in ApplyTime() is what ties it to an object after SetTarget().
Tween& Value(float from, float to, double duration, std::function<void(float)> setter) {
  if (!Engine::HasCurrent()) return Orphan();
  auto get = [from](float& out) {
    out = from;
    return true;
  };
  auto set = [setter = std::move(setter)](const float& v) {
    if (setter) setter(v);
  };
  return Make<PropertyTween<float>>(nullptr, duration, to, get, set);
}

static std::pair<std::function<bool(Vector3&)>, std::function<void(const Vector3&)>> PositionAccess(Transform* t) {
  return Accessors(t, [](Transform& x) { return x.localPosition(); },
                   [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); });
}
static std::pair<std::function<bool(Vector3&)>, std::function<void(const Vector3&)>> ScaleAccess(Transform* t) {
  return Accessors(t, [](Transform& x) { return x.localScale(); },
                   [](Transform& x, const Vector3& v) { x.SetLocalScale(v); });
}
static std::pair<std::function<bool(Vector3&)>, std::function<void(const Vector3&)>> RotationAccess(Transform* t) {
  // Euler offsets on top of the start rotation.
  Handle<Transform> h(t);
  // Shared by both closures and their copies: the getter stores the start rotation and the setter
  // builds on it. The getter must therefore run first, as it does in OffsetTween::Begin().
  auto base = std::make_shared<Quaternion>();
  auto get = [h, base](Vector3& out) {
    Transform* x = h.Get();
    if (!x) return false;
    *base = x->localRotation();
    // A zero origin means the setter receives the bare offset, and the final zero brings back the
    // base rotation.
    out = Vector3::zero();
    return true;
  };
  auto set = [h, base](const Vector3& e) {
    if (Transform* x = h.Get()) x->SetLocalRotation(*base * Quaternion::Euler(e));
  };
  return {get, set};
}

Tween& PunchPosition(Transform* t, Vector3 punch, double duration, int vibrato, float elasticity, bool snapping) {
  if (!t) return MissingTarget("PunchPosition");
  if (!Engine::HasCurrent()) return Orphan();
  auto [g, s] = PositionAccess(t);
  return Make<PunchTween>(t, duration, punch, vibrato, elasticity, snapping, g, s);
}

// Snapping is off for scale: an offset of 0.2 rounded to a whole unit would be 0.
Tween& PunchScale(Transform* t, Vector3 punch, double duration, int vibrato, float elasticity) {
  if (!t) return MissingTarget("PunchScale");
  if (!Engine::HasCurrent()) return Orphan();
  auto [g, s] = ScaleAccess(t);
  return Make<PunchTween>(t, duration, punch, vibrato, elasticity, false, g, s);
}

Tween& PunchRotation(Transform* t, Vector3 punch, double duration, int vibrato, float elasticity) {
  if (!t) return MissingTarget("PunchRotation");
  if (!Engine::HasCurrent()) return Orphan();
  auto [g, s] = RotationAccess(t);
  return Make<PunchTween>(t, duration, punch, vibrato, elasticity, false, g, s);
}

Tween& ShakePosition(Transform* t, double duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                     bool fadeOut) {
  if (!t) return MissingTarget("ShakePosition");
  if (!Engine::HasCurrent()) return Orphan();
  auto [g, s] = PositionAccess(t);
  return Make<ShakeTween>(t, duration, strength, vibrato, randomness, snapping, fadeOut, g, s);
}

// z strength is 0, so the shake stays in the x-y plane.
Tween& ShakePosition(Transform* t, double duration, float strength, int vibrato, float randomness, bool snapping,
                     bool fadeOut) {
  return ShakePosition(t, duration, Vector3(strength, strength, 0.0f), vibrato, randomness, snapping, fadeOut);
}

Tween& ShakeRotation(Transform* t, double duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  if (!t) return MissingTarget("ShakeRotation");
  if (!Engine::HasCurrent()) return Orphan();
  auto [g, s] = RotationAccess(t);
  return Make<ShakeTween>(t, duration, strength, vibrato, randomness, false, fadeOut, g, s);
}

Tween& ShakeScale(Transform* t, double duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  if (!t) return MissingTarget("ShakeScale");
  if (!Engine::HasCurrent()) return Orphan();
  auto [g, s] = ScaleAccess(t);
  return Make<ShakeTween>(t, duration, strength, vibrato, randomness, false, fadeOut, g, s);
}

Sequence& NewSequence() {
  if (!Engine::HasCurrent()) return static_cast<Sequence&>(Orphan());
  return Make<Sequence>(nullptr);
}

// Without an engine the answer is 0 and TweenManager::Current() is not called.
int Kill(const Object* target, bool complete) {
  return Engine::HasCurrent() ? TweenManager::Current().Kill(target, complete) : 0;
}
int KillById(std::string_view id, bool complete) {
  return Engine::HasCurrent() ? TweenManager::Current().KillById(id, complete) : 0;
}
int KillAll(bool complete) { return Engine::HasCurrent() ? TweenManager::Current().KillAll(complete) : 0; }

}  // namespace Tweens
}  // namespace engine
