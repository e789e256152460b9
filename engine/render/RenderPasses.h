#pragma once
// Draw passes run by the active render backend once per rendered frame, in ascending order:
// the 3-D battlefield first, then canvases by sorting order, then overlays.
#include <functional>

struct SDL_Renderer;

namespace engine {

struct RenderContext {
  SDL_Renderer* sdl = nullptr;  // the backend's renderer; passes draw nothing when it is null
  int width = 0;                // render size in pixels (Screen's resolution)
  int height = 0;
};

namespace RenderOrder {
inline constexpr int World = 0;
inline constexpr int UI = 100;
inline constexpr int Overlay = 200;
}  // namespace RenderOrder

class RenderPasses {
 public:
  using Pass = std::function<void(RenderContext&)>;
  // Passes are per engine instance; returned ids remove them. Equal orders run in the order added.
  static int Add(int order, Pass pass);
  static void Remove(int id);
  static void RunAll(RenderContext& ctx);

  // Texture caches register here so they drop a renderer's textures before the renderer is destroyed.
  using ReleaseListener = void (*)(SDL_Renderer*);
  static bool AddRendererReleaseListener(ReleaseListener listener);
  static void NotifyRendererReleased(SDL_Renderer* renderer);
};

}  // namespace engine
