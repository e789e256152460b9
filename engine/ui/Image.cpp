/*
 * Draws a rectangle as a plain or textured quad, a 9-slice mesh or a partial fill. Draw fetches
 * the sprite by its path, fits the rectangle to the picture if asked, and then hands over to
 * DrawSliced, DrawFilled or a single quad. A path that failed to load is remembered, so later
 * frames do not try it again. Positions are in canvas units, while textures are requested in
 * pixels through the canvas scale.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiDraw.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image, "Image");

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  Component::LayoutInputChanged();  // the picture may be set here
  v("sprite", spritePath_);
  // "type" names the component in prefab files.
  v("imageType", type_);
  v("fillMethod", fillMethod_);
  v("fillOrigin", fillOrigin_);
  v("fillAmount", fillAmount_);
  v("fillClockwise", fillClockwise_);
  v("preserveAspect", preserveAspect_);
}

void Image::SetSprite(std::string_view path) {
  // Setting the same path again does nothing unless it failed before; then the failure is
  // forgotten and the next use tries to load it once more.
  if (path == spritePath_ && failedPath_.empty()) return;
  spritePath_.assign(path);
  failedPath_.clear();
  Component::LayoutInputChanged();
}

Sprite* Image::sprite() {
  if (spritePath_.empty() || spritePath_ == failedPath_) return nullptr;
  Sprite* s = Resources::Load<Sprite>(spritePath_);
  // The failure is kept as a path, not a flag, so a different path set by any route is still
  // tried.
  if (!s) failedPath_ = spritePath_;
  return s;
}

void Image::SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }

void Image::SetNativeSize() {
  Sprite* s = sprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  rt->SetSizeWithCurrentAnchors(0, s->size().x);
  rt->SetSizeWithCurrentAnchors(1, s->size().y);
}

float Image::PreferredSize(int axis) {
  Sprite* s = sprite();
  if (!s) return -1.0f;
  return axis == 0 ? s->size().x : s->size().y;
}

void Image::Draw(const UiDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  const Color c = DrawColor(ctx);
  if (c.a <= 0.0f) return;  // nothing shows: not even rasterised (a faded-out picture)
  Sprite* s = sprite();
  if (!spritePath_.empty() && !s) return;  // a missing picture draws nothing rather than a block
  if (s && preserveAspect_ && type_ != Type::Sliced && s->size().x > 0 && s->size().y > 0) {
    const float aspect = s->size().x / s->size().y;
    // A rectangle wider than the picture loses width, otherwise height, and the pivot shares out
    // the spare room. A square sprite in 200 by 100 becomes 100 wide, and a pivot of 0.5 moves it
    // 50 to the right.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * rt->pivot().x;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * rt->pivot().y;
      r.height = h;
    }
  }
  // A sliced image whose sprite has no border goes on to the stretched quad below.
  if (s && type_ == Type::Sliced && s->hasBorder()) {
    DrawSliced(ctx, *s, r, c);
    return;
  }
  // Stays null without a sprite, which gives the solid rectangle.
  SDL_Texture* tex = nullptr;
  if (s) {
    tex = s->Texture(ctx.sdl, static_cast<int>(std::lround(r.width * ctx.canvasScale)),
                     static_cast<int>(std::lround(r.height * ctx.canvasScale)));
    if (!tex) return;
  }
  if (type_ == Type::Filled) {
    DrawFilled(ctx, tex, r, c);
  } else {
    UiDraw::Quad(ctx, *rt, r, c, tex);
  }
}

void Image::DrawSliced(const UiDrawContext& ctx, Sprite& s, Rect r, Color c) {
  const Vector2 native = s.size();
  // Requested at the sprite's own size, not the rectangle's, since only the middle parts are meant
  // to stretch.
  SDL_Texture* tex = s.Texture(ctx.sdl, static_cast<int>(std::lround(native.x * ctx.canvasScale)),
                               static_cast<int>(std::lround(native.y * ctx.canvasScale)));
  if (!tex) return;
  const Vector4 b = s.border();  // left, bottom, right, top
  // Borders shrink together when the rectangle is smaller than they are.
  float left = b.x, right = b.z, bottom = b.y, top = b.w;
  if (left + right > r.width && left + right > 0) {
    // Both sides keep their proportion: borders of 30 and 10 in a width of 20 give a factor of
    // 0.5, so 15 and 5, with no middle left.
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  // Uses the unshrunk borders, so a shrunken corner still shows its whole part of the picture.
  const float us[4] = {0, b.x / native.x, 1 - b.z / native.x, 1};
  const float vs[4] = {1, 1 - b.y / native.y, b.w / native.y, 0};  // texture v runs down
  // Kept between draws: drawing allocates nothing once they have grown.
  static auto& v = *new std::vector<UiVertex>();
  v.clear();
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) v.push_back({{xs[i], ys[j]}, {us[i], vs[j]}});
  static auto& idx = *new std::vector<int>();
  idx.clear();
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Vertices lie in rows of four, bottom row first. The middle cell, i = 1 and j = 1, has
      // corners 5, 6, 10 and 9, split into two triangles.
      const int a = j * 4 + i, bq = a + 1, cq = a + 5, d = a + 4;
      idx.insert(idx.end(), {a, bq, cq, a, cq, d});
    }
  UiDraw::Mesh(ctx, *rectTransform(), v, idx, c, tex);
}

void Image::DrawFilled(const UiDrawContext& ctx, SDL_Texture* tex, Rect r, Color c) {
  const float f = fillAmount_;
  if (f <= 0.0f) return;
  RectTransform& rt = *rectTransform();
  if (fillMethod_ == FillMethod::Horizontal) {
    const float w = r.width * f;
    if (fillOrigin_ == 1) {
      // The texture is cropped along with the rectangle, so the picture is uncovered, not
      // squeezed. At 0.25 of a width of 200 this draws the last 50 units with u from 0.75 to 1.
      UiDraw::Quad(ctx, rt, {r.xMax() - w, r.y, w, r.height}, c, tex, 1 - f, 0, 1, 1);
    } else {
      UiDraw::Quad(ctx, rt, {r.x, r.y, w, r.height}, c, tex, 0, 0, f, 1);
    }
    return;
  }
  if (fillMethod_ == FillMethod::Vertical) {
    const float h = r.height * f;
    if (fillOrigin_ == 1) {
      UiDraw::Quad(ctx, rt, {r.x, r.yMax() - h, r.width, h}, c, tex, 0, 0, 1, f);
    } else {
      // Texture v runs down, so the bottom part of the picture is the range that ends at 1.
      UiDraw::Quad(ctx, rt, {r.x, r.y, r.width, h}, c, tex, 0, 1 - f, 1, 1);
    }
    return;
  }
  // Radial: a fan from the centre, its rim on the rectangle's edge.
  const Vector2 centre = r.center();
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kOriginAngle[std::clamp(fillOrigin_, 0, 3)];
  const float sweep = 360.0f * f;
  const float dir = fillClockwise_ ? -1.0f : 1.0f;  // y up: clockwise turns the angle down
  static auto& offsets = *new std::vector<float>();  // kept, as the two below
  offsets.clear();
  for (float o = 0; o < sweep; o += 5.0f) offsets.push_back(o);
  // The exact end is added after the 5 degree steps, so the fill does not jump between them.
  offsets.push_back(sweep);
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      const float corner = std::atan2(sy * hh, sx * hw) * Mathf::Rad2Deg;
      // Corners inside the sweep become rim points, or a triangle would cut across them. Adding
      // 720 keeps fmod's input positive: in a square filled clockwise from the bottom, the lower
      // left corner at -135 gives 45.
      float o = std::fmod((corner - start) * dir + 720.0f, 360.0f);
      if (o > 0 && o < sweep) offsets.push_back(o);
    }
  std::sort(offsets.begin(), offsets.end());
  static auto& v = *new std::vector<UiVertex>();
  v.clear();
  v.push_back({centre, {0.5f, 0.5f}});
  for (float o : offsets) {
    const float a = (start + dir * o) * Mathf::Deg2Rad;
    const float cx = std::cos(a), sy = std::sin(a);
    // Distance from the centre to the nearer side along this angle. A direction almost parallel to
    // a side skips that side, avoiding a division by nearly zero.
    float t = 1e9f;
    if (std::fabs(cx) > 1e-6f) t = std::min(t, hw / std::fabs(cx));
    if (std::fabs(sy) > 1e-6f) t = std::min(t, hh / std::fabs(sy));
    const Vector2 p{centre.x + cx * t, centre.y + sy * t};
    v.push_back({p, {(p.x - r.x) / r.width, 1.0f - (p.y - r.y) / r.height}});
  }
  static auto& idx = *new std::vector<int>();
  idx.clear();
  // A fan around vertex 0, the centre. It relies on the sorted offsets; equal ones only add a
  // triangle without area.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  UiDraw::Mesh(ctx, rt, v, idx, c, tex);
}

}  // namespace engine
