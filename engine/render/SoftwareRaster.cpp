/*
 * Fills flat convex polygons as horizontal pixel runs, and tells callers whether the renderer is
 * the software one this suits. Each row's span comes from where the polygon's edges cross the row
 * centre, and stacked rows with equal spans are merged before being sent to SDL. The only state
 * kept between calls is the remembered renderer answer.
 */
#include "engine/render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  static SDL_Renderer* last = nullptr;
  static bool software = false;
  if (!renderer) return false;
  if (renderer != last) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    last = renderer;
  }
  return software;
}

void FillConvexRows(SDL_Renderer* renderer, const SDL_FPoint* points, int count, int width, int height) {
  if (!renderer || count < 3 || count > kMaxRowFillPoints || width <= 0 || height <= 0) return;
  // SDL's triangle rasteriser snaps corners to whole pixels first; so do the rows.
  SDL_FPoint snapped[kMaxRowFillPoints];
  for (int i = 0; i < count; ++i) snapped[i] = {std::floor(points[i].x), std::floor(points[i].y)};
  points = snapped;
  float minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < count; ++i) {
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  // Rows whose centre (y + 0.5) lies within the shape.
  const int first = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
  const int last = std::min(height, static_cast<int>(std::ceil(maxY - 0.5f)));
  SDL_Rect run{0, 0, 0, 0};
  auto flush = [&] {
    if (run.w > 0 && run.h > 0) SDL_RenderFillRect(renderer, &run);
    run = {0, 0, 0, 0};
  };
  for (int y = first; y < last; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    float lo = 1e30f, hi = -1e30f;
    for (int i = 0; i < count; ++i) {
      const SDL_FPoint& a = points[i];
      const SDL_FPoint& b = points[(i + 1) % count];
      // A horizontal edge passes neither test, so the division below never sees b.y equal to a.y.
      if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y)) {
        const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
    if (hi < lo) {
      flush();
      continue;
    }
    const int x0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(hi - 0.5f)));
    if (x1 <= x0) {
      flush();
      continue;
    }
    // Grow the pending rectangle only when this row has the same span and lies directly beneath
    // it. An upright rectangle thus ends up as a single fill call.
    if (run.h > 0 && run.x == x0 && run.w == x1 - x0 && run.y + run.h == y) {
      ++run.h;
    } else {
      flush();
      run = {x0, y, x1 - x0, 1};
    }
  }
  // The last run is still pending when the loop ends; without this it would not be drawn.
  flush();
}

}  // namespace engine
