#pragma once
// Drawing helpers for UI graphics: meshes in a rectangle's local space, submitted to the SDL renderer
// with SDL_RenderGeometry, and the texture cache that text and sprites share.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderPasses.h"

struct SDL_Texture;

namespace engine {

class RectTransform;

struct UiDrawContext {
  SDL_Renderer* sdl = nullptr;
  int width = 0;  // render size in pixels
  int height = 0;
  float alpha = 1.0f;        // canvas groups above the graphic
  float canvasScale = 1.0f;  // canvas units to pixels, for sizing rasterised text and sprites
};

struct UiVertex {
  Vector2 local;  // pivot-relative, canvas units, y up
  Vector2 uv;     // texture space, v down
};

namespace UiDraw {
// Transforms local vertices to the screen and draws the triangles (`indices`, three per triangle).
void Mesh(const UiDrawContext& ctx, const RectTransform& rt, const std::vector<UiVertex>& vertices,
          const std::vector<int>& indices, Color color, SDL_Texture* texture);
// A quad covering `r` (local), with texture coordinates u0..u1, v0..v1.
void Quad(const UiDrawContext& ctx, const RectTransform& rt, Rect r, Color color, SDL_Texture* texture,
          float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
// Draws the UI of the current engine: every canvas by sorting order. Nothing without a renderer.
void DrawAll(RenderContext& ctx);
}  // namespace UiDraw

// Textures made for UI drawing, keyed by what they show and tied to the renderer that made them.
// Runs (through RenderPasses' release listeners) before a backend destroys its renderer.
class UiTextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  // Null texture when absent.
  static Entry Find(SDL_Renderer* r, const std::string& key);
  // Takes ownership of `texture`.
  static Entry Put(SDL_Renderer* r, const std::string& key, SDL_Texture* texture);
  static void DropPrefix(const std::string& prefix);
  // Destroys `r`'s textures not looked up for longer than the given seconds (large: `kLargeBytes` or
  // more); checks at most once a second of `now`, which also stamps later look-ups.
  static void Sweep(SDL_Renderer* r, double now, double largeUnusedSeconds, double smallUnusedSeconds);
  static constexpr int64_t kLargeBytes = 256 * 1024;
  static void ReleaseRenderer(SDL_Renderer* r);
  static size_t size();
  // Entries kept before the least recently used are dropped.
  static constexpr size_t kCapacity = 2048;
};

}  // namespace engine
