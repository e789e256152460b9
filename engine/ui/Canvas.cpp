/*
 * Works out which canvas governs a piece of UI and fits root canvases to the screen. Questions
 * about root, sorting and scale walk up the transform parents and pass over disabled canvases.
 * DriveRootRect() takes its scale from the CanvasScaler on the same object and then writes the
 * rectangle and pose, and DriveRootOf() reaches it from a rect further down. Enabling and
 * disabling a canvas adds it to and removes it from the EventSystem.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <cstring>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas, "Canvas");
ENGINE_REGISTER_COMPONENT(CanvasScaler, "CanvasScaler");
ENGINE_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup");
ENGINE_REGISTER_COMPONENT(RectMask, "RectMask");

void Canvas::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("sortingOrder", sortingOrder_);
  v("overrideSorting", overrideSorting_);
}

void Canvas::Awake() {
  if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { EventSystem::Current().RegisterCanvas(this); }
void Canvas::OnDisable() { EventSystem::Current().UnregisterCanvas(this); }

// Null while the object has a plain Transform; DriveRootRect() then does nothing.
RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// The search starts at the parent, so the canvas's own enabled state plays no part, and a canvas
// with only disabled ones above it is a root.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    Canvas* c = t->gameObject()->GetComponent<Canvas>();
    if (c && c->enabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    Canvas* c = t->gameObject()->GetComponent<Canvas>();
    if (c && c->enabled()) root = c;
  }
  return const_cast<Canvas*>(root);
}

// Climbs to the nearest sort group: a nested canvas with order 5 that does not override, inside a
// root with order 2, gives 2. The topmost canvas counts as a root, so the climb ends there at the
// latest.
int Canvas::effectiveSortingOrder() const {
  for (const Canvas* c = this; c;) {
    if (c->isSortGroup()) return c->sortingOrder_;
    const Canvas* next = nullptr;
    for (Transform* t = c->transform()->parent(); t && !next; t = t->parent()) {
      Canvas* p = t->gameObject()->GetComponent<Canvas>();
      if (p && p->enabled()) next = p;
    }
    c = next;
  }
  return sortingOrder_;
}

// A scaler on a nested canvas has no effect, since only the root's is asked.
float Canvas::scaleFactor() const { return rootCanvas()->OwnScaleFactor(); }

float Canvas::OwnScaleFactor() const {
  const auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

namespace {
// Exactly equal (the math types compare within a tolerance).
bool SameBits(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameBits(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
}  // namespace

void Canvas::DriveRootRect() {
  RectTransform* rt = rectTransform();
  if (rt && isRootCanvas()) DriveRootRect(rt);
}

// On a 3840x2160 screen with a scale of 2, the rectangle is 1920x1080 units, scaled by 2 and
// placed at (1920, 1080), the middle of the screen in pixels.
void Canvas::DriveRootRect(RectTransform* rt) {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const float s = OwnScaleFactor();
  const Vector2 size{w / s, h / s};
  // The fields are written directly, so GeometryChanged() has to be called by hand, once for the
  // whole group and only when something differs.
  if (rt->anchorMin_.x != 0 || rt->anchorMin_.y != 0 || rt->anchorMax_.x != 0 || rt->anchorMax_.y != 0 ||
      rt->pivot_.x != 0.5f || rt->pivot_.y != 0.5f || rt->sizeDelta_.x != size.x || rt->sizeDelta_.y != size.y ||
      !rt->refValid_ || rt->anchorRef_.x != 0 || rt->anchorRef_.y != 0) {
    rt->anchorMin_ = rt->anchorMax_ = {0, 0};
    rt->pivot_ = {0.5f, 0.5f};
    rt->sizeDelta_ = size;
    RectTransform::GeometryChanged();
  }
  // Runs every frame: a pose set again would forget the world poses kept in the whole UI tree.
  if (!SameBits(rt->localRotation(), Quaternion::identity())) rt->SetLocalRotation(Quaternion::identity());
  const Vector3 scale{s, s, 1.0f}, at{w * 0.5f, h * 0.5f, 0.0f};
  if (!SameBits(rt->localScale(), scale)) rt->SetLocalScale(scale);
  // Its parent (if any) is not UI, so the anchor reference is the origin.
  rt->anchorRef_ = {0, 0};
  rt->refValid_ = true;
  if (!SameBits(rt->localPosition(), at)) rt->SetLocalPosition(at);
}

// Starts at `t` itself, so a canvas on the same object counts; the last enabled one found is the
// topmost.
void Canvas::DriveRootOf(const RectTransform* t) {
  Canvas* top = nullptr;
  for (const Transform* p = t; p; p = p->parent()) {
    Canvas* c = p->gameObject() ? p->gameObject()->GetComponent<Canvas>() : nullptr;
    if (c && c->enabled()) top = c;
  }
  if (top) top->DriveRootRect();
}

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  // Sizes of zero or less have no usable logarithm or ratio, so the scale falls back to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  // Asked every frame for the same screen: the logarithms only when an input changed.
  const float in[5] = {screenWidth, screenHeight, referenceResolution.x, referenceResolution.y, matchWidthOrHeight};
  // The stored inputs begin at -1 while sizes that get here are positive, so the first call cannot
  // match.
  if (std::memcmp(in, scaleInputs_, sizeof in) == 0) return scale_;
  std::memcpy(scaleInputs_, in, sizeof in);
  // A 3840x1080 screen against 1920x1080 gives lw = 1 and lh = 0; a match of 0.5 yields 2^0.5,
  // about 1.41, where a plain average of 2 and 1 would give 1.5.
  const float lw = std::log2(screenWidth / referenceResolution.x);
  const float lh = std::log2(screenHeight / referenceResolution.y);
  const float m = Mathf::Clamp01(matchWidthOrHeight);
  scale_ = std::pow(2.0f, lw + (lh - lw) * m);
  return scale_;
}

void CanvasScaler::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("uiScaleMode", uiScaleMode);
  v("scaleFactor", scaleFactor);
  v("referenceResolution", referenceResolution);
  v("matchWidthOrHeight", matchWidthOrHeight);
}

void CanvasGroup::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("alpha", alpha_);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
  v("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

}  // namespace engine
