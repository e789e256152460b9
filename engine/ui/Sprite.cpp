/*
 * Loads pictures and hands out textures for them. SVG text is kept and rasterised per requested
 * size; other files are decoded once into a surface. Both kinds of texture live in UiTextureCache
 * under keys that start with the sprite's id, which is how the destructor drops them together.
 */
#include "engine/ui/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <optional>

#include "engine/core/JsonMath.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/ui/UiDraw.h"
#include "engine/io/JsonRead.h"

namespace engine {
namespace {
// Ids are not reused, so a new sprite cannot pick up textures cached for a dead one.
uint64_t NextSpriteId() {
  static uint64_t next = 1;
  return next++;
}
// The closing colon keeps ids apart: dropping "sprite:1:" leaves "sprite:12:" entries alone.
std::string KeyPrefix(uint64_t id) { return "sprite:" + std::to_string(id) + ":"; }
// Rasterised sizes are capped so a stretched panel never asks for a huge bitmap.
constexpr int kMaxRaster = 4096;
}  // namespace

Sprite::Sprite() : id_(NextSpriteId()) {}

Sprite::~Sprite() {
  UiTextureCache::DropPrefix(KeyPrefix(id_));
  if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<Sprite> Sprite::FromSvg(std::string svg, std::string name) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* probe = rw ? IMG_LoadSVG_RW(rw) : nullptr;
  // IMG_LoadSVG_RW leaves the stream open, unlike IMG_Load_RW with 1 in LoadResource, which closes
  // it even on failure.
  if (rw) SDL_RWclose(rw);
  if (!probe) {
    Debug::LogError("[UI] SVG '" + name + "' does not parse: " + IMG_GetError());
    return nullptr;
  }
  std::unique_ptr<Sprite> s(new Sprite());
  s->name_ = std::move(name);
  // The stream reads svg's own bytes without copying them, so the text is moved only once the
  // stream is closed.
  s->svg_ = std::move(svg);
  s->width_ = probe->w;
  s->height_ = probe->h;
  SDL_FreeSurface(probe);
  return s;
}

std::unique_ptr<Sprite> Sprite::LoadResource(const std::filesystem::path& file, std::string_view gamePath) {
  std::optional<std::string> bytes = Paths::ReadFile(file);
  if (!bytes) {
    Debug::LogError("[UI] cannot read sprite '" + std::string(gamePath) + "'");
    return nullptr;
  }
  std::unique_ptr<Sprite> s;
  if (file.extension() == ".svg") {
    s = FromSvg(std::move(*bytes), std::string(gamePath));
    if (!s) return nullptr;
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surf = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surf) {
      Debug::LogError("[UI] cannot decode sprite '" + std::string(gamePath) + "': " + IMG_GetError());
      return nullptr;
    }
    s.reset(new Sprite());
    s->name_ = std::string(gamePath);
    s->surface_ = surf;
    s->width_ = surf->w;
    s->height_ = surf->h;
  }
  // For "ui/panel.png" this is "ui/panel.sprite.json". A missing file leaves the border as it was;
  // a border that is not an array of four is logged and the sprite is still returned.
  std::filesystem::path meta = file.parent_path() / (file.stem().string() + ".sprite.json");
  if (std::optional<std::string> text = Paths::ReadFile(meta)) {
    Json j = ParseJson<Json>(*text);
    if (j.is_object() && j.contains("border") && j["border"].is_array() && j["border"].size() == 4) {
      const Json& b = j["border"];
      s->border_ = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    } else {
      Debug::LogError("[UI] " + meta.string() + ": expected {\"border\": [left, bottom, right, top]}");
    }
  }
  return s;
}

SDL_Texture* Sprite::Texture(SDL_Renderer* r, int w, int h) {
  if (!r) return nullptr;
  // A bitmap has one texture at its natural size, so w and h are ignored.
  if (!isVector()) {
    static auto& key = *new std::string();
    key.assign(KeyPrefix(id_));
    key += "png";
    if (auto e = UiTextureCache::Find(r, key); e.texture) return e.texture;
    return UiTextureCache::Put(r, key, SDL_CreateTextureFromSurface(r, surface_)).texture;
  }
  // Each clamped size gets its own entry: sprite 7 asked for at 5000 by 50 is kept as
  // "sprite:7:4096x50".
  w = std::clamp(w, 1, kMaxRaster);
  h = std::clamp(h, 1, kMaxRaster);
  static auto& key = *new std::string();  // kept: a look-up allocates nothing
  key.assign("sprite:");
  key += std::to_string(id_);
  key += ':';
  key += std::to_string(w);
  key += 'x';
  key += std::to_string(h);
  if (auto e = UiTextureCache::Find(r, key); e.texture) return e.texture;
  SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
  SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  // Nothing is cached on this failure, so the next call tries again.
  if (!surf) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
  SDL_FreeSurface(surf);
  return UiTextureCache::Put(r, key, tex).texture;
}

}  // namespace engine
