#pragma once
// Draws the current engine's UI into a software-rendered surface, for pixel checks and pictures.
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/render/RenderPasses.h"
#include "engine/ui/UiDraw.h"

namespace uitest {

class OffscreenTarget {
 public:
  OffscreenTarget(int w, int h) : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  }
  ~OffscreenTarget() {
    if (renderer_) {
      engine::UiTextureCache::ReleaseRenderer(renderer_);
      SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
  }
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Clears to `bg` and draws the UI as the render pass would.
  void Render(SDL_Color bg) {
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    engine::RenderContext ctx{renderer_, w_, h_};
    engine::UiDraw::DrawAll(ctx);
    SDL_RenderFlush(renderer_);
  }
  // The pixel at screen coordinates (y up from the bottom-left).
  SDL_Color At(int x, int y) const {
    const auto* px = static_cast<const Uint8*>(surface_->pixels) + (h_ - 1 - y) * surface_->pitch + x * 4;
    return {px[0], px[1], px[2], px[3]};
  }
  bool Save(const std::string& path) const { return IMG_SavePNG(surface_, path.c_str()) == 0; }

 private:
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

inline bool Near(SDL_Color a, SDL_Color b, int tol = 3) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

}  // namespace uitest
