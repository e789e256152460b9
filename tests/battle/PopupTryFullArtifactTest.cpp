// The trial offer after a lost campaign battle: when the service offers a set (a table of the
// conditions), that its CompleteGame listener is registered once however often Init runs and
// remembers only campaign losses, and the offer dialog's texts, pictures and buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "tests/battle/PopupFixture.h"

namespace {

using namespace popuptest;

class PopupTryFullArtifactTest : public PopupFixture {
 protected:
  // Keeps the shipped gameplay data and replaces just the offer table, so the stages and limits in
  // the tests don't depend on the shipped offers. The files are written before Init runs.
  void SetUp() override {
    PopupFixture::SetUp();
    // Two offers: Spain on stages 3..7 (twice a run), Demeter on 3..9 (five times a run).
    nlohmann::json gameplay = nlohmann::json::parse(ReadShipped("GamePlayData.json"));
    // Keys "00" and "01" are the first and last stage, "02" the set's number (8 is Spain, 1 is
    // Demeter) and "03" the limit of shows. The order counts: stage 5 lies in both ranges, and
    // Spain's entry is met first.
    gameplay["tryFullArtifacts"] = nlohmann::json::parse(
        R"([{"00": 3, "01": 7, "02": 8, "03": 2}, {"00": 3, "01": 9, "02": 1, "03": 5}])");
    WriteResource("GamePlayData.json", gameplay.dump());
    WriteResource("Localization/English.json", R"({"language": "English", "code": "en", "terms": {
      "ui/try_artifact_elcid": "Try the Spain set", "ui/try_artifact_demeter": "Try the Demeter set"}})");
    ASSERT_TRUE(GameLocalize::Service().LoadFolder("Localization"));
    // The offers of the asset: the remote configuration is not fetched.
    GameRemoteConfig::Instance().Reset();
    TryFullArtifactService::Init();
  }

  // Reads from the source tree, not from the test's resource folder. A file that can't be opened
  // gives an empty string, on which the JSON parse in SetUp throws.
  static std::string ReadShipped(const std::string& relativePath) {
    std::ifstream in(std::string(MB_SOURCE_DIR) + "/resources/" + relativePath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A finished battle as the result flow reports it.
  void Complete(GameModeType mode, int stage, const std::any& param) {
    // The event carries just the result, so the mode and stage must be in the controller before it
    // is posted; the listener takes the lost stage from there.
    BattlefieldController::ModeIndex = static_cast<int>(mode);
    BattlefieldController::StageIndex = stage;
    EventDispatcher::Instance().PostEvent(EventID::CompleteGame, param);
  }
};

// The first row meets every condition for an offer, and the other rows vary the inputs around it
// to show which of them withdraws the offer or changes the set.
TEST_F(PopupTryFullArtifactTest, WhenTheOfferComes) {
  struct Row {
    const char* name;
    int lastLost;  // the campaign stage lost before, 0 for none
    bool isWin;
    GameModeType mode;
    int stage;
    bool cleared;     // this stage already won at this difficulty
    int triedSet;     // a set already tried in this save, 0 for none
    int spainShows;   // offers of Spain shown in this run
    int offeredSet;   // 0: no offer
  };
  // Stage 8 is outside 3..7 but inside 3..9, so it gets set 1. Stage 5 with Spain tried, or shown
  // twice, gets nothing although 3..9 covers it too: the first entry whose range fits decides
  // alone, and a refusal there does not pass on to the next entry.
  const Row rows[] = {
      {"second loss in a row", 5, false, GameModeType::Campaign, 5, false, 0, 0, 8},
      {"first loss of the run", 0, false, GameModeType::Campaign, 5, false, 0, 0, 0},
      {"another stage lost before", 6, false, GameModeType::Campaign, 5, false, 0, 0, 0},
      {"a win", 5, true, GameModeType::Campaign, 5, false, 0, 0, 0},
      {"not the campaign", 5, false, GameModeType::Olympus, 5, false, 0, 0, 0},
      {"stage already cleared", 5, false, GameModeType::Campaign, 5, true, 0, 0, 0},
      {"ranges include both ends: 3", 3, false, GameModeType::Campaign, 3, false, 0, 0, 8},
      {"ranges include both ends: 7", 7, false, GameModeType::Campaign, 7, false, 0, 0, 8},
      {"past the first range", 8, false, GameModeType::Campaign, 8, false, 0, 0, 1},
      {"past every range", 10, false, GameModeType::Campaign, 10, false, 0, 0, 0},
      {"set tried: the later entry is not considered", 5, false, GameModeType::Campaign, 5, false, 8, 0, 0},
      {"another set tried", 5, false, GameModeType::Campaign, 5, false, 1, 0, 8},
      {"shown once, limit 2", 5, false, GameModeType::Campaign, 5, false, 0, 1, 8},
      {"shown up to the limit", 5, false, GameModeType::Campaign, 5, false, 0, 2, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Forgets the stage lost in the row before; without it the "first loss of the run" row would
    // still find stage 5 and get an offer. The tried sets and won stages live in the save, so they
    // are emptied separately below.
    TryFullArtifactService::Instance().Clear();
    // The earlier loss goes through the real event, so the listener has to be registered for any
    // row to get an offer.
    if (r.lastLost > 0) Complete(GameModeType::Campaign, r.lastLost, false);
    MapUserRomaingData& map = Record().MapUserRomaingData();
    map.ArtifactTrials().clear();
    map.NormalMaps().clear();
    if (r.cleared) map.UnlockMap(DifficultyType::NORMAL, r.stage);
    if (r.triedSet != 0) map.AddTrialFullArtifactTrial(static_cast<TroopClothSets>(r.triedSet));
    for (int i = 0; i < r.spainShows; ++i) TryFullArtifactService::AddNumberShow(TroopClothSets::Spain);
    const auto offer = TryFullArtifactService::CanShowTryArtifact(r.isWin, r.mode, r.stage, DifficultyType::NORMAL);
    EXPECT_EQ(offer.has_value(), r.offeredSet != 0);
    // A missing offer was already compared above; the guard keeps the set check from reading an
    // empty optional.
    if (offer) {
      EXPECT_EQ(static_cast<int>(offer->troopClothType), r.offeredSet);
    }
  }
}

TEST_F(PopupTryFullArtifactTest, InitRegistersTheListenerOnceAndOnlyCampaignLossesCount) {
  // SetUp has already run Init, so this count includes the listener and the two further calls must
  // leave it as it is.
  const int registered = EventDispatcher::Instance().ListenerCount(EventID::CompleteGame);
  TryFullArtifactService::Init();
  TryFullArtifactService::Init();
  EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::CompleteGame), registered);

  TryFullArtifactService& service = TryFullArtifactService::Instance();
  Complete(GameModeType::Campaign, 6, false);
  EXPECT_EQ(service.FinalStageLose(), 6);
  Complete(GameModeType::Campaign, 9, true);
  EXPECT_EQ(service.FinalStageLose(), 6) << "a win changes nothing";
  // The Hell result carries an int where the campaign's carries a bool, so the listener must not
  // read it as a bool before it has checked the mode. Stages 4 and 2 differ from 6, so a wrongly
  // remembered one would show.
  Complete(GameModeType::Hell, 4, 3);
  Complete(GameModeType::Olympus, 2, false);
  EXPECT_EQ(service.FinalStageLose(), 6) << "other modes change nothing";
  Complete(GameModeType::Campaign, 7, false);
  EXPECT_EQ(service.FinalStageLose(), 7);
}

// Sets three offers in turn on one open dialog, then presses its buttons; the counters tell which
// callback ran and how often.
TEST_F(PopupTryFullArtifactTest, TheDialogShowsTheOfferedSetAndRunsItsActions) {
  int again = 0, continued = 0;
  battle->ShowPanel(PanelType::PopupFullArtifact);
  Step();
  PopupTryFullArtifact* p = PopupTryFullArtifact::Instance();
  ASSERT_TRUE(p);
  FullArtifactItem offer;
  offer.troopClothType = TroopClothSets::Spain;
  p->SetInfo(offer, [&] { ++again; }, [&] { ++continued; });
  EXPECT_TRUE(Shown(p));
  EXPECT_EQ(p->textDescription->text(), "Try the Spain set");
  EXPECT_EQ(p->imageScreen->spritePath(), p->spriteSpain);
  offer.troopClothType = TroopClothSets::Demeter;
  p->SetInfo(offer, [&] { ++again; }, [&] { ++continued; });
  EXPECT_EQ(p->textDescription->text(), "Try the Demeter set");
  EXPECT_EQ(p->imageScreen->spritePath(), p->spriteDemeter);
  // Ares has neither text nor picture here: SetInfo logs that and leaves what the Demeter offer
  // had set.
  offer.troopClothType = TroopClothSets::Ares;
  p->SetInfo(offer, [&] { ++again; }, [&] { ++continued; });
  EXPECT_TRUE(logs.Has("[Artifact] Not implement: "));
  EXPECT_EQ(p->textDescription->text(), "Try the Demeter set") << "another set leaves the text";

  // No interstitial is ready yet, so the callback runs within the press. The dialog stays usable,
  // and the next presses go to the same instance.
  Press(p->buttonContinue);
  EXPECT_EQ(continued, 1);
  ads->interstitialReady = true;
  Press(p->buttonAgain);
  EXPECT_EQ(again, 0) << "waits for the ad";
  EXPECT_TRUE(Shown(loading));
  // The again callback is held back until the ad is answered, with the loading panel shown
  // meanwhile.
  ASSERT_TRUE(ads->Answer(platform::AdOutcome::Finished));
  EXPECT_EQ(again, 1);
  Record().Setting().SetIsRemovedAds(true);
  Press(p->buttonAgain);
  EXPECT_EQ(again, 2) << "ads removed: at once";
  // The single entry is the interstitial of the first press; the press with ads removed added
  // none.
  EXPECT_EQ(ads->shown.size(), 1u);
}

}  // namespace
