#include "engine/fx/WorldPainter.h"

#include "engine/render/RenderPasses.h"
#include "engine/render/SoftwareRaster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/SvgAsset.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr size_t kMaxTextures = 768;
constexpr int kMaxPixels = 2048;
// Textures not drawn for a while are dropped: large ones (backdrops, an intro's frames, sizes a zoom
// has left) soon, small ones (poses, icons, labels) later, since they come back often and cost little.
constexpr double kSweepEverySeconds = 1.0;
constexpr double kLargeUnusedSeconds = 2.0;
constexpr double kSmallUnusedSeconds = 20.0;
constexpr int kLargeTextureBytes = 256 * 1024;

// Sizes are rounded up to a few buckets so a sprite moving in depth reuses its rasterisations.
int Bucket(float pixels) {
  int p = static_cast<int>(std::ceil(std::max(pixels, 1.0f)));
  if (p <= 256) return std::max(16, (p + 15) / 16 * 16);
  return std::min(kMaxPixels, (p + 63) / 64 * 64);
}

std::string Hex(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

// Replaces the key colour, in either case, with the team colour.
std::string Recolor(std::string text, const std::string& hex) {
  const std::string key = WorldPainter::kTeamKeyColor;
  for (size_t i = 0; i + key.size() <= text.size(); ++i) {
    bool match = true;
    for (size_t k = 0; k < key.size() && match; ++k)
      match = std::tolower(static_cast<unsigned char>(text[i + k])) == key[k];
    if (match) text.replace(i, key.size(), hex);
  }
  return text;
}

void ApplyLook(SDL_Surface* s, SpriteLook look) {
  if (look == SpriteLook::Normal || SDL_LockSurface(s) != 0) return;
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint8* p = row + x * 4;  // RGBA32: bytes r, g, b, a
      float l = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
      Color c = look == SpriteLook::Stone ? Color(0.30f + 0.55f * l, 0.30f + 0.55f * l, 0.32f + 0.58f * l)
                                          : Color::Lerp({0.42f, 0.27f, 0.04f}, {1.0f, 0.9f, 0.5f}, l * 1.15f);
      p[0] = static_cast<Uint8>(Mathf::Clamp01(c.r) * 255.0f);
      p[1] = static_cast<Uint8>(Mathf::Clamp01(c.g) * 255.0f);
      p[2] = static_cast<Uint8>(Mathf::Clamp01(c.b) * 255.0f);
    }
  }
  SDL_UnlockSurface(s);
}

// Left to right, in place.
void Mirror(SDL_Surface* s) {
  if (SDL_LockSurface(s) != 0) return;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    std::reverse(row, row + s->w);
  }
  SDL_UnlockSurface(s);
}

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

// Rasterised art, text and fonts of one engine. Textures belong to the renderer they were made for:
// when the renderer changes they are forgotten, and they are never destroyed at shutdown, since the
// renderer may already be gone (SDL frees a renderer's textures with it).
class WorldTextureCache : public EngineSystem {
 public:
  ~WorldTextureCache() override {
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
    if (ttfInit_) TTF_Quit();
  }

  TextureRef Sprite(SDL_Renderer* r, std::string_view path, int bucket, const std::string& teamHex, SpriteLook look,
                    bool mirrored) {
    Bind(r);
    std::string& key = key_;  // kept: a look-up allocates nothing
    key.assign("s|");
    key += path;
    key += '|';
    key += std::to_string(bucket);
    key += '|';
    key += teamHex;
    key += '|';
    key += std::to_string(static_cast<int>(look));
    if (mirrored) key += "|m";
    if (TextureRef* hit = Find(key)) return *hit;
    const SvgAsset* svg = LoadArt(path);
    if (!svg) return {};
    std::string text = teamHex.empty() ? svg->text() : Recolor(svg->text(), teamHex);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, 0, bucket) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) return Fail(path, IMG_GetError());
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return Fail(path, SDL_GetError());
    if (s->h > 0) aspects_[std::string(path)] = static_cast<float>(s->w) / static_cast<float>(s->h);
    ApplyLook(s, look);
    if (mirrored) Mirror(s);
    return Store(key, s);
  }

  float Aspect(std::string_view path) {
    auto it = aspects_.find(path);
    if (it != aspects_.end()) return it->second;
    // Without a renderer (or before the first draw) the art is measured once at a small size.
    const SvgAsset* svg = LoadArt(path);
    float aspect = 1.0f;
    if (svg) {
      SDL_RWops* rw = SDL_RWFromConstMem(svg->text().data(), static_cast<int>(svg->text().size()));
      if (SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 0, 32) : nullptr) {
        if (s->h > 0) aspect = static_cast<float>(s->w) / static_cast<float>(s->h);
        SDL_FreeSurface(s);
      }
      if (rw) SDL_RWclose(rw);
    }
    aspects_[std::string(path)] = aspect;
    return aspect;
  }

  TextureRef Text(SDL_Renderer* r, std::string_view text, std::string_view fontPath, int bucket) {
    Bind(r);
    std::string& key = key_;
    key.assign("t|");
    key += fontPath;
    key += '|';
    key += std::to_string(bucket);
    key += '|';
    key += text;
    if (TextureRef* hit = Find(key)) return *hit;
    TTF_Font* font = Font(fontPath, bucket);
    if (!font || text.empty()) return {};
    std::string s(text);
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surf) return {};
    return Store(key, surf, TTF_FontLineSkip(font));
  }

  TextureRef Dot(SDL_Renderer* r) {
    Bind(r);
    if (TextureRef* hit = Find("dot")) return *hit;
    constexpr int n = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
        Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<Uint8>(a * a * (3 - 2 * a) * 255.0f);
      }
    SDL_UnlockSurface(s);
    return Store("dot", s);
  }

  void Forget() {
    entries_.clear();
    renderer_ = nullptr;
    ++generation;
    // The renderer is going: its textures, the snapshot among them, go with it.
    record.snapshot = nullptr;
    record.cached.clear();
  }

  // Between frames: drops what the scene no longer draws.
  void Tick() override {
    const double now = Time::unscaledTime();
    if (now >= lastSweep_ && now - lastSweep_ < kSweepEverySeconds) return;
    lastSweep_ = now;
    for (auto it = entries_.begin(); it != entries_.end();) {
      const TextureRef& t = it->second.ref;
      const double unused = now - it->second.lastUsedTime;
      const bool large = static_cast<int64_t>(t.width) * t.height * 4 >= kLargeTextureBytes;
      if (unused > (large ? kLargeUnusedSeconds : kSmallUnusedSeconds)) {
        SDL_DestroyTexture(t.texture);
        ++generation;
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }

  int size() const { return static_cast<int>(entries_.size()); }
  int rasterCount = 0;
  // Moves whenever a texture may have been destroyed, so a pointer seen again may show something else.
  uint64_t generation = 0;
  detail::WorldFrameRecord record;

 private:
  struct Entry {
    TextureRef ref;
    int64_t lastUsed;
    double lastUsedTime;  // unscaled seconds
  };

  void Bind(SDL_Renderer* r) {
    if (r != renderer_) {
      entries_.clear();
      ++generation;
      renderer_ = r;
      SDL_RendererInfo info{};
      software_ = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
  }

  TextureRef* Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = Time::frameCount();
    it->second.lastUsedTime = Time::unscaledTime();
    return &it->second.ref;
  }

  const SvgAsset* LoadArt(std::string_view path) {
    std::string p(path);
    if (missing_.count(p)) return nullptr;
    if (!Resources::Exists<SvgAsset>(p)) {
      Debug::LogError("[Render] sprite art '" + p + "' not found");
      missing_.insert(p);
      return nullptr;
    }
    const SvgAsset* svg = Resources::Load<SvgAsset>(p);
    if (!svg) missing_.insert(p);
    return svg;
  }

  TextureRef Fail(std::string_view path, const char* why) {
    Debug::LogError("[Render] cannot rasterise '" + std::string(path) + "': " + (why ? why : "unknown error"));
    missing_.insert(std::string(path));
    return {};
  }

  TTF_Font* Font(std::string_view fontPath, int px) {
    auto key = std::make_pair(std::string(fontPath), px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ttfInit_) {
      if (TTF_Init() != 0) {
        Debug::LogError(std::string("[Render] no font engine: ") + TTF_GetError());
        return fonts_[key] = nullptr;
      }
      ttfInit_ = true;
    }
    std::string file = kDefaultFont;
    if (!fontPath.empty()) {
      std::string game(fontPath);
      if (game.size() < 4 || game.compare(game.size() - 4, 4, ".ttf") != 0) game += ".ttf";
      auto resolved = Paths::ResolveResource(game);
      file = resolved ? resolved->string() : std::string();
    }
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
    if (!font) Debug::LogError("[Render] cannot open font '" + std::string(fontPath) + "': " + TTF_GetError());
    return fonts_[key] = font;
  }

  TextureRef Store(const std::string& key, SDL_Surface* s, int lineHeight = 0) {
    TextureRef ref;
    if (renderer_) {
      ref.texture = SDL_CreateTextureFromSurface(renderer_, s);
      ref.width = s->w;
      ref.height = s->h;
      ref.lineHeight = lineHeight;
    }
    SDL_FreeSurface(s);
    if (!ref.texture) return {};
    SDL_SetTextureBlendMode(ref.texture, SDL_BLENDMODE_BLEND);
    // The software renderer draws triangles unfiltered; its rectangles stay unfiltered too, which
    // keeps them alike and spares it a filtered copy per band.
    SDL_SetTextureScaleMode(ref.texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    ++rasterCount;
    Evict();
    entries_[key] = Entry{ref, Time::frameCount(), Time::unscaledTime()};
    return ref;
  }

  // Over capacity, textures not used this frame go, the longest unused first.
  void Evict() {
    if (entries_.size() < kMaxTextures) return;
    std::vector<std::pair<int64_t, std::string>> old;
    const int64_t now = Time::frameCount();
    for (auto& [key, e] : entries_)
      if (e.lastUsed < now) old.emplace_back(e.lastUsed, key);
    std::sort(old.begin(), old.end());
    for (size_t i = 0; i < old.size() && entries_.size() >= kMaxTextures * 3 / 4; ++i) {
      auto it = entries_.find(old[i].second);
      SDL_DestroyTexture(it->second.ref.texture);
      ++generation;
      entries_.erase(it);
    }
  }

  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  double lastSweep_ = 0;
  // Looked up by a view, without building a string.
  struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Entry> entries_;
  std::string key_;
  std::unordered_map<std::string, float, ViewHash, std::equal_to<>> aspects_;
  std::unordered_set<std::string> missing_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  bool ttfInit_ = false;
};

ENGINE_REGISTER_SYSTEM(WorldTextureCache, FramePhase::Tweens);

namespace {
WorldTextureCache* Cache() { return Engine::HasCurrent() ? &Engine::Current().System<WorldTextureCache>() : nullptr; }
}  // namespace

void ForgetWorldTextures() {
  if (WorldTextureCache* c = Cache()) c->Forget();
}

// SDL frees a renderer's textures with it: the cache must not hand them out afterwards.
static const bool kReleaseRegistered =
    RenderPasses::AddRendererReleaseListener([](SDL_Renderer*) { ForgetWorldTextures(); });

int WorldRasterCount() {
  WorldTextureCache* c = Cache();
  return c ? c->rasterCount : 0;
}

int WorldTextureCount() {
  WorldTextureCache* c = Cache();
  return c ? c->size() : 0;
}

WorldPainter::WorldPainter(RenderContext& ctx, const CameraView& view, Color light)
    : ctx_(ctx), view_(view), light_(light) {
  cameraRight_ = view_.rotation * Vector3::right();
  cameraUp_ = view_.rotation * Vector3::up();
  uprightRight_ = Vector3(cameraRight_.x, 0, cameraRight_.z).normalized();
  if (uprightRight_ == Vector3::zero()) uprightRight_ = Vector3::right();
}

float WorldPainter::PixelsPerUnit(Vector3 p) const {
  float z = view_.WorldToCamera(p).z;
  if (view_.orthographic) return view_.pixelHeight / (2.0f * std::max(view_.orthographicSize, 1e-6f));
  if (z <= view_.nearClipPlane) return 0.0f;
  return view_.pixelHeight / (2.0f * std::tan(view_.fieldOfView * 0.5f * Mathf::Deg2Rad) * z);
}

void WorldPainter::Quad(const Vector3 corners[4], const TextureRef& texture, Color color, bool flipX) {
  if (!ctx_.sdl) return;
  static const float kU[4] = {0, 1, 1, 0}, kV[4] = {1, 1, 0, 0};
  SDL_Vertex v[4];
  const SDL_Color c = ToSdl(color);
  for (int i = 0; i < 4; ++i) {
    Vector3 cam = view_.WorldToCamera(corners[i]);
    if (!view_.orthographic && cam.z <= view_.nearClipPlane) return;
    Vector3 s = view_.CameraToScreen(cam);
    float u = flipX ? 1.0f - kU[i] : kU[i];
    v[i] = SDL_Vertex{SDL_FPoint{s.x, static_cast<float>(ctx_.height) - s.y}, c, SDL_FPoint{u, kV[i]}};
  }
  Submit(detail::WorldDrawCommand::Quad, v, 4, texture, c, flipX);
}

// A quad whose top and bottom edges land level on the screen (an upright billboard or backdrop under a
// camera that only pitches) is drawn as rectangles, a band of rows at a time: triangles cost the
// software renderer many times as much per pixel as filled or copied rectangles. Each band copies
// the texture rows it covers, so the picture keeps its vertical mapping; mirrored quads keep triangles.
bool WorldPainter::DrawAsRect(const SDL_Vertex v[4], const TextureRef& texture, SDL_Color c, bool flipX) {
  // Other renderers draw a quad's two triangles as cheaply as anything else.
  if (!IsSoftwareRenderer(ctx_.sdl)) return false;
  if (!texture.texture) {
    const SDL_FPoint pts[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
    FillFlat(pts, 4, c);
    return true;
  }
  constexpr float kEps = 0.01f;
  constexpr int kBand = 2;  // rows per band where the sides slant
  const SDL_FPoint &bl = v[0].position, &br = v[1].position, &tr = v[2].position, &tl = v[3].position;
  if (flipX || std::fabs(bl.y - br.y) > kEps || std::fabs(tl.y - tr.y) > kEps) return false;
  if (!(bl.x < br.x && tl.x < tr.x && tl.y < bl.y)) return false;
  const float W = static_cast<float>(ctx_.width), H = static_cast<float>(ctx_.height);
  const float yt = tl.y, yb = bl.y;
  if (yb <= 0 || yt >= H) return true;
  if (std::max(br.x, tr.x) <= 0 || std::min(bl.x, tl.x) >= W) return true;
  const bool straight = std::fabs(bl.x - tl.x) <= kEps && std::fabs(br.x - tr.x) <= kEps;
  const float rowsDrawn = yb - yt;

  SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture.texture, c.a);
  // Whole pixels whose centres lie inside, as the triangles would cover them.
  const int top = std::max(static_cast<int>(std::lround(yt)), 0);
  const int bottom = std::min(static_cast<int>(std::lround(yb)), ctx_.height);
  const int step = straight ? std::max(bottom - top, 1) : kBand;
  for (int a = top; a < bottom; a += step) {
    const int b = std::min(a + step, bottom);
    const float t = ((static_cast<float>(a) + static_cast<float>(b)) * 0.5f - yt) / rowsDrawn;
    const float left = tl.x + (bl.x - tl.x) * t, right = tr.x + (br.x - tr.x) * t;
    const int x0 = std::max(static_cast<int>(std::lround(left)), 0);
    const int x1 = std::min(static_cast<int>(std::lround(right)), ctx_.width);
    if (x1 <= x0) continue;
    const SDL_Rect dst{x0, a, x1 - x0, b - a};
    // The texture's part under this band, clipped to the screen here: the software renderer would
    // otherwise scale the whole off-screen width first.
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    const float u0 = (static_cast<float>(x0) - left) / (right - left), u1 = (static_cast<float>(x1) - left) / (right - left);
    const float v0 = (static_cast<float>(a) - yt) / rowsDrawn, v1 = (static_cast<float>(b) - yt) / rowsDrawn;
    int sx0 = std::clamp(static_cast<int>(std::lround(u0 * tw)), 0, texture.width - 1);
    int sy0 = std::clamp(static_cast<int>(std::lround(v0 * th)), 0, texture.height - 1);
    int sx1 = std::clamp(static_cast<int>(std::lround(u1 * tw)), sx0 + 1, texture.width);
    int sy1 = std::clamp(static_cast<int>(std::lround(v1 * th)), sy0 + 1, texture.height);
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    SDL_RenderCopy(ctx_.sdl, texture.texture, &src, &dst);
  }
  // Triangles take their colour from the vertices alone: leave the texture untinted for them.
  SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture.texture, 255);
  return true;
}

void WorldPainter::FillFlat(const SDL_FPoint* points, int count, SDL_Color c) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(ctx_.sdl, &mode);
  // Opaque fills need no blending, so the software renderer fills whole rows at once.
  SDL_SetRenderDrawBlendMode(ctx_.sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(ctx_.sdl, c.r, c.g, c.b, c.a);
  FillConvexRows(ctx_.sdl, points, count, ctx_.width, ctx_.height);
  SDL_SetRenderDrawBlendMode(ctx_.sdl, mode);
}

void WorldPainter::Polygon(const Vector3* corners, int count, Color color) {
  if (!ctx_.sdl || count < 3) return;
  std::vector<SDL_Vertex> v;
  const SDL_Color c = ToSdl(color);
  for (int i = 0; i < count; ++i) {
    Vector3 cam = view_.WorldToCamera(corners[i]);
    if (!view_.orthographic && cam.z <= view_.nearClipPlane) return;
    Vector3 s = view_.CameraToScreen(cam);
    v.push_back(SDL_Vertex{SDL_FPoint{s.x, static_cast<float>(ctx_.height) - s.y}, c, SDL_FPoint{0, 0}});
  }
  Submit(detail::WorldDrawCommand::Polygon, v.data(), count, TextureRef{}, c, false);
}

void WorldPainter::Submit(detail::WorldDrawCommand::Kind kind, const SDL_Vertex* v, int count, const TextureRef& texture,
                          SDL_Color c, bool flipX) {
  if (record_) {
    record_->current.push_back({kind, flipX, c, texture, static_cast<int>(record_->vertices.size()), count});
    record_->vertices.insert(record_->vertices.end(), v, v + count);
    return;
  }
  Execute(kind, v, count, texture, c, flipX);
}

void WorldPainter::Execute(detail::WorldDrawCommand::Kind kind, const SDL_Vertex* v, int count,
                           const TextureRef& texture, SDL_Color c, bool flipX) {
  if (kind == detail::WorldDrawCommand::Quad) {
    if (DrawAsRect(v, texture, c, flipX)) return;
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(ctx_.sdl, texture.texture, v, 4, kIndices, 6);
    return;
  }
  if (IsSoftwareRenderer(ctx_.sdl) && count <= kMaxRowFillPoints) {
    SDL_FPoint pts[kMaxRowFillPoints];
    for (int i = 0; i < count; ++i) pts[i] = v[i].position;
    FillFlat(pts, count, c);
    return;
  }
  polygonIndices_.clear();
  for (int i = 1; i + 1 < count; ++i) polygonIndices_.insert(polygonIndices_.end(), {0, i, i + 1});
  SDL_RenderGeometry(ctx_.sdl, nullptr, v, count, polygonIndices_.data(), static_cast<int>(polygonIndices_.size()));
}

namespace {

bool SameCommand(const detail::WorldDrawCommand& a, const std::vector<SDL_Vertex>& av, const detail::WorldDrawCommand& b,
                 const std::vector<SDL_Vertex>& bv) {
  if (a.kind != b.kind || a.flipX != b.flipX || a.count != b.count || a.texture.texture != b.texture.texture ||
      a.texture.width != b.texture.width || a.texture.height != b.texture.height || a.color.r != b.color.r ||
      a.color.g != b.color.g || a.color.b != b.color.b || a.color.a != b.color.a)
    return false;
  return std::memcmp(&av[a.first], &bv[b.first], sizeof(SDL_Vertex) * static_cast<size_t>(a.count)) == 0;
}

// Opaque fills whose level top and bottom edges span the screen's width hide whatever was drawn
// before them in their rows. When those among the first `count` commands cover every row, a snapshot
// of the commands does not depend on the passes drawn before.
bool CoversScreen(const std::vector<detail::WorldDrawCommand>& cmds, size_t count, const std::vector<SDL_Vertex>& v,
                  int w, int h) {
  const float W = static_cast<float>(w);
  static std::vector<bool> covered;  // kept: no allocation a frame
  covered.assign(static_cast<size_t>(std::max(h, 0)), false);
  for (size_t i = 0; i < count; ++i) {
    const detail::WorldDrawCommand& cmd = cmds[i];
    if (cmd.kind != detail::WorldDrawCommand::Quad || cmd.texture.texture || cmd.color.a != 255) continue;
    const SDL_FPoint &bl = v[cmd.first].position, &br = v[cmd.first + 1].position, &tr = v[cmd.first + 2].position,
                     &tl = v[cmd.first + 3].position;
    auto spans = [&](SDL_FPoint a, SDL_FPoint b) { return std::min(a.x, b.x) <= 0 && std::max(a.x, b.x) >= W; };
    if (bl.y != br.y || tl.y != tr.y || !spans(bl, br) || !spans(tl, tr)) continue;
    // Only rows lying wholly inside count, whatever the rasteriser does with the edge rows.
    const int from = std::max(0, static_cast<int>(std::ceil(std::min(tl.y, bl.y))));
    const int to = std::min(h, static_cast<int>(std::floor(std::max(tl.y, bl.y))));
    for (int y = from; y < to; ++y) covered[static_cast<size_t>(y)] = true;
  }
  return h > 0 && std::all_of(covered.begin(), covered.end(), [](bool b) { return b; });
}

}  // namespace

void WorldPainter::BeginFrame() {
  WorldTextureCache* c = Cache();
  // Only the software renderer gains: it copies a whole frame faster than it redraws big backdrops.
  if (!c || !ctx_.sdl || !IsSoftwareRenderer(ctx_.sdl)) return;
  record_ = &c->record;
  record_->current.clear();
  record_->vertices.clear();
}

// Drawables at the back that drew exactly as last frame (same textures, corners and colours) are not
// drawn again: a snapshot of the frame after them is copied instead. It is taken when such a run of
// commands starts with a fill covering the screen, and dropped when the run changes (the camera
// moved, a texture may have been destroyed, the screen changed size).
void WorldPainter::EndFrame() {
  if (!record_) return;
  WorldTextureCache* c = Cache();
  detail::WorldFrameRecord& r = *record_;
  record_ = nullptr;
  const auto& cur = r.current;
  const size_t n = cur.size();
  auto drawFrom = [&](size_t from) {
    for (size_t i = from; i < n; ++i)
      Execute(cur[i].kind, &r.vertices[cur[i].first], cur[i].count, cur[i].texture, cur[i].color, cur[i].flipX);
  };
  auto keepAsPrevious = [&] {
    std::swap(r.previous, r.current);
    std::swap(r.previousVertices, r.vertices);
  };
  const bool sizeOk = r.snapshot && r.snapshotW == ctx_.width && r.snapshotH == ctx_.height && r.owner == ctx_.sdl;
  if (r.snapshot && (!sizeOk || r.generation != c->generation)) r.cached.clear();

  // The snapshot still matches the start of this frame: copy it, draw the rest.
  size_t cachedCount = r.cached.size();
  bool hit = cachedCount > 0 && cachedCount <= n;
  for (size_t i = 0; hit && i < cachedCount; ++i) hit = SameCommand(cur[i], r.vertices, r.cached[i], r.cachedVertices);
  SDL_Texture* frame = SDL_GetRenderTarget(ctx_.sdl);
  if (hit) {
    SDL_RenderCopy(ctx_.sdl, r.snapshot, nullptr, nullptr);
    drawFrom(cachedCount);
    keepAsPrevious();
    return;
  }
  r.cached.clear();

  // The commands this frame shares with the last one, from the start.
  size_t stable = 0;
  while (stable < n && stable < r.previous.size() &&
         SameCommand(cur[stable], r.vertices, r.previous[stable], r.previousVertices))
    ++stable;
  if (stable < 2 || !CoversScreen(cur, stable, r.vertices, ctx_.width, ctx_.height)) {
    drawFrom(0);
    keepAsPrevious();
    return;
  }
  if (!sizeOk) {
    if (r.snapshot && r.owner == ctx_.sdl) SDL_DestroyTexture(r.snapshot);
    r.snapshot = SDL_CreateTexture(ctx_.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ctx_.width, ctx_.height);
    r.owner = ctx_.sdl;
    r.snapshotW = ctx_.width;
    r.snapshotH = ctx_.height;
    if (r.snapshot) SDL_SetTextureBlendMode(r.snapshot, SDL_BLENDMODE_NONE);
  }
  if (!r.snapshot || SDL_SetRenderTarget(ctx_.sdl, r.snapshot) != 0) {
    SDL_SetRenderTarget(ctx_.sdl, frame);
    drawFrom(0);
    keepAsPrevious();
    return;
  }
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(ctx_.sdl, &mode);
  for (size_t i = 0; i < stable; ++i)
    Execute(cur[i].kind, &r.vertices[cur[i].first], cur[i].count, cur[i].texture, cur[i].color, cur[i].flipX);
  SDL_SetRenderTarget(ctx_.sdl, frame);
  SDL_SetRenderDrawBlendMode(ctx_.sdl, mode);
  SDL_RenderCopy(ctx_.sdl, r.snapshot, nullptr, nullptr);
  r.cached.assign(cur.begin(), cur.begin() + static_cast<std::ptrdiff_t>(stable));
  r.cachedVertices = r.vertices;
  r.generation = c->generation;
  drawFrom(stable);
  keepAsPrevious();
}

bool WorldPainter::CopiesMirroredArt() const { return ctx_.sdl && IsSoftwareRenderer(ctx_.sdl); }

TextureRef WorldPainter::Sprite(std::string_view svgPath, float pixelHeight, Color teamColor, SpriteLook look,
                                bool mirrored) {
  WorldTextureCache* c = Cache();
  if (!c || !ctx_.sdl || svgPath.empty()) return {};
  // What is drawn larger than the screen (backdrops, close-ups) never shows more than a screen's worth
  // of pixels: rasterised at most at the screen's size, it is stretched the rest of the way.
  if (ctx_.height > 0 && ctx_.width > 0) {
    const float aspect = std::max(c->Aspect(svgPath), 1e-3f);
    pixelHeight = std::min({pixelHeight, static_cast<float>(ctx_.height), static_cast<float>(ctx_.width) / aspect});
  }
  return c->Sprite(ctx_.sdl, svgPath, Bucket(pixelHeight), teamColor.a > 0 ? Hex(teamColor) : std::string(), look,
                   mirrored);
}

float WorldPainter::SpriteAspect(std::string_view svgPath) {
  WorldTextureCache* c = Cache();
  return c && !svgPath.empty() ? c->Aspect(svgPath) : 1.0f;
}

TextureRef WorldPainter::Text(std::string_view text, std::string_view fontPath, float pixelHeight) {
  WorldTextureCache* c = Cache();
  if (!c || !ctx_.sdl) return {};
  return c->Text(ctx_.sdl, text, fontPath, Bucket(pixelHeight));
}

TextureRef WorldPainter::Dot() {
  WorldTextureCache* c = Cache();
  return c && ctx_.sdl ? c->Dot(ctx_.sdl) : TextureRef{};
}

}  // namespace engine
