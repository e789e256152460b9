// The advertising door that reward adverts go through: the interim backend is never ready and answers
// "not available" on a later frame; a scripted one answers what the test says, in the game's terms.
#include <optional>

#include "platform/ads/FakeAds.h"
#include "services/AdsBackend.h"
#include "tests/data/SaveTestFixture.h"

namespace {

class RewardAdsBackendTest : public savetest::SaveFixture {
 protected:
  void TearDown() override {
    AdsBackend::Instance().SetBackend(nullptr);
    SaveFixture::TearDown();
  }
};

TEST_F(RewardAdsBackendTest, InterimBackendIsNeverReadyAndAnswersLater) {
  AdsBackend& ads = AdsBackend::Instance();
  ads.SetBackend(nullptr);
  EXPECT_FALSE(ads.IsReady(ShowAdsType::RewardVideo));
  EXPECT_FALSE(ads.IsReady(ShowAdsType::Interstitial));
  std::optional<AdsCallbackData> answer;
  ads.Show(ShowAdsType::RewardVideo, [&](const AdsCallbackData& d) { answer = d; });
  EXPECT_FALSE(answer.has_value());
  Step();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->ShowAdsType, ShowAdsType::RewardVideo);
  EXPECT_EQ(answer->AdsCallbackType, AdsCallbackType::NotAvailable);
}

TEST_F(RewardAdsBackendTest, ScriptedBackendAnswersInTheGamesTerms) {
  auto fake = std::make_shared<platform::FakeAds>();
  AdsBackend& ads = AdsBackend::Instance();
  ads.SetBackend(fake);
  fake->rewardVideoReady = true;
  EXPECT_TRUE(ads.IsReady(ShowAdsType::RewardVideo));
  EXPECT_FALSE(ads.IsReady(ShowAdsType::Interstitial));
  EXPECT_FALSE(ads.IsReady(ShowAdsType::Banner));

  std::vector<AdsCallbackData> answers;
  ads.Show(ShowAdsType::RewardVideo, [&](const AdsCallbackData& d) { answers.push_back(d); });
  ads.Show(ShowAdsType::Interstitial, [&](const AdsCallbackData& d) { answers.push_back(d); });
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(fake->Answer(platform::AdOutcome::Finished));
  ASSERT_TRUE(fake->Answer(platform::AdOutcome::Skipped));
  EXPECT_FALSE(fake->Answer(platform::AdOutcome::Failed));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].ShowAdsType, ShowAdsType::RewardVideo);
  EXPECT_EQ(answers[0].AdsCallbackType, AdsCallbackType::Finished);
  EXPECT_EQ(answers[1].ShowAdsType, ShowAdsType::Interstitial);
  EXPECT_EQ(answers[1].AdsCallbackType, AdsCallbackType::Skipped);

  // A kind the service does not show is refused at once without reaching it.
  std::optional<AdsCallbackData> banner;
  ads.Show(ShowAdsType::Banner, [&](const AdsCallbackData& d) { banner = d; });
  ASSERT_TRUE(banner.has_value());
  EXPECT_EQ(banner->AdsCallbackType, AdsCallbackType::NotAvailable);
  EXPECT_EQ(fake->shown.size(), 2u);
}

}  // namespace
