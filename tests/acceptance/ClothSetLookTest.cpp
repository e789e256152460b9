// The home screen's line-up of the six troop classes, dressed from a prepared save in one artifact set
// at a time: each god set and two historical ones look different from the plain line-up and from each
// other. The screenshots are kept beside the build folder ("cloth-sets/<Set>.png") to be looked at.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace clothsetlooktest {

namespace fs = std::filesystem;
using gamerun::Json;

struct Shot {
  std::string set;
  std::vector<uint8_t> rgb;  // the line-up's band, row by row
};

class ClothSetLookTest : public gamerun::GameRunTest {
 protected:
  // The band of the screen where the six classes stand (the castle horse and the menu buttons excluded).
  static constexpr int kLeft = 480, kRight = 1700, kTop = 440, kBottom = 660;

  // The save of a player past the opening (a first run writes it) and past the guide, whose greeting would
  // cover the line-up, every class unlocked.
  void SetUp() override {
    GameRunTest::SetUp();
    const fs::path first = dir / "first";
    gamerun::RunResult r = Spawn({MB_BINARY, "--headless", "--data-dir", first.string(), "--frames", "2"}, "");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    save_ = Json::parse(gamerun::ReadAll(first / "PlayerRoammingData.json"), nullptr, false);
    ASSERT_TRUE(save_.is_object() && save_["units"].is_array());
    save_["tutorialCheckpoint"] = 1000;
  }

  Shot Take(const std::string& name, int set) {
    const fs::path data = dir / name;
    Json save = save_;
    for (Json& unit : save["units"]) {
      unit["isUnlocked"] = true;
      unit["equipedCostume"] = set;
      unit["unlockedCostumes"] = Json::array({set});
    }
    fs::create_directories(data);
    std::ofstream(data / "PlayerRoammingData.json") << save.dump();
    const fs::path png = keep_ / (name + ".png");
    gamerun::RunResult r =
        Spawn({MB_BINARY, "--headless", "--data-dir", data.string(), "--frames", "90", "--screenshot", png.string()}, "");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Shot shot{name, {}};
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return shot;
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    EXPECT_GE(img->w, kRight);
    EXPECT_GE(img->h, kBottom);
    if (img->w >= kRight && img->h >= kBottom) {
      const auto* pixels = static_cast<const uint8_t*>(img->pixels);
      for (int y = kTop; y < kBottom; ++y)
        shot.rgb.insert(shot.rgb.end(), pixels + y * img->pitch + kLeft * 3, pixels + y * img->pitch + kRight * 3);
    }
    SDL_FreeSurface(img);
    return shot;
  }

  // Pixels of the band that differ clearly between two shots.
  static int Differing(const Shot& a, const Shot& b) {
    int n = 0;
    for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
      int d = 0;
      for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
      if (d > 48) ++n;
    }
    return n;
  }

  Json save_;
  fs::path keep_ = fs::path(MB_BINARY).parent_path().parent_path() / "cloth-sets";
};

TEST_F(ClothSetLookTest, EachSetDressesTheLineUpDistinctly) {
  fs::create_directories(keep_);
  const std::map<int, std::string> sets = {{0, "None"},  {1, "Demeter"}, {2, "Achlys"}, {3, "Chronos"},
                                           {4, "Ares"},  {5, "Hades"},   {8, "Spain"},  {9, "Roman"}};
  std::vector<Shot> shots;
  for (const auto& [set, name] : sets) shots.push_back(Take(name, set));
  for (const Shot& s : shots) ASSERT_FALSE(s.rgb.empty()) << s.set;
  // A few hundred pixels: a helmet on every one of six troops.
  constexpr int kDistinct = 600;
  for (size_t i = 0; i < shots.size(); ++i)
    for (size_t j = i + 1; j < shots.size(); ++j)
      EXPECT_GT(Differing(shots[i], shots[j]), kDistinct) << shots[i].set << " and " << shots[j].set;
}

}  // namespace clothsetlooktest
