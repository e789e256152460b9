// The world pass: sprites from SVG (flip, team colour, looks, size cache), unit poses, text, light,
// and a whole test battlefield rendered offscreen to a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/fx/GroundRenderer.h"
#include "engine/fx/Light.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/SpriteRenderer.h"
#include "engine/fx/TextMesh.h"
#include "engine/fx/UnitSprite.h"
#include "engine/fx/WorldDrawable.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPasses.h"

namespace {

using namespace engine;

// One pixel read back from the surface, each channel 0 to 255. As ints the channels print as
// numbers when an expectation fails.
struct Rgba {
  int r, g, b, a;
};

// The drawing tests call Open, build a scene, Render it and then read pixels back with At, Count
// or CountIf. The UnitSprite tests never call Open: they advance frames with Step and compare the
// path written to the SpriteRenderer, so both pointers stay null there.
class FxRenderTest : public enginetest::EngineFixture {
 protected:
  // Art names such as "FxArt/Flip" then resolve below the resource folder of these tests.
  void SetUp() override {
    EngineFixture::SetUp();
    Paths::SetResourcesRoot(std::string(MB_SOURCE_DIR) + "/tests/engine/resources");
  }
  // The renderer goes before the surface because it draws into that surface's memory. The null
  // checks serve the tests that never call Open.
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    EngineFixture::TearDown();
  }

  // A software renderer drawing into a surface: no window, no video driver.
  void Open(int w, int h) {
    // RGBA32 names a byte order, R first in memory on little- and big-endian machines alike. At
    // depends on it when it reads p[0] to p[3].
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface_);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_) << SDL_GetError();
  }
  // Clears to a sky colour and runs all passes. Tests rely on this exact clear colour: a blue
  // channel of 235 means that nothing was drawn at that pixel.
  void Render() {
    SDL_SetRenderDrawColor(renderer_, 135, 194, 235, 255);
    SDL_RenderClear(renderer_);
    RenderContext ctx{renderer_, surface_->w, surface_->h};
    RenderPasses::RunAll(ctx);
    // SDL may batch draw commands. The tests read the surface memory directly, so the batch has to
    // be carried out before Render returns.
    SDL_RenderFlush(renderer_);
  }
  // Rows are addressed through the pitch, since a row may hold padding after its w * 4 bytes. The
  // coordinates must lie inside the surface; CountIf clips its region before calling this.
  Rgba At(int x, int y) const {
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels in a region passing a test.
  template <class Pred>
  int CountIf(int x0, int y0, int x1, int y1, Pred pred) const {
    int n = 0;
    // x1 and y1 are exclusive, and a region reaching past the surface is clipped, so only real
    // pixels are counted. The bool from pred adds 0 or 1.
    for (int y = std::max(y0, 0); y < std::min(y1, surface_->h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, surface_->w); ++x) n += pred(At(x, y));
    return n;
  }
  // Pixels in a region close to a colour.
  int Count(int x0, int y0, int x1, int y1, Rgba c, int tolerance = 40) const {
    // The tolerance bounds the sum of the three channel differences, not each one, and alpha is
    // ignored. With 40, a pixel (20, 10, 240) against (0, 0, 255) gives 20 + 10 + 15 = 45 and is
    // not counted.
    return CountIf(x0, y0, x1, y1, [&](Rgba p) {
      return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) <= tolerance;
    });
  }
  // Where a world point lands in the surface (x right, y down).
  std::pair<int, int> Pixel(Vector3 world) const {
    // Needs a main camera, so CameraAt comes first. Viewport y grows upwards and surface rows grow
    // downwards, hence 1 - v.y: viewport (0.5, 0.75) on a 200 x 100 surface gives pixel (100, 25).
    Vector3 v = Camera::main()->WorldToViewportPoint(world);
    return {static_cast<int>(v.x * surface_->w), static_cast<int>((1.0f - v.y) * surface_->h)};
  }
  Camera* CameraAt(Vector3 pos, Vector3 lookAt) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(pos);
    // LookRotation takes a direction, not a target point, so pos and lookAt must differ.
    go->transform()->SetRotation(Quaternion::LookRotation(lookAt - pos));
    return go->AddComponent<Camera>();
  }
  // Pivot, team colour, look and lighting stay at their defaults. Tests that compare exact colours
  // switch lit off themselves. An empty art name gives a plain fill in the sprite's colour, and a
  // width of 0 takes the width from the art's proportions.
  SpriteRenderer* Sprite(const std::string& art, Vector3 pos, Vector2 size) {
    GameObject* go = GameObject::Create("sprite");
    go->transform()->SetPosition(pos);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = art;
    s->size = size;
    return s;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(FxRenderTest, FlipMirrorsTheArtAndMissingArtDrawsNothing) {
  Open(200, 200);
  CameraAt({0, 0, -10}, {0, 0, 0});
  // The art is red on its left half and blue on its right. With the pivot in the middle the sprite
  // is centred on pixel (100, 100), so columns 80 and 120 sample one half each.
  SpriteRenderer* s = Sprite("FxArt/Flip", {0, 0, 0}, {4, 4});
  s->pivot = {0.5f, 0.5f};
  s->lit = false;
  Render();
  EXPECT_EQ(At(80, 100).r, 255) << "red half on the left";
  EXPECT_EQ(At(120, 100).b, 255);
  s->flipX = true;
  Render();
  EXPECT_EQ(At(80, 100).b, 255) << "mirrored";
  EXPECT_EQ(At(120, 100).r, 255);

  // The capture starts only now, so its count covers just the two frames with the missing picture.
  // A report per frame would give 2.
  enginetest::LogCapture log;
  s->sprite = "FxArt/Nothing";
  Render();
  Render();
  EXPECT_EQ(log.errors.size(), 1u) << "a missing file is reported once";
  // The sprite used to cover the centre, so the clear colour there proves that neither a
  // placeholder nor the previous art is drawn.
  Rgba sky = At(100, 100);
  EXPECT_EQ(sky.b, 235);
}

// Equal order and depth draw in enable order: switched off and on again, a sprite comes last; a copy of a
// drawn sprite is drawn too. Many switches in a row (as pooled effects do) change none of that.
TEST_F(FxRenderTest, DrawablesSwitchedOnAgainDrawLastAndCopiesDraw) {
  Open(200, 200);
  CameraAt({0, 0, -10}, {0, 0, 0});
  // Both sprites share place, size, depth and order, so only the drawing order decides what is
  // seen. Once the second is flipped, red at (80, 100) means "under" is on top and blue means
  // "over" is.
  SpriteRenderer* under = Sprite("FxArt/Flip", {0, 0, 0}, {4, 4});
  SpriteRenderer* over = Sprite("FxArt/Flip", {0, 0, 0}, {4, 4});
  for (SpriteRenderer* s : {under, over}) {
    s->pivot = {0.5f, 0.5f};
    s->lit = false;
  }
  over->flipX = true;
  Render();
  EXPECT_EQ(At(80, 100).b, 255) << "the later one on top";
  // Every pass ends with the sprite enabled and queued behind the other one, so after 300 passes
  // the result must equal that of a single switch.
  for (int i = 0; i < 300; ++i) {
    under->SetEnabled(false);
    under->SetEnabled(true);
  }
  Render();
  EXPECT_EQ(At(80, 100).r, 255) << "switched on again, it draws last";
  over->SetEnabled(false);
  Render();
  EXPECT_EQ(At(80, 100).r, 255);
  // Now this sprite is the one enabled last, so it returns to the top and the left half turns blue
  // again.
  over->SetEnabled(true);
  Render();
  EXPECT_EQ(At(80, 100).b, 255);

  GameObject* copy = Instantiate(under->gameObject());
  copy->transform()->SetPosition({0, 3, 0});
  Render();
  // The copy is 4 wide and centred on x 0, so its left half spans -2 to 0 and x = -1 falls inside
  // it. It was made from the unflipped sprite, hence red.
  auto [cx, cy] = Pixel({-1, 3, 0});
  EXPECT_EQ(At(cx, cy).r, 255) << "the copy is drawn where it stands";
}

// What the scene stops drawing gives its texture back: large ones soon, small ones (which come back
// often and cost little) later; what is drawn stays, and a dropped picture is drawn again on demand.
TEST_F(FxRenderTest, TexturesNoLongerDrawnAreDroppedLargeOnesFirst) {
  Open(400, 400);
  CameraAt({0, 0, -10}, {0, 0, 0});
  // Converts seconds of game time into fixed steps, so the waits below don't depend on the wall
  // clock.
  auto frames = [](double seconds) { return static_cast<int>(seconds / enginetest::kDt); };
  SpriteRenderer* large = Sprite("FxArt/Flip", {0, 0, 0}, {10, 10});  // most of the view: ~350 px square
  large->pivot = {0.5f, 0.5f};
  large->lit = false;
  SpriteRenderer* small = Sprite("FxArt/Castle", {-3, 2, 0}, {0.5f, 0.5f});
  SpriteRenderer* kept = Sprite("FxArt/Soldier/Idle", {3, 2, 0}, {0, 0.5f});
  ASSERT_NE(kept, nullptr);
  Render();
  // Three different pictures are in view, so there is one texture for each. The later counts are
  // measured against this 3.
  ASSERT_EQ(WorldTextureCount(), 3);
  large->gameObject()->SetActive(false);
  small->gameObject()->SetActive(false);
  // Drawn every half second: the third picture is in use throughout.
  auto runFor = [&](double seconds) {
    // Steps run in batches of 32 with one Render after each, which keeps the third picture in use.
    // The integer division drops an incomplete batch, so slightly less than the requested time may
    // pass.
    for (int i = 0; i < frames(seconds) / 32; ++i) {
      Step(32);
      Render();
    }
  };
  // The first wait must outlast the keep time of a large texture but not that of a small one. The
  // second wait, on top of it, outlasts both.
  runFor(4);
  EXPECT_EQ(WorldTextureCount(), 2) << "the large picture is gone, the small one waits";
  runFor(20);
  EXPECT_EQ(WorldTextureCount(), 1) << "only what is drawn is kept";

  // The raster count is a running total that does not fall when textures are dropped, so the test
  // compares the difference. Only the large sprite returns: the kept one is still cached, which
  // makes it exactly one more.
  const int rasters = WorldRasterCount();
  large->gameObject()->SetActive(true);
  Render();
  EXPECT_EQ(WorldRasterCount(), rasters + 1);
  // Columns 150 and 250 are 50 pixels either side of the centre, well within the roughly 350 pixel
  // square.
  EXPECT_EQ(At(150, 200).r, 255) << "drawn again from a new rasterisation";
  EXPECT_EQ(At(250, 200).b, 255);
}

TEST_F(FxRenderTest, TeamColourLooksAndOneRasterPerSize) {
  Open(300, 200);
  CameraAt({0, 1, -6}, {0, 1, 0});
  // The soldiers stand at x -1.2 and 1.2, so each falls in its own half of the 300 pixel wide
  // view. Counting columns 0 to 150 and 150 to 300 therefore examines one soldier at a time.
  SpriteRenderer* blue = Sprite("FxArt/Soldier/Idle", {-1.2f, 0, 0}, {0, 2});  // width from the art
  blue->teamColor = Color(0, 0, 1);
  SpriteRenderer* plain = Sprite("FxArt/Soldier/Idle", {1.2f, 0, 0}, {0, 2});
  Render();
  const int blueLeft = Count(0, 0, 150, 200, {0, 0, 255, 255});
  // The art marks its team areas in magenta (255, 0, 255). A sprite with a team colour has them
  // replaced, and one without shows the magenta as it is.
  EXPECT_GT(blueLeft, 200) << "the key colour became the team colour";
  EXPECT_GT(Count(150, 0, 300, 200, {255, 0, 255, 255}), 200) << "the other keeps its key colour";
  const int rasters = WorldRasterCount();
  // Same art and same size, yet two rasters, because the team colour is part of what tells cached
  // pictures apart. The absolute number also requires the counter to stand at zero when this test
  // starts.
  EXPECT_EQ(rasters, 2);
  Render();
  EXPECT_EQ(WorldRasterCount(), rasters) << "drawn again from the cache";

  // A look replaces all colours of the picture, the team colour and the magenta key included,
  // which is why both counts must fall to 0.
  blue->look = SpriteLook::Golden;
  plain->look = SpriteLook::Stone;
  Render();
  EXPECT_EQ(Count(0, 0, 150, 200, {0, 0, 255, 255}), 0) << "gold over every colour";
  // Accepts warm tones that fall clearly from red to blue: (220, 170, 60) passes, as 220 - 60 =
  // 160 is above 90. The sky (135, 194, 235) fails at the first comparison.
  auto golden = [](Rgba p) { return p.r > p.g && p.g > p.b && p.r - p.b > 90; };
  // Accepts a grey with at most a slight blue tint: (120, 122, 128) passes with differences of 2
  // and 8. The sky fails, since its red and green are 59 apart, so the background can't be counted
  // as stone.
  auto grey = [](Rgba p) { return std::abs(p.r - p.g) < 6 && p.b >= p.r && p.b - p.r < 12 && p.r < 200; };
  EXPECT_GT(CountIf(0, 0, 150, 200, golden), 300);
  EXPECT_GT(CountIf(150, 0, 300, 200, grey), 300) << "stone";
  EXPECT_EQ(Count(150, 0, 300, 200, {255, 0, 255, 255}), 0);
  // Each look is a new picture for the cache, one for either soldier, so the total goes from 2 to
  // 4.
  EXPECT_EQ(WorldRasterCount(), rasters + 2);
  // A nearly equal size reuses the bucket.
  blue->size = {0, 2.01f};
  Render();
  EXPECT_EQ(WorldRasterCount(), rasters + 2);
}

// Play changes the Animator's state, and at the next Step the UnitSprite turns the state name into
// a path and writes it to the SpriteRenderer beside it. The path is picked in this order: the pose
// mapped to the state, looked for in the costume's folder, then in the base folder, and failing
// both the default pose.
TEST_F(FxRenderTest, UnitSpriteFollowsTheAnimatorStateCostumeAndFacing) {
  auto controller = AnimatorController::FromJson(
      Json::parse(R"({"states": [{"name": "Idle"}, {"name": "WalkOrRun"}, {"name": "Attack1"}, {"name": "Hit"}]})"),
      "Poses");
  GameObject* unit = GameObject::Create("unit");
  auto* anim = unit->AddComponent<Animator>();
  // The Animator gets a raw pointer while the local variable keeps ownership, so the controller
  // has to stay in scope for every Step below.
  anim->SetController(controller.get());
  auto* sr = unit->AddComponent<SpriteRenderer>();
  auto* us = unit->AddComponent<UnitSprite>();
  us->SetArt("FxArt/Soldier");
  // State names without an entry are used as pose names themselves. "Idle" thus finds its picture
  // directly, while "Hit" finds none and ends at the default pose, which is again taken from the
  // costume.
  us->poses = {{"WalkOrRun", "Walk"}, {"Attack1", "Attack"}};
  us->SetCostume("Knight");

  struct Case {
    const char* state;
    const char* path;
  } cases[] = {{"Idle", "FxArt/Soldier/Knight/Idle"},  // the costume has this pose
               {"WalkOrRun", "FxArt/Soldier/Walk"},    // it does not: the base pose
               {"Attack1", "FxArt/Soldier/Attack"},
               {"Hit", "FxArt/Soldier/Knight/Idle"}};  // no such pose: the default one
  for (const Case& c : cases) {
    anim->Play(c.state);
    Step();
    EXPECT_EQ(sr->sprite, c.path) << c.state;
  }

  // Only the x part of the facing decides the flip: left sets it and right clears it. Forward has
  // x = 0 and must leave it alone, or a unit walking into the depth would turn around on screen.
  unit->transform()->SetRotation(Quaternion::LookRotation(Vector3::left()));
  Step();
  EXPECT_TRUE(sr->flipX) << "facing -x mirrors art drawn facing +x";
  unit->transform()->SetRotation(Quaternion::LookRotation(Vector3::forward()));
  Step();
  EXPECT_TRUE(sr->flipX) << "straight into the depth keeps the last facing";
  unit->transform()->SetRotation(Quaternion::LookRotation(Vector3::right()));
  Step();
  EXPECT_FALSE(sr->flipX);
}

// The paths are kept per state index: every later change of the look, the controller or the pose table is
// seen at the next frame.
TEST_F(FxRenderTest, UnitSpriteSeesEachLookChangeAfterItsPathsAreKept) {
  const char* kStates = R"({"states": [{"name": "Idle"}, {"name": "WalkOrRun"}, {"name": "Hit"}]})";
  auto controller = AnimatorController::FromJson(Json::parse(kStates), "Poses");
  // The first two states trade places: index 0 is "Idle" in one controller and "WalkOrRun" in the
  // other. Paths kept by index alone would be wrong after the swap.
  auto reordered = AnimatorController::FromJson(
      Json::parse(R"({"states": [{"name": "WalkOrRun"}, {"name": "Idle"}, {"name": "Hit"}]})"), "Reordered");
  GameObject* unit = GameObject::Create("unit");
  auto* anim = unit->AddComponent<Animator>();
  anim->SetController(controller.get());
  auto* sr = unit->AddComponent<SpriteRenderer>();
  auto* us = unit->AddComponent<UnitSprite>();
  us->SetArt("FxArt/Soldier");
  us->SetCostume("Knight");
  Step();
  ASSERT_EQ(sr->sprite, "FxArt/Soldier/Knight/Idle");

  // The rows build on each other, so their order matters. An override for "Hit" beats the pose
  // table, and removing it brings "Attack" back. In the row with the reordered controller
  // "WalkOrRun" has no table entry and no picture of that name, so it takes the default pose, by
  // then "Walk"; the costume has no such picture, which leaves the base path. The last row shows
  // that art without any pictures yields its own name as the path.
  const std::vector<std::pair<std::function<void()>, const char*>> changes = {
      {[&] { us->SetCostume(""); }, "FxArt/Soldier/Idle"},
      {[&] { us->SetCostume("Knight"); }, "FxArt/Soldier/Knight/Idle"},
      {[&] { anim->Play("Hit"); }, "FxArt/Soldier/Knight/Idle"},  // not drawn: the default pose
      {[&] { us->SetDefaultPose("Walk"); }, "FxArt/Soldier/Walk"},
      {[&] { us->poses["Hit"] = "Attack"; }, "FxArt/Soldier/Attack"},  // a new entry in the table
      {[&] { us->SetPoseOverride("Hit", "Idle"); }, "FxArt/Soldier/Knight/Idle"},
      {[&] { us->RemovePoseOverride("Hit"); }, "FxArt/Soldier/Attack"},
      {[&] { anim->Play("Idle"); }, "FxArt/Soldier/Knight/Idle"},
      // The same index now names another state.
      {[&] { anim->SetController(reordered.get()); }, "FxArt/Soldier/Walk"},
      {[&] { us->SetArt("FxArt/Nothing"); }, "FxArt/Nothing"},
  };
  for (const auto& [change, path] : changes) {
    change();
    Step();
    EXPECT_EQ(sr->sprite, path);
  }
}

// No Animator is present, so the unit simply shows its default pose.
TEST_F(FxRenderTest, UnitSpriteGivesANewRendererItsPathWhileTheStateHolds) {
  GameObject* unit = GameObject::Create("unit");
  unit->AddComponent<SpriteRenderer>();
  auto* us = unit->AddComponent<UnitSprite>();
  us->SetArt("FxArt/Soldier");
  Step();
  ASSERT_EQ(unit->GetComponent<SpriteRenderer>()->sprite, "FxArt/Soldier/Idle");
  Destroy(unit->GetComponent<SpriteRenderer>());
  Step();
  // Neither the art nor the pose changed since the old renderer went away. A UnitSprite that wrote
  // its path only when the path changed would leave this new renderer empty.
  auto* fresh = unit->AddComponent<SpriteRenderer>();
  Step();
  EXPECT_EQ(fresh->sprite, "FxArt/Soldier/Idle");
  // Switched off and on (a pool reuse): its renderer is given the path again.
  fresh->sprite.clear();
  // Enabling must make the component write its path afresh, although it is the same path it wrote
  // last.
  us->SetEnabled(false);
  us->SetEnabled(true);
  Step();
  EXPECT_EQ(fresh->sprite, "FxArt/Soldier/Idle");
}

TEST_F(FxRenderTest, LightDimsLitDrawablesOnlyAndNoRendererDrawsNothing) {
  Open(160, 120);
  CameraAt({0, 3, -10}, {0, 0, 0});
  auto* ground = GameObject::Create("ground")->AddComponent<GroundRenderer>();
  // Without stripes the ground has a single colour, so one sampled pixel can stand for all of it.
  ground->stripeWidth = 0;
  ground->color = Color(0.2f, 0.66f, 0.3f);
  SpriteRenderer* bar = Sprite("", {0, 2, 0}, {3, 0.6f});  // a health-bar fill: plain colour, unlit
  bar->color = Color(0, 1, 0);
  bar->lit = false;
  bar->sortingOrder = 15;
  Render();
  auto [gx, gy] = Pixel({0, 0, -2});
  // The sample lies 0.3 above the bar's position, half of its 0.6 height.
  auto [bx, by] = Pixel({0, 2.3f, 0});
  Rgba groundLit = At(gx, gy);
  // 0.66 * 255 = 168.3, stored as 168. The scene has no Light yet, and that means full brightness,
  // not darkness.
  EXPECT_EQ(groundLit.g, 168);
  EXPECT_EQ(At(bx, by).g, 255);

  Light* light = GameObject::Create("sun")->AddComponent<Light>();
  light->intensity = 0.5f;
  Render();
  // Intensity 0.5 takes 168 to about 84; the margin of 2 absorbs rounding.
  EXPECT_NEAR(At(gx, gy).g, groundLit.g / 2, 2);
  EXPECT_EQ(At(bx, by).g, 255) << "unlit drawables keep their colour";
  light->SetEnabled(false);
  Render();
  EXPECT_EQ(At(gx, gy).g, groundLit.g);

  // Without a renderer the passes must neither crash nor do work: an unchanged raster count shows
  // that no picture was prepared for nothing.
  RenderContext none{nullptr, 160, 120};
  const int rasters = WorldRasterCount();
  RenderPasses::RunAll(none);
  EXPECT_EQ(WorldRasterCount(), rasters);
}

TEST_F(FxRenderTest, TextMeshDrawsItsTextByAnchor) {
  Open(200, 100);
  CameraAt({0, 0, -10}, {0, 0, 0});
  GameObject* go = GameObject::Create("label");
  auto* text = go->AddComponent<TextMesh>();
  text->text = "BLOCKED";
  text->color = Color(1, 1, 0);
  text->characterSize = 1.0f;
  // The label sits at the origin, which is column 100 of the 200 pixel view. MiddleLeft puts its
  // left edge there, so all glyph pixels fall in the right half.
  text->anchor = TextAnchor::MiddleLeft;
  Render();
  const Rgba yellow{255, 255, 0, 255};
  EXPECT_EQ(Count(0, 0, 100, 100, yellow, 60), 0) << "left-anchored at the centre: nothing left of it";
  EXPECT_GT(Count(100, 0, 200, 100, yellow, 60), 50);
  text->anchor = TextAnchor::MiddleRight;
  Render();
  EXPECT_GT(Count(0, 0, 100, 100, yellow, 60), 50);
  // Starts at column 101, not 100, so a glyph edge touching the centre column doesn't fail the
  // test.
  EXPECT_EQ(Count(101, 0, 200, 100, yellow, 60), 0);
}

// A white number over a white sky is lost; its outline rims it in dark and fades with it.
TEST_F(FxRenderTest, TextMeshOutlineRimsLightTextOnLightGround) {
  Open(200, 100);
  CameraAt({0, 0, -10}, {0, 0, 0});
  GameObject* sky = GameObject::Create("sky");
  sky->transform()->SetPosition({0, 0, 1});
  // No art and no colour are set, so this is a plain white fill. At z 1 it is behind the text at z
  // 0, and its 40 x 40 units cover the whole view.
  auto* ground = sky->AddComponent<SpriteRenderer>();
  ground->size = {40, 40};
  ground->pivot = {0.5f, 0.5f};
  ground->lit = false;
  GameObject* go = GameObject::Create("number");
  auto* text = go->AddComponent<TextMesh>();
  text->text = "128";
  text->characterSize = 1.5f;
  auto dark = [](Rgba p) { return p.r < 80 && p.g < 80 && p.b < 80; };
  Render();
  EXPECT_EQ(CountIf(0, 0, 200, 100, dark), 0) << "white on white";
  text->outlineWidth = 0.08f;
  Render();
  EXPECT_GT(CountIf(0, 0, 200, 100, dark), 60);
  // The outline's own settings stay as they are; the text's alpha of 0 alone has to make the
  // outline disappear too.
  text->color = Color(1, 1, 1, 0.0f);
  Render();
  EXPECT_EQ(CountIf(0, 0, 200, 100, dark), 0) << "fades with its text";
}

// A side-on battlefield: ground strip, two castles, a dozen soldiers a side in their team colours
// (the bot's mirrored), a stone and a golden one, health bars, floating texts and dust.
TEST_F(FxRenderTest, BattlefieldScreenshot) {
  const int W = 1280, H = 720;
  Open(W, H);
  CameraAt({0, 7, -25}, {0, 1.2f, 0});
  auto* ground = GameObject::Create("ground")->AddComponent<GroundRenderer>();
  ground->size = {100, 26};
  ground->thickness = 4;
  GameObject::Create("sun")->AddComponent<Light>()->intensity = 1.0f;

  // The castles stand at z 3, behind the soldiers. The right one is flipped so that the two face
  // each other.
  auto castle = [&](float x, Color team, bool mirrored) {
    SpriteRenderer* c = Sprite("FxArt/Castle", {x, 0, 3}, {9, 9});
    c->teamColor = team;
    c->flipX = mirrored;
  };
  castle(-20, Color(0.15f, 0.35f, 0.95f), false);
  castle(20, Color(0.9f, 0.15f, 0.12f), true);

  auto controller = AnimatorController::FromJson(
      Json::parse(R"({"states": [{"name": "Idle"}, {"name": "WalkOrRun"}, {"name": "Attack1"}]})"), "Poses");
  const char* states[] = {"Idle", "WalkOrRun", "Attack1"};
  for (int team = 0; team < 2; ++team) {
    for (int i = 0; i < 12; ++i) {
      GameObject* unit = GameObject::Create("unit");
      // Six columns by two ranks, with every second soldier set back by 0.8. Soldier 7 of team 0
      // gets x = -15.5 + 1 * 2.2 = -13.3 and z = 3 - 2 + 0.8 = 1.8. The innermost column is at
      // -4.5 or 4.5, so each team keeps to its half of the picture, which the colour counts at the
      // end depend on.
      float x = team == 0 ? -15.5f + (i % 6) * 2.2f : 15.5f - (i % 6) * 2.2f;
      float z = (i / 6) * 3.0f - 2.0f + (i % 2) * 0.8f;
      unit->transform()->SetPosition({x, 0, z});
      unit->transform()->SetRotation(Quaternion::LookRotation(team == 0 ? Vector3::right() : Vector3::left()));
      auto* anim = unit->AddComponent<Animator>();
      anim->SetController(controller.get());
      // Shifting by the team number gives soldiers with the same index different poses: number 0
      // is idle on the left and walking on the right.
      anim->Play(states[(i + team) % 3]);
      auto* sr = unit->AddComponent<SpriteRenderer>();
      sr->size = {0, 2.2f};
      sr->teamColor = team == 0 ? Color(0.15f, 0.35f, 0.95f) : Color(0.9f, 0.15f, 0.12f);
      if (team == 1 && i == 7) sr->look = SpriteLook::Stone;
      if (team == 1 && i == 2) sr->look = SpriteLook::Golden;
      auto* us = unit->AddComponent<UnitSprite>();
      us->SetArt("FxArt/Soldier");
      us->poses = {{"WalkOrRun", "Walk"}, {"Attack1", "Attack"}};
      if (team == 0 && i % 4 == 0) us->SetCostume("Knight");
      if (i % 5 == 1) {
        GameObject* bar = GameObject::Create("bar");
        bar->transform()->SetParent(unit->transform(), false);
        bar->transform()->SetLocalPosition({0, 2.6f, 0});
        auto* back = bar->AddComponent<SpriteRenderer>();
        back->size = {1.2f, 0.16f};
        back->color = Color(0, 0, 0, 0.5f);
        back->lit = false;
        back->sortingOrder = 15;
        GameObject* fill = GameObject::Create("fill");
        fill->transform()->SetParent(bar->transform(), false);
        auto* f = fill->AddComponent<SpriteRenderer>();
        f->size = {0.8f, 0.16f};
        // A pivot of 0.75 on a width of 0.8 puts the left edge 0.6 left of the bar's position,
        // where a centred back 1.2 wide starts as well. The fill therefore covers the left two
        // thirds.
        f->pivot = {0.75f, 0};
        f->color = team == 0 ? Color(0, 0.8f, 0, 0.8f) : Color(0.8f, 0, 0, 0.8f);
        f->lit = false;
        // One above the back's 15, so the fill is drawn over it although both are at the same
        // place.
        f->sortingOrder = 16;
      }
    }
  }
  auto label = [&](const char* s, Vector3 p, Color c) {
    GameObject* go = GameObject::Create("text");
    go->transform()->SetPosition(p);
    auto* t = go->AddComponent<TextMesh>();
    t->text = s;
    t->color = c;
    t->characterSize = 0.8f;
    t->sortingOrder = 15;
  };
  label("BLOCKED", {-3, 3.4f, 0}, Color::white());
  label("-120", {3.5f, 3.8f, 0}, Color(1, 0.9f, 0.2f));
  GameObject* dust = GameObject::Create("dust");
  dust->transform()->SetPosition({0, 0.2f, 0});
  auto* ps = dust->AddComponent<ParticleSystem>();
  ps->startColor = Color(0.75f, 0.65f, 0.5f, 0.8f);
  ps->emissionRate = 40;
  ps->startSize = 0.5f;
  ps->startSpeed = 1.5f;
  ps->spreadAngle = 60;

  Step(20);  // poses chosen, dust in the air
  Render();
  const char* dir = std::getenv("MB_SCREENSHOT_DIR");
  // The temporary string from TempDir lives until the end of this statement, so its c_str is still
  // valid while the std::string copies it.
  std::string file = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/fx_battlefield.png";
  EXPECT_EQ(IMG_SavePNG(surface_, file.c_str()), 0) << IMG_GetError();

  // Sky above, grass in the foreground, the dirt edge below it, each side in its own colour.
  EXPECT_EQ(Count(0, 0, W, 40, {135, 194, 235, 255}, 6), W * 40);
  // Green has to lead clearly: (51, 168, 77) passes, while the dirt (128, 94, 56) fails because 94
  // is not above 158.
  auto grass = [](Rgba p) { return p.g > p.r + 30 && p.g > p.b + 60; };
  // The first point lies on the top of the ground near the viewer, the second one unit down its
  // front face: a depth of 26 puts the front at z -13. Each check scans the single pixel row where
  // its point lands.
  const int grassRow = Pixel({0, 0, -8}).second, dirtRow = Pixel({0, -1, -13}).second;
  EXPECT_GT(CountIf(0, grassRow, W, grassRow + 1, grass), W * 9 / 10);
  EXPECT_GT(Count(0, dirtRow, W, dirtRow + 1, {128, 94, 56, 255}, 12), W * 9 / 10);
  // These are the team colours scaled to bytes, such as 0.15 * 255 = 38 and 0.95 * 255 = 242. They
  // can be matched this closely because the light's intensity of 1 doesn't dim them.
  const Rgba playerBlue{38, 89, 242, 255}, botRed{230, 38, 31, 255};
  EXPECT_GT(Count(0, 0, W / 2, H, playerBlue, 40), 2000);
  EXPECT_LT(Count(W / 2, 0, W, H, playerBlue, 40), 50);
  EXPECT_GT(Count(W / 2, 0, W, H, botRed, 40), 2000);
  EXPECT_LT(Count(0, 0, W / 2, H, botRed, 40), 50);
}

}  // namespace

// The software renderer copies the back of the last frame when it drew the same: what changes there
// (a colour, a move, the camera) shows in the very next frame, and the copy matches a full redraw.
TEST_F(FxRenderTest, TheUnchangedBackIsReusedAndChangesShowAtOnce) {
  Open(200, 100);
  Camera* cam = CameraAt({0, 0, -10}, {0, 0, 0});
  // Three layers by depth: the sky at z 5, the hill at z 2 and the unit at z 0. The first two form
  // the back that may be reused, and the unit is the changing front.
  SpriteRenderer* sky = Sprite("", {0, 0, 5}, {200, 200});
  sky->pivot = {0.5f, 0.5f};
  sky->lit = false;
  sky->color = Color(0, 0, 1);
  SpriteRenderer* hill = Sprite("FxArt/Flip", {-2, 0, 2}, {3, 3});
  hill->pivot = {0.5f, 0.5f};
  hill->lit = false;
  SpriteRenderer* unit = Sprite("", {3, 0, 0}, {1, 1});
  unit->pivot = {0.5f, 0.5f};
  unit->lit = false;
  auto pixels = [&] {
    const auto* p = static_cast<const Uint8*>(surface_->pixels);
    // Copies the whole surface, so frames are compared byte for byte and not at a few sample
    // points.
    return std::vector<Uint8>(p, p + surface_->pitch * surface_->h);
  };
  std::vector<Uint8> first;
  for (int frame = 0; frame < 4; ++frame) {
    // Frames 0 and 2 both use 0.5, so their pictures must be identical, while frame 1 between them
    // differs in the unit only. Frame 0 has no earlier frame to copy from and so serves as the
    // full redraw.
    unit->color = Color(0, frame % 2 ? 1.0f : 0.5f, 0);  // the front changes every frame
    Render();
    if (frame == 0) first = pixels();
    if (frame == 2) {
      EXPECT_EQ(pixels(), first) << "a reused back draws what a full redraw drew";
    }
  }
  auto [hx, hy] = Pixel({-2, 0, 2});
  const Rgba hillLeft = At(hx - 5, hy);
  EXPECT_EQ(hillLeft.r, 255) << "the art's red half";

  // One step of the scenario: apply alters the scene, and shown reads the surface after a Render
  // to tell whether the change is visible.
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::function<bool()> shown;
  };
  // The changes add up and must run in this order: the camera row looks for the hill at y 1, where
  // the row before has put it. Switching off the sky uncovers the clear colour, so blue at (5, 5)
  // becomes 235.
  const std::vector<Change> changes{
      {"the sky's colour", [&] { sky->color = Color(1, 1, 0); }, [&] { return At(5, 5).r == 255 && At(5, 5).g == 255; }},
      {"the hill moves", [&] { hill->transform()->SetPosition({-2, 1.0f, 2}); },
       [&] { return At(hx - 5, hy - static_cast<int>(Pixel({-2, 1, 2}).second - hy)).r == 255; }},
      {"the camera moves", [&] { cam->transform()->SetPosition({-1, 0, -10}); },
       [&] { return Pixel({-2, 1, 2}).first != hx && At(Pixel({-2, 1, 2}).first - 5, Pixel({-2, 1, 2}).second).r == 255; }},
      {"the sky is switched off", [&] { sky->SetEnabled(false); }, [&] { return At(5, 5).b == 235; }},
  };
  for (const Change& c : changes) {
    c.apply();
    // The front keeps one colour from here on, so the back is the only thing that changes.
    unit->color = Color(0, 1, 0);
    Render();
    EXPECT_TRUE(c.shown()) << c.what << " shows in the next frame";
    // Two more identical frames give the renderer the chance to copy the back again. A copy taken
    // before the change would show up here.
    Render();
    Render();
    EXPECT_TRUE(c.shown()) << c.what << " still shows once the back is reused again";
  }
}

// Where the opaque fills at the back leave rows open, what was drawn before the world shows through
// them, so that back is never copied over a changed background; two fills meeting cover the screen.
TEST_F(FxRenderTest, ABackWithOpenRowsIsNotReusedOverAChangedBackground) {
  Open(200, 100);
  CameraAt({0, 0, -10}, {0, 0, 0});
  SpriteRenderer* upper = Sprite("", {0, 0, 5}, {200, 200});  // the rows above the middle only
  // The pivot on the bottom edge starts the fill at y 0 and lets it grow upwards, so it covers the
  // upper half of the surface only.
  upper->pivot = {0.5f, 0.0f};
  upper->lit = false;
  upper->color = Color(0, 0, 1);
  SpriteRenderer* hill = Sprite("FxArt/Flip", {-2, 0, 2}, {3, 3});
  hill->pivot = {0.5f, 0.5f};
  hill->lit = false;
  // Does what Render does, but over a background whose red the caller picks. That background is
  // cleared before the passes run, so they are not told that it changed.
  auto renderOver = [&](Uint8 red) {
    SDL_SetRenderDrawColor(renderer_, red, 0, 0, 255);
    SDL_RenderClear(renderer_);
    RenderContext ctx{renderer_, surface_->w, surface_->h};
    RenderPasses::RunAll(ctx);
    SDL_RenderFlush(renderer_);
  };
  // Three equal frames invite the renderer to reuse the back. The fourth then changes only the
  // background, and a copied back would still show red 10 in the lower rows.
  for (int frame = 0; frame < 3; ++frame) renderOver(10);
  renderOver(200);
  EXPECT_EQ(At(5, 95).r, 200) << "the background below the fill shows its new colour";
  EXPECT_EQ(At(5, 2).b, 255);

  SpriteRenderer* lower = Sprite("", {0, 0, 5}, {200, 200});  // meets the upper fill and covers the rest
  // With the pivot on the top edge this fill hangs down from y 0, exactly where the other one
  // ends.
  lower->pivot = {0.5f, 1.0f};
  lower->lit = false;
  lower->color = Color(0, 1, 0);
  lower->sortingOrder = -1;
  for (int frame = 0; frame < 3; ++frame) renderOver(10);
  renderOver(200);
  EXPECT_EQ(At(5, 95).g, 255) << "covered: the background no longer matters";
  EXPECT_EQ(At(5, 2).b, 255);
  // The hill is centred on y 0, so it lies across the seam of the two fills and must appear in
  // front of both.
  EXPECT_EQ(At(Pixel({-2, 0, 2}).first - 5, Pixel({-2, 0, 2}).second).r, 255) << "the hill is still drawn";
}
