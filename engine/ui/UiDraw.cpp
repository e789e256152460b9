#include "engine/ui/UiDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct CacheState {
  struct Slot {
    UiTextureCache::Entry entry;
    SDL_Renderer* renderer = nullptr;
    uint64_t lastUse = 0;
    double lastUseTime = 0;  // the engine's unscaled seconds
  };
  std::unordered_map<std::string, Slot> slots;
  uint64_t clock = 0;
  double now = 0;  // set by the frame's draw
  double lastSweep = 0;
};
CacheState& Cache() {
  // Never destroyed: textures must not outlive their renderer's teardown order at exit.
  static auto& c = *new CacheState();
  return c;
}

// `ex`, `ey`: the screen images (y up) of the rectangle's unit axes, one of them vertical, the other horizontal.
void QuarterTurnCopy(const UiDrawContext& ctx, Vector3 o, Vector3 ex, Vector3 ey, Rect r, Color color,
                     SDL_Texture* texture, float u0, float v0, float u1, float v1) {
  const float w = std::fabs(ex.y) * r.width, h = std::fabs(ey.x) * r.height;
  if (w <= 0.0f || h <= 0.0f) return;
  const float cx = o.x + ex.x * r.center().x + ey.x * r.center().y;
  const float cy = o.y + ex.y * r.center().x + ey.y * r.center().y;
  const SDL_FRect dst{cx - w * 0.5f, static_cast<float>(ctx.height) - cy - h * 0.5f, w, h};
  // SDL turns clockwise on a y-down screen; a mirrored transform flips the picture's height first.
  const double angle = ex.y > 0 ? -90.0 : 90.0;
  const bool mirrored = ex.x * ey.y - ex.y * ey.x < 0;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                     static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
  if (src.w <= 0 || src.h <= 0) return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(texture, ToByte(color.a));
  SDL_RenderCopyExF(ctx.sdl, texture, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// SDL's software renderer blends a translucent fill pixel by pixel in plain C, while an unscaled copy of
// an opaque texture under a constant alpha takes its vectorised blitter, five times as fast: large
// translucent fills (screen dimmers) are copies of a band of their colour instead. `dst` lies within
// the render size.
constexpr int kBandRows = 32;
constexpr int kBandMinArea = 64 * 64;
bool FillTranslucentBands(const UiDrawContext& ctx, const SDL_Rect& dst, SDL_Color c) {
  static auto& key = *new std::string();  // kept: built without allocating
  key.assign("fill:");
  for (const int part : {ctx.width, int{c.r}, int{c.g}, int{c.b}}) {
    key += std::to_string(part);
    key += ',';
  }
  UiTextureCache::Entry band = UiTextureCache::Find(ctx.sdl, key);
  if (!band.texture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ctx.width, kBandRows, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, c.r, c.g, c.b));
    band = UiTextureCache::Put(ctx.sdl, key, SDL_CreateTextureFromSurface(ctx.sdl, s));
    SDL_FreeSurface(s);
    if (!band.texture) return false;
    SDL_SetTextureBlendMode(band.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureColorMod(band.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(band.texture, c.a);
  for (int y = dst.y; y < dst.y + dst.h; y += kBandRows) {
    const int rows = std::min(kBandRows, dst.y + dst.h - y);
    const SDL_Rect src{0, 0, dst.w, rows};
    const SDL_Rect to{dst.x, y, dst.w, rows};
    SDL_RenderCopy(ctx.sdl, band.texture, &src, &to);
  }
  return true;
}

}  // namespace

void UiDraw::Mesh(const UiDrawContext& ctx, const RectTransform& rt, const std::vector<UiVertex>& vertices,
                  const std::vector<int>& indices, Color color, SDL_Texture* texture) {
  if (!ctx.sdl || vertices.empty() || indices.empty() || color.a <= 0.0f) return;
  // The transform is affine in the plane: map the origin and the two unit axes once.
  const Vector3 o = rt.TransformPoint({0, 0, 0});
  const Vector3 ex = rt.TransformPoint({1, 0, 0}) - o;
  const Vector3 ey = rt.TransformPoint({0, 1, 0}) - o;
  SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  static auto& out = *new std::vector<SDL_Vertex>();  // kept: no allocation a draw
  out.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector2 p = vertices[i].local;
    const float wx = o.x + ex.x * p.x + ey.x * p.y;
    const float wy = o.y + ex.y * p.x + ey.y * p.y;
    out[i].position = {wx, static_cast<float>(ctx.height) - wy};
    out[i].color = c;
    out[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(ctx.sdl, texture, out.data(), static_cast<int>(out.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void UiDraw::Quad(const UiDrawContext& ctx, const RectTransform& rt, Rect r, Color color, SDL_Texture* texture,
                  float u0, float v0, float u1, float v1) {
  if (!ctx.sdl || color.a <= 0.0f) return;
  const Vector3 o = rt.TransformPoint({0, 0, 0});
  const Vector3 ex = rt.TransformPoint({1, 0, 0}) - o;
  const Vector3 ey = rt.TransformPoint({0, 1, 0}) - o;
  const bool axisAligned = std::fabs(ex.y) < 1e-5f && std::fabs(ey.x) < 1e-5f && ex.x > 0 && ey.y > 0;
  // A quarter turn leaves the quad an upright rectangle on screen, and SDL's software renderer copies such
  // geometry without the turn of its texture coordinates: copy the picture turned instead.
  if (texture && std::fabs(ex.x) < 1e-5f && std::fabs(ey.y) < 1e-5f) {
    QuarterTurnCopy(ctx, o, ex, ey, r, color, texture, u0, v0, u1, v1);
    return;
  }
  if (!axisAligned) {
    static auto& v = *new std::vector<UiVertex>(4);
    v[0] = {{r.xMin(), r.yMin()}, {u0, v1}};
    v[1] = {{r.xMin(), r.yMax()}, {u0, v0}};
    v[2] = {{r.xMax(), r.yMax()}, {u1, v0}};
    v[3] = {{r.xMax(), r.yMin()}, {u1, v1}};
    static const std::vector<int> idx{0, 1, 2, 0, 2, 3};
    Mesh(ctx, rt, v, idx, color, texture);
    return;
  }
  // Unrotated: whole-pixel rectangles keep text and pictures crisp.
  const float x0 = o.x + ex.x * r.xMin(), y1 = o.y + ey.y * r.yMax();
  const float w = ex.x * r.width, h = ey.y * r.height;
  SDL_Rect dst{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(static_cast<float>(ctx.height) - y1)),
               static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
  if (dst.w <= 0 || dst.h <= 0) return;
  SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
  if (!texture) {
    const Uint8 a = ToByte(color.a);
    if (a < 255 && IsSoftwareRenderer(ctx.sdl)) {
      SDL_Rect inside{};
      const SDL_Rect screen{0, 0, ctx.width, ctx.height};
      if (!SDL_IntersectRect(&dst, &screen, &inside)) return;
      if (inside.w * inside.h >= kBandMinArea &&
          FillTranslucentBands(ctx, inside, {ToByte(color.r), ToByte(color.g), ToByte(color.b), a}))
        return;
    }
    // Opaque fills need no blending, so the software renderer fills whole rows at once.
    if (a == 255) SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(ctx.sdl, ToByte(color.r), ToByte(color.g), ToByte(color.b), a);
    SDL_RenderFillRect(ctx.sdl, &dst);
    if (a == 255) SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
               static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
  if (src.w <= 0 || src.h <= 0) return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(texture, ToByte(color.a));
  SDL_RenderCopy(ctx.sdl, texture, &src, &dst);
}

void UiDraw::DrawAll(RenderContext& rc) {
  if (!Engine::HasCurrent()) return;
  EventSystem& es = EventSystem::Current();
  es.UpdateLayout();
  if (!rc.sdl) return;
  // Before this frame's look-ups: what earlier frames stopped drawing goes (an intro's pictures, a
  // closed panel's art), large pictures soon, small ones later.
  UiTextureCache::Sweep(rc.sdl, Time::unscaledTime(), 2.0, 20.0);
  static auto& items = *new std::vector<UiDrawItem>();  // kept: no allocation a frame
  es.BuildDrawList(items);
  UiDrawContext ctx;
  ctx.sdl = rc.sdl;
  ctx.width = rc.width;
  ctx.height = rc.height;
  bool clipping = false;
  for (const UiDrawItem& item : items) {
    if (item.clipped) {
      SDL_Rect clip{static_cast<int>(std::floor(item.clip.x)),
                    static_cast<int>(std::floor(static_cast<float>(rc.height) - item.clip.yMax())),
                    static_cast<int>(std::ceil(item.clip.width)), static_cast<int>(std::ceil(item.clip.height))};
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(rc.sdl, &clip);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(rc.sdl, nullptr);
      clipping = false;
    }
    ctx.alpha = item.alpha;
    ctx.canvasScale = item.canvasScale;
    item.graphic->Draw(ctx);
  }
  if (clipping) SDL_RenderSetClipRect(rc.sdl, nullptr);
}

UiTextureCache::Entry UiTextureCache::Find(SDL_Renderer* r, const std::string& key) {
  CacheState& c = Cache();
  auto it = c.slots.find(key);
  if (it == c.slots.end() || it->second.renderer != r) return {};
  it->second.lastUse = ++c.clock;
  it->second.lastUseTime = c.now;
  return it->second.entry;
}

UiTextureCache::Entry UiTextureCache::Put(SDL_Renderer* r, const std::string& key, SDL_Texture* texture) {
  CacheState& c = Cache();
  if (!texture) return {};
  if (c.slots.size() >= kCapacity) {
    // Drop the least recently used quarter.
    std::vector<std::pair<uint64_t, std::string>> ages;
    ages.reserve(c.slots.size());
    for (auto& [k, s] : c.slots) ages.emplace_back(s.lastUse, k);
    std::sort(ages.begin(), ages.end());
    for (size_t i = 0; i < ages.size() / 4; ++i) {
      auto it = c.slots.find(ages[i].second);
      if (it->second.entry.texture && it->second.renderer == r) SDL_DestroyTexture(it->second.entry.texture);
      c.slots.erase(it);
    }
  }
  auto& slot = c.slots[key];
  if (slot.entry.texture && slot.renderer == r) SDL_DestroyTexture(slot.entry.texture);
  slot.renderer = r;
  slot.entry.texture = texture;
  SDL_QueryTexture(texture, nullptr, nullptr, &slot.entry.width, &slot.entry.height);
  slot.lastUse = ++c.clock;
  slot.lastUseTime = c.now;
  return slot.entry;
}

void UiTextureCache::Sweep(SDL_Renderer* r, double now, double largeUnusedSeconds, double smallUnusedSeconds) {
  CacheState& c = Cache();
  // Another engine's clock starts again from zero: its textures count from now.
  if (now < c.now)
    for (auto& [key, slot] : c.slots) slot.lastUseTime = now;
  c.now = now;
  if (now - c.lastSweep < 1.0 && now >= c.lastSweep) return;
  c.lastSweep = now;
  for (auto it = c.slots.begin(); it != c.slots.end();) {
    const CacheState::Slot& slot = it->second;
    const bool large = static_cast<int64_t>(slot.entry.width) * slot.entry.height * 4 >= kLargeBytes;
    if (slot.renderer == r && now - slot.lastUseTime > (large ? largeUnusedSeconds : smallUnusedSeconds)) {
      if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
      it = c.slots.erase(it);
    } else {
      ++it;
    }
  }
}

void UiTextureCache::DropPrefix(const std::string& prefix) {
  CacheState& c = Cache();
  for (auto it = c.slots.begin(); it != c.slots.end();) {
    if (it->first.compare(0, prefix.size(), prefix) == 0) {
      if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
      it = c.slots.erase(it);
    } else {
      ++it;
    }
  }
}

static const bool kReleaseRegistered = RenderPasses::AddRendererReleaseListener(&UiTextureCache::ReleaseRenderer);

void UiTextureCache::ReleaseRenderer(SDL_Renderer* r) {
  CacheState& c = Cache();
  for (auto it = c.slots.begin(); it != c.slots.end();) {
    if (it->second.renderer == r) {
      if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
      it = c.slots.erase(it);
    } else {
      ++it;
    }
  }
}

size_t UiTextureCache::size() { return Cache().slots.size(); }

}  // namespace engine
