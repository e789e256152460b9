// The premium edition's grant: nothing in the standard edition; in the premium edition every set for the
// six troop units (never the castle), no adverts and a save, once per run.
#include <gtest/gtest.h>

#include "abilities/TroopClothSets.h"
#include "data/PlayerRoammingData.h"
#include "data/UnitRoammingData.h"
#include "data/records/SettingUserRoammingData.h"
#include "services/PremiumService.h"
#include "tests/data/SaveTestFixture.h"

namespace {

// Runs PremiumService's unlock under different editions and compares the troops' sets and the
// advert flag before and after. The service remembers that it has run, so Reset stands for
// starting the game again. DataUtility::Unload drops the record in memory, so what is read
// afterwards comes from the save.
class PremiumServiceTest : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    PremiumService::Instance().Reset();
  }
  void TearDown() override {
    PremiumService::Instance().Reset();
    SaveFixture::TearDown();
  }
  void Edition(GameProviderType type) { GameSetup::Instance()->SetGameProviderType(type); }
  PlayerRoammingData& Record() { return DataUtility::RoammingData(); }
  // Sets owned by each unit record, castle first.
  std::vector<size_t> OwnedSets() {
    // Index 0 is the castle and 1 to 6 are the troops, matching the UnitType values the tests cast
    // from.
    std::vector<size_t> out;
    for (const UnitRoammingData& u : Record().CloneUnits()) out.push_back(u.unlockedCostumes.size());
    return out;
  }
};

TEST_F(PremiumServiceTest, TheStandardEditionGetsNothing) {
  for (GameProviderType edition : {GameProviderType::ANDROID, GameProviderType::IOS}) {
    // Without this the second edition could be refused merely because the service had already run.
    PremiumService::Instance().Reset();
    Edition(edition);
    const std::vector<size_t> before = OwnedSets();
    EXPECT_FALSE(PremiumService::Instance().UnlockPremium());
    EXPECT_EQ(OwnedSets(), before);
    EXPECT_FALSE(Record().Setting().IsRemovedAds());
  }
}

TEST_F(PremiumServiceTest, ThePremiumEditionUnlocksEverySetOnTheTroopsOncePerRun) {
  Edition(GameProviderType::ANDROID_PREMIUM);
  const std::vector<size_t> before = OwnedSets();
  ASSERT_EQ(before.size(), 7u);
  // Clears what came earlier, so the unlock events found below belong to the grant.
  analytics->calls.clear();
  EXPECT_TRUE(PremiumService::Instance().UnlockPremium());
  const std::vector<size_t> after = OwnedSets();
  EXPECT_EQ(after[0], before[0]) << "the castle gets no set";
  for (size_t u = 1; u < 7; ++u) {
    UnitRoammingData* unit = Record().GetUnitData(static_cast<UnitType>(u));
    ASSERT_NE(unit, nullptr);
    for (int set : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1000, 1001})
      EXPECT_TRUE(unit->IsUnclockedCloth(static_cast<TroopClothSets>(set))) << "unit " << u << " set " << set;
    // This set is outside the granted list, so the unlock is not simply a matter of opening every
    // enum value.
    EXPECT_FALSE(unit->IsUnclockedCloth(TroopClothSets::Hourse));
  }
  EXPECT_FALSE(analytics->Of("event", "artifact_unclocked").empty());
  EXPECT_TRUE(Record().Setting().IsRemovedAds());
  // Written at once, with the flag.
  DataUtility::Unload();
  EXPECT_TRUE(Record().Setting().IsRemovedAds());
  EXPECT_TRUE(Record().GetUnitData(UnitType::Cyclops)->IsUnclockedCloth(TroopClothSets::Japan));
  EXPECT_FALSE(PremiumService::Instance().UnlockPremium()) << "once per run";
}

TEST_F(PremiumServiceTest, ANewRunWithEverythingOwnedStillRemovesAdvertsAndSaves) {
  Edition(GameProviderType::ANDROID_PREMIUM);
  ASSERT_TRUE(PremiumService::Instance().UnlockPremium());
  Record().Setting().SetIsRemovedAds(false);  // say, an older copy restored
  // The cleared flag is saved as well; otherwise the reload below could find the true written by
  // the first run and prove nothing.
  ASSERT_TRUE(DataUtility::SaveRoammingData(false));
  PremiumService::Instance().Reset();  // the next run
  // False means that no set was newly unlocked, not that nothing was done: the reloaded record
  // shows the flag was set and saved again.
  EXPECT_FALSE(PremiumService::Instance().UnlockPremium());
  DataUtility::Unload();
  EXPECT_TRUE(Record().Setting().IsRemovedAds());
}

}  // namespace
