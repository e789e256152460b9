// The synthesised clips: every recipe was built into a readable WAV, and every clip name the game plays
// (its literals, the units' default lists, the lists set on templates) has one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/units/Troop.h"
#include "core/ButtonSoundFx.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"

namespace {

namespace fs = std::filesystem;

// Fixture that points the engine's resource root at the source tree for one test and puts the
// former root back afterwards. Length goes through the engine's own loader, so a clip counts only
// if Resources can really load it, while Recipes reads the recipe file straight from the source
// tree and does not depend on the root.
class SoundClipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::Paths::ResourcesRoot();
    engine::Paths::SetResourcesRoot(fs::path(MB_SOURCE_DIR) / "resources");
    engine::Resources::Reset();
  }
  void TearDown() override {
    engine::Resources::Reset();
    engine::Paths::SetResourcesRoot(saved_);
  }
  static double Length(const std::string& name) {
    std::string path = "AudioClips/";
    path.append(name);
    engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(path);
    // A clip that does not load gives -1.0, which fails both the 0.03 and the 0.0 lower bounds, so
    // callers need no null check.
    return clip ? clip->length() : -1.0;
  }
  static std::set<std::string> Recipes() {
    std::ifstream in(fs::path(MB_SOURCE_DIR) / "tools" / "sfx" / "clips.json");
    // A missing or malformed file makes parse throw, and at() throws when "clips" is absent, so a
    // broken recipe file fails the test instead of yielding an empty set.
    const nlohmann::json recipes = nlohmann::json::parse(in);
    std::set<std::string> names;
    for (auto& [name, recipe] : recipes.at("clips").items()) names.insert(name);
    return names;
  }

 private:
  fs::path saved_;
};

TEST_F(SoundClipsTest, EveryRecipeIsBuiltIntoAShortOrLoopingClip) {
  const auto recipes = Recipes();
  // With no recipes the loop below would check nothing and still pass.
  ASSERT_FALSE(recipes.empty());
  for (const std::string& name : recipes) {
    const double length = Length(name);
    EXPECT_GT(length, 0.03) << name;
    // Effects stay short; only the music loops run long.
    if (name.rfind("BgMusic_", 0) != 0) {
      EXPECT_LT(length, 1.5) << name;
    }
  }
}

TEST_F(SoundClipsTest, EveryClipTheGameNamesExists) {
  std::vector<std::string> names{"BgMusic_Menu", "BgMusic_Battle", "Page 01", "Page 02", "Page 03",
                                 "Special Click 05", "Coins 02", "Coin and Purse 05",
                                 "Metal Weapon Hit Metal 4_1", "Metal Weapon Hit Metal 5_1",
                                 "Metal Weapon Hit Metal 6_1", "Metal Weapon Hit Stone 1_5",
                                 "Metal Weapon Hit Stone 2_3", "Metal Weapon Hit Stone 3_1"};
  // Gives four names, ending in RR1_mono up to RR4_mono.
  for (int i = 1; i <= 4; ++i) {
    std::string step = "FOOTSTEP_Walk_Trainers_Compact_Gravel_Slow_RR";
    step.append(std::to_string(i)).append("_mono");
    names.push_back(step);
  }
  names.insert(names.end(), ButtonSoundFx::kDefaultClips.begin(), ButtonSoundFx::kDefaultClips.end());
  // Made only to read the default lists its members start with; it is never spawned.
  Troop troop;
  for (const auto* list : {&troop.sfxMeleeWhoosh, &troop.sfxFootStepRun, &troop.sfxDeath, &troop.sfxHitOrganic,
                           &troop.sfxHitStone, &troop.sfxHitWood, &troop.sfxHitMetal, &troop.sfxRunFootprint})
    names.insert(names.end(), list->begin(), list->end());

  // Lists set on templates: any string array under a field whose name starts with "sfx", and the
  // effects' appearance clips ("soundFx").
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      for (auto& [key, value] : node.items()) {
        if ((key.rfind("sfx", 0) == 0 || key == "soundFx") && value.is_array())
          for (auto& v : value)
            if (v.is_string()) names.push_back(v.get<std::string>());
        // Descends even after a matching list was taken: its strings are neither objects nor
        // arrays, so they are not added twice.
        collect(value);
      }
    } else if (node.is_array()) {
      for (auto& v : node) collect(v);
    }
  };
  for (auto& entry : fs::recursive_directory_iterator(fs::path(MB_SOURCE_DIR) / "resources")) {
    const std::string file = entry.path().string();
    if (!file.ends_with(".prefab.json") && !file.ends_with(".scene.json")) continue;
    std::ifstream in(entry.path());
    // With exceptions off, a file that does not parse becomes a discarded value, and collect
    // passes over it.
    collect(nlohmann::json::parse(in, nullptr, false));
  }

  const auto recipes = Recipes();
  for (const std::string& name : names) {
    // Expectations, not assertions, so one run lists each clip that lacks a recipe or a file.
    EXPECT_TRUE(recipes.count(name)) << "no recipe for the clip '" << name << "'";
    EXPECT_GT(Length(name), 0.0) << name;
  }
}

}  // namespace
