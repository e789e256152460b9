/*
 * Checks the way from scene to pixels: camera maths, screen settings, render passes, screenshots,
 * SDL events turned into input, and window set-up. The fixture owns an Engine for the objects and
 * passes a test creates, and resets the static screen settings before and after. Picture tests
 * place shapes, save a PNG, load it back and probe single pixels, often where a camera says a
 * point should land. The test of a real window starts a virtual X server, opens the window in a
 * child process and gets the measurements back through a pipe.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before SDL starts its video part. The last argument replaces a value from the
    // user's environment, so these tests need no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Screen::Reset();
  }
  void TearDown() override {
    Screen::Reset();
    // The error code overload does not throw when removal fails.
    std::error_code ec;
    fs::remove_all(TempDir(), ec);
  }

  // The process id keeps test programs running at once apart; tests within one process share the
  // folder one after another.
  static fs::path TempDir() { return fs::temp_directory_path() / ("render-test-" + std::to_string(::getpid())); }
  static fs::path TempPng(const char* name) {
    fs::create_directories(TempDir());
    return TempDir() / name;
  }

  // Built before SetUp and destroyed after TearDown, once per test, so cameras and passes do not
  // carry over.
  Engine engine_;
};

Camera* MakeCamera(Vector3 position, Vector3 lookAt, const char* tag = "MainCamera") {
  GameObject* go = GameObject::Create("Camera");
  go->tag = tag;
  go->transform()->SetPosition(position);
  // LookAt works from the current position, so the position has to be set first.
  go->transform()->LookAt(lookAt);
  return go->AddComponent<Camera>();
}

ShapeRenderer* MakeShape(ShapeRenderer::Shape shape, Vector3 position, Color color, Vector3 size = Vector3::one(),
                         int sortingOrder = 0) {
  GameObject* go = GameObject::Create("Shape");
  go->transform()->SetPosition(position);
  auto* s = go->AddComponent<ShapeRenderer>();
  s->shape = shape;
  s->color = color;
  s->size = size;
  s->sortingOrder = sortingOrder;
  return s;
}

struct Rgb {
  int r, g, b;
};

// One pixel of a loaded image, addressed with y up from the bottom-left like screen points.
Rgb PixelAt(SDL_Surface* img, Vector3 screen) {
  int x = static_cast<int>(screen.x);
  // Image rows count from the top. In an image 270 high, y 0 is row 269 and y 269 is row 0. The
  // point must lie inside the image.
  int y = img->h - 1 - static_cast<int>(screen.y);
  Uint32 value = 0;
  auto* row = static_cast<Uint8*>(img->pixels) + y * img->pitch + x * img->format->BytesPerPixel;
  // A pixel may take only three bytes. Copying just those avoids reading the neighbour, or past
  // the end at the last pixel.
  std::memcpy(&value, row, img->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(value, img->format, &r, &g, &b);
  return {r, g, b};
}

// ---------------------------------------------------------------- camera maths

TEST_F(RenderTest, CameraProjectionRoundTrips) {
  Screen::SetResolution(640, 360);
  Camera* persp = MakeCamera({0, 8, -30}, {0, 0, 0});
  Camera* ortho = MakeCamera({3, 2, -10}, {3, 1, 0}, "Untagged");
  ortho->orthographic = true;
  ortho->orthographicSize = 4;

  // The points lie in front of both cameras, as the check for a positive distance along the ray
  // requires. Some are well off the axis, to exercise x and y as well as depth.
  const std::vector<Vector3> points{{0, 0, 0}, {-7, 1, 2}, {12, 3, -5}, {0.5f, -2, 40}, {-20, 10, 10}};
  for (Camera* cam : {persp, ortho}) {
    SCOPED_TRACE(cam->orthographic ? "orthographic" : "perspective");
    for (Vector3 p : points) {
      Vector3 s = cam->WorldToScreenPoint(p);
      // z is the distance along the camera's forward axis.
      EXPECT_NEAR(s.z, Vector3::Dot(p - cam->transform()->position(), cam->transform()->forward()), 1e-3f);
      // The depth in s.z is what makes the way back unique; x and y alone describe a whole ray.
      Vector3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(Vector3::Distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
      Vector3 vp = cam->WorldToViewportPoint(p);
      // Viewport coordinates are fractions of the screen, so 0.5 across corresponds to pixel 320
      // of 640.
      EXPECT_NEAR(vp.x * 640, s.x, 1e-2f);
      EXPECT_NEAR(vp.y * 360, s.y, 1e-2f);
      EXPECT_NEAR(Vector3::Distance(cam->ViewportToWorldPoint(vp), p), 0.0f, 1e-3f);

      // The ray through the point's pixel passes through the point.
      Ray ray = cam->ScreenPointToRay(Vector2(s.x, s.y));
      EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-4f);
      // The dot product gives the distance along the ray only because the direction has length 1,
      // checked just above.
      float along = Vector3::Dot(p - ray.origin, ray.direction);
      EXPECT_GT(along, 0.0f);
      EXPECT_NEAR(Vector3::Distance(ray.GetPoint(along), p), 0.0f, 1e-3f);
      // The ray starts on the near plane, not at the camera's position.
      EXPECT_NEAR(Vector3::Dot(ray.origin - cam->transform()->position(), cam->transform()->forward()),
                  cam->nearClipPlane, 1e-4f);
    }
  }
}

TEST_F(RenderTest, CameraIsLeftHandedWithYUp) {
  Screen::SetResolution(1920, 1080);
  Camera* cam = MakeCamera({0, 8, -30}, {0, 0, 0});
  Vector3 left = cam->WorldToScreenPoint({-5, 0, 0});
  Vector3 right = cam->WorldToScreenPoint({5, 0, 0});
  Vector3 high = cam->WorldToScreenPoint({0, 5, 0});
  Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_LT(left.x, centre.x);
  EXPECT_GT(right.x, centre.x);
  EXPECT_GT(high.y, centre.y);  // y up from the bottom-left
  EXPECT_NEAR(centre.x, 960.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 540.0f, 1e-2f);
  EXPECT_GT(centre.z, 0.0f);
  EXPECT_LT(cam->WorldToScreenPoint({0, 8, -40}).z, 0.0f);  // behind the camera

  // A vertical field of view of 60 degrees: a point at tan(30)*d above the axis sits on the top edge.
  cam->transform()->SetPosition({0, 0, -10});
  cam->transform()->LookAt({0, 0, 0});
  // At distance 10 the view reaches 10 * tan(30) = 5.77 above the axis, so this point lands on y
  // 1080.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, std::tan(30.0f * Mathf::Deg2Rad) * 10.0f, 0}).y, 1080.0f, 0.1f);
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedEnabledOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = MakeCamera({0, 0, -10}, {0, 0, 0}, "Untagged");
  // An untagged camera serves as the fallback while no tagged one is usable.
  EXPECT_EQ(Camera::main(), plain);
  Camera* tagged = MakeCamera({0, 0, -10}, {0, 0, 0}, "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  // Disabling the component and deactivating its object are separate ways to drop out, and each
  // must bring the fallback back.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), plain);
  tagged->SetEnabled(true);
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), plain);
}

// Finding no camera is remembered across frames: each way a camera can come must still be seen.
TEST_F(RenderTest, MainCameraComesAfterFramesWithoutOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Stepping frames lets the negative answer settle before a camera appears.
  engine_.StepFrames(2);
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* woken = MakeCamera({0, 0, -10}, {0, 0, 0}, "Untagged");
  // The camera exists but is inactive, so the next frame still finds none. Waking it must count at
  // once, without another frame.
  woken->gameObject()->SetActive(false);
  engine_.StepFrames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  woken->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), woken);

  // The same again for the enabled flag: losing the camera, a frame without one, then its return.
  woken->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  engine_.StepFrames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  woken->SetEnabled(true);
  EXPECT_EQ(Camera::main(), woken);

  Destroy(woken->gameObject());
  engine_.StepFrames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  // A new camera after the old one was destroyed must be seen without stepping a frame.
  Camera* replacement = MakeCamera({0, 0, -10}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), replacement);
}

// ---------------------------------------------------------------- screen

TEST_F(RenderTest, ScreenSettingsAndReset) {
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_EQ(Screen::targetFrameRate(), -1);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  ASSERT_EQ(QualitySettings::names().size(), 3u);

  Screen::SetResolution(800, 600, true);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  EXPECT_TRUE(Screen::fullScreen());

  std::vector<std::string> errors;
  auto old = Debug::SetSink([&](LogLevel level, std::string_view msg) {
    if (level == LogLevel::Error) errors.emplace_back(msg);
  });
  // A zero or negative side is refused as a whole: each call logs one error, and the valid half of
  // the pair is not applied either.
  Screen::SetResolution(0, 600);
  Screen::SetResolution(640, -1);
  Debug::SetSink(old);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);

  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  Screen::SetTargetFrameRate(30);
  // There are three levels, 0 to 2, and values outside are clamped: 7 becomes 2 and -3 becomes 0.
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(-3);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

  Screen::Reset();
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  EXPECT_EQ(Screen::targetFrameRate(), -1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

// ---------------------------------------------------------------- passes

TEST_F(RenderTest, PassesRunByOrderThenInsertion) {
  std::vector<std::string> log;
  RenderContext ctx;
  // Passes are registered out of order on purpose. The two UI passes share an order value, so only
  // their insertion order can separate them.
  RenderPasses::Add(RenderOrder::Overlay, [&](RenderContext&) { log.push_back("overlay"); });
  int ui1 = RenderPasses::Add(RenderOrder::UI, [&](RenderContext&) { log.push_back("ui1"); });
  RenderPasses::Add(RenderOrder::UI, [&](RenderContext&) { log.push_back("ui2"); });
  RenderPasses::Add(RenderOrder::World, [&](RenderContext&) { log.push_back("world"); });
  RenderPasses::RunAll(ctx);
  EXPECT_EQ(log, (std::vector<std::string>{"world", "ui1", "ui2", "overlay"}));

  RenderPasses::Remove(ui1);
  log.clear();
  RenderPasses::RunAll(ctx);
  EXPECT_EQ(log, (std::vector<std::string>{"world", "ui2", "overlay"}));
}

TEST_F(RenderTest, PassesChangedWhileRunning) {
  std::vector<std::string> log;
  RenderContext ctx;
  int later = 0;
  // Both ids are captured by reference because they are known only after Add returns, while the
  // lambda reads them when it runs.
  int self = 0;
  // The first pass removes itself and a later pass, and adds one that starts next frame.
  self = RenderPasses::Add(0, [&](RenderContext&) {
    log.push_back("first");
    RenderPasses::Remove(self);
    RenderPasses::Remove(later);
    RenderPasses::Add(-1, [&](RenderContext&) { log.push_back("added"); });
  });
  later = RenderPasses::Add(5, [&](RenderContext&) { log.push_back("later"); });
  // The exception must be caught per pass: it is logged, and the pass after it still runs.
  RenderPasses::Add(6, [&](RenderContext&) { throw std::runtime_error("boom"); });
  RenderPasses::Add(7, [&](RenderContext&) { log.push_back("last"); });

  std::vector<std::string> errors;
  auto old = Debug::SetSink([&](LogLevel level, std::string_view msg) {
    if (level == LogLevel::Error) errors.emplace_back(msg);
  });
  RenderPasses::RunAll(ctx);
  // The removed pass is skipped although it was still ahead in this frame, and the added one waits
  // although its order of -1 puts it first.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
  log.clear();
  RenderPasses::RunAll(ctx);
  Debug::SetSink(old);
  // In the second run the added pass comes first, and the pass that removed itself is gone.
  EXPECT_EQ(log, (std::vector<std::string>{"added", "last"}));
  EXPECT_EQ(errors.size(), 2u);  // the throwing pass, once per frame, without stopping the others
}

TEST_F(RenderTest, PassesBelongToTheirEngine) {
  int outerRuns = 0, innerRuns = 0;
  RenderContext ctx;
  RenderPasses::Add(0, [&](RenderContext&) { ++outerRuns; });
  {
    // The newest engine becomes the current one, so this pass goes into its list. When the block
    // ends, the outer engine and its list are current again.
    Engine inner;
    RenderPasses::Add(0, [&](RenderContext&) { ++innerRuns; });
    RenderPasses::RunAll(ctx);
  }
  RenderPasses::RunAll(ctx);
  // Each count is 1: the run inside the block did not touch the outer pass, and the run after it
  // did not touch the inner one.
  EXPECT_EQ(innerRuns, 1);
  EXPECT_EQ(outerRuns, 1);
}

// ---------------------------------------------------------------- backends

TEST_F(RenderTest, NullBackendScreenshotFailsCleanly) {
  // Headless without a need for pixels selects the backend that draws nothing.
  auto backend = CreateRenderBackend(/*headless=*/true, /*needPixels=*/false);
  ASSERT_NE(dynamic_cast<NullRenderBackend*>(backend.get()), nullptr);
  backend->Render();
  EXPECT_TRUE(backend->PumpEvents());
  std::vector<std::string> errors;
  auto old = Debug::SetSink([&](LogLevel level, std::string_view msg) {
    if (level == LogLevel::Error) errors.emplace_back(msg);
  });
  fs::path png = TempPng("null.png");
  // A file left from before would make the last check fail for the wrong reason.
  fs::remove(png);
  EXPECT_FALSE(backend->Screenshot(png.string()));
  Debug::SetSink(old);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("headless"), std::string::npos);
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(RenderTest, OffscreenScreenshotShowsTheShapes) {
  Screen::SetResolution(480, 270);
  Camera* cam = MakeCamera({0, 8, -30}, {0, 0, 0});
  // A level of 0.2 is 0.2 * 255 = 51 in the image, the value expected at the origin below.
  cam->backgroundColor = Color(0.2f, 0.2f, 0.2f);
  MakeShape(ShapeRenderer::Shape::Box, {-8, 0, 0}, Color::red(), {3, 3, 3});
  MakeShape(ShapeRenderer::Shape::Sphere, {8, 0, 0}, Color::blue(), {3, 3, 3});
  MakeShape(ShapeRenderer::Shape::Capsule, {0, 5, 0}, Color::green(), {1.5f, 4, 1.5f});
  // Two overlapping quads: the farther one has the higher sorting order and must cover the nearer.
  MakeShape(ShapeRenderer::Shape::Quad, {0, -4, 0}, Color(1, 1, 0), {3, 1.5f, 1}, 1);
  // The camera looks from z -30, so z -1 is nearer than z 0. Sorting by depth alone would put this
  // magenta quad on top of the yellow one.
  MakeShape(ShapeRenderer::Shape::Quad, {0, -4, -1}, Color(1, 0, 1), {3, 1.5f, 1}, 0);
  ShapeRenderer* hidden = MakeShape(ShapeRenderer::Shape::Box, {0, 0, 0}, Color::white(), {2, 2, 2});
  hidden->SetEnabled(false);

  auto backend = CreateRenderBackend(/*headless=*/true, /*needPixels=*/true);
  auto* sdl = dynamic_cast<SdlRenderBackend*>(backend.get());
  ASSERT_NE(sdl, nullptr);
  EXPECT_EQ(sdl->mode(), SdlRenderBackend::Mode::Offscreen);
  engine_.StepFrames(1);
  backend->Render();
  fs::path png = TempPng("shapes.png");
  ASSERT_TRUE(backend->Screenshot(png.string()));

  SDL_Surface* img = IMG_Load(png.string().c_str());
  ASSERT_NE(img, nullptr) << IMG_GetError();
  EXPECT_EQ(img->w, 480);
  EXPECT_EQ(img->h, 270);

  Rgb box = PixelAt(img, cam->WorldToScreenPoint({-8, 0, 0}));
  // The bounds test the hue and leave room for the exact shade.
  EXPECT_GT(box.r, 120);
  EXPECT_LT(box.g, 30);
  EXPECT_LT(box.b, 30);
  Rgb sphere = PixelAt(img, cam->WorldToScreenPoint({8, 0, 0}));
  EXPECT_GT(sphere.b, 200);
  EXPECT_LT(sphere.r, 30);
  EXPECT_LT(sphere.g, 30);
  Rgb capsuleTop = PixelAt(img, cam->WorldToScreenPoint({0, 6.5f, 0}));
  // Probes the centre and a point 1.5 above it, so the upper part of the shape must be filled as
  // well.
  Rgb capsuleMid = PixelAt(img, cam->WorldToScreenPoint({0, 5, 0}));
  for (Rgb c : {capsuleTop, capsuleMid}) {
    EXPECT_GT(c.g, 150);
    EXPECT_LT(c.r, 30);
  }
  // Yellow is high in green and low in blue, magenta the reverse, so these channels tell which
  // quad won.
  Rgb quad = PixelAt(img, cam->WorldToScreenPoint({0, -4, 0}));
  EXPECT_GT(quad.r, 150);
  EXPECT_GT(quad.g, 150);
  EXPECT_LT(quad.b, 30);
  // The disabled box at the origin draws nothing, so the background shows there.
  Rgb origin = PixelAt(img, cam->WorldToScreenPoint({0, 0, 0}));
  EXPECT_NEAR(origin.r, 51, 2);
  EXPECT_NEAR(origin.g, 51, 2);
  EXPECT_NEAR(origin.b, 51, 2);
  SDL_FreeSurface(img);
}

TEST_F(RenderTest, DefaultViewWithoutCameraAndResolutionChange) {
  Screen::SetResolution(320, 180);
  MakeShape(ShapeRenderer::Shape::Box, {-6, 0, 0}, Color::red(), {2, 2, 2});
  MakeShape(ShapeRenderer::Shape::Box, {6, 0, 0}, Color::blue(), {2, 2, 2});
  auto backend = CreateRenderBackend(true, true);
  ASSERT_NE(dynamic_cast<SdlRenderBackend*>(backend.get()), nullptr);

  // With no camera in the scene the backend falls back to a default view. Building the same view
  // for the same size tells where the boxes land.
  CameraView view = CameraView::Default(320, 180);
  fs::path first = TempPng("default-view.png");
  ASSERT_TRUE(backend->Screenshot(first.string()));  // renders a frame when none was drawn yet
  SDL_Surface* img = IMG_Load(first.string().c_str());
  ASSERT_NE(img, nullptr);
  EXPECT_GT(PixelAt(img, view.WorldToScreenPoint({-6, 0, 0})).r, 120);  // the player's side on the left
  EXPECT_GT(PixelAt(img, view.WorldToScreenPoint({6, 0, 0})).b, 120);
  Rgb corner = PixelAt(img, {2, 2, 0});
  EXPECT_GT(corner.b, corner.r);  // sky
  SDL_FreeSurface(img);

  // The size changes while the backend is alive; the next render must produce a picture of the new
  // size instead of keeping its first one.
  Screen::SetResolution(200, 100);
  backend->Render();
  fs::path second = TempPng("resized.png");
  ASSERT_TRUE(backend->Screenshot(second.string()));
  img = IMG_Load(second.string().c_str());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 200);
  EXPECT_EQ(img->h, 100);
  SDL_FreeSurface(img);
}

TEST_F(RenderTest, GroundReachingBehindTheCameraIsClippedNotDropped) {
  Screen::SetResolution(320, 180);
  // The quad reaches 100 units each way from the origin, so part of it lies behind the viewer.
  // Those corners cannot be projected as they are, and dropping the quad would leave sky at the
  // bottom of the picture.
  ShapeRenderer* ground = MakeShape(ShapeRenderer::Shape::Quad, {0, -1, 0}, Color::green(), {200, 200, 1}, -1);
  ground->transform()->SetEulerAngles({90, 0, 0});  // the x-y quad lies flat in x-z
  auto backend = CreateRenderBackend(true, true);
  fs::path png = TempPng("ground.png");
  ASSERT_TRUE(backend->Screenshot(png.string()));
  SDL_Surface* img = IMG_Load(png.string().c_str());
  ASSERT_NE(img, nullptr);
  // Probes the middle column, just above the lower edge.
  Rgb bottom = PixelAt(img, {160, 1, 0});
  EXPECT_GT(bottom.g, 120);
  EXPECT_LT(bottom.r, 30);
  Rgb top = PixelAt(img, {160, 178, 0});
  EXPECT_GT(top.b, top.g);  // sky above the horizon
  SDL_FreeSurface(img);
}

TEST_F(RenderTest, ComponentsLoadFromPrefabJson) {
  Json nodes = Json::parse(R"([
    {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 40, "orthographic": true,
                                     "backgroundColor": "#102030"}]},
    {"name": "Ball", "components": [{"type": "ShapeRenderer", "shape": "Sphere", "size": [2, 3, 4],
                                      "color": "#FF0000", "sortingOrder": 3}]}
  ])");
  auto built = BuildFromJson(nodes, *SceneManager::PersistentScene(), nullptr, RefPaths::FromSceneRoots, "test");
  // Stops the test here if a node is missing, since the lines below index both results.
  ASSERT_EQ(built.size(), 2u);
  auto* cam = built[0]->GetComponent<Camera>();
  auto* ball = built[1]->GetComponent<ShapeRenderer>();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(ball, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40.0f);
  EXPECT_TRUE(cam->orthographic);
  // The last pair of hex digits is the blue channel: 0x30 is 48, and 48 / 255 is about 0.188.
  EXPECT_NEAR(cam->backgroundColor.b, 0x30 / 255.0f, 1e-4f);
  EXPECT_EQ(ball->shape, ShapeRenderer::Shape::Sphere);
  EXPECT_EQ(ball->size, Vector3(2, 3, 4));
  EXPECT_EQ(ball->color, Color::red());
  EXPECT_EQ(ball->sortingOrder, 3);
}

TEST_F(RenderTest, WindowPointsMapToRenderPixelsWithYUp) {
  struct Case {
    Vector2 window;
    int ww, wh, rw, rh;
    Vector2 expected;
  };
  // In the fourth case the picture is scaled by 1280 / 1920 = 2/3 to 1280 x 720, leaving (1000 -
  // 720) / 2 = 140 pixels above it. Window y 140 is thus the top edge, 1080 with y up. In the
  // last, the scale is 0.72 and the bars are 280 wide, so x 1000 is the right edge.
  const std::vector<Case> cases{
      {{0, 0}, 1920, 1080, 1920, 1080, {0, 1080}},              // top-left corner
      {{1920, 1080}, 1920, 1080, 1920, 1080, {1920, 0}},        // bottom-right corner
      {{640, 360}, 1280, 720, 1920, 1080, {960, 540}},          // scaled down, same aspect
      {{640, 140}, 1280, 1000, 1920, 1080, {960, 1080}},        // letterbox: 140 px bars above and below
      {{280, 360}, 1280, 720, 1000, 1000, {0, 500}},            // pillarbox: 280 px bars left and right
      {{1000, 0}, 1280, 720, 1000, 1000, {1000, 1000}},
  };
  for (const Case& c : cases) {
    Vector2 p = WindowToRenderPoint(c.window, c.ww, c.wh, c.rw, c.rh);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.window.x << "," << c.window.y;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.window.x << "," << c.window.y;
  }
}

// Keeps each call in order, so a repeated pause shows up as well as a wrong value.
class PauseProbe : public Behaviour {
 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

TEST_F(RenderTest, SdlEventsReachTheInputQueue) {
  Screen::SetResolution(400, 200);  // the hidden offscreen window has the render size
  auto backend = CreateRenderBackend(true, true);
  ASSERT_NE(dynamic_cast<SdlRenderBackend*>(backend.get()), nullptr);
  auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
  SDL_PumpEvents();
  // SDL queues events of its own while starting. They are gathered and thrown away, and the
  // engine's queue is emptied, so the count below covers only what this test pushes.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Input::Queue().Clear();

  // SDL copies the event into its queue, so the same variable can be refilled for the next one.
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 50;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = SDL_TOUCH_MOUSEID;  // synthesised from a touch: the finger event carries it
  push(e);
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 77;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  push(e);
  // Only the type changes: the finger must be the same for the release to match the press.
  e.type = SDL_FINGERUP;
  push(e);
  // The event is a union, so clearing it keeps fields of the last kind from being read as fields
  // of the next.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  push(e);
  e.key.repeat = 1;  // auto-repeat is not a new press
  push(e);
  e = {};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "é");
  push(e);
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  push(e);

  EXPECT_TRUE(backend->PumpEvents());
  std::vector<InputEvent> events = Input::Queue().TakeAll();
  // Five remain: mouse down, finger down, finger up, Escape and the text. The touch-made mouse
  // event, the key repeat and the two window events add nothing.
  ASSERT_EQ(events.size(), 5u);
  auto pointer = [&](size_t i) { return std::get<PointerEvent>(events[i]); };
  EXPECT_EQ(pointer(0).pointerId, PointerEvent::kMouse);
  EXPECT_EQ(pointer(0).kind, PointerKind::Down);
  EXPECT_NEAR(pointer(0).position.x, 100.0f, 1e-3f);
  // SDL counts y from the top: 50 down in a window 200 high is 150 from the bottom.
  EXPECT_NEAR(pointer(0).position.y, 150.0f, 1e-3f);
  // SDL's finger id 77 becomes the small pointer id 0, and the release below carries the same one.
  EXPECT_EQ(pointer(1).pointerId, 0);
  EXPECT_EQ(pointer(1).kind, PointerKind::Down);
  // Finger positions are fractions of the window: 0.5 * 400 = 200, and 0.25 * 200 = 50 from the
  // top, which is 150 from the bottom.
  EXPECT_NEAR(pointer(1).position.x, 200.0f, 1e-3f);
  EXPECT_NEAR(pointer(1).position.y, 150.0f, 1e-3f);
  EXPECT_EQ(pointer(2).pointerId, 0);
  EXPECT_EQ(pointer(2).kind, PointerKind::Up);
  EXPECT_EQ(std::get<KeyEvent>(events[3]).key, KeyCode::Escape);
  EXPECT_EQ(std::get<KeyEvent>(events[3]).action, KeyAction::Down);
  EXPECT_EQ(std::get<TextEvent>(events[4]).utf8, "é");
  EXPECT_EQ(probe->calls, std::vector<bool>{true});  // lost focus and minimised: one pause

  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  push(e);
  EXPECT_TRUE(backend->PumpEvents());
  // The restore ends the single pause with one call.
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));

  e = {};
  e.type = SDL_QUIT;
  push(e);
  // The return value is how the caller learns that the program should quit.
  EXPECT_FALSE(backend->PumpEvents());
}

}  // namespace

namespace {

// A virtual X display with no window manager, for the life of a test; skipped where Xvfb is absent.
class XvfbDisplay {
 public:
  // Returning early leaves ready_ false, which the test takes as a reason to skip.
  XvfbDisplay(int w, int h) {
    if (!fs::exists("/usr/bin/Xvfb")) return;
    const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
    int fds[2];
    if (pipe(fds) != 0) return;
    // -displayfd: the server picks a free display and writes its number, so parallel runs never share one.
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      // The write end stays open across exec, so the server can use it under the same number.
      const std::string fd = std::to_string(fds[1]);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      // Reached only if exec failed. A plain exit would run the test program's own exit handlers
      // in the child.
      _exit(127);
    }
    // The parent must give up its copy of the write end; otherwise the read below would never see
    // the end of the pipe if the server died.
    close(fds[1]);
    // Reading up to the newline also waits for the server to start. If it never does, the pipe
    // closes, the number stays empty and ready_ stays false; a reply of 5 gives the name :5.
    std::string number;
    char c = 0;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ready_ = !number.empty();
    if (ready_) name_ = ":" + number;
  }
  ~XvfbDisplay() {
    if (pid_ > 0) {
      // The check on pid_ matters: kill with -1 would signal all processes the user may signal.
      // Waiting afterwards collects the child, so no zombie is left.
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return ready_; }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
  std::string name_;
};

TEST(WindowSizeTest, AWindowLargerThanTheScreenIsScaledDownAtItsAspect) {
  struct Case {
    int wantW, wantH, usableW, usableH;
    float w, h;
  };
  const Case cases[] = {
      {1280, 720, 1920, 1080, 1280, 720},  // fits: as asked
      {1280, 720, 1280, 720, 1280, 720},   // exactly
      {1280, 720, 1024, 600, 1024, 576},   // width limits
      {1280, 720, 1600, 360, 640, 360},    // height limits
      {1280, 720, 0, 0, 1280, 720},        // no usable area known
  };
  // The smaller ratio decides. For 1024 x 600 they are 0.8 and 0.83, so 0.8 gives 1024 x 576; for
  // 1600 x 360 the height's 0.5 gives 640 x 360.
  for (const Case& c : cases) {
    const Vector2 got = FitWindowSize(c.wantW, c.wantH, c.usableW, c.usableH);
    EXPECT_EQ(got.x, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(got.y, c.h) << c.usableW << "x" << c.usableH;
  }
}

// OpenGL is only tried where a GPU could draw it: otherwise loading it costs the memory of a CPU
// implementation that the software renderer does not need.
TEST(WindowSizeTest, OpenGlIsTriedOnlyWhereTheDeviceFolderShowsAGpu) {
  struct Case {
    std::vector<std::string> files;  // under a fresh device folder
    bool gpu;
  };
  const Case cases[] = {
      {{}, false},                                   // a container or a virtual machine without one
      {{"dri/by-path/pci-0000:00:02.0-render"}, false},  // links only, no node
      {{"null", "tty0", "fb0"}, false},
      {{"dri/card0"}, true},
      {{"dri/renderD128"}, true},
      {{"nvidiactl"}, true},
      {{"nvidia0"}, true},
  };
  const fs::path root = fs::temp_directory_path() / ("mb-devices-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    // Each case starts from an empty folder, so files from the one before cannot count.
    fs::remove_all(root);
    fs::create_directories(root);
    std::string shown;
    for (const std::string& f : c.files) {
      fs::create_directories((root / f).parent_path());
      // Ordinary files stand in for device nodes. The temporary stream closes at the end of the
      // statement, so the file is complete before the check.
      std::ofstream(root / f).put('\n');
      shown += f + " ";
    }
    EXPECT_EQ(GpuDeviceVisible(root), c.gpu) << shown;
  }
  fs::remove_all(root);
  EXPECT_FALSE(GpuDeviceVisible(root)) << "a missing folder shows none";
}

// What a window on the display showed: its place and size, the drawable before the first frame, and the
// drawable and viewport after a resize.
struct WindowFacts {
  // Plain integers only, because the struct crosses the pipe as raw bytes. A pointer or string
  // would mean nothing in the other process.
  int x = 0, y = 0, w = 0, h = 0, outW = 0, outH = 0, resizedW = 0, resizedH = 0, viewportW = 0, viewportH = 0;
};

// Opens the window in a child process: the X libraries SDL loads keep allocations the leak checker would
// report at exit, and the test process keeps its own video set-up.
std::optional<WindowFacts> OpenWindowOn(const std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    setenv("DISPLAY", display.c_str(), 1);
    // Override priority beats the SDL_VIDEODRIVER variable, which the other fixture sets to
    // offscreen and the child inherits.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    WindowFacts f;
    {
      // The inner block tears down the window and engine before the facts are sent, so a crash in
      // the teardown also fails the test.
      Engine engine;
      Screen::SetResolution(640, 360);
      SdlRenderBackend window(SdlRenderBackend::Mode::Window);
      // Nothing has been written at this point, so the parent's read comes up short and it returns
      // an empty result.
      if (!window.Init() || !window.window()) _exit(3);
      SDL_GetWindowPosition(window.window(), &f.x, &f.y);
      SDL_GetWindowSize(window.window(), &f.w, &f.h);
      // Taken before the first Render, to show that the size is known without drawing.
      f.outW = window.outputWidth();
      f.outH = window.outputHeight();
      SDL_SetWindowSize(window.window(), 800, 450);
      // The server applies a resize in its own time, so the loop pumps events for up to 50 * 20
      // ms, about a second, and stops as soon as the new width arrives.
      for (int i = 0; i < 50 && window.outputWidth() != 800; ++i) {
        SDL_Delay(20);
        window.PumpEvents();
      }
      f.resizedW = window.outputWidth();
      f.resizedH = window.outputHeight();
      // A frame is drawn first, so that the viewport read next is the one used at the new size.
      window.Render();
      SDL_Rect viewport{};
      SDL_RenderGetViewport(SDL_GetRenderer(window.window()), &viewport);
      f.viewportW = viewport.w;
      f.viewportH = viewport.h;
    }
    const bool sent = write(fds[1], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
    _exit(sent ? 0 : 4);
  }
  // Without closing this copy, the read below would block forever if the child ended without
  // writing.
  close(fds[1]);
  WindowFacts f;
  // The read waits until the child has sent its facts or has ended. A failed fork is never read
  // from.
  const bool got = child > 0 && read(fds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  if (!got) return std::nullopt;
  return f;
}

// Without a window manager nothing places, shrinks or re-announces the window: the picture must cover
// the real drawable from the first frame and follow later size changes.
TEST(WindowSizeTest, TheFirstFrameUsesTheRealDrawableOnABareXServer) {
  XvfbDisplay x(1024, 600);
  // The test needs the Xvfb program, so its absence is a skip and not a failure.
  if (!x.ready()) GTEST_SKIP() << "no Xvfb";
  const std::optional<WindowFacts> f = OpenWindowOn(x.name());
  ASSERT_TRUE(f.has_value()) << "a window opens on " << x.name();
  EXPECT_GE(f->x, 0);
  EXPECT_GE(f->y, 0);
  // The 640 x 360 window fits the 1024 x 600 screen, so no edge may lie outside even though
  // nothing else places it.
  EXPECT_LE(f->x + f->w, 1024) << "the whole window is on the screen";
  EXPECT_LE(f->y + f->h, 600);
  EXPECT_EQ(f->outW, f->w) << "the drawable is known before the first frame";
  EXPECT_EQ(f->outH, f->h);
  EXPECT_EQ(f->resizedW, 800) << "and follows a resize";
  EXPECT_EQ(f->resizedH, 450);
  EXPECT_EQ(f->viewportW, 800) << "the viewport covers the whole drawable";
  EXPECT_EQ(f->viewportH, 450);
}

}  // namespace
