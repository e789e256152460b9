// Campaign progress and what a won stage pays: clears per difficulty, the highest cleared stage,
// gold shared among repeated wins, experience and stars on first clears, and a missing stage.
#include <string>

#include "data/DataUtility.h"
#include "data/MapUserRomaingData.h"
#include "tests/data/SaveTestFixture.h"

namespace {

// The only stages here are the files written in SetUp: stage 4 at three difficulties, stages 5 and
// 6 at Normal. Other pairs, such as Hard 5, serve as missing assets.
class CampaignRewardTest : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    WriteStage("Easy", "easy", 4, 1000, 50);
    WriteStage("Normal", "normal", 4, 1000, 50);
    WriteStage("Hard", "hard", 4, 1000, 50);
    // Odd gold amounts, so that sharing them between two wins lands exactly on a half.
    WriteStage("Normal", "normal", 5, 5, 10);
    WriteStage("Normal", "normal", 6, 7, 10);
  }

  void WriteStage(const std::string& folder, const std::string& suffix, int stage, int gold, int exp) {
    std::string index = std::to_string(stage);
    // File names carry two digits: stage 4 becomes "04", giving
    // StageScenarios/Easy/StageScenario_04_easy.json, while 12 stays as it is.
    if (index.size() < 2) index.insert(index.begin(), '0');
    WriteResource("StageScenarios/" + folder + "/StageScenario_" + index + "_" + suffix + ".json",
                  nlohmann::json{{"goldBonus", gold}, {"expBonus", exp}}.dump());
  }

  // Looks the record up on each call. After DataUtility::Unload it has to be called again, as an
  // earlier reference belongs to the unloaded record.
  MapUserRomaingData& Map() { return DataUtility::RoammingData().MapUserRomaingData(); }
  // Only counts wins, which lowers the gold; it does not mark the stage as cleared. Experience and
  // stars depend on UnlockMap, so tests can move the two apart.
  void Win(DifficultyType d, int stage, int times = 1) {
    for (int i = 0; i < times; ++i)
      DataUtility::RoammingData().Analytics().CampaignWinStatics().AddNumberPlay(GameModeType::Campaign, d, stage);
  }
  // Gold, experience and stars in that order, so one string comparison checks the whole reward.
  static std::string Of(const CampaignRewardData& r) {
    return std::to_string(r.Gold()) + "/" + std::to_string(r.Exp()) + "/" + std::to_string(r.Star());
  }
};

TEST_F(CampaignRewardTest, NewPlayerHasStageZeroAtEasyAndNormal) {
  MapUserRomaingData& map = Map();
  EXPECT_TRUE(map.IsUnlocked(DifficultyType::EASY, 0));
  EXPECT_TRUE(map.IsUnlocked(DifficultyType::NORMAL, 0));
  EXPECT_FALSE(map.IsUnlocked(DifficultyType::HARD, 0));
  EXPECT_EQ(map.GetNumberMapUnlocked(DifficultyType::EASY), 0);
  EXPECT_EQ(map.MapUnlockedCurrent(), 0);
}

TEST_F(CampaignRewardTest, ClearsAreKeptPerDifficultyAndTheHighestStageFollows) {
  MapUserRomaingData& map = Map();
  map.UnlockMap(DifficultyType::NORMAL, 1);
  EXPECT_EQ(map.MapUnlockedCurrent(), 1);
  map.UnlockMap(DifficultyType::HARD, 3);
  EXPECT_EQ(map.MapUnlockedCurrent(), 3);
  map.UnlockMap(DifficultyType::HARD, 3);
  EXPECT_EQ(map.HardMaps().size(), 1u);
  EXPECT_TRUE(map.IsUnlocked(DifficultyType::HARD, 3));
  EXPECT_FALSE(map.IsUnlocked(DifficultyType::NORMAL, 3));
  EXPECT_FALSE(map.IsUnlocked(DifficultyType::EASY, 3));
  // Gives the highest difficulty cleared at that stage. Stage 0 starts open at Easy and Normal and
  // so reports Normal, and stage 2 reports NONE although the later stage 3 is cleared.
  EXPECT_EQ(map.GetDifficultyCurrent(3), DifficultyType::HARD);
  EXPECT_EQ(map.GetDifficultyCurrent(1), DifficultyType::NORMAL);
  EXPECT_EQ(map.GetDifficultyCurrent(0), DifficultyType::NORMAL);
  EXPECT_EQ(map.GetDifficultyCurrent(2), DifficultyType::NONE);
  // This is a count, not the highest stage, and it leaves out stage 0: Normal holds 0 and 1 and
  // reports 1, Hard holds only 3 and also reports 1.
  EXPECT_EQ(map.GetNumberMapUnlocked(DifficultyType::NORMAL), 1);
  EXPECT_EQ(map.GetNumberMapUnlocked(DifficultyType::HARD), 1);
}

TEST_F(CampaignRewardTest, StarsCountUnclearedDifficultiesFromTheWonOneDown) {
  struct Case {
    DifficultyType won;
    std::vector<DifficultyType> cleared;
    std::string reward;
  };
  // Counting goes down from the won difficulty and stops at the first one already cleared. Hard
  // with Normal cleared gives 1 star, though Easy is still open; Hard with Easy cleared gives 2. A
  // clear above the won difficulty has no effect, and experience is lost only when the won
  // difficulty itself was cleared.
  const std::vector<Case> cases = {
      {DifficultyType::EASY, {}, "1000/50/1"},
      {DifficultyType::NORMAL, {}, "1000/50/2"},
      {DifficultyType::HARD, {}, "1000/50/3"},
      {DifficultyType::HARD, {DifficultyType::NORMAL}, "1000/50/1"},
      {DifficultyType::HARD, {DifficultyType::EASY}, "1000/50/2"},
      {DifficultyType::NORMAL, {DifficultyType::EASY}, "1000/50/1"},
      {DifficultyType::NORMAL, {DifficultyType::HARD}, "1000/50/2"},
      {DifficultyType::HARD, {DifficultyType::HARD}, "1000/0/0"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // Drops pending saves and the loaded record, so the clears of one case do not lower the stars
    // of the next.
    AutoSaveData::ClearStack();
    DataUtility::Unload();
    MapUserRomaingData& map = Map();
    for (DifficultyType d : cases[i].cleared) map.UnlockMap(d, 4);
    EXPECT_EQ(Of(map.CalculateCampaignReward(GameModeType::Campaign, cases[i].won, 4)), cases[i].reward);
    EXPECT_EQ(map.CalculateStarReward(GameModeType::Campaign, cases[i].won, 4),
              map.CalculateCampaignReward(GameModeType::Campaign, cases[i].won, 4).Star());
  }
}

TEST_F(CampaignRewardTest, GoldIsSharedAmongWinsRoundedHalfToEven) {
  MapUserRomaingData& map = Map();
  // Gold is 1000 / (earlier wins + 1), so the third win pays 333 from 333.33. The loop adds its
  // win after the check, so the pass numbered n sees n earlier wins.
  const std::vector<int> expected = {1000, 500, 333, 250};
  for (int wins = 0; wins < 4; ++wins) {
    EXPECT_EQ(map.CalculateCampaignReward(GameModeType::Campaign, DifficultyType::NORMAL, 4).Gold(),
              expected[static_cast<size_t>(wins)]);
    Win(DifficultyType::NORMAL, 4);
  }
  // Wins at another difficulty do not count here.
  EXPECT_EQ(map.CalculateCampaignReward(GameModeType::Campaign, DifficultyType::EASY, 4).Gold(), 1000);
  Win(DifficultyType::NORMAL, 5);
  Win(DifficultyType::NORMAL, 6);
  // 5 / 2 and 7 / 2 are both needed: rounding halves up would give 3 and 4, cutting off would give
  // 2 and 3, and only half to even gives 2 and 4.
  EXPECT_EQ(map.CalculateCampaignReward(GameModeType::Campaign, DifficultyType::NORMAL, 5).Gold(), 2);  // 2.5
  EXPECT_EQ(map.CalculateCampaignReward(GameModeType::Campaign, DifficultyType::NORMAL, 6).Gold(), 4);  // 3.5
}

TEST_F(CampaignRewardTest, SecondWinPaysHalfGoldAndNothingElse) {
  MapUserRomaingData& map = Map();
  // The reward is worked out from the state before the win. Marking the stage first would already
  // cost the experience and the stars.
  EXPECT_EQ(Of(map.CalculateCampaignReward(GameModeType::Campaign, DifficultyType::NORMAL, 4)), "1000/50/2");
  // The result flow marks the stage and counts the win after computing the reward.
  map.UnlockMap(DifficultyType::NORMAL, 4);
  Win(DifficultyType::NORMAL, 4);
  EXPECT_EQ(Of(map.CalculateCampaignReward(GameModeType::Campaign, DifficultyType::NORMAL, 4)), "500/0/0");
}

TEST_F(CampaignRewardTest, MissingStageAssetPaysNothing) {
  MapUserRomaingData& map = Map();
  logs.Clear();
  EXPECT_EQ(Of(map.CalculateCampaignReward(GameModeType::Campaign, DifficultyType::NORMAL, 12)), "0/0/0");
  // Stage 5 exists at Normal only, so a missing file is not replaced by the same stage at another
  // difficulty.
  EXPECT_EQ(Of(map.CalculateCampaignReward(GameModeType::Campaign, DifficultyType::HARD, 5)), "0/0/0");
  EXPECT_EQ(Of(map.CalculateCampaignReward(GameModeType::Campaign, DifficultyType::NONE, 4)), "0/0/0");
  EXPECT_EQ(map.CalculateStarReward(GameModeType::Campaign, DifficultyType::NORMAL, 12), 0);
  // A file that does not parse pays the same as an absent one, but its name must appear in an
  // error.
  WriteResource("StageScenarios/Normal/StageScenario_13_normal.json", "{ not json");
  EXPECT_EQ(Of(map.CalculateCampaignReward(GameModeType::Campaign, DifficultyType::NORMAL, 13)), "0/0/0");
  EXPECT_TRUE(logs.HasError("StageScenario_13_normal"));
}

TEST_F(CampaignRewardTest, RewardsAddUp) {
  CampaignRewardData total;
  CampaignRewardData one;
  one.SetGold(10);
  one.SetExp(2);
  one.SetStar(1);
  // A new reward starts at zero and AddData accumulates, so adding 10/2/1 twice gives 20/4/2.
  total.AddData(one);
  total.AddData(one);
  EXPECT_EQ(Of(total), "20/4/2");
}

}  // namespace
