/*
 * Draws boxes, spheres, capsules and quads as flat-coloured polygons and shaded discs through SDL.
 * There is no depth buffer, so draw order alone decides what covers what. Enabling the first shape
 * adds one world pass; when it runs, it gathers the drawable shapes, sorts them and turns each
 * one's transform and size into world points or radii. Painter projects these to pixels and draws
 * them. Its working buffers live in ShapePass and are reused from shape to shape, so each draw
 * must be submitted before the next one refills them.
 */
#include "engine/render/ShapeRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SoftwareRaster.h"

namespace engine {

// On reading, a name that matches no entry becomes the first one, Box, without an error.
NLOHMANN_JSON_SERIALIZE_ENUM(ShapeRenderer::Shape, {
                                                       {ShapeRenderer::Shape::Box, "Box"},
                                                       {ShapeRenderer::Shape::Sphere, "Sphere"},
                                                       {ShapeRenderer::Shape::Capsule, "Capsule"},
                                                       {ShapeRenderer::Shape::Quad, "Quad"},
                                                   })

ENGINE_REGISTER_COMPONENT(ShapeRenderer, "ShapeRenderer");

namespace {

// Remembers this engine's world pass, added when the first shape is enabled, and the buffers a frame
// draws with: kept, so drawing allocates nothing.
struct ShapePass : EngineSystem {
  // 0 means the pass has not been added yet; OnEnable tests this.
  int passId = 0;
  struct Item {
    // Borrowed from the scene and refilled at the start of each DrawWorld, so it must not be used
    // between frames.
    const ShapeRenderer* shape;
    float depth;
    size_t index;  // scene order, then creation order
  };
  std::vector<Item> items;
  // Corners in camera space, then in screen pixels; `clipped` takes the near-plane result first
  // and is then scratch for the guard-band cut.
  std::vector<Vector3> cam, screen, clipped;
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  std::vector<SDL_FPoint> points;
};
ENGINE_REGISTER_SYSTEM(ShapePass, FramePhase::Tweens);

// Towards the light: above, a little left and in front of the battlefield.
const Vector3 kLight = Vector3(-0.3f, 0.85f, -0.45f).normalized();
constexpr int kDiscSegments = 32;

// From 0.6 for a face turned away from the light to 1.0 for one facing it squarely. A face
// pointing straight up gets about 0.6 + 0.4 * 0.84 = 0.94.
float Shade(Vector3 normal) { return 0.6f + 0.4f * std::max(0.0f, Vector3::Dot(normal, kLight)); }

// Shade darkens the colour but leaves alpha alone. A channel of 0.5 at shade 0.85 gives 0.425 *
// 255 = 108.4, rounded to 108.
SDL_Color ToSdl(Color c, float shade) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {byte(c.r * shade), byte(c.g * shade), byte(c.b * shade), byte(c.a)};
}

// Holds references to the context, view and buffers, so it must not outlive the DrawWorld call
// that creates it.
class Painter {
 public:
  Painter(RenderContext& ctx, const CameraView& view, ShapePass& buffers)
      : ctx_(ctx),
        view_(view),
        cam_(buffers.cam),
        screen_(buffers.screen),
        clipped_(buffers.clipped),
        verts_(buffers.verts),
        indices_(buffers.indices),
        points_(buffers.points) {}

  // A flat polygon given in world space, clipped at the near plane.
  void Polygon(const Vector3* world, size_t count, SDL_Color color) {
    cam_.clear();
    for (size_t i = 0; i < count; ++i) cam_.push_back(view_.WorldToCamera(world[i]));
    // The near cut has to come before projection: a perspective divide by a depth at or below zero
    // would put corners in meaningless places.
    ClipNear(cam_, clipped_);
    std::vector<Vector3>& screen = screen_;
    screen.clear();
    for (const Vector3& c : clipped_) screen.push_back(view_.CameraToScreen(c));
    // `clipped_` has been projected into `screen` by now, so it can serve as scratch here.
    ClipGuardBand(screen, clipped_);
    if (screen.size() < 3) return;
    verts_.clear();
    indices_.clear();
    for (const Vector3& p : screen) verts_.push_back(Vertex(p, color));
    // Each of the five cuts adds at most one corner to a convex polygon, so a four-cornered face
    // arrives with at most nine. Larger polygons than the row filler takes go on to the triangle
    // path.
    if (IsSoftwareRenderer(ctx_.sdl) && verts_.size() <= kMaxRowFillPoints) {
      points_.clear();
      for (const SDL_Vertex& v : verts_) points_.push_back(v.position);
      SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
      SDL_GetRenderDrawBlendMode(ctx_.sdl, &mode);
      // An opaque colour gives the same pixels when copied as when blended, without reading the
      // target. The previous mode is put back below because Flush depends on it.
      SDL_SetRenderDrawBlendMode(ctx_.sdl, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(ctx_.sdl, color.r, color.g, color.b, color.a);
      FillConvexRows(ctx_.sdl, points_.data(), static_cast<int>(points_.size()), ctx_.width, ctx_.height);
      SDL_SetRenderDrawBlendMode(ctx_.sdl, mode);
      return;
    }
    // A fan around corner 0, valid because the polygon is convex: five corners give (0,1,2),
    // (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < static_cast<int>(screen.size()); ++i) {
      indices_.insert(indices_.end(), {0, i, i + 1});
    }
    Flush();
  }

  // A disc of `radius` world units around `center`, facing the camera; lighter in the middle.
  void Disc(Vector3 center, float radius, Color color, float innerShade, float rimShade) {
    Vector3 c = view_.WorldToCamera(center);
    // A disc is not clipped: once its centre reaches the near plane the whole disc is dropped.
    if (c.z <= view_.nearClipPlane) return;
    Vector3 s = view_.CameraToScreen(c);
    float r = PixelRadius(c.z, radius);
    verts_.clear();
    indices_.clear();
    verts_.push_back(Vertex(s, ToSdl(color, innerShade)));
    SDL_Color rim = ToSdl(color, rimShade);
    for (int i = 0; i < kDiscSegments; ++i) {
      float a = 2.0f * Mathf::PI * i / kDiscSegments;
      verts_.push_back(Vertex({s.x + r * std::cos(a), s.y + r * std::sin(a), s.z}, rim));
      // Vertex 0 is the centre and the rim starts at 1. The modulo closes the circle: the last
      // triangle, i = 31, is (0, 32, 1).
      indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % kDiscSegments});
    }
    Flush();
  }

  // The screen outline of a capsule between two sphere centres.
  void Capsule(Vector3 a, Vector3 b, float radius, Color color) {
    Vector3 ca = view_.WorldToCamera(a), cb = view_.WorldToCamera(b);
    // Dropped whole when either end reaches the near plane, since the outline is built from both
    // projected centres.
    if (ca.z <= view_.nearClipPlane || cb.z <= view_.nearClipPlane) return;
    Vector3 sa = view_.CameraToScreen(ca), sb = view_.CameraToScreen(cb);
    float ra = PixelRadius(ca.z, radius), rb = PixelRadius(cb.z, radius);
    Vector2 d = Vector2(sb.x - sa.x, sb.y - sa.y);
    // Seen end-on, or with no straight part, both centres fall on the same pixel and there is no
    // direction to take a normal from; the discs alone then form the outline.
    if (d.sqrMagnitude() > 1e-6f) {
      Vector2 n = Vector2(-d.y, d.x).normalized();
      SDL_Color body = ToSdl(color, 0.85f);
      verts_.clear();
      indices_.clear();
      // The four corners lie a radius to either side of the axis. Each end uses its own pixel
      // radius, so the body tapers with perspective.
      verts_.push_back(Vertex({sa.x + n.x * ra, sa.y + n.y * ra, 0}, body));
      verts_.push_back(Vertex({sb.x + n.x * rb, sb.y + n.y * rb, 0}, body));
      verts_.push_back(Vertex({sb.x - n.x * rb, sb.y - n.y * rb, 0}, body));
      verts_.push_back(Vertex({sa.x - n.x * ra, sa.y - n.y * ra, 0}, body));
      indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
      Flush();
    }
    // Inner and rim shade both equal the body's 0.85, so the round ends join it without a visible
    // seam. The body had to be flushed first, as Disc clears the same buffers.
    Disc(a, radius, color, 0.85f, 0.85f);
    Disc(b, radius, color, 0.85f, 0.85f);
  }

 private:
  // Scales the radius by half the picture height over half the world height visible at that depth.
  // At a 60 degree field of view, depth 10 and 720 pixels, radius 1 gives 1 / 5.77 * 360, about 62
  // pixels. An orthographic view ignores depth.
  float PixelRadius(float depth, float radius) const {
    float halfHeight =
        view_.orthographic ? view_.orthographicSize : std::tan(view_.fieldOfView * 0.5f * Mathf::Deg2Rad) * depth;
    return radius / halfHeight * view_.pixelHeight * 0.5f;
  }

  // Screen y grows upwards here and downwards in SDL.
  SDL_Vertex Vertex(Vector3 screen, SDL_Color color) const {
    return SDL_Vertex{SDL_FPoint{screen.x, static_cast<float>(ctx_.height) - screen.y}, color, SDL_FPoint{0, 0}};
  }

  void ClipNear(const std::vector<Vector3>& in, std::vector<Vector3>& out) const {
    const float zn = view_.nearClipPlane;
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const Vector3& p = in[i];
      const Vector3& q = in[(i + 1) % in.size()];
      bool pIn = p.z >= zn, qIn = q.z >= zn;
      if (pIn) out.push_back(p);
      // An edge that crosses the plane adds its crossing point. Depths 0.1 and 0.5 with the plane
      // at 0.3 give a factor of 0.5. The divisor cannot be zero, because the ends lie on different
      // sides.
      if (pIn != qIn) out.push_back(Vector3::LerpUnclamped(p, q, (zn - p.z) / (q.z - p.z)));
    }
  }

  // Points just past the near plane project far off screen; the rasteriser loses precision on such
  // triangles, so polygons are cut to a band one screen wide around the picture.
  // `poly` is cut in place; `out` is scratch.
  void ClipGuardBand(std::vector<Vector3>& poly, std::vector<Vector3>& out) const {
    const float w = static_cast<float>(ctx_.width), h = static_cast<float>(ctx_.height);
    // For a picture 1280 wide, x is kept between -1280 and 2560.
    const float lo[2] = {-w, -h}, hi[2] = {2 * w, 2 * h};
    for (int axis = 0; axis < 2 && poly.size() >= 3; ++axis) {
      for (int side = 0; side < 2 && poly.size() >= 3; ++side) {
        auto coord = [&](const Vector3& p) { return axis == 0 ? p.x : p.y; };
        auto inside = [&](const Vector3& p) { return side == 0 ? coord(p) >= lo[axis] : coord(p) <= hi[axis]; };
        const float edge = side == 0 ? lo[axis] : hi[axis];
        out.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
          const Vector3& p = poly[i];
          const Vector3& q = poly[(i + 1) % poly.size()];
          if (inside(p)) out.push_back(p);
          if (inside(p) != inside(q)) out.push_back(Vector3::LerpUnclamped(p, q, (edge - coord(p)) / (coord(q) - coord(p))));
        }
        // Each side cuts the result of the previous one; swapping hands it over without copying
        // points.
        poly.swap(out);
      }
    }
  }

  void Flush() {
    // With no texture, SDL blends geometry by the renderer's draw blend mode, which DrawWorld
    // sets.
    SDL_RenderGeometry(ctx_.sdl, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }

  RenderContext& ctx_;
  const CameraView& view_;
  std::vector<Vector3>&cam_, &screen_, &clipped_;
  std::vector<SDL_Vertex>& verts_;
  std::vector<int>& indices_;
  std::vector<SDL_FPoint>& points_;
};

void DrawBox(Painter& p, const CameraView& view, const ShapeRenderer& s) {
  const Transform* t = s.transform();
  Vector3 h = s.size * 0.5f;
  // Each face: its local normal and corners in a loop.
  struct Face {
    Vector3 normal;
    std::array<Vector3, 4> corners;
  };
  const std::array<Face, 6> faces{{
      {{0, 0, -1}, {{{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}}},
      {{0, 0, 1}, {{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}}},
      {{-1, 0, 0}, {{{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}}},
      {{1, 0, 0}, {{{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}}},
      {{0, -1, 0}, {{{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}}},
      {{0, 1, 0}, {{{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}}},
  }};
  for (const Face& f : faces) {
    std::array<Vector3, 4> world;
    for (size_t i = 0; i < 4; ++i) world[i] = t->TransformPoint(Vector3::Scale(f.corners[i], h));
    Vector3 normal = t->TransformDirection(f.normal);
    Vector3 center = (world[0] + world[2]) * 0.5f;
    // Under perspective the viewing direction differs per face, so it runs from the camera to the
    // face's centre; orthographic rays are all parallel. With the camera at z = -10 and a unit box
    // at the origin, the front face gives a dot product of -9.5 and is drawn, the back face 10.5
    // and is skipped.
    Vector3 toFace = view.orthographic ? view.forward() : center - view.position;
    // Only faces turned towards the camera; a convex box then needs no order among them.
    if (Vector3::Dot(normal, toFace) >= 0.0f) continue;
    p.Polygon(world.data(), world.size(), ToSdl(s.color, Shade(normal)));
  }
}

void DrawQuad(Painter& p, const ShapeRenderer& s) {
  const Transform* t = s.transform();
  Vector3 h = s.size * 0.5f;
  std::array<Vector3, 4> world{t->TransformPoint({-h.x, -h.y, 0}), t->TransformPoint({-h.x, h.y, 0}),
                               t->TransformPoint({h.x, h.y, 0}), t->TransformPoint({h.x, -h.y, 0})};
  // Two-sided: lit by whichever side faces the light.
  Vector3 normal = t->TransformDirection(Vector3::back());
  float shade = 0.6f + 0.4f * std::fabs(Vector3::Dot(normal, kLight));
  p.Polygon(world.data(), world.size(), ToSdl(s.color, shade));
}

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

void DrawSphere(Painter& p, const ShapeRenderer& s) {
  const Transform* t = s.transform();
  // The outline is always round: the largest size and the largest scale component set it, so
  // uneven scaling does not make an ellipse. Size 1 on all axes with scale (1, 2, 1) gives radius
  // 1.
  float radius = 0.5f * MaxAbs(s.size) * MaxAbs(t->lossyScale());
  p.Disc(t->position(), radius, s.color, 1.0f, 0.7f);
}

void DrawCapsule(Painter& p, const ShapeRenderer& s) {
  const Transform* t = s.transform();
  Vector3 scale = t->lossyScale();
  float radius = 0.5f * std::fabs(s.size.x) * std::max(std::fabs(scale.x), std::fabs(scale.z));
  // size.y is the full height including the round ends. Size (1, 2, 1) unscaled gives radius 0.5,
  // half height 1 and sphere centres 0.5 from the middle. A height below the diameter is raised to
  // it, which leaves a sphere.
  float halfHeight = std::max(0.5f * std::fabs(s.size.y * scale.y), radius);
  Vector3 axis = t->up() * (halfHeight - radius);
  Vector3 center = t->position();
  p.Capsule(center + axis, center - axis, radius, s.color);
}

}  // namespace

void ShapeRenderer::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("shape", shape);
  v("size", size);
  v("color", color);
  v("sortingOrder", sortingOrder);
}

void ShapeRenderer::OnEnable() {
  auto& pass = Engine::Current().System<ShapePass>();
  // Added once per engine, however many shapes are enabled; a second pass would draw every shape
  // twice.
  if (pass.passId == 0) pass.passId = RenderPasses::Add(RenderOrder::World, &ShapeRenderer::DrawWorld);
}

void ShapeRenderer::DrawWorld(RenderContext& ctx) {
  if (!ctx.sdl || ctx.width <= 0 || ctx.height <= 0) return;
  CameraView view;
  if (Camera* cam = Camera::main()) {
    view = cam->view();
  } else {
    view = CameraView::Default(ctx.width, ctx.height);
  }
  // Projection must use the size of the frame being drawn, whatever size the camera's view
  // carried.
  view.pixelWidth = ctx.width;
  view.pixelHeight = ctx.height;

  ShapePass& pass = Engine::Current().System<ShapePass>();
  using Item = ShapePass::Item;
  std::vector<Item>& items = pass.items;
  items.clear();
  // The live shapes on active objects of the loaded scenes, then the persistent one, walked in place.
  auto collect = [&](Scene* scene) {
    if (!scene) return;
    for (auto& up : scene->objects()) {
      GameObject* go = up.get();
      if (!go->IsAlive() || !go->activeInHierarchy()) continue;
      for (auto& c : go->components()) {
        auto* s = ComponentAs<ShapeRenderer>(c.get());
        if (!s || !c->IsAlive() || !s->enabled() || s->color.a <= 0.0f) continue;
        float depth = view.WorldToCamera(s->transform()->position()).z;
        // Judged by the shape's centre, so a shape is kept or dropped whole at the far plane.
        // Shapes behind the camera are still listed and are rejected while drawing.
        if (depth > view.farClipPlane) continue;
        items.push_back({s, depth, items.size()});
      }
    }
  };
  for (int i = 0; i < SceneManager::sceneCount(); ++i) collect(SceneManager::GetSceneAt(i));
  collect(SceneManager::PersistentScene());
  // By sorting order, far to near within one, then as found.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // Orders 0, 0 and 1 at depths 5, 9 and 20 are drawn as 9, 5, 20. std::sort is not stable, so
    // the index settles ties; without it, equal shapes could change places between frames.
    if (a.shape->sortingOrder != b.shape->sortingOrder) return a.shape->sortingOrder < b.shape->sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
  });

  SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
  Painter painter(ctx, view, pass);
  for (const Item& it : items) {
    switch (it.shape->shape) {
      case Shape::Box: DrawBox(painter, view, *it.shape); break;
      case Shape::Sphere: DrawSphere(painter, *it.shape); break;
      case Shape::Capsule: DrawCapsule(painter, *it.shape); break;
      case Shape::Quad: DrawQuad(painter, *it.shape); break;
    }
  }
}

}  // namespace engine
