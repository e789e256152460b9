// The README's pictures: every one it shows is in docs/, a full render of the game (its size is the game's
// screen), small enough to keep in the repository, and shows something (not one flat colour).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace readmepicturestest {

namespace fs = std::filesystem;

// The screen size every screenshot has: the render size the game draws at.
constexpr int kWidth = 1920, kHeight = 1080;
constexpr uintmax_t kMaxBytes = 400 * 1024;

std::vector<std::string> PicturesShown(const std::string& readme) {
  std::vector<std::string> out;
  const std::regex image(R"(!\[[^\]]*\]\(([^)]+\.png)\))");
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), image); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

// How many of a grid of sample points differ clearly from the first one.
int VariedSamples(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return 0;
  SDL_LockSurface(rgba);
  auto at = [&](int x, int y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    return row + x * 4;
  };
  const uint8_t* first = at(0, 0);
  int varied = 0;
  for (int gy = 0; gy < 16; ++gy)
    for (int gx = 0; gx < 16; ++gx) {
      const uint8_t* p = at(gx * (rgba->w - 1) / 15, gy * (rgba->h - 1) / 15);
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(static_cast<int>(p[c]) - static_cast<int>(first[c]));
      if (d > 30) ++varied;
    }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return varied;
}

TEST(ReadmePicturesTest, EveryPictureTheReadmeShowsIsAFullNonBlankRenderKeptSmall) {
  const fs::path source(MB_SOURCE_DIR);
  const std::vector<std::string> shown = PicturesShown(gamerun::ReadAll(source / "README.md"));
  ASSERT_GE(shown.size(), 4u) << "the README shows the game";
  std::set<std::string> unique(shown.begin(), shown.end());
  EXPECT_EQ(unique.size(), shown.size()) << "each picture once";
  for (const std::string& picture : shown) {
    SCOPED_TRACE(picture);
    EXPECT_EQ(picture.rfind("docs/", 0), 0u) << "kept in docs/";
    const fs::path file = source / picture;
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_LE(fs::file_size(file), kMaxBytes);
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, kWidth);
    EXPECT_EQ(s->h, kHeight);
    EXPECT_GT(VariedSamples(s), 40) << "more than one flat colour";
    SDL_FreeSurface(s);
  }
}



TEST(ReadmePicturesTest, AFlatPictureCountsAsBlankAndTheReadmesImageLinksAreFound) {
  SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, 64, 36, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(flat, nullptr);
  SDL_FillRect(flat, nullptr, SDL_MapRGBA(flat->format, 20, 30, 40, 255));
  EXPECT_EQ(VariedSamples(flat), 0);
  SDL_Rect half{32, 0, 32, 36};
  SDL_FillRect(flat, &half, SDL_MapRGBA(flat->format, 220, 200, 40, 255));
  EXPECT_GT(VariedSamples(flat), 100);
  SDL_FreeSurface(flat);
  EXPECT_EQ(PicturesShown("a ![Home](docs/screens/home.png) b ![x](y.svg) ![Map](docs/m.png)"),
            (std::vector<std::string>{"docs/screens/home.png", "docs/m.png"}));
}

}  // namespace readmepicturestest
