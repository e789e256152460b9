// The home screen's greeting: at most one notice per visit, none below the first tutorial checkpoint or
// while the tournament panel is open, the tournament notice held back, and the rating request made at
// most once per run of the app.
#include <string>

#include "core/screens/PanelController.h"
#include "data/MapUserRomaingData.h"
#include "liveops/PopupPromoService.h"
#include "data/AutoSaveData.h"
#include "engine/ui/Toggle.h"
#include "screens/home/PanelHome.h"
#include "screens/home/PopupIran.h"
#include "services/PremiumService.h"
#include "tests/screens/ScreensFixture.h"
#include "tournament/PanelTournament.h"
#include "tournament/TournamentRoamingData.h"

namespace screenstest {
namespace {

class HomePopupTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Home");
    go->SetActive(false);  // the decision step alone, without the screen's own start
    home = go->AddComponent<PanelHome>();
    panels = engine::GameObject::Create("Panels")->AddComponent<PanelController>();
  }
  // A player who has played: past the first guide, stages cleared, a rating due.
  void Progressed(int checkpoint, int stage) {
    Record().SetTutorialCheckpoint(checkpoint);
    Record().MapUserRomaingData().UnlockMapTo(DifficultyType::EASY, stage);
    Record().SetCanShowRating(true);
    Record().SetIsRatingLoaded(false);
  }
  PanelHome* home = nullptr;
  PanelController* panels = nullptr;
};

TEST_F(HomePopupTest, NothingShowsBelowTheFirstCheckpointOrWhileTheTournamentPanelIsOpen) {
  const struct {
    int checkpoint;
    bool tournamentOpen, suppressed;
  } cases[] = {{0, false, true}, {14, false, true}, {15, true, true}, {15, false, false}, {40, false, false}};
  for (const auto& c : cases) {
    Progressed(c.checkpoint, 12);
    engine::GameObject* tournamentGo = engine::GameObject::Create("Tournament");
    tournamentGo->SetActive(c.tournamentOpen);
    panels->SetPanelTournament(tournamentGo->AddComponent<PanelTournament>());
    home->isReloaded = false;
    EXPECT_EQ(home->ShowFirstDuePopup(), c.suppressed) << c.checkpoint;
    EXPECT_TRUE(home->IsReloaded());
    // The rating request is the last step: a suppressed visit leaves it for later.
    EXPECT_EQ(Record().CanShowRating(), c.suppressed) << c.checkpoint;
    EXPECT_EQ(Record().IsRatingLoaded(), !c.suppressed) << c.checkpoint;
    engine::Destroy(tournamentGo);
    Step();
  }
}

TEST_F(HomePopupTest, TheTournamentNoticeWaitsForTheTournamentAndTheRatingIsAskedOncePerRun) {
  Progressed(30, 12);
  Record().TournamentRoamingData().SetIsShowPopupNewTournament(false);
  // Far past the promotion limit: no promotion is tried, the rating may still be asked.
  for (int i = 0; i < 9; ++i) PopupPromoService::Instance().AddNumberShow("test_promo");
  EXPECT_FALSE(home->ShowFirstDuePopup());
  EXPECT_FALSE(Record().TournamentRoamingData().IsShowPopupNewTournament()) << "held, not spent";
  EXPECT_FALSE(Record().CanShowRating());
  EXPECT_TRUE(Record().IsRatingLoaded());

  // A later victory asks again; the run has had its request.
  Record().SetCanShowRating(true);
  EXPECT_FALSE(home->ShowFirstDuePopup());
  EXPECT_TRUE(Record().CanShowRating()) << "not asked a second time in this run";

  // Below stage 3 there is no rating request at all.
  Record().SetIsRatingLoaded(false);
  Record().MapUserRomaingData().EasyMaps().clear();
  Record().MapUserRomaingData().RefreshData();
  Record().MapUserRomaingData().UnlockMapTo(DifficultyType::EASY, 2);
  EXPECT_FALSE(home->ShowFirstDuePopup());
  EXPECT_TRUE(Record().CanShowRating());
  PopupPromoService::Instance().Reset();
}

TEST_F(HomePopupTest, TheGreetingWaitsASecondAndStartsAfreshWhenTheHomeWasHiddenMeanwhile) {
  Progressed(30, 12);
  engine::GameObject* go = home->gameObject();
  go->SetActive(true);
  Step(kFramesPerSecond / 2);
  go->SetActive(false);
  Step(kFramesPerSecond);
  EXPECT_FALSE(home->IsReloaded()) << "stopped during its wait";
  EXPECT_TRUE(Record().CanShowRating());
  go->SetActive(true);
  Step(kFramesPerSecond - 2);
  EXPECT_FALSE(home->IsReloaded()) << "a full second again";
  Step(3);
  EXPECT_TRUE(home->IsReloaded());
  EXPECT_FALSE(Record().CanShowRating()) << "the rating request was made";
  // Shown again on this visit, it does not greet twice.
  Record().SetCanShowRating(true);
  Record().SetIsRatingLoaded(false);
  go->SetActive(false);
  go->SetActive(true);
  Step(2 * kFramesPerSecond);
  EXPECT_TRUE(Record().CanShowRating());
}

// The premium edition's grant takes the first visit's turn, once per run.
TEST_F(HomePopupTest, ThePremiumGrantTakesTheFirstVisitOfTheRunOnly) {
  Progressed(30, 12);
  Record().TournamentRoamingData().SetIsShowPopupNewTournament(false);
  for (int i = 0; i < 9; ++i) PopupPromoService::Instance().AddNumberShow("test_promo");
  GameSetup::Instance()->SetGameProviderType(GameProviderType::ANDROID_PREMIUM);
  PremiumService::Instance().Reset();
  EXPECT_TRUE(home->ShowFirstDuePopup());
  EXPECT_TRUE(Record().Setting().IsRemovedAds());
  EXPECT_TRUE(Record().CanShowRating()) << "the notice had the turn";
  EXPECT_FALSE(home->ShowFirstDuePopup());
  EXPECT_FALSE(Record().CanShowRating());
  PremiumService::Instance().Reset();
  GameSetup::Instance()->SetGameProviderType(GameProviderType::ANDROID);
}

TEST_F(HomePopupTest, TheCountryNoticeStopsOnlyWhenItsToggleIsOnAtOK) {
  engine::GameObject* go = engine::GameObject::Create("PopupIran");
  go->SetActive(false);
  PopupIran* notice = go->AddComponent<PopupIran>();
  engine::GameObject* toggleGo = Child(go, "DontShow");
  notice->toggleShowPopup = toggleGo->AddComponent<engine::Toggle>();
  notice->toggleShowPopup->SetIsOn(true, false);
  go->SetActive(true);
  EXPECT_FALSE(notice->toggleShowPopup->isOn()) << "it starts switched off";

  ASSERT_TRUE(Record().Setting().IsShowPopupIran());
  notice->OnClickOK();
  EXPECT_TRUE(Record().Setting().IsShowPopupIran());
  notice->toggleShowPopup->SetIsOn(true, false);
  notice->OnClickOK();
  EXPECT_FALSE(Record().Setting().IsShowPopupIran());
  EXPECT_FALSE(AutoSaveData::HasPending()) << "kept for the record's next save, none asked for";
}

}  // namespace
}  // namespace screenstest
