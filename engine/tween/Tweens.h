#pragma once
// Making tweens. Each returns the new tween (owned by the current engine's TweenManager) for chained
// settings: Tweens::Scale(t, 1.1f, 0.2).SetEase(Ease::OutQuad).SetRealTime().OnComplete(done);
// Start values are read when the tween starts (after its delay). Ends are exact. The default ease is
// OutQuad; punch and shake default to Linear. The animated object is the tween's target.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

enum class RotateMode {
  Fast,           // the shortest way to the end angles
  FastBeyond360,  // the end angles as written, so 360 turns once
};

namespace Tweens {

Tween& Move(Transform* t, Vector3 to, double duration);  // world position
Tween& LocalMove(Transform* t, Vector3 to, double duration);
Tween& AnchorPos(RectTransform* t, Vector2 to, double duration);
Tween& Scale(Transform* t, Vector3 to, double duration);
Tween& Scale(Transform* t, float to, double duration);
Tween& Rotate(Transform* t, Vector3 eulerTo, double duration, RotateMode mode = RotateMode::Fast);
Tween& LocalRotate(Transform* t, Vector3 eulerTo, double duration, RotateMode mode = RotateMode::Fast);
Tween& Fade(Graphic* g, float alpha, double duration);
Tween& Fade(CanvasGroup* g, float alpha, double duration);
Tween& ColorTo(Graphic* g, Color to, double duration);
Tween& Fill(Image* image, float to, double duration);
// Any float through a setter; give it a target with SetTarget to tie it to an object's life.
Tween& Value(float from, float to, double duration, std::function<void(float)> setter);

// Pushes the value out by `punch` and springs back to where it started. vibrato: oscillations per
// second; elasticity 0..1: how far past the start the backward swings go (0: never past it).
Tween& PunchPosition(Transform* t, Vector3 punch, double duration, int vibrato = 10, float elasticity = 1.0f,
                     bool snapping = false);
Tween& PunchScale(Transform* t, Vector3 punch, double duration, int vibrato = 10, float elasticity = 1.0f);
Tween& PunchRotation(Transform* t, Vector3 punch, double duration, int vibrato = 10, float elasticity = 1.0f);

// Jitters around the start and returns to it. strength: the largest offset per axis (degrees for
// rotation); vibrato: shakes per second; randomness 0..180: how far each shake's direction strays from
// straight back; snapping rounds position offsets to whole units; fadeOut shrinks the shakes to nothing.
// Directions come from the cosmetic random stream.
Tween& ShakePosition(Transform* t, double duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                     bool snapping = false, bool fadeOut = true);
Tween& ShakePosition(Transform* t, double duration, float strength = 1.0f, int vibrato = 10,
                     float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween& ShakeRotation(Transform* t, double duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                     bool fadeOut = true);
Tween& ShakeScale(Transform* t, double duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                  bool fadeOut = true);

Sequence& NewSequence();

// Kills the tweens animating `target` (and sequences holding them); returns how many stopped.
int Kill(const Object* target, bool complete = false);
int KillById(std::string_view id, bool complete = false);
int KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace engine
