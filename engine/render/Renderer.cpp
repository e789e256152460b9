#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/io/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPasses.h"

namespace engine {
namespace {

constexpr Color kSky{0.53f, 0.76f, 0.92f, 1.0f};
constexpr int kWindowW = 1280, kWindowH = 720;

// The largest rectangle of the render's aspect centred in the output.
Rect Letterbox(float outW, float outH, float renderW, float renderH) {
  if (outW <= 0 || outH <= 0 || renderW <= 0 || renderH <= 0) return {0, 0, outW, outH};
  float scale = std::min(outW / renderW, outH / renderH);
  float w = renderW * scale, h = renderH * scale;
  return {(outW - w) * 0.5f, (outH - h) * 0.5f, w, h};
}

Uint8 ToByte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// True when `r` draws through OpenGL implemented on the CPU (Mesa's llvmpipe, softpipe, swrast).
// SDL's software renderer draws into the window's surface. Unless told otherwise SDL backs that
// surface with a texture of a GL renderer of its own, uploaded and drawn again every present (by the
// CPU too where GL is software): the video driver's own framebuffer is a plain copy.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
  if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

bool OnSoftwareGl(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
  const std::string name = info.name;
  if (name.rfind("opengl", 0) != 0) return false;  // opengl, opengles2
  if (!SDL_GL_GetCurrentContext()) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  if (!text) return false;
  const std::string gl = reinterpret_cast<const char*>(text);
  Debug::Log("[Render] OpenGL renderer: " + gl);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

// Loading OpenGL only to find it drawn by the CPU maps Mesa and LLVM for the rest of the run (some
// 50 MB resident): where no GPU can be there, or Mesa is told to draw on the CPU, GL is not tried.
bool OpenGlWorthTrying() {
  if (SDL_getenv("SDL_RENDER_DRIVER")) return true;  // asked for by name: kept
  const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (soft && *soft && std::string(soft) != "0") return false;
#ifdef __linux__
  return GpuDeviceVisible("/dev");
#else
  return true;
#endif
}

}  // namespace

bool GpuDeviceVisible(const std::filesystem::path& devFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(devFolder / "dri", ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return fs::exists(devFolder / "nvidia0", ec) || fs::exists(devFolder / "nvidiactl", ec);
}

Vector2 FitWindowSize(int wantW, int wantH, int usableW, int usableH) {
  if (wantW <= 0 || wantH <= 0 || usableW <= 0 || usableH <= 0 || (wantW <= usableW && wantH <= usableH))
    return {static_cast<float>(wantW), static_cast<float>(wantH)};
  const double scale = std::min(static_cast<double>(usableW) / wantW, static_cast<double>(usableH) / wantH);
  return {static_cast<float>(std::max(1, static_cast<int>(wantW * scale))),
          static_cast<float>(std::max(1, static_cast<int>(wantH * scale)))};
}

Vector2 WindowToRenderPoint(Vector2 windowPos, int windowW, int windowH, int renderW, int renderH) {
  Rect box = Letterbox(static_cast<float>(windowW), static_cast<float>(windowH), static_cast<float>(renderW),
                       static_cast<float>(renderH));
  if (box.width <= 0 || box.height <= 0) return windowPos;
  float x = (windowPos.x - box.x) * renderW / box.width;
  float yDown = (windowPos.y - box.y) * renderH / box.height;
  return {x, renderH - yDown};
}

IRenderBackend::~IRenderBackend() = default;

bool NullRenderBackend::Screenshot(const std::string& pngPath) {
  Debug::LogError("[Render] cannot write " + pngPath +
                  ": a headless run without --screenshot has no pixels (null renderer)");
  return false;
}

// --- SDL ---

SdlRenderBackend::~SdlRenderBackend() { Shutdown(); }

bool SdlRenderBackend::Init() {
  if (renderer_) return true;
  const bool offscreen = mode_ == Mode::Offscreen;
  if (offscreen && !SDL_WasInit(SDL_INIT_VIDEO)) {
    // Overrides SDL_VIDEODRIVER from the environment too: headless must never look for a display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    hintSet_ = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Debug::LogWarning(std::string("[Render] SDL video init failed: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  videoInit_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool chosen = asked && driverName == asked;
  if (!offscreen && !chosen && (driverName == "offscreen" || driverName == "dummy")) {
    // SDL falls back to these drivers when there is no display; a window there is never seen. Asked for
    // by name (SDL_VIDEODRIVER), they run the real-time game unseen on purpose (scripted runs with sound).
    Debug::LogWarning("[Render] no display (video driver '" + driverName + "'): cannot open a window");
    Shutdown();
    return false;
  }

  if (offscreen) {
    // A software renderer on a plain surface: no window, so SDL loads no GL or EGL stack. The frame
    // itself is drawn into the target texture; the surface only anchors the renderer.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      Debug::LogWarning(std::string("[Render] cannot create an offscreen renderer: ") + SDL_GetError());
      Shutdown();
      return false;
    }
  } else {
    // Fitted into the display's usable area: without a window manager nothing moves or shrinks a window
    // that is larger than the screen, and part of the picture would lie off it.
    int winW = kWindowW, winH = kWindowH;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      const Vector2 fit = FitWindowSize(kWindowW, kWindowH, usable.w, usable.h);
      winW = static_cast<int>(fit.x);
      winH = static_cast<int>(fit.y);
    }
    window_ = SDL_CreateWindow("Myth Battle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Debug::LogWarning(std::string("[Render] cannot create a window: ") + SDL_GetError());
      Shutdown();
      return false;
    }
    const bool tryGl = OpenGlWorthTrying();
    if (tryGl)
      renderer_ = SDL_CreateRenderer(window_, -1,
                                     SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!tryGl) {
      renderer_ = CreateSoftwareRenderer(window_);
    } else if (!renderer_) {
      Debug::LogWarning(std::string("[Render] no accelerated renderer (") + SDL_GetError() + "); using software");
      renderer_ = CreateSoftwareRenderer(window_);
    } else if (!SDL_getenv("SDL_RENDER_DRIVER") && OnSoftwareGl(renderer_)) {
      // GL drawn by the CPU (llvmpipe) costs more than SDL's own software renderer with its fast
      // paths, and keeps every core busy; a renderer asked for by name is kept.
      SDL_DestroyRenderer(renderer_);
      renderer_ = CreateSoftwareRenderer(window_);
    }
    if (renderer_) {
      SDL_RendererInfo info{};
      if (SDL_GetRendererInfo(renderer_, &info) == 0) Debug::Log(std::string("[Render] renderer: ") + info.name);
    }
    if (!renderer_) {
      Debug::LogWarning(std::string("[Render] cannot create a renderer: ") + SDL_GetError());
      Shutdown();
      return false;
    }
    // The drawable may already differ from the size asked for (no window manager, high DPI): take the
    // real one now instead of waiting for a size event that may never come.
    SDL_PumpEvents();
    UpdateOutputSize();
  }
  if (!EnsureTarget()) {
    Shutdown();
    return false;
  }
  return true;
}

void SdlRenderBackend::Shutdown() {
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) {
    RenderPasses::NotifyRendererReleased(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  target_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  targetW_ = targetH_ = 0;
  outW_ = outH_ = 0;
  rendered_ = false;
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInit_ = false;
  if (hintSet_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  hintSet_ = false;
}

bool SdlRenderBackend::EnsureTarget() {
  const int w = Screen::width(), h = Screen::height();
  if (target_ && targetW_ == w && targetH_ == h) return true;
  if (target_) SDL_DestroyTexture(target_);
  // ARGB8888 is the software renderer's own layout: its translucent fills have a fast path only there.
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target_) {
    Debug::LogError(std::string("[Render] cannot create the frame texture: ") + SDL_GetError());
    targetW_ = targetH_ = 0;
    rendered_ = false;
    return false;
  }
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
  // The frame is opaque: presenting it is a copy, not a blend.
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  targetW_ = w;
  targetH_ = h;
  rendered_ = false;
  return true;
}

void SdlRenderBackend::Render() {
  if (!renderer_ || !EnsureTarget()) return;
  if (mode_ == Mode::Window && Screen::fullScreen() != fullscreen_) {
    fullscreen_ = Screen::fullScreen();
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateOutputSize();
  }

  SDL_SetRenderTarget(renderer_, target_);
  Camera* cam = Camera::main();
  Color bg = cam ? cam->backgroundColor : kSky;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
  SDL_RenderClear(renderer_);
  RenderContext ctx{renderer_, targetW_, targetH_};
  RenderPasses::RunAll(ctx);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  rendered_ = true;

  if (mode_ != Mode::Window) return;
  Rect box = Letterbox(static_cast<float>(outW_), static_cast<float>(outH_), static_cast<float>(targetW_),
                       static_cast<float>(targetH_));
  SDL_FRect dst{box.x, box.y, box.width, box.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopyF(renderer_, target_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

void SdlRenderBackend::UpdateOutputSize() {
  if (!renderer_ || !window_) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  outW_ = w;
  outH_ = h;
  // The viewport again covers the whole drawable (it may still have the size the window was created with).
  SDL_RenderSetViewport(renderer_, nullptr);
}

bool SdlRenderBackend::Screenshot(const std::string& pngPath) {
  if (!renderer_) {
    Debug::LogError("[Render] cannot write " + pngPath + ": the renderer is not initialised");
    return false;
  }
  if (!rendered_) Render();
  if (!rendered_) {
    Debug::LogError("[Render] cannot write " + pngPath + ": no frame was rendered");
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, targetW_, targetH_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Debug::LogError(std::string("[Render] screenshot surface: ") + SDL_GetError());
    return false;
  }
  // The frame lives in the target texture, so reading it does not depend on the window's back buffer.
  SDL_SetRenderTarget(renderer_, target_);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch);
  SDL_SetRenderTarget(renderer_, nullptr);
  bool ok = rc == 0;
  if (!ok) {
    Debug::LogError(std::string("[Render] reading the frame failed: ") + SDL_GetError());
  } else {
    // Only ever a regular file, never through a symbolic link.
    const int fd = Paths::OpenPrivateFile(pngPath, true, 0644);
    FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !out) ::close(fd);
    SDL_RWops* rw = out ? SDL_RWFromFP(out, SDL_FALSE) : nullptr;
    ok = rw && IMG_SavePNG_RW(surface, rw, 0) == 0;
    if (rw) SDL_RWclose(rw);
    if (out && std::fclose(out) != 0) ok = false;
    if (!ok) Debug::LogError("[Render] cannot write " + pngPath + (out ? std::string(": ") + IMG_GetError() : ""));
  }
  SDL_FreeSurface(surface);
  return ok;
}

bool SdlRenderBackend::PumpEvents() {
  if (!videoInit_) return true;
  InputQueue& q = Input::Queue();
  const int rw = Screen::width(), rh = Screen::height();
  // Offscreen there is no window: event coordinates are taken as render pixels from the top-left.
  int ww = rw, wh = rh;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  auto toRender = [&](float x, float y) { return WindowToRenderPoint({x, y}, ww, wh, rw, rh); };
  bool keepOpen = true;
  bool paused = paused_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        keepOpen = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: keepOpen = false; break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST: paused = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED: paused = false; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED: UpdateOutputSize(); break;
          default: break;
        }
        break;
      // Touches also arrive as synthetic mouse events (and the reverse); each is taken once, as itself.
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        q.PushPointer(PointerEvent::kMouse, toRender(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                      PointerKind::Move);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_LEFT) {
          q.PushPointer(PointerEvent::kMouse, toRender(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                        down ? PointerKind::Down : PointerKind::Up);
        } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
          q.PushKey(e.button.button == SDL_BUTTON_RIGHT ? KeyCode::Mouse1 : KeyCode::Mouse2,
                    down ? KeyAction::Down : KeyAction::Up);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const long long id = static_cast<long long>(e.tfinger.fingerId);
        int slot = -1;
        for (int i = 0; i < 10; ++i)
          if (fingerUsed_[i] && fingers_[i] == id) slot = i;
        if (e.type == SDL_FINGERDOWN && slot < 0) {
          for (int i = 0; i < 10 && slot < 0; ++i)
            if (!fingerUsed_[i]) slot = i;
          if (slot < 0) break;  // more fingers than the game tracks
          fingerUsed_[slot] = true;
          fingers_[slot] = id;
        }
        if (slot < 0) break;
        PointerKind kind = e.type == SDL_FINGERDOWN ? PointerKind::Down
                           : e.type == SDL_FINGERUP ? PointerKind::Up
                                                    : PointerKind::Move;
        q.PushPointer(slot, toRender(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)), kind);
        if (kind == PointerKind::Up) fingerUsed_[slot] = false;
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        KeyCode key = KeyCodeFromSdl(e.key.keysym.sym);
        if (key != KeyCode::None) q.PushKey(key, e.type == SDL_KEYDOWN ? KeyAction::Down : KeyAction::Up);
        break;
      }
      case SDL_TEXTINPUT:
        q.PushText(e.text.text);
        break;
      default:
        break;
    }
  }
  if (paused != paused_) {
    paused_ = paused;
    if (Engine::HasCurrent()) Engine::Current().NotifyApplicationPause(paused);
  }
  return keepOpen;
}

std::unique_ptr<IRenderBackend> CreateRenderBackend(bool headless, bool needPixels) {
  if (headless && !needPixels) return std::make_unique<NullRenderBackend>();
  if (!headless) {
    // No silent fallback: a window nobody can see would leave the game running unseen.
    auto window = std::make_unique<SdlRenderBackend>(SdlRenderBackend::Mode::Window);
    if (window->Init()) return window;
    Debug::LogError("[Render] no window could be opened");
    return nullptr;
  }
  auto offscreen = std::make_unique<SdlRenderBackend>(SdlRenderBackend::Mode::Offscreen);
  if (offscreen->Init()) return offscreen;
  Debug::LogWarning("[Render] offscreen rendering is unavailable; nothing will be drawn and screenshots will fail");
  return std::make_unique<NullRenderBackend>();
}

}  // namespace engine
