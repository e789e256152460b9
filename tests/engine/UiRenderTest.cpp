/*
 * Draws small UI trees through the engine's own draw path into a software surface and checks the
 * resulting pixels. A test builds canvases and boxes with the fixture, steps the engine with
 * Frame, calls Render on an OffscreenTarget and reads colours back with At, whose y runs up from
 * the bottom. A changed component shows in the pixels only after another Render, so the tests
 * repeat Frame and Render before they probe again. The last test passes a null renderer instead
 * and checks layout alone.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "UiRenderSupport.h"
#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using namespace engine;
using uitest::Near;

namespace {

// Leaves alpha out because Near compares only red, green and blue. to_string takes each Uint8
// channel as an int, so 255 prints as digits and not as a character.
std::string Show(SDL_Color c) {
  std::string s = "(";
  s += std::to_string(c.r);
  s += ",";
  s += std::to_string(c.g);
  s += ",";
  s += std::to_string(c.b);
  return s + ")";
}

class UiRenderTest : public uitest::UiFixture {
 protected:
  // The base SetUp resets the screen, so the resolution must be set after it. With 400 × 300 and
  // canvases at 1:1, a box's numbers can be used directly as probe coordinates in a target of the
  // same size.
  void SetUp() override {
    UiFixture::SetUp();
    Screen::SetResolution(400, 300);
  }
  // Opaque black adds nothing to a blend, so expected values are easy to derive: white at half
  // alpha over it gives 255 × 0.5, about 128.
  static constexpr SDL_Color kBg{0, 0, 0, 255};
  static constexpr SDL_Color kRed{255, 0, 0, 255};
  static constexpr SDL_Color kGreen{0, 255, 0, 255};
  static constexpr SDL_Color kBlue{0, 0, 255, 255};
};

TEST_F(UiRenderTest, MasksClipAndLaterThingsDrawOnTop) {
  uitest::OffscreenTarget target(400, 300);
  ASSERT_TRUE(target.ok()) << SDL_GetError();
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* mask = MakeBox("Mask", canvas, {50, 50, 100, 100}, false);
  mask->AddComponent<RectMask>();
  // Child positions count from the mask's corner at (50, 50), so red would cover 0 to 300 on both
  // axes and reaches past the mask on every side. Blue lands on 90 to 110 in the same way.
  MakeBox("Red", mask, {-50, -50, 300, 300}, true, Color::red());
  MakeBox("BlueOnRed", mask, {40, 40, 20, 20}, true, Color::blue());
  GameObject* top = MakeCanvas("Top", 1);
  MakeBox("Green", top, {120, 120, 80, 80}, true, Color::green());
  Frame();
  target.Render(kBg);

  struct Probe {
    int x, y;
    SDL_Color want;
    const char* what;
  };
  // The mask covers pixels 50 to 149, since 50 + 100 is the first one outside; the pair at x = 149
  // and x = 150 pins that edge. Green starts at 120, so (130, 130) lies in the mask, in red and in
  // green at once and shows which canvas wins.
  const Probe probes[] = {
      {25, 25, kBg, "red clipped left-below the mask"},
      {160, 100, kBg, "red clipped right of the mask"},
      {60, 60, kRed, "inside the mask"},
      {149, 60, kRed, "the mask's last column"},
      {150, 100, kBg, "just past the mask"},
      {100, 100, kBlue, "later sibling on top"},
      {130, 130, kGreen, "higher canvas on top"},
      {190, 190, kGreen, "higher canvas outside the mask"},
  };
  for (const Probe& p : probes) {
    const SDL_Color got = target.At(p.x, p.y);
    EXPECT_TRUE(Near(got, p.want)) << p.what << ": " << Show(got);
  }
  // Clipping applies to hits as well.
  EXPECT_EQ(Names(EventSystem::RaycastAll({25, 25})), std::vector<std::string>{});
  // The mask box has no image and blue starts at 90, so red is the one thing to hit at (60, 60).
  EXPECT_EQ(Names(EventSystem::RaycastAll({60, 60})), std::vector<std::string>{"Red"});
}

TEST_F(UiRenderTest, GroupsFadeRotationsTurnAndTextDraws) {
  uitest::OffscreenTarget target(400, 300);
  ASSERT_TRUE(target.ok());
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* faded = MakeBox("Faded", canvas, {0, 0, 100, 100}, true, Color::white());
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* turned = MakeBox("Turned", canvas, {200, 100, 100, 100}, true, Color::red());
  RT(turned)->SetPivot({0.5f, 0.5f});
  // With the pivot moved from the corner to the centre, the position must move by half the size,
  // from (200, 100) to (250, 150), to keep the square on 200 to 300 by 100 to 200.
  RT(turned)->SetAnchoredPosition({250, 150});
  RT(turned)->SetLocalEulerAngles({0, 0, 45});
  GameObject* label = MakeBox("Label", canvas, {20, 200, 360, 80}, false);
  auto* text = label->AddComponent<Text>();
  text->SetText("Ω Zeus");
  text->SetFontSize(48);
  text->SetColor(Color::white());
  Frame();
  target.Render(kBg);

  const SDL_Color half = target.At(50, 50);
  EXPECT_NEAR(half.r, 128, 3) << Show(half);
  EXPECT_TRUE(Near(target.At(250, 150), kRed));
  // At 45 degrees the square becomes a diamond reaching 50 × √2, about 70.7, from its centre.
  // (204, 104) is 46 + 46 = 92 away along the axes and falls outside; (250, 215) is 65 straight up
  // and falls inside.
  EXPECT_TRUE(Near(target.At(204, 104), kBg)) << "a corner of the unturned square";
  EXPECT_TRUE(Near(target.At(250, 215), kRed)) << "the turned square's top tip";
  int lit = 0;
  for (int y = 200; y < 280; ++y)
    for (int x = 20; x < 380; ++x) lit += target.At(x, y).r > 200 ? 1 : 0;
  EXPECT_GT(lit, 300);
  EXPECT_GT(UiTextureCache::size(), 0u);
}

// Italic and bold-italic text draws whether or not the DejaVu oblique faces are installed: without
// them the regular or bold face is slanted.
TEST_F(UiRenderTest, ItalicTextDrawsWithOrWithoutTheObliqueFaces) {
  const std::string system = SystemFontDir();
  ASSERT_TRUE(std::filesystem::exists(system + "DejaVuSans.ttf"));
  ASSERT_TRUE(std::filesystem::exists(system + "DejaVuSans-Bold.ttf"));
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  const auto partial = std::filesystem::temp_directory_path() / ("mb_fonts_" + std::to_string(getpid()));
  std::filesystem::create_directories(partial);
  for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    // create_symlink fails if the name already exists, so a link left in a directory of the same
    // name goes first.
    std::filesystem::remove(partial / face);
    std::filesystem::create_symlink(system + face, partial / face);
  }
  // Runs on every way out of the test, including the return made by a failed ASSERT, so later
  // tests get the previous font directory back. remove_all deletes the links and not the fonts
  // they point to.
  struct Restore {
    std::string dir;
    std::filesystem::path tmp;
    ~Restore() {
      SetSystemFontDir(dir);
      std::filesystem::remove_all(tmp);
    }
  } restore{system, partial};

  // The lit pixels of `markup` drawn in a fresh target (its own texture cache).
  auto draw = [&](const std::string& markup) {
    uitest::OffscreenTarget target(400, 100);
    // EXPECT and not ASSERT: ASSERT returns without a value, which a lambda returning the lit
    // pixels can't do.
    EXPECT_TRUE(target.ok());
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* label = MakeBox("Label", canvas, {0, 0, 400, 100}, false);
    auto* text = label->AddComponent<Text>();
    text->SetText(markup);
    text->SetFontSize(48);
    text->SetColor(Color::white());
    Frame();
    target.Render(kBg);
    // Row by row from the bottom, so pixel (x, y) sits at index y × 400 + x and two drawings can
    // be compared position by position.
    std::vector<bool> lit;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 400; ++x) lit.push_back(target.At(x, y).r > 128);
    // DrawAll is not told which canvas to draw, so this one must be gone before the next call
    // builds its own. Otherwise both labels would land on the same pixels.
    Destroy(canvas);
    Frame();
    return lit;
  };
  auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };

  // The first pass uses the fonts as installed, the second a directory holding just the regular
  // and bold faces. The slash is added because file names are appended to the directory as plain
  // strings.
  for (const std::string& dir : {system, partial.string() + "/"}) {
    SCOPED_TRACE(dir);
    SetSystemFontDir(dir);
    const bool obliqueInstalled = std::filesystem::exists(dir + "DejaVuSans-Oblique.ttf");
    TTF_Font* italic = OpenFont("", 30, false, true);
    TTF_Font* boldItalic = OpenFont("", 30, true, true);
    ASSERT_NE(italic, nullptr);
    ASSERT_NE(boldItalic, nullptr);
    if (!obliqueInstalled) {
      EXPECT_EQ(TTF_GetFontStyle(italic), TTF_STYLE_ITALIC);
      EXPECT_EQ(TTF_GetFontStyle(boldItalic), TTF_STYLE_BOLD | TTF_STYLE_ITALIC);
      // The style flags can't tell a bold face from a regular one thickened by the library, so the
      // face's own style name shows which file was opened.
      EXPECT_STREQ(TTF_FontFaceStyleName(boldItalic), "Bold") << "the bold face, slanted";
    }

    // Drawn again for each directory, so that styled and plain text are compared under the same
    // set of fonts.
    const auto regular = draw("Zeus Hera");
    for (const char* markup : {"<i>Zeus Hera</i>", "<b><i>Zeus Hera</i></b>"}) {
      SCOPED_TRACE(markup);
      const auto styled = draw(markup);
      EXPECT_GT(count(styled), 500) << "the text is drawn";
      EXPECT_NE(styled, regular) << "and slanted";
    }
  }
}

// White text on a white ground: invisible without an outline; with one, a dark rim surrounds every glyph
// and fades with the text.
TEST_F(UiRenderTest, AnOutlineKeepsLightTextReadableOnALightGround) {
  uitest::OffscreenTarget target(400, 300);
  ASSERT_TRUE(target.ok());
  GameObject* canvas = MakeCanvas("Canvas", 0);
  MakeBox("Marble", canvas, {0, 0, 400, 300}, true, Color::white());
  GameObject* label = MakeBox("Label", canvas, {20, 100, 360, 100}, false);
  auto* text = label->AddComponent<Text>();
  text->SetText("Attack 42");
  text->SetFontSize(48);
  text->SetColor(Color::white());
  // Reads the surface as the latest Render left it. The white box fills the whole target, so none
  // of the black clear colour is counted.
  auto dark = [&] {
    int n = 0;
    for (int y = 100; y < 200; ++y)
      for (int x = 20; x < 380; ++x) n += target.At(x, y).r < 80 ? 1 : 0;
    return n;
  };
  Frame();
  target.Render(kBg);
  EXPECT_EQ(dark(), 0) << "white on white";
  text->SetOutlineWidth(2.5f);
  // 0.1 × 255 is about 25, well under the limit of 80 in dark(). Rim pixels blended mostly with
  // white stay above it and don't count.
  text->SetOutlineColor(Color(0.1f, 0.1f, 0.1f, 1.0f));
  Frame();
  target.Render(kBg);
  const int rim = dark();
  EXPECT_GT(rim, 400);
  EXPECT_TRUE(Near(target.At(5, 5), SDL_Color{255, 255, 255, 255})) << "the ground stays";
  // Only the text's alpha changes; the outline's own colour stays opaque, so the rim can vanish
  // only if it takes on the text's alpha.
  text->SetColor(Color(1, 1, 1, 0));
  Frame();
  target.Render(kBg);
  EXPECT_EQ(dark(), 0) << "the outline fades with its text";
}

// Large translucent fills are drawn in bands of rows: each box must cover exactly its rectangle (the last,
// shorter band included), stay inside the screen and a mask, and keep its own colour next to another.
TEST_F(UiRenderTest, TranslucentFillsCoverExactlyTheirRectangleInTheirColour) {
  uitest::OffscreenTarget target(400, 300);
  ASSERT_TRUE(target.ok());
  GameObject* canvas = MakeCanvas("Canvas", 0);
  MakeBox("Ground", canvas, {0, 0, 400, 300}, true, Color(0.8f, 0.4f, 0.2f, 1.0f));
  MakeBox("Dim", canvas, {10, 10, 150, 71}, true, Color(0, 0, 0, 0.5f));        // two bands and 7 rows
  MakeBox("Tint", canvas, {200, 10, 150, 71}, true, Color(0, 0, 1, 0.5f));      // same size, other colour
  // Covers x from -40 to 79 and y from 250 to 349, of which 0 to 79 and 250 to 299 are on screen.
  MakeBox("Edge", canvas, {-40, 250, 120, 100}, true, Color(0, 0, 0, 0.5f));     // off the left and the top
  MakeBox("Small", canvas, {300, 200, 20, 20}, true, Color(0, 0, 0, 0.5f));     // plain fill
  GameObject* mask = MakeBox("Mask", canvas, {10, 120, 100, 100}, false);
  mask->AddComponent<RectMask>();
  MakeBox("Masked", mask, {-50, -50, 300, 300}, true, Color(0, 0, 0, 0.5f));
  Frame();
  target.Render(kBg);

  // Ground is 0.8, 0.4 and 0.2 of 255. Half black over it halves each channel, 51 giving 25.5,
  // which Near's tolerance absorbs; half blue adds 127.5 to the last one, so 25.5 + 127.5 = 153.
  // The translucent boxes don't overlap on screen, so a pixel is blended once at most; a row drawn
  // by two bands would come out darker.
  const SDL_Color ground{204, 102, 51, 255}, dim{102, 51, 25, 255}, tint{102, 51, 153, 255};
  struct Probe {
    int x, y;
    SDL_Color want;
    const char* what;
  };
  // Edges are probed in pairs, the last pixel inside and the first outside: Dim spans x 10 to 159
  // and y 10 to 80, so 160 and 81 must be ground. The masked box would span -40 to 259 by 70 to
  // 369 and is cut to the mask's 10 to 109 by 120 to 219.
  const Probe probes[] = {
      {10, 10, dim, "first pixel"},       {159, 80, dim, "last pixel, in the short band"},
      {84, 42, dim, "second band"},       {9, 40, ground, "left of it"},
      {160, 40, ground, "right of it"},   {84, 81, ground, "above its last row"},
      {84, 9, ground, "below it"},        {200, 10, tint, "the other colour"},
      {349, 80, tint, "its last pixel"},  {350, 80, ground, "past it"},
      {0, 299, dim, "screen corner"},     {79, 250, dim, "right edge off screen"},
      {80, 260, ground, "past that edge"}, {310, 210, dim, "a small fill"},
      {10, 120, dim, "mask corner"},      {109, 219, dim, "mask's far corner"},
      {110, 150, ground, "right of the mask"}, {50, 220, ground, "above the mask"},
  };
  for (const Probe& p : probes) {
    const SDL_Color got = target.At(p.x, p.y);
    EXPECT_TRUE(Near(got, p.want)) << p.what << " (" << p.x << "," << p.y << "): " << Show(got);
  }
}

// Text is rasterised in its colour: the same words in two colours, and in a colour changed later, each
// show their own.
TEST_F(UiRenderTest, TheSameWordsInTwoColoursShowEachColour) {
  uitest::OffscreenTarget target(400, 300);
  ASSERT_TRUE(target.ok());
  GameObject* canvas = MakeCanvas("Canvas", 0);
  auto label = [&](const char* name, Rect r, Color c) {
    auto* text = MakeBox(name, canvas, r, false)->AddComponent<Text>();
    text->SetText("Ares");
    text->SetFontSize(48);
    text->SetColor(c);
    return text;
  };
  label("Red", {0, 0, 200, 100}, Color::red());
  Text* blue = label("Blue", {200, 0, 200, 100}, Color::blue());
  Text* faded = label("Faded", {0, 150, 200, 100}, Color(0, 1, 0, 0.5f));
  // Counts the pixels of a box mostly of one channel, and the strongest value of that channel.
  auto lit = [&](int x0, int y0, int channel) {
    int n = 0, top = 0;
    for (int y = y0; y < y0 + 100; ++y)
      for (int x = x0; x < x0 + 200; ++x) {
        const SDL_Color c = target.At(x, y);
        const int v[3] = {c.r, c.g, c.b};
        const int others = v[(channel + 1) % 3] + v[(channel + 2) % 3];
        // The limit of 60 lets half-transparent text count, as it peaks near 128. The limit on the
        // other two channels rejects white or mixed colours.
        if (v[channel] > 60 && others < 20) ++n;
        top = std::max(top, v[channel]);
      }
    return std::pair{n, top};
  };
  Frame();
  target.Render(kBg);
  EXPECT_GT(lit(0, 0, 0).first, 300) << "red words";
  EXPECT_GT(lit(200, 0, 2).first, 300) << "blue words";
  EXPECT_EQ(lit(200, 0, 0).first, 0) << "no red in the blue words";
  const auto [green, strongest] = lit(0, 150, 1);
  EXPECT_GT(green, 300);
  EXPECT_NEAR(strongest, 128, 4) << "half-transparent green";
  // The words stay the same and only the colour is set, so a texture kept from the first drawing
  // must not be shown again.
  blue->SetColor(Color::green());
  faded->SetColor(Color::red());
  Frame();
  target.Render(kBg);
  EXPECT_GT(lit(200, 0, 1).first, 300) << "recoloured green";
  EXPECT_EQ(lit(200, 0, 2).first, 0) << "no blue left";
  EXPECT_GT(lit(0, 150, 0).first, 300) << "recoloured red";
}

// A picture turned a quarter turn stays an upright rectangle on screen: its colours must turn with it.
TEST_F(UiRenderTest, TurnedPicturesTurnTheirContent) {
  const std::filesystem::path previousRoot = Paths::ResourcesRoot();
  Paths::SetResourcesRoot(std::filesystem::path(MB_SOURCE_DIR) / "tests/engine/resources");
  Resources::Reset();
  // Red on its left half, blue on its right, green along its top; 120 × 60 about its centre at (200, 150).
  struct Case {
    float degrees;
    // Found by turning an offset from the centre (200, 150), counter-clockwise for positive
    // angles. Red at (-40, 0) turned by 90 becomes (0, -40), giving (200, 110); green at (0, 23)
    // becomes (-23, 0), giving (177, 150).
    int redX, redY, blueX, blueY, greenX, greenY;  // a pixel of each part on screen
    int emptyX, emptyY;  // outside the turned rectangle (inside the other way round)
    float scaleX = 1;    // -1: mirrored before the turn
  };
  // The unturned rectangle covers 140 to 260 by 120 to 180, the quarter-turned one 170 to 230 by
  // 90 to 210. So (200, 200) is empty in the first and (250, 150) in the second. 270 and -90 share
  // their pixels, as do -270 and 90. Mirroring swaps red and blue but leaves green where it was.
  const Case cases[] = {
      {0, 170, 150, 230, 150, 200, 175, 200, 200},   {90, 200, 110, 200, 190, 177, 150, 250, 150},
      {-90, 200, 190, 200, 110, 223, 150, 250, 150}, {180, 230, 150, 170, 150, 200, 125, 200, 200},
      {270, 200, 190, 200, 110, 223, 150, 250, 150}, {-270, 200, 110, 200, 190, 177, 150, 250, 150},
      {90, 200, 190, 200, 110, 177, 150, 250, 150, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + (c.scaleX < 0 ? " mirrored" : ""));
    uitest::OffscreenTarget target(400, 300);
    ASSERT_TRUE(target.ok());
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* picture = MakeBox("Picture", canvas, {0, 0, 120, 60});
    picture->GetComponent<Image>()->SetSprite("ui_gallery/turn");
    RT(picture)->SetPivot({0.5f, 0.5f});
    RT(picture)->SetAnchoredPosition({200, 150});
    RT(picture)->SetLocalEulerAngles({0, 0, c.degrees});
    RT(picture)->SetLocalScale({c.scaleX, 1, 1});
    Frame();
    target.Render(kBg);
    EXPECT_TRUE(Near(target.At(c.emptyX, c.emptyY), kBg)) << "outside the turned rectangle";
    EXPECT_TRUE(Near(target.At(c.redX, c.redY), kRed, 40)) << Show(target.At(c.redX, c.redY));
    EXPECT_TRUE(Near(target.At(c.blueX, c.blueY), kBlue, 40)) << Show(target.At(c.blueX, c.blueY));
    EXPECT_TRUE(Near(target.At(c.greenX, c.greenY), kGreen, 40)) << Show(target.At(c.greenX, c.greenY));
    // The picture must be gone before the next case draws, or its pixels would show in the spot
    // expected to be empty.
    engine::Destroy(canvas);
    Frame();
  }
  Resources::Reset();
  Paths::SetResourcesRoot(previousRoot);
}

// Pictures the UI stops drawing give their textures back (large ones after 2 s, small ones after 20 s),
// and a picture faded out entirely is not rasterised at all.
TEST_F(UiRenderTest, PicturesNoLongerDrawnGiveTheirTexturesBack) {
  const std::filesystem::path previousRoot = Paths::ResourcesRoot();
  Paths::SetResourcesRoot(std::filesystem::path(MB_SOURCE_DIR) / "tests/engine/resources");
  Resources::Reset();
  uitest::OffscreenTarget target(400, 300);
  ASSERT_TRUE(target.ok());
  // Later counts are taken relative to this one, so entries already in the cache don't matter.
  const size_t before = UiTextureCache::size();
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* large = MakeBox("Large", canvas, {0, 0, 300, 300});  // 360 KB
  large->GetComponent<Image>()->SetSprite("ui_gallery/turn");
  GameObject* small = MakeBox("Small", canvas, {320, 0, 40, 40});
  small->GetComponent<Image>()->SetSprite("ui_gallery/check");
  GameObject* faded = MakeBox("Faded", canvas, {320, 100, 40, 40});
  faded->GetComponent<Image>()->SetSprite("ui_gallery/shield");
  faded->GetComponent<Image>()->SetColor(Color(1, 1, 1, 0));
  Frame();
  target.Render(kBg);
  EXPECT_EQ(UiTextureCache::size(), before + 2) << "the faded picture is not rasterised";
  large->SetActive(false);
  small->SetActive(false);
  // Counts 60 frames to a second and renders after every 30 of them: 3 seconds make 180 / 30 = 6
  // rounds. Rendering goes on because a texture counts as unused through passes that don't draw
  // it.
  auto runFor = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) / 30; ++i) {
      Frame(30);
      target.Render(kBg);
    }
  };
  runFor(3);
  EXPECT_EQ(UiTextureCache::size(), before + 1) << "the large picture went first";
  // Brings the total to 22 seconds, past the 20 a small texture is kept; at 3 seconds only the
  // large one's limit of 2 had passed.
  runFor(19);
  EXPECT_EQ(UiTextureCache::size(), before);
  large->SetActive(true);
  Frame();
  target.Render(kBg);
  EXPECT_TRUE(Near(target.At(75, 150), kRed, 40)) << "rasterised again when shown: " << Show(target.At(75, 150));
  engine::Destroy(canvas);
  Frame();
  Resources::Reset();
  Paths::SetResourcesRoot(previousRoot);
}

TEST_F(UiRenderTest, NoRendererStillLaysOut) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* box = MakeBox("Box", canvas, {0, 0, 0, 0});
  RT(box)->Stretch(10, 10, 10, 10);
  // No Frame runs before this, so the layout has to be right without an engine step. The box keeps
  // 10 from each side of the 400 wide canvas: 400 - 10 - 10 = 380.
  RenderContext none{nullptr, 400, 300};
  UiDraw::DrawAll(none);
  EXPECT_NEAR(RT(box)->ScreenRect().width, 380.0f, 0.01f);
}

}  // namespace
