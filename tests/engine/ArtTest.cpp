// The game's own art in resources/Art: every file loads and rasterises through the world pass, unit
// art carries the team key colour and each kind has its poses, every unit sheet and castle template has
// its art, and lineups of every kind in both team colours are written as PNGs to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/fx/GroundRenderer.h"
#include "engine/fx/SpriteRenderer.h"
#include "engine/fx/SvgAsset.h"
#include "engine/fx/UnitSprite.h"
#include "engine/fx/WorldPainter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPasses.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

const fs::path kResources = fs::path(MB_SOURCE_DIR) / "resources";
const fs::path kArt = kResources / "Art";
const Color kBlue(0.15f, 0.35f, 0.95f);
const Color kRed(0.9f, 0.15f, 0.12f);

// Game paths ("Art/Units/Hunter/Idle") of every SVG under a folder of resources/Art.
std::vector<std::string> ArtUnder(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(kArt / folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->path().extension() != ".svg") continue;
    out.push_back(fs::relative(it->path(), kResources).replace_extension().generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::set<std::string> SubFolders(const fs::path& dir) {
  std::set<std::string> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_directory()) out.insert(e.path().filename().string());
  return out;
}

bool HasArt(const std::string& gamePath) { return fs::exists(kResources / (gamePath + ".svg")); }

// The view box size in art units, so every file is shown at one scale; zero when it has none.
Vector2 ArtBox(const std::string& gamePath) {
  const SvgAsset* svg = Resources::Load<SvgAsset>(gamePath);
  if (!svg) return {};
  const std::string& t = svg->text();
  size_t vb = t.find("viewBox=\"");
  if (vb == std::string::npos) return {};
  float x, y, w, h;
  if (std::sscanf(t.c_str() + vb + 9, "%f %f %f %f", &x, &y, &w, &h) != 4) return {};
  return {w, h};
}
float ArtHeight(const std::string& gamePath) { return ArtBox(gamePath).y; }

class ArtTest : public enginetest::EngineFixture {
 protected:
  static constexpr float kArtUnitsPerWorldUnit = 96.0f / 1.8f;  // a 96-high human box stands 1.8 world units

  void SetUp() override {
    EngineFixture::SetUp();
    Paths::SetResourcesRoot(kResources.string());
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    EngineFixture::TearDown();
  }
  void Open(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface_);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_) << SDL_GetError();
  }
  void Render() {
    SDL_SetRenderDrawColor(renderer_, 150, 190, 140, 255);
    SDL_RenderClear(renderer_);
    RenderContext ctx{renderer_, surface_->w, surface_->h};
    RenderPasses::RunAll(ctx);
    SDL_RenderFlush(renderer_);
  }
  void OrthoCamera(Vector3 centre, float halfHeight) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(centre + Vector3(0, 0, -20));
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = halfHeight;
  }
  SpriteRenderer* Sprite(const std::string& art, Vector3 pos, float height, Color team, bool flip = false) {
    GameObject* go = GameObject::Create("art");
    go->transform()->SetPosition(pos);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = art;
    s->size = {0, height};
    s->teamColor = team;
    s->flipX = flip;
    s->lit = false;
    return s;
  }
  SpriteRenderer* AtScale(const std::string& art, Vector3 pos, Color team, bool flip = false) {
    return Sprite(art, pos, ArtHeight(art) / kArtUnitsPerWorldUnit, team, flip);
  }
  template <class Pred>
  int CountIf(Pred pred) const {
    int n = 0;
    for (int y = 0; y < surface_->h; ++y) {
      const Uint8* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
      for (int x = 0; x < surface_->w; ++x) n += pred(row + x * 4);
    }
    return n;
  }
  void Save(const std::string& name) {
    const char* dir = std::getenv("MB_SCREENSHOT_DIR");
    std::string file = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/" + name;
    EXPECT_EQ(IMG_SavePNG(surface_, file.c_str()), 0) << IMG_GetError();
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Each file alone, team-coloured: it loads as an SvgAsset, uses only what the rasteriser draws, covers
// a fair part of its box, and no key colour is left after the swap.
TEST_F(ArtTest, EveryFileRasterisesWithTheTeamColourSwapped) {
  const std::vector<std::string> all = ArtUnder("");
  ASSERT_GT(all.size(), 200u);
  Open(96, 96);
  OrthoCamera({0, 1, 0}, 1.0f);
  SpriteRenderer* s = Sprite("", {0, 0, 0}, 2.0f, kBlue);
  auto background = [](const Uint8* p) { return p[0] == 150 && p[1] == 190 && p[2] == 140; };
  auto key = [](const Uint8* p) { return p[0] > 200 && p[1] < 80 && p[2] > 200; };
  for (const std::string& art : all) {
    SCOPED_TRACE(art);
    const SvgAsset* svg = Resources::Load<SvgAsset>(art);
    ASSERT_NE(svg, nullptr);
    for (const char* unsupported : {"<use", "<style", "<text", "<filter", "<clipPath", "<mask", "<image"})
      EXPECT_EQ(svg->text().find(unsupported), std::string::npos) << unsupported << " is not drawn";
    if (art.rfind("Art/Icons/", 0) == 0 || art.rfind("Art/Offers/", 0) == 0) {
      EXPECT_EQ(svg->text().find(WorldPainter::kTeamKeyColor), std::string::npos) << "screen art is never recoloured";
    }
    const Vector2 box = ArtBox(art);
    ASSERT_GT(box.y, 0) << "a view box";
    s->sprite = art;
    s->size = {0, 2.0f / std::max(1.0f, box.x / box.y)};  // wide art fits by its width
    Render();
    const int drawn = surface_->w * surface_->h - CountIf(background);
    EXPECT_GT(drawn, 150) << "drawn pixels";
    EXPECT_EQ(CountIf(key), 0) << "key colour left";
  }
}

// Unit art: every kind of resources/Units has its folder with the five common poses and team-coloured
// areas; costume sheets ("Spain_Hunter") have their set's folder under the base kind. Castles, props,
// projectiles and the battle screen's icons exist by the names the game asks for.
TEST_F(ArtTest, EveryUnitSheetAndCastleHasItsArt) {
  const char* kPoses[] = {"Idle", "Walk", "Attack", "Hit", "Death"};
  std::set<std::string> castles;
  int kinds = 0;
  for (auto& e : fs::directory_iterator(kResources / "Units")) {
    const std::string name = e.path().stem().string();
    if (name.rfind("TavrinHorse", 0) == 0 || name.rfind("Castle_", 0) == 0) {
      castles.insert(name);
      continue;
    }
    // A kind of its own ("Persia_Bowman"), else a costume of a base kind ("Spain_Hunter").
    std::string base = "Art/Units/" + name + "/";
    if (size_t u = name.find('_'); u != std::string::npos && !fs::is_directory(kResources / base))
      base = "Art/Units/" + name.substr(u + 1) + "/" + name.substr(0, u) + "/";
    ++kinds;
    for (const char* pose : kPoses) {
      const std::string art = base + pose;
      ASSERT_TRUE(HasArt(art)) << art;
      const SvgAsset* svg = Resources::Load<SvgAsset>(art);
      ASSERT_NE(svg, nullptr) << art;
      EXPECT_NE(svg->text().find(WorldPainter::kTeamKeyColor), std::string::npos) << art << ": no team colour";
    }
  }
  EXPECT_GE(kinds, 30);
  // Castles named by the stages, and the player's horse in each of its forms.
  for (auto& dir : SubFolders(kResources / "StageScenarios")) {
    for (auto& e : fs::directory_iterator(kResources / "StageScenarios" / dir)) {
      std::ifstream in(e.path());
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      size_t at = text.find("\"castleTemplate\"");
      if (at == std::string::npos) continue;
      size_t q1 = text.find('"', text.find(':', at) + 1), q2 = text.find('"', q1 + 1);
      if (q2 > q1 + 1) castles.insert(text.substr(q1 + 1, q2 - q1 - 1));
    }
  }
  EXPECT_TRUE(castles.count("TavrinHorse") && castles.count("Castle_Bot"));
  for (const std::string& c : castles) {
    EXPECT_TRUE(HasArt("Art/Castles/" + c)) << c;
    EXPECT_TRUE(HasArt("Art/Castles/" + c + "_Wreck")) << c;
  }
  for (const char* art : {"Art/Props/DeadDeer", "Art/Props/Meat", "Art/Props/Coin", "Art/Projectiles/Arrow",
                          "Art/Projectiles/Spear", "Art/Projectiles/Rock", "Art/Projectiles/Bolt",
                          "Art/Projectiles/Fireball"})
    EXPECT_TRUE(HasArt(art)) << art;
  // The battle screen's icons: spawn buttons per troop and god, food, coin, army states, the menu buttons.
  for (const char* icon : {"Portrait_Hunter", "Portrait_SwordMan", "Portrait_Bowman", "Portrait_Hoplite",
                           "Portrait_Priest", "Portrait_Cyclops", "Portrait_Hermes", "Portrait_Achiles",
                           "Portrait_Zeus", "Food", "Coin", "Entrench", "Defense", "Attack", "Pause", "SpeedUp", "AutoSkill",
                           "MagicBook", "ArrowLeft", "ArrowRight"})
    EXPECT_TRUE(HasArt(std::string("Art/Icons/") + icon)) << icon;
}

// A unit that appears between two frames (spawned at a castle's gate, walking out of one) is drawn with
// its art at once, never as the plain white quad of a renderer that has no art yet.
TEST_F(ArtTest, AUnitThatJustAppearedIsDrawnWithItsArt) {
  Open(96, 96);
  OrthoCamera({0, 1, 0}, 1.2f);
  auto white = [](const Uint8* p) { return p[0] >= 253 && p[1] >= 253 && p[2] >= 253; };
  auto background = [](const Uint8* p) { return p[0] == 150 && p[1] == 190 && p[2] == 140; };
  GameObject* go = GameObject::Create("unit");
  go->SetActive(false);
  auto* body = go->AddComponent<SpriteRenderer>();
  body->size = {0, 1.8f};
  body->lit = false;
  body->teamColor = kBlue;
  go->AddComponent<UnitSprite>()->SetArt("Art/Units/SwordMan");
  for (int appearance = 0; appearance < 2; ++appearance) {
    SCOPED_TRACE(appearance);
    go->SetActive(true);
    Render();
    EXPECT_EQ(CountIf(white), 0) << "a plain quad";
    EXPECT_GT(surface_->w * surface_->h - CountIf(background), 150) << "the art";
    go->SetActive(false);
  }
}

// Every kind in both team colours (the bot's mirrored, attacking), then the castles and their wrecks,
// at one scale; and a sheet of every pose of every kind.
TEST_F(ArtTest, LineupScreenshots) {
  const std::set<std::string> kindSet = SubFolders(kArt / "Units");
  std::vector<std::string> small, big;
  for (const std::string& k : kindSet) (ArtHeight("Art/Units/" + k + "/Idle") > 100 ? big : small).push_back(k);
  ASSERT_FALSE(small.empty());
  ASSERT_FALSE(big.empty());

  Open(1920, 1080);
  OrthoCamera({0, 4, 0}, 13.5f);
  auto row = [&](const std::vector<std::string>& kinds, float y, float step, const char* pose, Color team, bool flip) {
    float x = -step * (kinds.size() - 1) / 2.0f;
    for (const std::string& k : kinds) {
      std::string art = "Art/Units/" + k + "/" + pose;
      if (!HasArt(art)) art = "Art/Units/" + k + "/Shoot";
      AtScale(art, {x, y, 0}, team, flip);
      x += step;
    }
  };
  row(small, 13.0f, 47.0f / small.size(), "Idle", kBlue, false);
  row(small, 10.0f, 47.0f / small.size(), "Attack", kRed, true);
  row(big, 5.5f, 47.0f / big.size(), "Idle", kBlue, false);
  row(big, 1.3f, 47.0f / big.size(), "Attack", kRed, true);
  std::vector<std::string> castles;
  for (const std::string& c : ArtUnder("Castles")) castles.push_back(c);
  float x = -21.0f;
  for (size_t i = 0; i < castles.size(); ++i) {
    const bool wreck = castles[i].find("_Wreck") != std::string::npos;
    const bool bot = castles[i].find("Castle_Bot") != std::string::npos;
    Sprite(castles[i], {x, wreck ? -9.2f : -4.8f, 0}, 3.6f, bot ? kRed : kBlue, bot);
    if (wreck) x += 8.4f;
  }
  Render();
  Save("art_lineup.png");
  auto blue = [](const Uint8* p) { return std::abs(p[0] - 38) < 30 && std::abs(p[1] - 89) < 30 && p[2] > 200; };
  auto red = [](const Uint8* p) { return p[0] > 200 && std::abs(p[1] - 38) < 30 && std::abs(p[2] - 31) < 30; };
  EXPECT_GT(CountIf(blue), 5000);
  EXPECT_GT(CountIf(red), 5000);
}

TEST_F(ArtTest, PoseSheetScreenshot) {
  const std::set<std::string> kinds = SubFolders(kArt / "Units");
  const char* kPoses[] = {"Idle", "Walk", "Attack", "Shoot", "Cast", "Carry", "CarryIdle", "Hit", "Death"};
  constexpr int kPoseCount = sizeof kPoses / sizeof kPoses[0];
  const int cols = 2 * kPoseCount, rows = static_cast<int>(kinds.size() + 1) / 2;
  Open(cols * 60, rows * 76);
  OrthoCamera({0, 0, 0}, rows * 1.0f);  // a cell is 1.6 x 2 world units
  int i = 0, drawn = 0;
  for (const std::string& k : kinds) {
    const float y0 = rows - 2.0f * (i / 2 + 1) + 0.1f;
    for (int p = 0; p < kPoseCount; ++p) {
      const std::string art = "Art/Units/" + k + "/" + kPoses[p];
      if (!HasArt(art)) continue;
      const Vector2 box = ArtBox(art);
      const float x = -cols * 0.8f + 1.6f * ((i % 2) * kPoseCount + p) + 0.8f;
      Sprite(art, {x, y0, 0}, 1.8f * std::min(1.0f, 0.85f * box.y / box.x), (i % 2) ? kRed : kBlue);
      ++drawn;
    }
    ++i;
  }
  EXPECT_GE(drawn, static_cast<int>(kinds.size()) * 5);
  Render();
  Save("art_poses.png");
}

// Each battlefield's scenery layers behind a skirmish seen from the battle camera: castles, troops of both
// sides in several poses, effects and pickups, to judge the art together.
TEST_F(ArtTest, BattlefieldMockScreenshots) {
  const char* kScenes[] = {"Level_00", "Level_01", "Level_02", "Level_03", "Olympus_00", "Hell_01"};
  const Color kGround[] = {{0.42f, 0.6f, 0.26f}, {0.85f, 0.75f, 0.53f}, {0.48f, 0.54f, 0.35f},
                           {0.66f, 0.56f, 0.44f}, {0.89f, 0.87f, 0.82f}, {0.23f, 0.1f, 0.09f}};
  Open(1280, 720);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 6, -24});
  cam->transform()->SetRotation(Quaternion::LookRotation(Vector3(0, 1.8f, 0) - Vector3(0, 6, -24)));
  cam->AddComponent<Camera>();
  for (int i = 0; i < 6; ++i) {
    const std::string env = std::string("Art/Env/") + kScenes[i] + "/";
    std::vector<GameObject*> made;
    auto add = [&](const std::string& art, Vector3 pos, float h, Color team = Color::clear(), bool flip = false) {
      SpriteRenderer* s = Sprite(art, pos, h, team, flip);
      made.push_back(s->gameObject());
      return s;
    };
    add(env + "Sky", {0, -24, 90}, 110)->sortingOrder = -300;
    for (int t = -2; t <= 2; ++t) add(env + "Far", {t * 72.0f, -8, 60}, 18)->sortingOrder = -200;
    for (int t = -3; t <= 3; ++t) add(env + "Props", {t * 16.0f + 4, 0, 9}, 8)->sortingOrder = -150;
    auto* ground = GameObject::Create("ground")->AddComponent<GroundRenderer>();
    ground->size = {160, 40};
    ground->thickness = 0;
    ground->color = kGround[i];
    ground->stripeColor = Color::Lerp(kGround[i], Color(0, 0, 0), 0.06f);
    made.push_back(ground->gameObject());

    add("Art/Castles/TavrinHorse", {-19, 0, 3}, 220.0f / 40.0f, kBlue);
    add(i == 3 ? "Art/Castles/Castle_Bot_Wreck" : "Art/Castles/Castle_Bot", {19, 0, 3}, 220.0f / 40.0f, kRed, true);
    const char* player[][2] = {{"Hoplite", "Attack"}, {"SwordMan", "Walk"}, {"Bowman", "Shoot"}, {"Priest", "Cast"},
                               {"Hunter", "Carry"}, {"Cyclops", "Attack"}, {"Zeus", "Cast"}, {"SwordMan", "Death"}};
    const char* bot[][2] = {{"Skeleton", "Attack"}, {"Ghoul", "Hit"}, {"Persia_Hoplite", "Walk"}, {"Werewolf", "Attack"},
                            {"Persia_Bowman", "Shoot"}, {"Orge", "Attack"}, {"Chimera", "Shoot"}, {"DemonWolf", "Death"}};
    for (int u = 0; u < 8; ++u) {
      const float z = (u % 3) * 1.6f - 1.2f;
      for (int side = 0; side < 2; ++side) {
        const char* const* who = side ? bot[u] : player[u];
        const std::string art = std::string("Art/Units/") + who[0] + "/" + who[1];
        const float x = side ? 1.2f + u * 1.7f : -1.2f - u * 1.7f;
        add(art, {x, 0, z}, ArtHeight(art) / kArtUnitsPerWorldUnit, side ? kRed : kBlue, side == 1);
        if (u == 1 && side == 0) add("Art/Fx/SelectionBuffAura", {x, 0.02f, z}, 0.6f)->sortingOrder = -1;
      }
    }
    add("Art/Fx/BloodExplosion", {0.8f, 1.2f, -1.1f}, 1.0f)->sortingOrder = 5;
    add("Art/Fx/SurfaceImpactDirt", {-3.8f, 0, 0.5f}, 0.9f)->sortingOrder = 5;
    add("Art/Fx/Stunned", {2.9f, 2.1f, 0.4f}, 0.4f)->sortingOrder = 5;
    add("Art/Projectiles/Arrow", {-2, 2.6f, 0}, 0.12f)->sortingOrder = 5;
    add("Art/Projectiles/Fireball", {9, 1.5f, 0}, 0.5f, Color::clear(), true)->sortingOrder = 5;
    add("Art/Props/DeadDeer", {-9, 0, -3}, 1.2f);
    add("Art/Props/Meat", {-11, 0, -3.5f}, 0.5f);
    add("Art/Props/Coin", {4, 0.3f, -3}, 0.5f);
    Render();
    Save(std::string("art_battle_") + kScenes[i] + ".png");
    auto team = [](const Uint8* p) { return p[2] > 200 && p[0] < 80; };
    EXPECT_GT(CountIf(team), 300) << kScenes[i];
    for (GameObject* go : made) Destroy(go);
    Step();
  }
}

// The SVG files are written from hand-drawn parts by two scripts; a hand edit of a written file, or a
// change of the parts without a rerun, leaves the two apart.
TEST(ArtGeneratorTest, CommittedArtMatchesItsParts) {
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  for (const char* script : {"make_art.py", "make_art_world.py"}) {
    const std::string command = std::string("python3 '") + MB_SOURCE_DIR + "/tools/art/" + script + "' --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "rerun tools/art/" << script;
  }
}

}  // namespace
