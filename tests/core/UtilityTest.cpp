/*
 * Checks the small shared helpers: cached resource loading, stage and team rules, screen scaling,
 * delayed calls, rotation, link filtering and the saved form of an item. Tests that load data
 * write their own files first, then read them through BaseData, whose cache outlives a single
 * lookup and has to be cleared when a path should be read afresh. Timed tests count frames of 1/64
 * s. The link and item tests need neither a scene nor files.
 */
#include <gtest/gtest.h>

#include "core/BaseData.h"
#include "core/ExternalLink.h"
#include "core/GamePlayUtility.h"
#include "core/GraphicUtility.h"
#include "core/InvokeUtility.h"
#include "core/PathObjectConstants.h"
#include "core/Rotate.h"
#include "data/BaseItem.h"
#include "data/ConfigConstants.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/io/JsonAsset.h"
#include "engine/io/TextAsset.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;
using engine::LogLevel;

using BaseDataTest = CoreFixture;

TEST_F(BaseDataTest, PathIsTheKeyWhateverTheType) {
  WriteResource("Config/Table.json", R"({"rows": 3})");
  BaseData& data = BaseData::Instance();
  const engine::JsonAsset* json = data.GetDataFromResources<engine::JsonAsset>("Config/Table", true);
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(json->json()["rows"], 3);
  // The same pointer comes back, so the second request was answered from the cache and not by
  // another load.
  EXPECT_EQ(data.GetDataFromResources<engine::JsonAsset>("Config/Table", true), json);
  // The same path as another type: none, because the cached entry is a JSON asset.
  EXPECT_EQ(data.GetDataFromResources<engine::TextAsset>("Config/Table", true), nullptr);
  // Emptying the cache drops the JSON entry, after which the same file can be loaded as text. The
  // type that is asked for first decides what a cached path can return. The old json pointer is
  // not used after this.
  data.ClearCache();
  EXPECT_NE(data.GetDataFromResources<engine::TextAsset>("Config/Table", false), nullptr);
}

TEST_F(BaseDataTest, EmptyMissingAndEscapingPathsGiveNone) {
  BaseData& data = BaseData::Instance();
  EXPECT_EQ(data.GetDataFromResources<engine::JsonAsset>("", true), nullptr);
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "[Data] Get data from resources path null"));
  EXPECT_TRUE(data.GetAllDataFromResources<engine::JsonAsset>("", true).empty());
  EXPECT_EQ(data.GetDataFromResources<engine::JsonAsset>("Config/Nothing", true), nullptr);
  // A country code comes from outside; the loader keeps it inside the resources root.
  WriteResource("../outside.json", "{}");
  EXPECT_EQ(data.GetDataFromResources<engine::JsonAsset>(PathObjectConstants::GetCountry("../../outside"), true),
            nullptr);
}

TEST_F(BaseDataTest, FoldersLoadInNameOrderAndEmptyOnesAreRemembered) {
  // Written in reverse order, so the sorted result below cannot come from the order in which the
  // files were made.
  WriteResource("Stages/b.json", R"({"n": 2})");
  WriteResource("Stages/a.json", R"({"n": 1})");
  BaseData& data = BaseData::Instance();
  auto all = data.GetAllDataFromResources<engine::JsonAsset>("Stages", true);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->json()["n"], 1);
  // The folder is already cached with JSON entries. Asking for another type gives an empty list,
  // as it does for a single path.
  EXPECT_TRUE(data.GetAllDataFromResources<engine::TextAsset>("Stages", true).empty());
}

using GamePlayUtilityTest = CoreFixture;

TEST_F(GamePlayUtilityTest, StageKeysAndTeams) {
  // The stage number fills the last three digits and the difficulty the thousands, where HARD
  // gives 2. Olympus adds 10000, so stage 5 becomes 10000 + 2000 + 5, while Campaign adds nothing
  // and stage 12 becomes 2012.
  EXPECT_EQ(GamePlayUtility::GetStageKey(GameModeType::Olympus, 5, DifficultyType::HARD), 12005);
  EXPECT_EQ(GamePlayUtility::GetStageKey(GameModeType::Campaign, 12, DifficultyType::HARD), 2012);
  // Of the three inputs only team 1 is opposed by team 2; both 0 and 2 are opposed by team 1.
  EXPECT_EQ(GamePlayUtility::GetOpponentTeam(0), 1);
  EXPECT_EQ(GamePlayUtility::GetOpponentTeam(1), 2);
  EXPECT_EQ(GamePlayUtility::GetOpponentTeam(2), 1);
  EXPECT_TRUE(GamePlayUtility::IsAlly(uint8_t{1}));
  EXPECT_FALSE(GamePlayUtility::IsAlly(2));
  // The amount comes through only when the first argument is 1 and the flag is set. Changing
  // either one gives 0.
  EXPECT_FLOAT_EQ(GamePlayUtility::GetSpellChange(1, true, 0.4f), 0.4f);
  EXPECT_FLOAT_EQ(GamePlayUtility::GetSpellChange(1, false, 0.4f), 0.0f);
  EXPECT_FLOAT_EQ(GamePlayUtility::GetSpellChange(2, true, 0.4f), 0.0f);
  EXPECT_EQ(ConfigConstants::OpponentTeam(0), 1);
  EXPECT_FALSE(ConfigConstants::IsMagicBookType(42));
  EXPECT_TRUE(ConfigConstants::IsArtifact(33));
  EXPECT_FALSE(ConfigConstants::IsArtifact(51));
}

TEST_F(GamePlayUtilityTest, SummonCountsFromTheMagicBookData) {
  EXPECT_EQ(GamePlayUtility::GetNumberCanSpawn(5), 0);  // no data yet
  EXPECT_TRUE(logs.Has("[Magicbook] Magic book data missing: MagicBookData"));
  // Clears whatever the failed lookup left in the cache, so that the file written next is read.
  BaseData::Instance().ClearCache();

  WriteResource("MagicBookData.json", R"({"bookItems": [
      {"MagicBookType": 7, "stats": [{"key": "number_bowman", "value": 2.9},
                                     {"key": "number_hoplite", "value": 1},
                                     {"key": "number_cyclops", "value": 1.5},
                                     {"key": "damage", "value": 40}]}]})");
  logs.Clear();
  struct Row {
    int book, count;
  };
  // Book 7 adds up its unit counts with each one cut to a whole number first: 2 + 1 + 1 = 4, where
  // cutting the sum of 5.4 would give 5. The damage entry is not a count and is left out. The five
  // books listed with 1 need no entry in the table.
  const Row rows[] = {{5, 1}, {6, 1}, {8, 1}, {13, 1}, {17, 1}, {7, 4}, {0, 0}, {9, 0}, {22, 0}};
  for (const Row& r : rows) EXPECT_EQ(GamePlayUtility::GetNumberCanSpawn(r.book), r.count) << r.book;
  // Known books that summon nothing return 0 without a message. The values -1 and 23 lie outside
  // the known range, so they return 0 as well but log an error.
  EXPECT_TRUE(logs.lines.empty());
  EXPECT_EQ(GamePlayUtility::GetNumberCanSpawn(-1), 0);
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "[Magicbook] Not implement: None"));
  EXPECT_EQ(GamePlayUtility::GetNumberCanSpawn(23), 0);
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "[Magicbook] Not implement: 23"));
}

using GraphicUtilityTest = CoreFixture;

TEST_F(GraphicUtilityTest, SettingScalesFromTheNativeSize) {
  // Zero makes the helper take the native size from the screen again. These statics outlive a
  // test, so they are also reset at the end.
  GraphicUtility::width = 0;
  GraphicUtility::height = 0;
  engine::Screen::SetResolution(1920, 1080);
  GraphicUtility::SetGraphicResolution(GraphicSetingType::NORMAL);
  // NORMAL scales by 0.85: 1920 becomes 1632 and 1080 becomes 918.
  EXPECT_EQ(engine::Screen::width(), 1632);
  EXPECT_EQ(engine::Screen::height(), 918);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  GraphicUtility::SetGraphicResolution(GraphicSetingType::LOW);
  // LOW is 0.7 of the native 1920, not of the current 1632. Scaling from the stored size keeps
  // repeated changes from shrinking the picture further.
  EXPECT_EQ(engine::Screen::width(), 1344);
  EXPECT_EQ(engine::Screen::height(), 756);
  GraphicUtility::SetGraphicResolution(GraphicSetingType::HIGHT);
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(engine::Screen::height(), 1080);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  GraphicUtility::width = 0;
  GraphicUtility::height = 0;
}

class Host : public engine::Behaviour {};

using InvokeUtilityTest = CoreFixture;

TEST_F(InvokeUtilityTest, DelaysThatAreNotPositiveRunAtOnce) {
  Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
  int calls = 0;
  InvokeUtility::Invoke(host, "Tick", [&] { ++calls; }, 0.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(logs.lines.empty());
  InvokeUtility::Invoke(host, "Tick", [&] { ++calls; }, -1.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "[Invoke] time < 0: -1"));
  // The first delay is valid but the interval is negative. The action runs once at once, and the
  // error names the interval.
  InvokeUtility::InvokeRepeating(host, "Tick", [&] { ++calls; }, 5.0f, -0.5f);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "[Invoke] time < 0: -0.5"));
}

TEST_F(InvokeUtilityTest, PositiveDelaysWaitAndCancelByName) {
  Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
  int a = 0, b = 0;
  InvokeUtility::Invoke(host, "A", [&] { ++a; }, 0.25f);
  InvokeUtility::InvokeRepeating(host, "B", [&] { ++b; }, 0.25f, 0.25f);
  Step(8);  // 0.125 s
  EXPECT_EQ(a, 0);
  // 17 frames make about 0.266 s, past the 0.25 s delay but well before the repeat at 0.5 s.
  Step(9);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  InvokeUtility::CancelInvoke(host, "B");
  // A full second more would bring several repeats, so an unchanged count shows that the cancel by
  // name took effect.
  Step(64);
  EXPECT_EQ(b, 1);
}

using RotateTest = CoreFixture;

TEST_F(RotateTest, TurnsAHundredDegreesPerSecondOfGameTime) {
  engine::GameObject* go = engine::GameObject::Create("Coin");
  go->transform()->SetEulerAngles({0, 10, 0});
  go->AddComponent<Rotate>();
  Step(32);  // Start and the first update share a frame: 32 updates of 1/64 s
  // 32 frames are half a second, which adds 50 degrees to the starting 10.
  EXPECT_NEAR(go->transform()->eulerAngles().y, 60.0f, 1e-3f);
}

TEST(ExternalLinkTest, OnlyHttpsAndMailtoPass) {
  struct Row {
    const char* url;
    bool allowed;
  };
  const Row rows[] = {
      {"https://example.invalid/page?x=1", true},
      {"HTTPS://example.invalid/", true},
      {"mailto:help@example.invalid", true},
      {"https://", false},
      {"http://example.invalid/", false},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"https://example.invalid/ --new-window", false},
      {"https://example.invalid/\n", false},
      {"", false},
  };
  for (const Row& r : rows) EXPECT_EQ(ExternalLink::IsAllowed(r.url), r.allowed) << r.url;
}

TEST(BaseItemTest, SavedUnderShortKeys) {
  BaseItem item(7, 150, ItemType::Coin);
  nlohmann::json j = item;
  EXPECT_EQ(j, (nlohmann::json{{"00", 7}, {"01", 150}, {"02", 0}}));
  // The extra key "10" is ignored, and a negative quantity is kept as it is, not raised to zero.
  BaseItem back = nlohmann::json{{"00", 3}, {"01", -2}, {"02", 26}, {"10", 5}}.get<BaseItem>();
  EXPECT_EQ(back.ItemType(), ItemType::Crystal);
  EXPECT_EQ(back.Quantity(), -2);
  EXPECT_TRUE(back.IsSame(&back));
  EXPECT_FALSE(back.IsSame(nullptr));
  EXPECT_EQ(ItemTypeName(ItemType::TreaSureChest), "TreaSureChest");
}

}  // namespace
