// Row fills must cover the pixels the triangle rasteriser covers: the game switches between the two
// by renderer, so a shape may not grow, shrink or shift when it does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SoftwareRaster.h"

namespace engine {
namespace {

constexpr int kW = 96, kH = 64;

// Owns a surface and a software renderer that draws into it. The renderer's initialiser reads
// surface, so surface must stay declared first, and the destructor releases them in reverse. If
// either call fails, renderer is null, which the tests check before drawing.
struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Canvas() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // Paints opaque black with blending off, then leaves white as the draw colour, so whatever is
  // filled next stands out from the background.
  void Clear() {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  }
  // Flushes first because SDL may still hold queued draws, and the surface would then show an
  // older picture. RGBA32 puts red in a pixel's first byte, and 127 splits white from black. Rows
  // are found by pitch, which may exceed kW * 4.
  std::vector<bool> Covered() {
    SDL_RenderFlush(renderer);
    std::vector<bool> out(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        out[y * kW + x] = static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x * 4] > 127;
    return out;
  }
};

TEST(SoftwareRasterTest, RowFillsCoverWhatTrianglesCover) {
  struct Case {
    const char* name;
    std::vector<SDL_FPoint> points;
  };
  // Both windings occur: the rectangle runs counterclockwise on screen, the triangle clockwise.
  const std::vector<Case> cases{
      {"rectangle on pixel edges", {{10, 50}, {40, 50}, {40, 10}, {10, 10}}},
      {"rectangle off the pixel grid", {{10.3f, 50.6f}, {40.7f, 50.6f}, {40.7f, 10.2f}, {10.3f, 10.2f}}},
      {"trapezoid with level edges (ground under a pitched camera)", {{2, 60}, {90, 60}, {70, 20.5f}, {25.5f, 20.5f}}},
      {"triangle", {{5, 5}, {60, 30}, {20, 58}}},
      {"pentagon", {{48, 4}, {80, 24}, {70, 60}, {26, 60}, {16, 24}}},
      {"reaching past every edge", {{-50, 200}, {300, 200}, {300, -100}, {-50, -100}}},
  };
  Canvas c;
  ASSERT_TRUE(c.renderer) << SDL_GetError();
  EXPECT_TRUE(IsSoftwareRenderer(c.renderer));
  for (const Case& k : cases) {
    c.Clear();
    std::vector<SDL_Vertex> v;
    for (const SDL_FPoint& p : k.points) v.push_back({p, {255, 255, 255, 255}, {0, 0}});
    std::vector<int> idx;
    // Builds a fan around point 0, which fits convex outlines only: the pentagon gives 0-1-2,
    // 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(c.renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    const std::vector<bool> triangles = c.Covered();
    c.Clear();
    FillConvexRows(c.renderer, k.points.data(), static_cast<int>(k.points.size()), kW, kH);
    const std::vector<bool> rows = c.Covered();
    // The allowance grows with the shape: for about 1200 covered pixels, 1200 / 50 + 2 lets 26
    // differ.
    int covered = 0, differ = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      covered += triangles[i];
      differ += triangles[i] != rows[i];
    }
    // Two blank pictures would agree, so the triangles must have drawn something.
    EXPECT_GT(covered, 0) << k.name;
    // Only pixels whose centres sit on an edge may go either way.
    EXPECT_LE(differ, covered / 50 + 2) << k.name << ": " << differ << " of " << covered << " pixels differ";
  }
}

TEST(SoftwareRasterTest, DegenerateAndOffScreenShapesDrawNothing) {
  Canvas c;
  ASSERT_TRUE(c.renderer);
  const std::vector<std::vector<SDL_FPoint>> shapes{
      {{10, 10}, {50, 10}, {30, 10}},                      // flat
      {{-40, 10}, {-5, 10}, {-5, 40}, {-40, 40}},          // left of the screen
      {{10, kH + 5.0f}, {40, kH + 5.0f}, {40, kH + 30.0f}},  // below it
      {{10, 10}, {20, 20}},                                // two points
  };
  for (const auto& s : shapes) {
    c.Clear();
    FillConvexRows(c.renderer, s.data(), static_cast<int>(s.size()), kW, kH);
    // ASSERT stops at the first lit pixel instead of reporting thousands.
    for (bool px : c.Covered()) ASSERT_FALSE(px);
  }
  EXPECT_FALSE(IsSoftwareRenderer(nullptr));
}

}  // namespace
}  // namespace engine
