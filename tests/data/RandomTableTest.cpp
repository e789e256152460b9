/*
 * Draws from one-level and two-level weighted reward tables and compares the results with shares
 * worked out from the weights. Draws are counted by entry id, and shares get a statistical
 * tolerance, while interval bounds and draws that yield nothing are checked exactly. The first
 * draw builds a cache that later draws reuse, so it matters whether a weight changes before or
 * after that draw.
 */
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "AssetTestSupport.h"
#include "data/assets/ListListRandomItem.h"
#include "data/assets/ListRandomItem.h"

namespace {

using assettest::AssetFixture;

// Entries told apart by id; every one a coin reward of quantity 1.
RandomItem Entry(int id, int point) { return RandomItem(id, 1, ItemType::Coin, point); }

// Ids run on from firstId, so tables with different starts can share one count map: Table({1, 0},
// 1, 10) holds ids 10 and 11. groupPoint is the weight of the whole table when it is a group of a
// two-level table.
ListRandomItem Table(std::vector<int> points, int groupPoint = 0, int firstId = 0) {
  std::vector<RandomItem> entries;
  for (size_t i = 0; i < points.size(); ++i) entries.push_back(Entry(firstId + static_cast<int>(i), points[i]));
  return ListRandomItem(std::move(entries), groupPoint);
}

// Four standard deviations of a binomial count: loose enough for any seed, tight enough to catch a
// wrong share (a 5-point shift at n = 10,000 is ten deviations).
void ExpectShare(int count, int n, double p, const char* what) {
  // For n = 10,000 and p = 0.5 the deviation is 50, so counts from 4,800 to 5,200 pass. At p = 0
  // or 1 it is 0, and the tiny extra term leaves room for rounding.
  const double sd = std::sqrt(n * p * (1.0 - p));
  EXPECT_NEAR(count, n * p, 4.0 * sd + 1e-9) << what;
}

class RandomTable : public AssetFixture {};

TEST_F(RandomTable, CacheOrdersByWeightAndWritesIntervalStarts) {
  ListRandomItem table = Table({2, 5, 3});
  table.ReloadCache();
  ASSERT_EQ(table.ItemsCache().size(), 3u);
  const auto& items = table.Items();
  const auto& cache = table.ItemsCache();
  EXPECT_EQ(items[cache[0]].point, 5);
  EXPECT_EQ(items[cache[1]].point, 3);
  EXPECT_EQ(items[cache[2]].point, 2);
  // RatePercent() is a fraction that tells where an entry's interval starts, not its own share: of
  // a total of 10, weight 5 covers 0 to 0.5, so weight 3 starts at 0.5 and weight 2 at 0.8.
  EXPECT_FLOAT_EQ(items[cache[0]].RatePercent(), 0.0f);
  EXPECT_FLOAT_EQ(items[cache[1]].RatePercent(), 0.5f);
  EXPECT_FLOAT_EQ(items[cache[2]].RatePercent(), 0.8f);

  struct Roll {
    float r;
    int weight;
  };
  // A roll equal to a start belongs to the entry that starts there, so 0.5 gives weight 3, and 1.0
  // still falls in the last interval.
  for (Roll roll : {Roll{0.0f, 5}, Roll{0.49f, 5}, Roll{0.5f, 3}, Roll{0.79f, 3}, Roll{0.8f, 2}, Roll{1.0f, 2}}) {
    // The result is a position in the cache, not in items, so the entry is reached through the
    // cache.
    const int index = table.IndexForRoll(roll.r);
    ASSERT_GE(index, 0);
    EXPECT_EQ(items[cache[static_cast<size_t>(index)]].point, roll.weight) << "r = " << roll.r;
  }
}

TEST_F(RandomTable, WeightedDrawsMatchTheWeightsAndNeverDrawZeroWeights) {
  // The zero-weight entry's interval would start at the very top of the range.
  ListRandomItem table = Table({5, 0, 3, 2});
  const int n = 10000;
  std::map<int, int> counts;
  for (const RandomItem& reward : table.RandomRewards(n)) ++counts[reward.id];
  EXPECT_EQ(counts[1], 0);
  ExpectShare(counts[0], n, 0.5, "weight 5");
  ExpectShare(counts[2], n, 0.3, "weight 3");
  ExpectShare(counts[3], n, 0.2, "weight 2");
  EXPECT_EQ(counts[0] + counts[2] + counts[3], n);
  // Even the top of the range draws a weighted entry.
  const int top = table.IndexForRoll(1.0f);
  EXPECT_EQ(table.Items()[table.ItemsCache()[static_cast<size_t>(top)]].id, 3);
}

TEST_F(RandomTable, TwoLevelChanceIsGroupShareTimesShareWithinGroup) {
  // Group weights 3, 1 and 0 total 4, so id 0 is expected in 3/4 * 1/2 = 0.375 of the draws.
  ListListRandomItem table({Table({1, 1}, 3, 0), Table({1, 0}, 1, 10), Table({4}, 0, 20)});
  const int n = 10000;
  std::map<int, int> counts;
  for (const RandomItem& reward : table.RandomRewards(n)) ++counts[reward.id];
  ExpectShare(counts[0], n, 0.375, "group 3/4, entry 1/2");
  ExpectShare(counts[1], n, 0.375, "group 3/4, entry 1/2");
  ExpectShare(counts[10], n, 0.25, "group 1/4, entry 1/1");
  EXPECT_EQ(counts[11], 0) << "zero-weight entry";
  EXPECT_EQ(counts[20], 0) << "zero-weight group";
}

TEST_F(RandomTable, SameSeedGivesSameDrawsFromTheRewardsStreamOnly) {
  auto draw = [] {
    ListRandomItem table = Table({5, 3, 2, 1});
    std::vector<int> ids;
    for (const RandomItem& r : table.RandomRewards(50)) ids.push_back(r.id);
    return ids;
  };
  engine::Random::InitState(99);
  const auto simulationBefore = engine::Random::Simulation().GetState();
  const auto first = draw();
  EXPECT_EQ(engine::Random::Simulation().GetState(), simulationBefore) << "reward draws must not touch the battle";
  // Seeding again rewinds the rewards stream; without it the second run would go on from where the
  // first stopped.
  engine::Random::InitState(99);
  EXPECT_EQ(draw(), first);
}

TEST_F(RandomTable, AllZeroWeightsLogOnceAndDrawNothing) {
  ListRandomItem table = Table({0, 0});
  EXPECT_FALSE(table.RandomReward().has_value());
  EXPECT_TRUE(table.RandomRewards(5).empty());
  // Two failing calls leave one message, so the second must not log again. The two-level table
  // below adds its own, which makes 2.
  EXPECT_EQ(logs.Errors("[Random] Sum rate point error"), 1);

  ListListRandomItem groups({Table({1}, 0), Table({2}, 0)});
  EXPECT_FALSE(groups.RandomReward().has_value());
  EXPECT_EQ(logs.Errors("[Random] Sum rate point error"), 2);

  // A drawable group whose entries all weigh 0 yields nothing as well.
  ListListRandomItem hollow({Table({0}, 1)});
  EXPECT_TRUE(hollow.RandomRewards(3).empty());
}

TEST_F(RandomTable, EmptyTablesAndCounts) {
  ListRandomItem empty;
  EXPECT_FALSE(empty.RandomReward().has_value());
  EXPECT_TRUE(empty.RandomRewards(4).empty());
  ListListRandomItem emptyGroups;
  EXPECT_FALSE(emptyGroups.RandomReward().has_value());
  ListListRandomItem groupWithoutEntries({ListRandomItem({}, 5)});
  EXPECT_FALSE(groupWithoutEntries.RandomReward().has_value());
  // Unlike tables whose weights are all 0, tables without entries log no error.
  EXPECT_EQ(logs.Errors(), 0) << logs.AllErrors();

  ListRandomItem one = Table({7});
  EXPECT_TRUE(one.RandomRewards(0).empty());
  EXPECT_TRUE(one.RandomRewards(-1).empty());
  const auto three = one.RandomRewards(3);
  ASSERT_EQ(three.size(), 3u);
  for (const RandomItem& r : three) EXPECT_EQ(r.id, 0);
}

TEST_F(RandomTable, CacheIsBuiltOnceUntilGroupCacheIsCleared) {
  ListRandomItem table = Table({1, 1});
  ASSERT_TRUE(table.RandomReward().has_value());
  table.items[1].point = 0;  // after the first draw: no effect
  int secondDrawn = 0;
  for (const RandomItem& r : table.RandomRewards(400)) secondDrawn += r.id == 1;
  // Equal weights give about 200 of 400 with a deviation of 10, so a bound of 100 cannot fail by
  // chance in practice.
  EXPECT_GT(secondDrawn, 100);

  ListListRandomItem groups({Table({1}, 1, 0), Table({1}, 1, 10)});
  ASSERT_TRUE(groups.RandomReward().has_value());
  groups.items[1].point = 0;
  int fromSecond = 0;
  for (const RandomItem& r : groups.RandomRewards(400)) fromSecond += r.id == 10;
  EXPECT_GT(fromSecond, 100) << "the group cache keeps the old weights";
  groups.ClearCache();
  fromSecond = 0;
  for (const RandomItem& r : groups.RandomRewards(400)) fromSecond += r.id == 10;
  EXPECT_EQ(fromSecond, 0) << "a cleared group cache takes the new weights";
}

TEST_F(RandomTable, CopiesDrawFromTheirOwnEntries) {
  auto original = std::make_unique<ListListRandomItem>(
      std::vector<ListRandomItem>{Table({3, 1}, 1, 0), Table({1}, 1, 10)});
  ASSERT_TRUE(original->RandomReward().has_value());
  ListListRandomItem copy = *original;
  ListListRandomItem assigned;
  assigned = *original;
  // The copies draw after the original is gone, so they must not depend on its entries or its
  // cache.
  original.reset();
  EXPECT_EQ(copy.RandomRewards(100).size(), 100u);
  EXPECT_EQ(assigned.RandomRewards(100).size(), 100u);
}

}  // namespace
