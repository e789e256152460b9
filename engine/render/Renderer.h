#pragma once
// Render backends: the null one for plain headless runs, SDL in a window or offscreen. A backend
// draws the frame through RenderPasses at Screen's size and turns window events into input.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class IRenderBackend {
 public:
  virtual ~IRenderBackend();
  virtual bool Init() = 0;
  virtual void Render() = 0;
  // Writes the last rendered frame as a PNG at the render size; false (logged) when there is none.
  virtual bool Screenshot(const std::string& pngPath) = 0;
  // Feeds pending window events to the input queue; false when the window asks to close.
  virtual bool PumpEvents() = 0;
};

class NullRenderBackend final : public IRenderBackend {
 public:
  bool Init() override { return true; }
  void Render() override {}
  bool Screenshot(const std::string& pngPath) override;
  bool PumpEvents() override { return true; }
};

class SdlRenderBackend final : public IRenderBackend {
 public:
  enum class Mode { Window, Offscreen };
  explicit SdlRenderBackend(Mode mode) : mode_(mode) {}
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  bool Init() override;
  void Render() override;
  bool Screenshot(const std::string& pngPath) override;
  bool PumpEvents() override;

  Mode mode() const { return mode_; }
  SDL_Window* window() const { return window_; }
  // The drawable's size in pixels as last read (window mode; 0 before).
  int outputWidth() const { return outW_; }
  int outputHeight() const { return outH_; }

 private:
  bool EnsureTarget();
  void UpdateOutputSize();
  void Shutdown();

  Mode mode_;
  bool videoInit_ = false;
  bool hintSet_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen: what the software renderer is bound to
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  // the frame at render size; survives presenting, so screenshots read it
  int targetW_ = 0, targetH_ = 0;
  int outW_ = 0, outH_ = 0;  // the window's drawable, read at start and on size events
  bool rendered_ = false;
  bool fullscreen_ = false;
  bool paused_ = false;
  long long fingers_[10] = {};  // SDL finger id per pointer slot
  bool fingerUsed_[10] = {};
};

// Picks a backend and initialises it: the null one headless without pixels, offscreen SDL headless
// with pixels (falling back to null, logged), else a window, or null when none can be opened.
std::unique_ptr<IRenderBackend> CreateRenderBackend(bool headless, bool needPixels);

// The window size to ask for: the wanted one, or scaled down at its aspect to fit the usable area.
Vector2 FitWindowSize(int wantW, int wantH, int usableW, int usableH);

// Whether the device folder (/dev on Linux) shows a GPU that OpenGL could draw with: a DRM node
// (Mesa's hardware drivers) or NVIDIA's device files. Without one, OpenGL is drawn by the CPU.
bool GpuDeviceVisible(const std::filesystem::path& devFolder);

// A window position (pixels from the top-left) in render pixels from the bottom-left, for a picture
// of renderW x renderH letterboxed into a windowW x windowH window.
Vector2 WindowToRenderPoint(Vector2 windowPos, int windowW, int windowH, int renderW, int renderH);

}  // namespace engine
