/*
 * Checks the resource paths and shared names that the rest of the program looks up as strings, by
 * comparing each lookup with its exact expected text. The lookup tests run on the shared core
 * fixture, whose captured log lets them tell a silent empty result from one that is also reported.
 * The tournament test additionally goes through the engine's random state and through a GameSetup
 * object, because that path depends on both. The last test needs neither and runs without the
 * fixture.
 */
#include "core/PathObjectConstants.h"

#include <gtest/gtest.h>

#include "core/AnalyticsConstants.h"
#include "core/ParseDataKeyConstants.h"
#include "core/SceneNameConstants.h"
#include "engine/core/Random.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;

using PathObjectConstantsTest = CoreFixture;

// The map number is padded to at least two digits and never cut: 7 gives 07, 10 stays 10 and 123
// keeps its three digits. The difficulty picks both the folder and the lower-case suffix. A
// difficulty without a folder, whether NONE or the out-of-range value 3, gives an empty path
// instead of a partly built one.
TEST_F(PathObjectConstantsTest, CampaignStagesPadTheMapToTwoDigits) {
  struct Row {
    DifficultyType difficulty;
    int map;
    const char* path;
  };
  const Row rows[] = {
      {DifficultyType::NORMAL, 7, "StageScenarios/Normal/StageScenario_07_normal"},
      {DifficultyType::EASY, 123, "StageScenarios/Easy/StageScenario_123_easy"},
      {DifficultyType::HARD, 10, "StageScenarios/Hard/StageScenario_10_hard"},
      {DifficultyType::NONE, 7, ""},
      {static_cast<DifficultyType>(3), 7, ""},
  };
  for (const Row& r : rows) EXPECT_EQ(PathObjectConstants::GetCampaignStage(r.difficulty, r.map), r.path);
  EXPECT_EQ(PathObjectConstants::GetUnit("Hunter"), "UnitsPrefabs/Hunter");
}

TEST_F(PathObjectConstantsTest, TournamentScenarioIsRandomUnlessForced) {
  // A fixed seed makes the 50 draws repeat from run to run, so a failure can be reproduced.
  engine::Random::InitState(1);
  for (int i = 0; i < 50; ++i) {
    const std::string path = PathObjectConstants::CampaignTournament();
    // Cutting off the fixed prefix leaves the number alone. std::stoi throws if what remains does
    // not start with a number, so a changed prefix also fails the test.
    const int n = std::stoi(path.substr(std::string("StageScenarios/StageScenario_Tournament_").size()));
    EXPECT_GE(n, 6);
    EXPECT_LE(n, 14);
  }
  GameSetup* setup = MakeSetup();
  // The forced map 3 lies outside the random range 6 to 14, so a match cannot come from a lucky
  // draw.
  setup->ForceMapTournament = 3;
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(PathObjectConstants::CampaignTournament(), "StageScenarios/StageScenario_Tournament_3");
}

TEST_F(PathObjectConstantsTest, IconsByItemType) {
  struct Row {
    BaseItem item;
    const char* icon;
    const char* small;
  };
  // The two magic book icons count differently: the large icon uses the id as it is, while the
  // small one adds one and pads to two digits. Id 0 gives item_magic_0 and icon_magic_new_01, id 9
  // gives item_magic_9 and icon_magic_new_10. Artifact ids map to individual names, so the rows
  // sample several separate id ranges.
  const Row rows[] = {
      {BaseItem(0, 10, ItemType::Coin), "Icons/icon_artifacts_coin", "SmallIcons/icon_coin_03"},
      {BaseItem(0, 3, ItemType::MagicBook), "Icons/magic_book/item_magic_0", "SmallIcons/icon_magic_new_01"},
      {BaseItem(9, 3, ItemType::MagicBook), "Icons/magic_book/item_magic_9", "SmallIcons/icon_magic_new_10"},
      {BaseItem(0, 1, ItemType::Artifact), "Icons/icon_artifacts/icon_artifacts_demeter_hunter", ""},
      {BaseItem(35, 1, ItemType::Artifact), "Icons/icon_artifacts/icon_artifacts_defaul_cyclops", ""},
      {BaseItem(77, 1, ItemType::Artifact), "Icons/icon_artifacts/icon_artifacts_noel_cyclops", ""},
      {BaseItem(79, 1, ItemType::Artifact), "Icons/icon_artifacts/icon_artifacts_hourse_1", ""},
      {BaseItem(1002, 1, ItemType::Artifact), "Icons/icon_artifacts/icon_artifacts_egypt_bowman", ""},
      {BaseItem(1105, 1, ItemType::Artifact), "Icons/icon_artifacts/icon_artifacts_japan_cyclops", ""},
      {BaseItem(0, 1, ItemType::ArtifactPack2), "SmallIcons/hoicham", "SmallIcons/hoicham"},
      {BaseItem(0, 1, ItemType::ChrismasBell), "SmallIcons/bell_santa", "SmallIcons/bell_santa"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.icon);
    EXPECT_EQ(PathObjectConstants::Icon(r.item), r.icon);
    // Artifact rows carry an empty small icon merely to fill the column; it is not an expected
    // value, so the small lookup is skipped for them.
    if (r.item.ItemType() != ItemType::Artifact) {
      EXPECT_EQ(PathObjectConstants::SmallIcon(r.item), r.small);
    }
  }
}

// The order matters because the log accumulates: the unknown artifact id goes first, while an
// empty log can still prove that it was not reported.
TEST_F(PathObjectConstantsTest, MissingIconPathsAreLoggedExceptUnknownArtifacts) {
  EXPECT_EQ(PathObjectConstants::Icon(BaseItem(82, 1, ItemType::Artifact)), "");
  EXPECT_TRUE(logs.lines.empty());
  EXPECT_EQ(PathObjectConstants::Icon(BaseItem(0, 1, ItemType::GiftCode)), "");
  EXPECT_TRUE(logs.HasExact(engine::LogLevel::Error, "[Path] Path not implement: GiftCode"));
  EXPECT_EQ(PathObjectConstants::SmallIcon(BaseItem(0, 1, ItemType::Crystal)), "");
  EXPECT_TRUE(logs.HasExact(engine::LogLevel::Error, "[Path] Path not implement: Crystal"));
  // 99 matches no named item type, so the message falls back to the bare number.
  EXPECT_EQ(PathObjectConstants::Icon(BaseItem(0, 1, 99)), "");
  EXPECT_TRUE(logs.HasExact(engine::LogLevel::Error, "[Path] Path not implement: 99"));
}

// Avatar files are not numbered by a fixed offset: id 1 gives 01, id 4 gives 05 and id 11 gives
// 13. Ids 0 and 12 both give the default picture. Rank and emoji files do count from one, so rank
// 7 is icon 8 and emoji 4 is emoji_5.
TEST_F(PathObjectConstantsTest, AvatarRankEmojiAndSetIcons) {
  EXPECT_EQ(PathObjectConstants::GetAvatarIcon(0), "Avatar/avatar_icon_defaul");
  EXPECT_EQ(PathObjectConstants::GetAvatarIcon(12), "Avatar/avatar_icon_defaul");
  EXPECT_EQ(PathObjectConstants::GetAvatarIcon(1), "Avatar/avatar_icon_01");
  EXPECT_EQ(PathObjectConstants::GetAvatarIcon(4), "Avatar/avatar_icon_05");
  EXPECT_EQ(PathObjectConstants::GetAvatarIcon(11), "Avatar/avatar_icon_13");
  EXPECT_EQ(PathObjectConstants::GetIconRankTournament(0), "TournamentRank/icon_huyhieu_1");
  EXPECT_EQ(PathObjectConstants::GetIconRankTournament(7), "TournamentRank/icon_huyhieu_8");
  EXPECT_EQ(PathObjectConstants::GetIconRankTournament(8), "");
  EXPECT_EQ(PathObjectConstants::GetEmoji(4), "Emoji/emoji_5");
  // Checked before the failing emoji lookup, so it also shows that the out-of-range rank 8
  // returned its empty path without logging.
  EXPECT_TRUE(logs.lines.empty());
  EXPECT_EQ(PathObjectConstants::GetEmoji(5), "");
  EXPECT_TRUE(logs.HasExact(engine::LogLevel::Error, "Not found sprite emoji id: 5"));
  EXPECT_EQ(PathObjectConstants::IconArtifactClassType(9), "Icons/icon_classtype/sr");
  EXPECT_EQ(PathObjectConstants::IconArtifactClassType(12), "Icons/icon_classtype/hot");
  EXPECT_EQ(PathObjectConstants::IconArtifactClassType(1001), "Icons/icon_classtype/new");
  EXPECT_EQ(PathObjectConstants::IconArtifactClassType(1), "");
  EXPECT_EQ(PathObjectConstants::FullEquipArtifactIcon(1000), "FullArtifactIcons/FullArtifactIcons_1000");
  EXPECT_EQ(PathObjectConstants::NameIcon(ItemType::Coin), "icon_artifacts_coin");
  EXPECT_EQ(PathObjectConstants::NameIcon(ItemType::Exp), "");
}

TEST(SharedNamesTest, KeysAndNames) {
  EXPECT_EQ(ParseDataKeyConstants::HEADER_AUTH_TOKEN, "auth-token");
  EXPECT_EQ(ParseDataKeyConstants::AUTH_TOKEN, ParseDataKeyConstants::auth_token);
  EXPECT_EQ(ParseDataKeyConstants::None, "none");
  EXPECT_EQ(SceneNameConstants::BattleTournament, "BattleTournament");
  // The stage name joins the map number and the numeric value of the difficulty, so NORMAL appears
  // as 1 and NONE as -1.
  EXPECT_EQ(AnalyticsConstants::GetStageName(3, DifficultyType::NORMAL), "3_1");
  EXPECT_EQ(AnalyticsConstants::GetStageName(4, DifficultyType::NONE), "4_-1");
}

}  // namespace
