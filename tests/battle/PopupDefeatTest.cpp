// The defeat dialog on its shipped template: the campaign form shows the hint, the hell form the best
// score with the unit word chosen by the score; again and continue show an interstitial first when one
// is due; the embers play one second after opening unless the dialog closed before.
#include <gtest/gtest.h>

#include "battle/ui/PopupDefeatData.h"
#include "core/GameLocalize.h"
#include "engine/core/Time.h"
#include "tests/battle/PopupFixture.h"

namespace {

using namespace popuptest;

// Each test opens the dialog through the battle manager with data built by Data, then reads its
// texts, the callback counters, the scripted ads or the recorded effects. The two callbacks in
// that data add to again and continued, which live in the fixture, so a test that loops over rows
// has to set them back to zero itself. SetUp writes the localized terms before it loads the
// folder, since the expected score headings come from them.
class PopupDefeatTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    WriteResource("Localization/English.json", R"({"language": "English", "code": "en", "terms": {
      "BEST_SCORE": "Best score", "BESTSCORE_IS_RECORDED": "New record"}})");
    ASSERT_TRUE(GameLocalize::Service().LoadFolder("Localization"));
  }
  PopupDefeat* Open(const PopupDefeatData& data) {
    battle->ShowPanel(PanelType::PopupDefeat, data);
    Step();
    return PopupDefeat::Instance();
  }
  PopupDefeatData Data(bool hell, int score = 0, bool newBest = false) {
    return PopupDefeatData(hell, "Train more hunters.", [this] { ++again; }, [this] { ++continued; }, score, newBest,
                           "night", "nights");
  }
  int again = 0, continued = 0;
};

TEST_F(PopupDefeatTest, TheHellFormShowsTheScoreWithItsUnitWord) {
  struct Row {
    int score;
    bool newBest;
    const char* text;
  };
  // The unit word changes between 1 and 2: scores 0 and 1 take "night", 2 and 7 take "nights". The
  // terms are stored as "Best score" and "New record" but expected in capitals, while the unit
  // word keeps its case.
  const Row rows[] = {
      {0, false, "BEST SCORE\n<size=100>0 night</size>"},
      {1, false, "BEST SCORE\n<size=100>1 night</size>"},
      {2, false, "BEST SCORE\n<size=100>2 nights</size>"},
      {7, true, "NEW RECORD\n<size=100>7 nights</size>"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.score);
    PopupDefeat* p = Open(Data(true, r.score, r.newBest));
    ASSERT_TRUE(Shown(p));
    EXPECT_TRUE(Shown(p->textBestScore.Get()));
    EXPECT_FALSE(Shown(p->textSuggest.Get()));
    EXPECT_EQ(p->textBestScore->text(), r.text);
  }
}

TEST_F(PopupDefeatTest, TheCampaignFormShowsTheHint) {
  PopupDefeat* p = Open(Data(true, 3));
  // The hell form has just been open, so this open must also switch its score text off again.
  p = Open(Data(false));
  EXPECT_TRUE(Shown(p->textSuggest.Get()));
  EXPECT_FALSE(Shown(p->textBestScore.Get()));
  EXPECT_EQ(p->textSuggest->text(), "Train more hunters.");
  EXPECT_EQ(engine::Time::timeScale(), 1.0) << "the result dialogs do not pause";
}

TEST_F(PopupDefeatTest, AgainAndContinueShowAnInterstitialFirstWhenOneIsDue) {
  struct Row {
    const char* name;
    bool adReady, adsRemoved, again;
    bool ad;
  };
  const Row rows[] = {
      {"again, no ad ready", false, false, true, false},
      {"again, ads removed", true, true, true, false},
      {"again with an ad", true, false, true, true},
      {"continue with an ad", true, false, false, true},
      {"continue, ads removed", true, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // All rows share one fixture, so counters and logs left by the row before would spoil the
    // exact counts below.
    again = continued = 0;
    ads->shown.clear();
    analytics->calls.clear();
    ads->interstitialReady = r.adReady;
    Record().Setting().SetIsRemovedAds(r.adsRemoved);
    PopupDefeat* p = Open(Data(false));
    Press(r.again ? p->buttonAgain : p->buttonContinue);
    if (r.ad) {
      EXPECT_EQ(again + continued, 0) << "waits for the ad";
      ASSERT_EQ(ads->shown.size(), 1u);
      // A failed ad must not hold the player up: the callback is still expected exactly once, and
      // so is the "ads_complete" event.
      ASSERT_TRUE(ads->Answer(platform::AdOutcome::Failed));
      EXPECT_EQ(ads->loads.back(), platform::AdKind::Interstitial);
      const auto impressions = analytics->Of("event", "ads_impression");
      ASSERT_EQ(impressions.size(), 1u);
      EXPECT_EQ(impressions[0].params["location"], "defeat");
      EXPECT_EQ(Events("ads_complete"), 1);
    } else {
      EXPECT_TRUE(ads->shown.empty());
    }
    EXPECT_EQ(again, r.again ? 1 : 0);
    EXPECT_EQ(continued, r.again ? 0 : 1);
  }
}

TEST_F(PopupDefeatTest, TheEmbersPlayAfterOneSecondUnlessClosedBefore) {
  PopupDefeat* p = Open(Data(false));
  // At 64 frames per second 0.9 s rounds to 58 steps, which with the one in Open stays under the
  // 64 of a full second. The further second after closing goes well past the moment the embers
  // would have played.
  Seconds(0.9);
  p->OnClose();
  Seconds(1);
  EXPECT_EQ(effects->embers, 0);
  Open(Data(false));
  Seconds(1.1);
  EXPECT_EQ(effects->embers, 1);
}

TEST_F(PopupDefeatTest, AnAbsentActionDoesNothing) {
  // Both callbacks are empty functions here; calling one would throw, and the dialog is expected
  // to stay open.
  PopupDefeat* p = Open(PopupDefeatData(false, "hint", {}, {}, 0, false, "", ""));
  Press(p->buttonAgain);
  Press(p->buttonContinue);
  EXPECT_TRUE(Shown(p));
}

}  // namespace
