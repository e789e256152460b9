// The menu managers and their factory: debounce, drawing orders, the menu stack, closing rules, the
// back key's route and closing everything.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/screens/BattleSceneManager.h"
#include "core/screens/MenuBase.h"
#include "core/screens/PopupMessage.h"
#include "core/screens/PopupMessageData.h"
#include "engine/core/Time.h"
#include "tests/core/ScreenTestFixture.h"

namespace {

using namespace screentest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MenuManagerTest = ScreenFixture;

// Builds the template fields for a menu. The panel type is stored as its integer value, and the
// flag decides whether opening the menu hides the ones below it.
nlohmann::json MenuFields(PanelType type, bool disableUnderneath) {
  return {{"menuType", 0}, {"panelType", static_cast<int>(type)}, {"DisableMenusUnderneath", disableUnderneath}};
}

TEST_F(MenuManagerTest, DatalessOpensInsideTheDebounceWindowAreIgnored) {
  WriteCatalogue();
  Step();
  menu->ShowPanel(kMenuA);
  ASSERT_NE(MenuA::Instance(), nullptr);
  // A step is 1/64 s: 6 steps make 0.094 s, still inside the window, and the 10 further down bring
  // the total to 16, or 0.25 s, which is past it.
  Step(6);  // 0.094 s later
  menu->ShowPanel(kDialogA);
  EXPECT_EQ(DialogA::Instance(), nullptr);
  // With data: never ignored, and the window still counts from the first open.
  menu->ShowPanel(kDialogB, 5);
  EXPECT_NE(DialogB::Instance(), nullptr);
  Step(10);  // 0.25 s after the first
  menu->ShowPanel(kDialogA);
  // DialogB opened just 10 steps (0.156 s) ago. What counts is the 0.25 s since MenuA.
  EXPECT_NE(DialogA::Instance(), nullptr);
}

TEST_F(MenuManagerTest, DebounceIgnoresTheWallClock) {
  WriteCatalogue();
  Step();
  engine::WallClock::SetSource([] { return 1'700'000'000.0; });
  menu->ShowPanel(kMenuA);
  // Measured by the wall clock, the next open would come about 3600 s before the first and look as
  // if it were still inside the window. The 16 steps move engine time forward by 0.25 s, which
  // must be what counts.
  engine::WallClock::SetSource([] { return 1'700'000'000.0 - 3600.0; });  // the clock is set back an hour
  Step(16);
  menu->ShowPanel(kDialogA);
  // The source is set through a static call and would outlive this test if it were not cleared.
  engine::WallClock::SetSource(nullptr);
  EXPECT_NE(DialogA::Instance(), nullptr);
}

TEST_F(MenuManagerTest, AMissingTemplateIsLoggedAndDoesNotStartTheWindow) {
  WriteCatalogue();
  Step();
  menu->ShowPanel(PanelType::PiggyAds);
  EXPECT_TRUE(logs.HasExact(engine::LogLevel::Error, "don't find prefab PiggyAds"));
  // No step runs between the two calls, so this open would be ignored if the failed one had
  // started the window.
  menu->ShowPanel(kMenuA);
  EXPECT_NE(MenuA::Instance(), nullptr);
}

TEST_F(MenuManagerTest, EveryScreenDrawsAboveTheOpenOnesAndTheMessageAtTwoHundredOne) {
  // The animation fields go to the dialogs alone; the menus open at their final order at once.
  WriteCatalogue({}, {{"animationType", 1}});
  Step();
  // The 0 is data like any other value, so this counts as an open with data and skips the
  // debounce.
  menu->ShowPanel(kMenuA, 0);
  EXPECT_EQ(Order(MenuA::Instance()), 1);

  // Without data: order 10 and unlisted while it animates, then one above the others.
  menu->ShowPanel(kDialogA);
  EXPECT_EQ(Order(DialogA::Instance()), 10);
  EXPECT_THAT(OpenScreens(), ElementsAre("TestMenuA"));
  Step(kAnimationFrames);
  EXPECT_EQ(Order(DialogA::Instance()), 2);

  // With data: listed at once one above, and once more when its animation ends.
  menu->ShowPanel(kDialogB, 1);
  EXPECT_EQ(Order(DialogB::Instance()), 3);
  Step(kAnimationFrames);
  // The order is worked out again when the animation ends, and by then the dialog is listed
  // itself: its own 3 is the highest, so it gets 4.
  EXPECT_EQ(Order(DialogB::Instance()), 4);

  setup->ShowPanel(PanelType::PopupMessage, PopupMessageData(PopupMessageType::Notice, "T"));
  Step(kAnimationFrames);
  EXPECT_EQ(Order(PopupMessage::Instance()), 201);
  setup->ShowPanel(kSetupDialog, 1);
  // The order is taken across managers: the message stands at 201, so the next screen gets 202.
  EXPECT_EQ(Order(SetupDialog::Instance()), 202);

  // Opening an open dialog moves it to the end of both lists and above everything.
  menu->ShowPanel(kDialogA, 2);
  // DialogA had order 2 and moves to 203. It is the same instance raised, not a second copy, so it
  // appears once in the list below.
  EXPECT_EQ(Order(DialogA::Instance()), Order(SetupDialog::Instance()) + 1);
  EXPECT_EQ(OpenScreens().back(), "TestDialogA");
  std::vector<std::string> names;
  // Each manager lists its own dialogs, so the message and the setup dialog opened through the
  // other manager are not among these.
  for (PopUpBase<>* d : menu->Dialogs()) names.push_back(d->gameObject()->name);
  EXPECT_THAT(names, ElementsAre("TestDialogB", "TestDialogA"));
}

TEST_F(MenuManagerTest, MenusWithDisableMenusUnderneathHideDownToTheFirstThatHidesItsOwn) {
  WriteCatalogue();
  // Written after the catalogue so that it replaces the template for MenuC with one that leaves
  // lower menus visible.
  WriteScreen("TestMenuC", MenuFields(kMenuC, false));
  Step();
  menu->ShowPanel(kMenuA, 0);
  menu->ShowPanel(kMenuB, 0);  // hides A
  menu->ShowPanel(kMenuC, 0);  // hides nothing
  engine::GameObject *a = MenuA::Instance()->gameObject(), *b = MenuB::Instance()->gameObject(),
                     *c = MenuC::Instance()->gameObject();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  a->SetActive(true);  // so the walk's stop shows

  // Traced from the top: C is hidden, and since it hides nothing itself the walk goes on to B. B
  // is hidden too, but it hides its own, so the walk ends there and A is not touched.
  menu->ShowPanel(kMenuD, 0);
  EXPECT_FALSE(c->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(a->activeSelf()) << "the walk stops at the first menu that hides its own";

  // Puts A back to the hidden state it would have had, so that the closing walk can be checked for
  // reaching too far.
  a->SetActive(false);
  menu->HidePanel(kMenuD, true);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(a->activeSelf()) << "re-showing stops at the same menu";
  EXPECT_EQ(menu->TopMenu(), MenuC::Instance());
}

TEST_F(MenuManagerTest, OnlyTheTopmostScreenOfAllManagersCloses) {
  WriteCatalogue();
  Step();
  menu->ShowPanel(kMenuA, 0);
  menu->ShowPanel(kMenuB, 0);
  logs.Clear();
  Log::SetMode(false);  // these two errors bypass the game's log switch
  // MenuA is listed but lies under MenuB, so it is refused.
  menu->CloseMenu(MenuA::Instance());
  EXPECT_TRUE(logs.HasExact(engine::LogLevel::Error, "TestMenuA cannot be closed because it is not on top of stack"));
  // The setup manager has no menus of its own, which gives a different error from the one for a
  // covered menu.
  setup->CloseMenu(MenuA::Instance());
  EXPECT_TRUE(logs.HasExact(engine::LogLevel::Error, "TestMenuA cannot be closed because menu stack is empty"));
  Log::SetMode(true);
  EXPECT_EQ(menu->MenuCount(), 2);

  // A dialog of another manager above it keeps the top menu open and listed.
  setup->ShowPanel(kSetupDialog, 0);
  // MenuB is the top of its own stack, but the setup dialog lies above it in the list shared by
  // the managers. The request is refused and leaves both lists as they were.
  menu->HidePanel(kMenuB, true);
  EXPECT_EQ(menu->TopMenu(), MenuB::Instance());
  EXPECT_THAT(OpenScreens(), ElementsAre("TestMenuA", "TestMenuB", "TestSetupDialog"));
  setup->HidePanel(kSetupDialog, true);
  // The same call succeeds once the dialog is gone, and closing MenuB shows MenuA again.
  menu->HidePanel(kMenuB, true);
  EXPECT_THAT(OpenScreens(), ElementsAre("TestMenuA"));
  EXPECT_TRUE(MenuA::Instance()->gameObject()->activeSelf());
}

TEST_F(MenuManagerTest, ClosingTheLastMenuReopensTheMainMenu) {
  WriteCatalogue();
  // Set before the first step, because that step opens the main menu without any ShowPanel call.
  menu->mainMenu = static_cast<int>(kMenuA);
  Step();
  ASSERT_NE(MenuA::Instance(), nullptr);
  menu->ShowPanel(kMenuB, 0);
  menu->HidePanel(kMenuB, true);
  // MenuA is now the last menu. The stack must not stay empty, so a MenuA is open again by the
  // time this call returns, with no step in between.
  menu->HidePanel(kMenuA, true);
  ASSERT_NE(MenuA::Instance(), nullptr);
  EXPECT_EQ(menu->TopMenu(), MenuA::Instance());
  EXPECT_TRUE(MenuA::Instance()->gameObject()->activeInHierarchy());
}

TEST_F(MenuManagerTest, TheBackKeyGoesToTheTopmostScreenOnItsRelease) {
  WriteCatalogue({}, {{"animationType", 1}});
  Step();
  menu->ShowPanel(kMenuA, 0);
  setup->ShowPanel(kSetupDialog, 0);
  Step(kAnimationFrames);

  PressEscape();
  // The press alone must do nothing; the screen reacts on release.
  EXPECT_THAT(Journal(), ::testing::Not(::testing::Contains("TestSetupDialog.HandleOnBackKey")));
  ReleaseEscape();
  // The dialog's own reaction first, then its close animation; the manager closes it at the end.
  EXPECT_THAT(Journal(), ::testing::Contains("TestSetupDialog.HandleOnBackKey"));
  // The dialog stays listed while its close animation runs, and is removed and destroyed when the
  // animation ends.
  EXPECT_THAT(OpenScreens(), ElementsAre("TestMenuA", "TestSetupDialog"));
  Step(kAnimationFrames);
  EXPECT_THAT(OpenScreens(), ElementsAre("TestMenuA"));
  EXPECT_EQ(SetupDialog::Instance(), nullptr);

  // MenuA has no animation, so it closes within the tap. mainMenu is not set in this test, and the
  // list ends up empty.
  TapEscape();
  EXPECT_THAT(OpenScreens(), IsEmpty());
  EXPECT_THAT(Journal(), ::testing::Contains("TestMenuA.HandleOnBackKey"));
}

TEST_F(MenuManagerTest, TheBackKeyClosesNothingWhileAGuideStepShowsOrWithoutAGuide) {
  WriteCatalogue();
  Step();
  menu->ShowPanel(kMenuA, 0);
  menu->ShowPanel(kDialogA, 0);

  tutorialOverlay->SetActive(true);
  // With the overlay showing, the key must reach neither the dialog nor the menu.
  TapEscape();
  EXPECT_THAT(OpenScreens(), ElementsAre("TestMenuA", "TestDialogA"));

  tutorialOverlay->SetActive(false);
  // The overlay is already hidden here, so the absence of the guide alone is what blocks the key.
  // The step runs the frame after the removal before the key is tapped.
  engine::Destroy(tutorial->gameObject());
  Step();
  TapEscape();
  EXPECT_THAT(OpenScreens(), ElementsAre("TestMenuA", "TestDialogA"));
  EXPECT_THAT(Journal(), ::testing::Not(::testing::Contains("TestDialogA.HandleOnBackKey")));
}

TEST_F(MenuManagerTest, CloseAllClosesEveryScreenOfEveryManagerInOneCall) {
  // Menus and dialogs both get an animation, to show that CloseAll does not wait for it: the
  // checks follow with no step in between.
  WriteCatalogue({{"animationType", 1}}, {{"animationType", 1}});
  Step();
  menu->ShowPanel(kMenuA, 0);
  menu->ShowPanel(kMenuB, 0);
  menu->ShowPanel(kDialogA, 0);
  setup->ShowPanel(kSetupDialog, 0);
  Step(kAnimationFrames);
  ASSERT_EQ(OpenScreens().size(), 4u);

  factory->CloseAll();
  EXPECT_THAT(OpenScreens(), IsEmpty());
  EXPECT_EQ(menu->MenuCount(), 0);
  EXPECT_THAT(menu->Dialogs(), IsEmpty());
  EXPECT_THAT(setup->Dialogs(), IsEmpty());
  factory->CloseAll();  // nothing open: nothing happens
}

TEST_F(MenuManagerTest, InitCreatesTheCopyAndClosesItAtOnce) {
  WriteCatalogue();
  // Overrides the template so that MenuB keeps its copy when closed; MenuA keeps the catalogue's
  // setting and is destroyed.
  WriteScreen("TestMenuB", {{"menuType", 0}, {"panelType", static_cast<int>(kMenuB)}, {"DestroyWhenClosed", false}});
  Step();
  menu->Init(kMenuA);
  EXPECT_EQ(MenuA::Instance(), nullptr);
  menu->Init(kMenuB);
  // The kept copy exists but is inactive and not listed as open, ready for a later ShowPanel.
  ASSERT_NE(MenuB::Instance(), nullptr);
  EXPECT_FALSE(MenuB::Instance()->gameObject()->activeSelf());
  EXPECT_THAT(OpenScreens(), IsEmpty());
}

TEST_F(MenuManagerTest, ManagersAreFoundAgainAfterASceneChange) {
  WriteCatalogue();
  Step();
  menu->ShowPanel(kMenuA, 0);
  EXPECT_EQ(MenuManagerFactory::GetMenuManager(MenuType::Menu), menu);
  // Battle is a known type with no manager in this scene, so the result is null. The value 7 is
  // not a known type: it gives null as well, and logs the number.
  EXPECT_EQ(MenuManagerFactory::GetMenuManager(MenuType::Battle), nullptr);
  EXPECT_EQ(MenuManagerFactory::GetMenuManager(static_cast<MenuType>(7)), nullptr);
  EXPECT_TRUE(logs.Has("[Menu] Not implement: 7"));

  engine::SceneManager::RegisterScene("ScreenTestNext", [](engine::Scene&) {
    engine::GameObject::Create("MenuSceneManager")->AddComponent<MenuSceneManager>();
    engine::GameObject::Create("BattleSceneManager")->AddComponent<BattleSceneManager>();
  });
  engine::SceneManager::LoadSceneNow("ScreenTestNext");
  // The manager found before belonged to the old scene. The lookup must give the one from the new
  // scene, not a remembered pointer, and MenuA's instance must be cleared along with its scene.
  MenuManager* next = MenuManagerFactory::GetMenuManager(MenuType::Menu);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->gameObject()->scene()->name(), "ScreenTestNext");
  EXPECT_NE(MenuManagerFactory::GetMenuManager(MenuType::Battle), nullptr);
  EXPECT_EQ(MenuA::Instance(), nullptr);
}

TEST_F(MenuManagerTest, ASecondManagerOfAClassDestroysItself) {
  Step();
  ASSERT_EQ(MenuSceneManager::Instance(), menu);
  MenuSceneManager* second = engine::GameObject::Create("Another")->AddComponent<MenuSceneManager>();
  // The duplicate is gone as soon as AddComponent returns, without a step, and the first manager
  // remains the instance.
  EXPECT_FALSE(second->IsAlive());
  EXPECT_EQ(MenuSceneManager::Instance(), menu);
}

}  // namespace
