#pragma once
// Helpers for SDL's software renderer, which fills and copies rectangles many times faster per pixel
// than it rasterises triangles: flat convex shapes are filled a row at a time instead.
struct SDL_Renderer;
struct SDL_FPoint;

namespace engine {

// True when `renderer` is SDL's software renderer (remembered for the last renderer asked about).
bool IsSoftwareRenderer(SDL_Renderer* renderer);

// Fills the convex polygon `points` (render pixels, y down) in the current draw colour and blend mode,
// covering the pixels whose centres lie inside, as the triangle rasteriser does. Rows with the same
// span are filled as one rectangle. Nothing outside 0..width x 0..height is touched; shapes of more
// than kMaxRowFillPoints corners are not drawn (callers keep triangles for them).
inline constexpr int kMaxRowFillPoints = 64;
void FillConvexRows(SDL_Renderer* renderer, const SDL_FPoint* points, int count, int width, int height);

}  // namespace engine
