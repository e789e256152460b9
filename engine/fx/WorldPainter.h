#pragma once
// What world drawables draw with: the camera's projection into the render target, quads through
// SDL_RenderGeometry, and the per-engine cache of rasterised art and text (one texture per size bucket,
// kept while it is used).
#include <SDL_pixels.h>
#include <SDL_render.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPasses.h"

namespace engine {

// How a sprite's art is recoloured when rasterised.
enum class SpriteLook { Normal, Stone, Golden };

struct TextureRef {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
  int lineHeight = 0;         // text: pixels from one line to the next
  explicit operator bool() const { return texture != nullptr; }
};

namespace detail {
// One draw of the world pass, kept so a frame can be compared with the last one.
struct WorldDrawCommand {
  enum Kind : unsigned char { Quad, Polygon };
  Kind kind;
  bool flipX;
  SDL_Color color;
  TextureRef texture;
  int first, count;  // into the frame's vertices
};
struct WorldFrameRecord {
  std::vector<WorldDrawCommand> current, previous, cached;
  std::vector<SDL_Vertex> vertices, previousVertices, cachedVertices;
  SDL_Texture* snapshot = nullptr;  // the frame after `cached`
  SDL_Renderer* owner = nullptr;
  int snapshotW = 0, snapshotH = 0;
  uint64_t generation = 0;
};
}  // namespace detail

class WorldPainter {
 public:
  // Sprite art is recoloured where it uses this key colour (team colour) before rasterising.
  static constexpr const char* kTeamKeyColor = "#ff00ff";

  WorldPainter(RenderContext& ctx, const CameraView& view, Color light);

  const CameraView& view() const { return view_; }
  // The battlefield light's tint for lit drawables.
  Color light() const { return light_; }
  // Horizontal right of the camera, for upright billboards; camera right and up for facing ones.
  Vector3 uprightRight() const { return uprightRight_; }
  Vector3 cameraRight() const { return cameraRight_; }
  Vector3 cameraUp() const { return cameraUp_; }

  // Pixel height of a world length standing at `p` (0 behind the camera).
  float PixelsPerUnit(Vector3 p) const;

  // Corners in order bottom-left, bottom-right, top-right, top-left. Without a texture the quad is
  // filled with the colour; with one the colour tints it. Skipped when any corner is behind the camera.
  void Quad(const Vector3 corners[4], const TextureRef& texture, Color color, bool flipX = false);
  // A flat convex polygon in one colour.
  void Polygon(const Vector3* corners, int count, Color color);

  // The art at `svgPath` rasterised about `pixelHeight` tall (rounded up to a size bucket); empty when
  // the file is missing (logged once) or there is no renderer.
  // `mirrored`: the art flipped left to right in the texture itself.
  TextureRef Sprite(std::string_view svgPath, float pixelHeight, Color teamColor, SpriteLook look,
                    bool mirrored = false);
  // Whether mirrored art is cheaper as its own mirrored texture than as a flipped quad: SDL's software
  // renderer copies upright pictures as rectangles but must draw a flipped quad as triangles.
  bool CopiesMirroredArt() const;
  // Width over height of the art, or 1 when unknown.
  float SpriteAspect(std::string_view svgPath);
  // One line (or several, split at '\n') in white, about `pixelHeight` per line, for tinting.
  TextureRef Text(std::string_view text, std::string_view fontPath, float pixelHeight);
  // A soft round dot for particles.
  TextureRef Dot();

  // Around a frame's draws: between the two, draws are collected and then drawn, reusing what the
  // last frame drew the same at the back where that pays (the software renderer).
  void BeginFrame();
  void EndFrame();

 private:
  void Submit(detail::WorldDrawCommand::Kind kind, const SDL_Vertex* v, int count, const TextureRef& texture,
              SDL_Color c, bool flipX);
  void Execute(detail::WorldDrawCommand::Kind kind, const SDL_Vertex* v, int count, const TextureRef& texture,
               SDL_Color c, bool flipX);
  bool DrawAsRect(const SDL_Vertex v[4], const TextureRef& texture, SDL_Color c, bool flipX);
  void FillFlat(const SDL_FPoint* points, int count, SDL_Color c);

  RenderContext& ctx_;
  CameraView view_;
  Color light_;
  Vector3 uprightRight_, cameraRight_, cameraUp_;
  detail::WorldFrameRecord* record_ = nullptr;
  std::vector<int> polygonIndices_;
};

// Drops every cached texture without destroying it; runs when a render backend releases its renderer.
void ForgetWorldTextures();
// Rasterisations done by this engine so far (art and text), for tests and diagnostics.
int WorldRasterCount();
// Textures this engine's cache holds now.
int WorldTextureCount();

}  // namespace engine
