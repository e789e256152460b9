// Light panels and the panel controller: the back key on press, the loading overlays, the processing
// overlay, the not-enough and tournament messages and the reward-advert panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameLocalize.h"
#include "core/screens/Panel.h"
#include "core/screens/PanelController.h"
#include "core/screens/PopupMessage.h"
#include "data/DataUtility.h"
#include "engine/ui/Canvas.h"
#include "tests/core/ScreenTestFixture.h"
#include "tournament/TournamentManager.h"

namespace {

using namespace screentest;
using ::testing::ElementsAre;

// Builds one PanelController with its overlays as inactive children, wired by hand as a scene
// would do it. The tournament manager is process-wide, so a fresh value is assigned before and
// after each test.
class ScreenPanelTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    TournamentManager::Instance() = TournamentManager();
    engine::GameObject* panels = engine::GameObject::Create("Panels");
    panels->AddComponent<engine::RectTransform>();
    panels->AddComponent<engine::Canvas>();
    controller = panels->AddComponent<PanelController>();
    // This ends up as the id in the store link that the tournament test expects.
    controller->appIdentifier = "mythbattle";
    loading = Child<PanelLoading>("Loading", panels);
    engine::GameObject* progress = engine::GameObject::Create("Progress");
    progress->transform()->SetParent(loading->transform(), false);
    loading->textProgress = progress->AddComponent<engine::Text>();
    controller->panelLoading = loading;
    mini = engine::GameObject::Create("MiniLoading");
    mini->transform()->SetParent(panels->transform(), false);
    mini->SetActive(false);
    controller->miniLoading = mini;
    tournamentPanel = Child<PanelTournament>("Tournament", panels);
    controller->panelTournament = tournamentPanel;
    offer = Child<PopupRewardAds>("RewardAds", panels);
    controller->popupRewardAds = offer;
  }
  void TearDown() override {
    TournamentManager::Instance() = TournamentManager();
    ScreenFixture::TearDown();
  }

  // An inactive child of `parent` carrying T.
  template <class T>
  T* Child(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    // The object is switched off before T is added, so the component starts life closed and its
    // first activation is the test's own Open or Show.
    go->SetActive(false);
    return go->AddComponent<T>();
  }
  // The panel is placed under the controller, whose PanelStack the back key tests inspect.
  Panel* EscapablePanel(const std::string& name) {
    Panel* p = Child<Panel>(name, controller->gameObject());
    p->canEscapeKeyClose = true;
    return p;
  }

  PanelController* controller = nullptr;
  PanelLoading* loading = nullptr;
  engine::GameObject* mini = nullptr;
  PanelTournament* tournamentPanel = nullptr;
  PopupRewardAds* offer = nullptr;
};

TEST_F(ScreenPanelTest, TheBackKeyPressClosesOnlyTheLastOpenedEscapablePanel) {
  Panel* a = EscapablePanel("A");
  Panel* b = EscapablePanel("B");
  Step();
  a->Open();
  b->Open();
  // The stack lists the oldest panel first, so the back key works from its end.
  EXPECT_THAT(controller->PanelStack(), ElementsAre(a, b));
  PressEscape();
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  // The release makes the next PressEscape a new press; the first press must close B alone.
  ReleaseEscape();
  PressEscape();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(controller->PanelStack().empty());
}

TEST_F(ScreenPanelTest, OnePressClosesTheTopLightPanelAndTheTopManagedScreen) {
  WriteCatalogue();
  Panel* a = EscapablePanel("A");
  Step();
  menu->ShowPanel(kDialogA, 0);
  a->Open();
  // PressEscape steps a frame of its own, so the state between press and release can be checked:
  // the light panel is already closed, the dialog is still there.
  PressEscape();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_NE(DialogA::Instance(), nullptr) << "managed screens take the key on its release";
  ReleaseEscape();
  EXPECT_EQ(DialogA::Instance(), nullptr);
}

TEST_F(ScreenPanelTest, AClosedPanelNeverAnswersTheBackKeyAgain) {
  Panel* a = EscapablePanel("A");
  Step();
  int closes = 0;
  a->CbOnClose.AddListener([&closes] { ++closes; });
  a->Open();
  ASSERT_TRUE(a->IsListeningToEscape());
  tutorialOverlay->SetActive(true);  // a guide step starts while the panel is open
  // The overlay is up during the close, so the panel has to stop listening even while a guide step
  // is showing. A listener left behind would close it a second time on the tap below and raise the
  // count to 2.
  a->Close();
  EXPECT_FALSE(a->IsListeningToEscape());
  tutorialOverlay->SetActive(false);
  TapEscape();
  EXPECT_EQ(closes, 1);
}

TEST_F(ScreenPanelTest, APanelOpenedDuringAGuideStepIgnoresTheBackKey) {
  Panel* a = EscapablePanel("A");
  Step();
  tutorialOverlay->SetActive(true);
  // What counts is the overlay's state at the moment of opening. Hiding it later does not register
  // the panel after the fact, so it stays out of the stack.
  a->Open();
  tutorialOverlay->SetActive(false);
  TapEscape();
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_TRUE(controller->PanelStack().empty());
}

TEST_F(ScreenPanelTest, TheLoadingScreenClosesItselfAfterItsTime) {
  Step();
  // The first argument is the time in seconds, the second chooses the small indicator over the
  // full screen.
  controller->OpenLoading(0.5f, false);
  EXPECT_TRUE(loading->gameObject()->activeSelf());
  EXPECT_EQ(loading->StatusText(), "");
  // 31/64 = 0.484 s is still short of 0.5 s; three more frames make 34/64 = 0.53 s.
  Step(31);
  EXPECT_TRUE(loading->gameObject()->activeSelf());
  Step(3);
  EXPECT_FALSE(loading->gameObject()->activeSelf());

  controller->OpenLoading(0.0f, false);
  Step(200);
  EXPECT_TRUE(loading->gameObject()->activeSelf()) << "0 keeps it until HideLoading";
  controller->HideLoading();
  EXPECT_FALSE(loading->gameObject()->activeSelf());
}

TEST_F(ScreenPanelTest, TheLoadingCountdownStopsWhileTheGameIsPaused) {
  Step();
  controller->OpenLoading(0.5f, false);
  root->SetIsPause(true);
  // 64 frames are a full second, twice the countdown, so a timer that ignored the pause would have
  // closed the screen.
  Step(64);
  EXPECT_TRUE(loading->gameObject()->activeSelf());
  root->SetIsPause(false);
  // The countdown still needs its full 0.5 s after the pause: 34 frames are 0.53 s.
  Step(34);
  EXPECT_FALSE(loading->gameObject()->activeSelf());
}

TEST_F(ScreenPanelTest, TheSmallIndicatorHidesWithEverythingAfterItsTime) {
  Step();
  controller->OpenLoading(0.0f, false);
  // Opening the small indicator replaces the full loading screen, which had no end time of its
  // own.
  controller->OpenLoading(2.0f, true);
  EXPECT_FALSE(loading->gameObject()->activeSelf());
  EXPECT_TRUE(mini->activeSelf());
  // 130/64 = 2.03 s, just past the two seconds.
  Step(130);
  EXPECT_FALSE(mini->activeSelf());
}

TEST_F(ScreenPanelTest, ANewerLoadingOverlayIsNotHiddenByAnEarlierTimer) {
  Step();
  controller->OpenLoading(2.0f, true);
  Step(64);
  controller->OpenLoading(5.0f, true);
  // Counted in frames, the first timer would end at 128 and the second at 64 + 320 = 384. This
  // step reaches 160, between the two, and the next one reaches 400.
  Step(96);  // the first timer's end has passed
  EXPECT_TRUE(mini->activeSelf());
  Step(240);
  EXPECT_FALSE(mini->activeSelf());

  controller->OpenLoading(1.0f, true);
  controller->HideLoading();
  controller->OpenLoading(0.0f, true);
  // 100 frames are 1.56 s, past the one second of the cancelled timer. The newer overlay has time
  // 0 and so no end.
  Step(100);
  EXPECT_TRUE(mini->activeSelf()) << "HideLoading cancelled the pending hide";
}

TEST_F(ScreenPanelTest, TheProgressLineShowsTheRoundedPercentage) {
  Step();
  loading->SetProgressValue(0.456f);
  // 45.6 is rounded up to 46; cutting off the decimals would give 45.
  EXPECT_EQ(loading->StatusText(), GameLocalize::GetText("LOADING") + " 46%");
  loading->SetProgressValue(0.0f);
  // Zero clears the line instead of showing "0%".
  EXPECT_EQ(loading->StatusText(), "");
}

TEST_F(ScreenPanelTest, TheProcessingOverlayShownTwiceStaysInFront) {
  engine::GameObject* parent = controller->gameObject();
  PanelProcessing* processing = Child<PanelProcessing>("Processing", parent);
  // A sibling placed after the overlay gives it something to move in front of.
  engine::GameObject::Create("After")->transform()->SetParent(parent->transform(), false);
  const int last = static_cast<int>(parent->transform()->children().size()) - 1;
  const int before = processing->transform()->GetSiblingIndex();
  ASSERT_LT(before, last);
  processing->Show();
  EXPECT_EQ(processing->transform()->GetSiblingIndex(), last);
  // Shows are not counted: after two of them a single Close hides the overlay, and it keeps its
  // last place.
  processing->Show();
  processing->Close();
  EXPECT_EQ(processing->transform()->GetSiblingIndex(), last);
  EXPECT_FALSE(processing->gameObject()->activeSelf());
}

TEST_F(ScreenPanelTest, TheNotEnoughMessageFollowsTheFirstMissingItem) {
  WriteCatalogue();
  Step();
  // Neither an empty list nor a first item without a message of its own, such as Crystal, opens
  // anything.
  controller->OpenPopupNotEnought({});
  controller->OpenPopupNotEnought({BaseItem(1, ItemType::Crystal)});
  EXPECT_EQ(PopupMessage::Instance(), nullptr);

  // Two kinds are missing, and the title names only coins because they come first.
  controller->OpenPopupNotEnought({BaseItem(100, ItemType::Coin), BaseItem(5, ItemType::Exp)});
  ASSERT_NE(PopupMessage::Instance(), nullptr);
  const PopupMessageData* data = PopupMessage::Instance()->Data();
  EXPECT_EQ(data->popupMessageType, PopupMessageType::YesNo);
  EXPECT_EQ(data->title, GameLocalize::GetText("NOT_ENOUGHT_COIN"));
  EXPECT_FALSE(data->onClickNo);
  // The callback is called directly, so the popup itself stays open and its data can still be
  // read.
  data->onClickYes();
  EXPECT_NE(SetupDialog::Instance(), nullptr) << "yes opens the shop";
  Step(16);  // past the window of that data-less open

  // Experience: the campaign map only once the guide's checkpoint 21 is passed.
  DataUtility::RoammingData().SetTutorialCheckpoint(20);
  controller->OpenPopupNotEnought({BaseItem(5, ItemType::Exp)});
  PopupMessage::Instance()->Data()->onClickYes();
  EXPECT_EQ(MenuC::Instance(), nullptr);
  DataUtility::RoammingData().SetTutorialCheckpoint(21);
  // No new message was opened since checkpoint 20, so this is the same callback giving another
  // result: the checkpoint is read when the player answers, not when the message is built.
  PopupMessage::Instance()->Data()->onClickYes();
  EXPECT_NE(MenuC::Instance(), nullptr) << "the map view";
}

TEST_F(ScreenPanelTest, TheTournamentOpensOnlyForACurrentAppAndAFairPlayer) {
  Step();
  // One above the running version is the smallest requirement that turns the app away. The message
  // then offers the store page, hence YesNo.
  TournamentManager::Instance().SeverConfig.requireVersionCode = root->GameVersion() + 1;
  controller->SetTournamentActive(true);
  EXPECT_FALSE(controller->IsTournamentActive());
  ASSERT_NE(PopupMessage::Instance(), nullptr);
  EXPECT_EQ(PopupMessage::Instance()->Data()->popupMessageType, PopupMessageType::YesNo);
  PopupMessage::Instance()->Data()->onClickYes();
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].back(), "https://store.example.invalid/app?id=mythbattle");

  // The version requirement is lifted first, so that the refusal below can come only from the
  // cheat flag. That message is plain information with nothing to choose.
  TournamentManager::Instance().SeverConfig.requireVersionCode = 0;
  TournamentManager::Instance().YourData.IsCheat = true;
  controller->SetTournamentActive(true);
  EXPECT_FALSE(controller->IsTournamentActive());
  EXPECT_EQ(PopupMessage::Instance()->Data()->popupMessageType, PopupMessageType::Info);

  TournamentManager::Instance().YourData.IsCheat = false;
  controller->SetTournamentActive(true);
  EXPECT_TRUE(controller->IsTournamentActive());
  controller->SetTournamentActive(false);
  EXPECT_FALSE(controller->IsTournamentActive());
}

TEST_F(ScreenPanelTest, ResettingTheTournamentOutsideTheMenuSceneDoesNothing) {
  Step();
  // 5 is just a value that would be noticed if the reset touched it.
  TournamentManager::Instance().TimeRefresh = 5;
  controller->CloseResetTournament();
  EXPECT_EQ(PopupMessage::Instance(), nullptr);
  EXPECT_EQ(TournamentManager::Instance().TimeRefresh, 5);
}

TEST_F(ScreenPanelTest, ASeasonRefreshReplacesTheWaitingOne) {
  Step();
  tournamentPanel->gameObject()->SetActive(true);
  controller->RefreshPanelTournamentSeasion(1.0f, false);
  Step(32);
  controller->RefreshPanelTournamentSeasion(1.0f, false);
  // In frames, the first wait would end at 64 and the second, started at 32, at 96. Frame 80 must
  // still show no refresh, and frame 100 exactly one; a count of 2 would mean that the first wait
  // survived.
  Step(48);  // the first wait would have ended by now
  EXPECT_EQ(tournamentPanel->RefreshCount(), 0);
  Step(20);
  EXPECT_EQ(tournamentPanel->RefreshCount(), 1);
}

TEST_F(ScreenPanelTest, TheRewardAdvertPanelSortsAboveAndShowsItsOffer) {
  WriteCatalogue();
  engine::GameObject* label = engine::GameObject::Create("Multiplier");
  label->transform()->SetParent(offer->transform(), false);
  offer->watchLabel = label->AddComponent<engine::Text>();
  engine::GameObject* watch = engine::GameObject::Create("Watch");
  watch->transform()->SetParent(offer->transform(), false);
  offer->watchButton = watch->AddComponent<engine::Button>();
  // The panel needs a canvas of its own, since the test compares sorting orders.
  offer->gameObject()->AddComponent<engine::Canvas>();
  Step();
  menu->ShowPanel(kMenuA, 0);
  menu->ShowPanel(kDialogA, 0);
  int continued = 0;
  offer->SetData(2, {BaseItem(10, ItemType::Coin)}, [&continued] { ++continued; }, {});
  offer->Open();
  // The dialog was opened last and is the topmost managed screen, so the panel goes exactly one
  // above it.
  EXPECT_EQ(Order(offer), Order(DialogA::Instance()) + 1);
  EXPECT_EQ(offer->watchLabel->text(), "X2");
  EXPECT_TRUE(label->activeSelf());
  EXPECT_FALSE(watch->activeSelf()) << "no rewarded advert is ready";
  // A multiplier of 1 gives nothing extra to announce, so the label is hidden rather than showing
  // "X1".
  offer->SetData(1, {}, {}, {});
  EXPECT_FALSE(label->activeSelf());
}

}  // namespace
