// The victory dialog on its shipped template: it shows the amounts the result flow booked without
// paying them again; the rewarded ad pays the coins once more, once; continue and try again wait 2 s of
// game time, feed the piggy bank and show an interstitial when one is due; the time, best time and
// rank display and the ranking update; the Christmas drop.
#include <gtest/gtest.h>

#include "battle/ui/PopupVictoryData.h"
#include "core/GameLocalize.h"
#include "core/GamePlayUtility.h"
#include "engine/core/Time.h"
#include "liveops/EventService.h"
#include "services/AdsManager.h"
#include "services/StageRankingService.h"
#include "tests/battle/PopupFixture.h"

namespace {

using namespace popuptest;

// A ranking service whose update answers as the test says.
struct ScriptedRanking : StageRankingService {
  // The two lists grow together, so sent[i] is the request that waiting[i] answers.
  std::vector<StageRankingItem> sent;
  std::vector<UpdateCallback> waiting;
  // Just stores the callback, so the test decides when the answer comes and what it holds; until
  // then the dialog stays as it is without an answer.
  void UpdateStageRanking(bool, int, const StageRankingItem& item, UpdateCallback callback) override {
    sent.push_back(item);
    waiting.push_back(std::move(callback));
  }
};

struct OpenChristmas : EventService {
  bool IsOpenEvent(EventType type) const override { return type == EventType::Chrismas; }
};

class PopupVictoryTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    WriteResource("Localization/English.json", R"({"language": "English", "code": "en", "terms": {
      "ui/best_time_format": "Best: {0}", "ui/rank_current_format": "Rank {0}", "ui/rewards_name": "Rewards"}})");
    ASSERT_TRUE(GameLocalize::Service().LoadFolder("Localization"));
    // These are statics that outlive a test, so they are set afresh each time. Stage 5 matches the
    // stage Open passes to the dialog; the piggy bank entry and the replay are both checked
    // against it.
    BattlefieldController::ModeIndex = 0;
    BattlefieldController::StageIndex = 5;
    BattlefieldController::DifficultyIndex = 1;
  }
  // The installed services are global; left in place they would answer the dialogs of the next
  // test.
  void TearDown() override {
    StageRankingService::Uninstall();
    EventService::Uninstall();
    PopupFixture::TearDown();
  }

  // Opens the dialog for campaign stage 5 at normal difficulty and gives it one frame. The 1 after
  // the play time is the magic book use that the ranking request later carries. The callback
  // captures the fixture and counts its calls.
  PopupVictory* Open(int coins = 200, int exp = 30, int64_t playTime = 125) {
    battle->ShowPanel(PanelType::PopupVictory,
                      PopupVictoryData(coins, exp, GameModeType::Campaign, 5, DifficultyType::NORMAL, playTime, 1,
                                       [this] { ++continued; }));
    Step();
    return PopupVictory::Instance();
  }
  // The tests compare this count before and after, so entries already in the record don't matter.
  int PiggyDrops() { return static_cast<int>(Record().PiggyAdsUserRoamingData().ListPiggyAdsItem().size()); }
  // Must name the same mode, stage and difficulty as Open, or a stored record would belong to
  // another stage and the dialog would not find it.
  int Key() const { return GamePlayUtility::GetStageKey(GameModeType::Campaign, 5, DifficultyType::NORMAL); }

  // A count and not a flag, so a callback that ran twice would show.
  int continued = 0;
};

// The record is given its totals first, standing for amounts that are already booked; the dialog
// may display 200 and 30 but must leave 1000 and 70 alone.
TEST_F(PopupVictoryTest, ShowsTheBookedAmountsAndDoesNotPayThemAgain) {
  Record().SetMoney(1000);
  Record().SetExp(70);
  PopupVictory* p = Open(200, 30);
  ASSERT_TRUE(Shown(p));
  EXPECT_EQ(p->textBonusCoin->text(), "200");
  EXPECT_EQ(p->textBonusExp->text(), "30");
  EXPECT_EQ(effects->fireworks, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0) << "the result dialogs do not pause";
  // Longer than the dialog's own delays of up to 2 s, so a late payment would be seen as well.
  Seconds(3);
  EXPECT_EQ(Record().Money(), 1000);
  EXPECT_EQ(Record().Exp(), 70);
}

// The coins of the battle are paid a second time, 1000 + 200 = 1200, while the text shows the
// battle's total, 200 + 200 = 400.
TEST_F(PopupVictoryTest, AFinishedRewardedAdPaysTheCoinsOnceMore) {
  Record().SetMoney(1000);
  ads->rewardVideoReady = true;
  PopupVictory* p = Open(200);
  ASSERT_TRUE(Shown(p->buttonX2Reward.Get()));
  // Emptied so that the check further down sees just the loads requested from here on.
  ads->loads.clear();  // the root object's requests at wake
  Press(p->buttonX2Reward);
  Press(p->buttonX2Reward);
  EXPECT_EQ(ads->shown.size(), 1u) << "a second press while the ad plays shows nothing";
  ASSERT_TRUE(ads->Answer(platform::AdOutcome::Finished));
  EXPECT_EQ(Record().Money(), 1200);
  EXPECT_EQ(p->textBonusCoin->text(), "400");
  EXPECT_EQ(p->WatchedCount(), 1);
  EXPECT_FALSE(Shown(p->buttonX2Reward.Get()));
  EXPECT_TRUE(ads->loads.empty()) << "rewarded videos load by themselves; the ready one is not asked for again";
  EXPECT_EQ(Events("ads_impression"), 1);
  EXPECT_EQ(Events("ads_complete"), 1);
  // Called directly because the button is hidden by now; the limit must hold in the method too and
  // not just through the hidden button.
  p->OnX2Reward();
  EXPECT_EQ(ads->shown.size(), 1u) << "at most one double reward";
  EXPECT_EQ(Record().Money(), 1200);
}

// All three ways to miss the reward must leave the money, the text and the button as they were.
// The outcomes share one record and one event log, so the zero for "ads_complete" covers the
// earlier rounds too.
TEST_F(PopupVictoryTest, AnAdThatDidNotFinishPaysNothing) {
  // Skipped: closed without the reward; NotAvailable: the network refuses the show; Failed: the
  // adapter is replaced while the ad plays.
  for (AdsCallbackType outcome : {AdsCallbackType::Skipped, AdsCallbackType::NotAvailable, AdsCallbackType::Failed}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    Record().SetMoney(1000);
    ads->rewardVideoReady = true;
    ads->refuseShow = outcome == AdsCallbackType::NotAvailable;
    PopupVictory* p = Open(200);
    Press(p->buttonX2Reward);
    if (outcome == AdsCallbackType::Skipped) {
      ASSERT_TRUE(ads->Answer(platform::AdOutcome::Skipped));
    }
    if (outcome == AdsCallbackType::Failed) {
      // A new Init while the ad is playing gives up the old show; the frame after it lets that
      // outcome reach the dialog.
      AdsManager::Instance().Init();
      Step();
    }
    ads->refuseShow = false;
    // Drops a show that was never answered, so it can't take the answer meant for the next round.
    ads->pending.clear();
    EXPECT_EQ(Record().Money(), 1000);
    EXPECT_EQ(p->textBonusCoin->text(), "200");
    EXPECT_TRUE(Shown(p->buttonX2Reward.Get())) << "another try stays possible";
    EXPECT_EQ(Events("ads_complete"), 0);
    ads->rewardVideoReady = false;
    // The button follows the ad's readiness when the dialog is refreshed, so the refresh is asked
    // for here.
    p->UpdateUI();
    EXPECT_FALSE(Shown(p->buttonX2Reward.Get())) << "no ad ready, no button";
    p->OnClose();
  }
}

// Follows one press of Continue through its steps: the piggy bank is fed at once, the wait runs,
// then an interstitial comes or the callback runs directly.
TEST_F(PopupVictoryTest, ContinueWaitsTwoSecondsFeedsThePiggyBankAndShowsAnInterstitialWhenDue) {
  struct Row {
    const char* name;
    bool adsRemoved, interstitialReady, watched;
    bool interstitial;
    int piggyDrops;
  };
  // A watched rewarded ad takes away both the interstitial and the piggy bank entry: the last row
  // has an interstitial ready and still expects neither. Removed ads take away just the
  // interstitial.
  const Row rows[] = {
      {"no ad ready", false, false, false, false, 1},
      {"ads removed", true, true, false, false, 1},
      {"interstitial", false, true, false, true, 1},
      {"after a rewarded ad", false, true, true, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild();
    // Rebuild does not touch this counter of the test, so it is reset by hand for each row.
    continued = 0;
    Record().Setting().SetIsRemovedAds(r.adsRemoved);
    const int dropsBefore = PiggyDrops();
    ads->rewardVideoReady = r.watched;
    PopupVictory* p = Open(200);
    if (r.watched) {
      Press(p->buttonX2Reward);
      ASSERT_TRUE(ads->Answer(platform::AdOutcome::Finished));
      // Forgets the rewarded ad, so the list holds nothing but what Continue shows.
      ads->shown.clear();
    }
    ads->interstitialReady = r.interstitialReady;
    Press(p->buttonContinue);
    EXPECT_TRUE(p->IsClickContinues());
    // Checked before time moves on: the entry is made by the press itself, not at the end of the
    // wait.
    EXPECT_EQ(PiggyDrops() - dropsBefore, r.piggyDrops);
    // 1.9 s and then 0.2 s more bracket the 2 s wait: nothing may happen at 1.9, and everything
    // must have begun by 2.1.
    Seconds(1.9);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(ads->shown.empty());
    Seconds(0.2);
    if (r.interstitial) {
      EXPECT_EQ(continued, 0) << "waits for the ad";
      ASSERT_EQ(ads->shown, std::vector<platform::AdKind>{platform::AdKind::Interstitial});
      EXPECT_TRUE(Shown(loading));
      EXPECT_EQ(effects->adsEarn, 1);
      // Even a failed ad has to lead on, or the player would be stuck behind the loading panel;
      // the next interstitial is requested as well.
      ASSERT_TRUE(ads->Answer(platform::AdOutcome::Failed));
      EXPECT_EQ(ads->loads.back(), platform::AdKind::Interstitial);
    } else {
      EXPECT_TRUE(ads->shown.empty());
    }
    EXPECT_EQ(continued, 1);
    if (r.piggyDrops > 0) {
      // The newest entry is the last one, and it records the battle's coins, stage and difficulty.
      const PiggyAdsItemUserData& drop = Record().PiggyAdsUserRoamingData().ListPiggyAdsItem().back();
      EXPECT_EQ(drop.CointReward(), 200);
      EXPECT_EQ(drop.StageIndex(), 5);
      EXPECT_EQ(drop.DifficultyType(), DifficultyType::NORMAL);
    }
  }
}

// The first press locks both buttons: the second Try again and the Continue after it add no piggy
// bank entry and start no second action.
TEST_F(PopupVictoryTest, TryAgainReplaysTheStageAfterTwoSecondsOnce) {
  const int dropsBefore = PiggyDrops();
  PopupVictory* p = Open(200);
  Press(p->buttonTryAgain);
  Press(p->buttonTryAgain);
  Press(p->buttonContinue);
  EXPECT_EQ(PiggyDrops() - dropsBefore, 1) << "only the first press counts";
  EXPECT_EQ(effects->adsEarn, 1);
  Seconds(1.9);
  EXPECT_EQ(ActiveSceneName(), "CoreTestEmpty");
  // These frames carry the clock past 2 s and let the scene change take effect.
  Step(10);
  EXPECT_EQ(ActiveSceneName(), "Battle");
  EXPECT_EQ(BattlefieldController::StageIndex, 5) << "the same stage";
}

TEST_F(PopupVictoryTest, TimeAndBestTimeWithoutAnAccountShowNoRank) {
  auto ranking = std::make_shared<ScriptedRanking>();
  StageRankingService::Install(ranking);
  struct Row {
    int64_t playTime, previousBest;
    const char* time;
    bool bestShown;
    const char* best;
  };
  // 125 s is 2 x 60 + 5, written "2m:5s" without a leading zero. The best time is the lower of the
  // stored and the new one: 100 stays ahead of 125 as "1m:40s", while 90 beats 100. With neither,
  // the best time is hidden.
  const Row rows[] = {
      {125, 0, "2m:5s", true, "Best: 2m:5s"},
      {125, 100, "2m:5s", true, "Best: 1m:40s"},
      {90, 100, "1m:30s", true, "Best: 1m:30s"},
      {0, 0, "0m:0s", false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.playTime);
    // Each row starts without a stored best time; one left by the row before would win the
    // comparison.
    Record().MapUserRomaingData().StageRanking().clear();
    if (r.previousBest > 0) Record().MapUserRomaingData().SetStageRankingData(Key(), 3, r.previousBest, 0);
    PopupVictory* p = Open(200, 30, r.playTime);
    EXPECT_EQ(p->textTimeCurrent->text(), r.time);
    EXPECT_EQ(Shown(p->textBestTime.Get()), r.bestShown);
    if (r.bestShown) {
      EXPECT_EQ(p->textBestTime->text(), r.best);
    }
    EXPECT_FALSE(Shown(p->textRankCurrent.Get()));
    EXPECT_FALSE(Shown(p->imageArrowRank.Get()));
    p->OnClose();
  }
  EXPECT_TRUE(ranking->sent.empty()) << "no account token, no ranking update";
}

// Answers the request by hand and checks both what is stored and what is drawn. The stored rank is
// the answered one, while the text shows it plus one.
TEST_F(PopupVictoryTest, ARankingAnswerStoresTheRankAndShowsItsChange) {
  auto ranking = std::make_shared<ScriptedRanking>();
  StageRankingService::Install(ranking);
  Record().SetAuthToken("token-1");
  struct Row {
    const char* name;
    int64_t previousRank;  // -1: none stored
    int64_t answeredRank;  // the player's entry in the answer; -2: no entry
    bool arrow;
    const char* rankText;
    const char* change;
    engine::Color colour;
  };
  // The two differ clearly in their red channel, 0.35 against 0.93, so the check below compares
  // that one alone.
  const engine::Color green{0.35f, 0.85f, 0.35f, 1}, red{0.93f, 0.27f, 0.24f, 1};
  // From 5 to 2 is better by 5 - 2 = 3, shown green beside "Rank 3". From 2 to 6 is worse by 4,
  // shown red beside "Rank 7". From 5 to -1 the change is 5 - (-1) = 6 and its arrow is drawn, but
  // the rank text is hidden.
  const Row rows[] = {
      {"better", 5, 2, true, "Rank 3", "3", green},
      {"worse", 2, 6, true, "Rank 7", "4", red},
      {"a previous rank of 0 shows no arrow", 0, 4, false, "Rank 5", "", green},
      {"unchanged", 3, 3, false, "Rank 4", "", green},
      {"rank -1 hides the rank text", 5, -1, true, "", "6", green},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ranking->sent.clear();
    ranking->waiting.clear();
    Record().MapUserRomaingData().StageRanking().clear();
    if (r.previousRank >= 0) Record().MapUserRomaingData().SetStageRankingData(Key(), r.previousRank, 200, 0);
    PopupVictory* p = Open(200, 30, 125);
    // The request goes out while the dialog opens, without any press.
    ASSERT_EQ(ranking->sent.size(), 1u);
    EXPECT_EQ(ranking->sent[0].authToken, "token-1");
    EXPECT_EQ(ranking->sent[0].timePlaySeconds, 125);
    EXPECT_EQ(ranking->sent[0].magicBookUse, 1);
    StageRankingItem mine("", "en", "Player", 125, 1);
    mine.isOwner = true;
    mine.Rank = r.answeredRank;
    // The rival comes first, so the dialog has to look for the entry marked as the player's own;
    // taking the first would store the wrong rank.
    ranking->waiting[0](GameClientCode::SUCCESS, {StageRankingItem("", "fr", "Rival", 80, 0), mine});
    EXPECT_EQ(Record().MapUserRomaingData().GetStageRank(Key()), r.answeredRank);
    // The new time replaces the stored 200.
    EXPECT_EQ(Record().MapUserRomaingData().GetTimePlay(Key()), 125);
    EXPECT_EQ(Shown(p->imageArrowRank.Get()), r.arrow);
    EXPECT_EQ(Shown(p->textRankCurrent.Get()), r.answeredRank >= 0);
    if (r.answeredRank >= 0) {
      EXPECT_EQ(p->textRankCurrent->text(), r.rankText);
    }
    if (r.arrow) {
      EXPECT_EQ(p->textRankChange->text(), r.change);
      if (r.answeredRank >= 0) {
        EXPECT_EQ(p->textRankChange->color().r, r.colour.r);
      }
    }
    p->OnClose();
  }
}

// The play time of 125 would beat the stored 300, and still neither the time nor the rank may be
// written when the answer fails.
TEST_F(PopupVictoryTest, AFailedRankingAnswerChangesNothing) {
  // The interim service posts through the server client, whose local responder answers empty.
  StageRankingService::Install(std::make_shared<StageRankingService>());
  Record().SetAuthToken("token-1");
  Record().MapUserRomaingData().SetStageRankingData(Key(), 4, 300, 2);
  PopupVictory* p = Open(200, 30, 125);
  // Gives the posted request time to be answered.
  Seconds(1);
  EXPECT_EQ(Record().MapUserRomaingData().GetStageRank(Key()), 4);
  EXPECT_EQ(Record().MapUserRomaingData().GetTimePlay(Key()), 300);
  EXPECT_FALSE(Shown(p->textRankCurrent.Get()));
  EXPECT_FALSE(Shown(p->imageArrowRank.Get()));
}

TEST_F(PopupVictoryTest, TheChristmasDropComesOnlyWhileTheEventIsOpenAndDropsRemain) {
  // A chance of 100 percent takes the luck out of the test, and "01" is the quantity of 3 checked
  // in the message below.
  WriteResource("EventData.json", R"({"chrismas": [], "chrismasRewardDropPercent": 100,
    "chrismasCampaignReward": {"00": [{"00": 0, "01": 3, "02": 22, "10": 1, "11": 0}]}})");
  struct Row {
    bool open;
    int remain;
    bool drop;
  };
  for (const Row& r : {Row{true, 1, true}, Row{false, 1, false}, Row{true, 0, false}}) {
    SCOPED_TRACE(testing::Message() << r.open << " " << r.remain);
    // A fresh set of dialogs, so a message opened for the row before can't be taken for this
    // one's.
    Rebuild();
    if (r.open) EventService::Install(std::make_shared<OpenChristmas>());
    ChrismasEventRoamingData& christmas = Record().ChrismasEventData();
    // Brings the event's counters up to date first; the loop below then uses up drops until just
    // the wanted number remains.
    christmas.RefreshData();
    while (christmas.NumberRewardCampaignRemain() > r.remain) christmas.AddNumberRewardCampaign();
    // The loop can lower the number but not raise it, so this stops a row whose starting number
    // was already too small.
    ASSERT_EQ(christmas.NumberRewardCampaignRemain(), r.remain);
    Open();
    Seconds(1.4);
    // There is no instance as long as no message has been opened, hence the null check before
    // Shown. The 1.4 s and the 0.2 s after it bracket a delay of 1.5 s.
    EXPECT_FALSE(PopupMessage::Instance() && Shown(PopupMessage::Instance()));
    Seconds(0.2);
    PopupMessage* m = PopupMessage::Instance();
    EXPECT_EQ(m && Shown(m), r.drop);
    // A drop uses up one of those remaining; a closed event or an empty count leaves the number
    // alone.
    EXPECT_EQ(christmas.NumberRewardCampaignRemain(), r.drop ? r.remain - 1 : r.remain);
    if (r.drop) {
      EXPECT_EQ(m->giftsLb->text(), "<b>Rewards</b>");
      ASSERT_NE(m->Data(), nullptr);
      ASSERT_EQ(m->Data()->items.size(), 1u);
      EXPECT_EQ(m->Data()->items[0].quantity, 3);
    }
    // Needed inside the loop, not just in TearDown: the second row expects the event to be closed.
    EventService::Uninstall();
  }
}

}  // namespace
