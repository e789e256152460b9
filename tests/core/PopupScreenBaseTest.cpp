// The menu and dialog bases: opening order, Close with a callback, the delayed pause, the back key's
// own reaction and templates with an unknown animation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/screens/MenuBase.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/core/ScreenTestFixture.h"

namespace {

using namespace screentest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PopupScreenBaseTest = ScreenFixture;

// SetData runs inside ShowPanel, so the test menu's own SetData override notes what is true at
// that moment: whether it is the manager's top menu and how large its content is. The expectations
// read those notes, since by the time ShowPanel returns the state may have moved on.
TEST_F(PopupScreenBaseTest, AMenuOpenedWithDataIsStackedAndAnimatingBeforeItsDataArrives) {
  WriteCatalogue({{"animationType", 1}});
  Step();
  menu->ShowPanel(kMenuA, 42);
  MenuA* a = MenuA::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->stackedAtSetData);
  // The opening animation has already set its starting scale of 0.6 when the data arrives. Full
  // size comes only with the frames below: 25 at 1/64 s, about 0.39 s.
  EXPECT_FLOAT_EQ(a->contentScaleAtSetData, 0.6f);
  EXPECT_EQ(std::any_cast<int>(a->data), 42);
  Step(kAnimationFrames);
  EXPECT_FLOAT_EQ(a->content->localScale().x, 1.0f);
}

TEST_F(PopupScreenBaseTest, ADialogClosedWithACallbackStaysListedUntilTheBackKeyClosesIt) {
  WriteCatalogue({}, {{"animationType", 1}});
  Step();
  menu->ShowPanel(kDialogA, 0);
  Step(kAnimationFrames);
  int called = 0;
  // Closing with a callback runs the callback once and switches the dialog off, but neither
  // destroys it nor takes it off the factory's stack. The checks below pin all three.
  DialogA::Instance()->Close([&called] { ++called; });
  Step(kAnimationFrames);
  ASSERT_NE(DialogA::Instance(), nullptr);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(DialogA::Instance()->gameObject()->activeSelf());
  EXPECT_THAT(OpenScreens(), ElementsAre("TestDialogA"));

  // The back key reaches it: it shows again for its normal close, and then it is gone. Its own
  // back-key reaction is only attached while it is active, so it does not run.
  TapEscape();
  // The dialog is active again right after the tap and is destroyed only once its closing
  // animation has run, hence the extra frames before the null check.
  EXPECT_TRUE(DialogA::Instance()->gameObject()->activeSelf());
  Step(kAnimationFrames);
  EXPECT_EQ(DialogA::Instance(), nullptr);
  EXPECT_THAT(OpenScreens(), IsEmpty());
  EXPECT_THAT(Journal(), ::testing::Not(::testing::Contains("TestDialogA.HandleOnBackKey")));
}

TEST_F(PopupScreenBaseTest, APausingScreenPausesAfterItsDelayUntilItCloses) {
  struct Case {
    const char* name;
    float delay;
    int framesOpen;      // at 1/64 s
    bool pausedBefore;   // just before it closes
  };
  const Case cases[] = {
      {"closed after the delay", 0.5f, 40, true},
      {"closed before the delay", 0.5f, 20, false},
      {"no delay never pauses", 0.0f, 40, false},
  };
  // The order matters: WriteCatalogue writes a template for each test screen, so the special
  // TestMenuB template has to be written after it or it would be replaced. DestroyWhenClosed is
  // false so that menu A can be reopened as a kept copy at the end.
  WriteCatalogue({{"isPauseGame", true}, {"delayPause", 0.5}, {"DestroyWhenClosed", false}});
  WriteScreen("TestMenuB", {{"menuType", 0}, {"panelType", static_cast<int>(kMenuB)}, {"isPauseGame", true},
                            {"delayPause", 0.0}});
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row's delay is not handed to the menu. It only selects which template to open: A carries
    // 0.5 s, B carries 0.
    const PanelType type = c.delay > 0 ? kMenuA : kMenuB;
    menu->ShowPanel(type, 0);
    // 31 frames are 31/64 = 0.484 s, the last stretch before the 0.5 s delay ends.
    Step(31);
    EXPECT_FALSE(root->IsPause()) << "not before 0.5 s of game time";
    Step(c.framesOpen - 31);
    EXPECT_EQ(root->IsPause(), c.pausedBefore);
    menu->HidePanel(type, true);
    EXPECT_FALSE(root->IsPause());
    // 40 frames are 0.625 s, longer than the whole delay, so a timer that survived the close would
    // show up here.
    Step(40);
    EXPECT_FALSE(root->IsPause()) << "a cancelled pause never fires";
  }
  // A kept copy opened again pauses again.
  menu->ShowPanel(kMenuA, 0);
  // 34/64 = 0.53 s, just past the delay.
  Step(34);
  EXPECT_TRUE(root->IsPause());
  menu->HidePanel(kMenuA, true);
  EXPECT_FLOAT_EQ(static_cast<float>(engine::Time::timeScale()), 1.0f);
}

TEST_F(PopupScreenBaseTest, APausingScreenLeftOpenWhenItsSceneGoesLeavesTheGameRunning) {
  WriteCatalogue({{"isPauseGame", true}, {"delayPause", 0.5}});
  Step();
  // A speed other than 1 shows that the earlier speed is put back, not merely the default one.
  root->SetTimeScale(2.0f);
  menu->ShowPanel(kMenuA, 0);
  Step(40);
  ASSERT_TRUE(root->IsPause());
  // The menu goes with its scene and is never hidden through the manager, so the pause must be
  // lifted without a HidePanel call.
  engine::SceneManager::LoadScene("CoreTestOther");
  Step();
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 2.0);
  // Game time stands still under a pause, so a growing clock proves that the game runs again.
  const double before = engine::Time::time();
  Step(4);
  EXPECT_GT(engine::Time::time(), before);
}

TEST_F(PopupScreenBaseTest, ANonPausingScreenCanRestoreTheDefaultSpeed) {
  WriteCatalogue({{"setDefaultTimeScale", true}});
  Step();
  root->SetTimeScale(2.0f);
  // No frame is stepped before the check: the speed drops from 2 to 1 within ShowPanel itself.
  menu->ShowPanel(kMenuA, 0);
  EXPECT_FLOAT_EQ(root->TimeScale(), 1.0f);
}

TEST_F(PopupScreenBaseTest, AnUnknownAnimationIsReportedOnceAndPlaysAsNone) {
  WriteCatalogue({}, {{"animationType", 5}});
  Step();
  menu->ShowPanel(kDialogA);
  ASSERT_NE(DialogA::Instance(), nullptr);
  EXPECT_EQ(logs.Count("Screens/TestDialogA: animationType 5"), 1);
  // Registered at once, as NONE would be, so the manager can close it.
  EXPECT_THAT(OpenScreens(), ElementsAre("TestDialogA"));
  // The list is empty without a single step in between, so no closing animation is waited for.
  menu->HidePanel(kDialogA, false);
  EXPECT_THAT(OpenScreens(), IsEmpty());
  Step(16);
  menu->ShowPanel(kDialogA);
  // The count covers both opens: the second one adds no further report for the same template.
  EXPECT_EQ(logs.Count("Screens/TestDialogA: animationType 5"), 1);
}

TEST_F(PopupScreenBaseTest, TheCloseButtonHidesTheScreen) {
  WriteCatalogue();
  // WriteScreen has no button child, so this template is built by hand. It goes to the same path
  // as the TestDialogB one from WriteCatalogue and must therefore be written after it. The
  // buttonClose field refers to the child by its name, "Close".
  nlohmann::json node = {
      {"name", "TestDialogB"},
      {"components",
       {{{"type", "RectTransform"}},
        {{"type", "Canvas"}},
        {{"type", "TestDialogB"}, {"menuType", 0}, {"panelType", static_cast<int>(kDialogB)}, {"buttonClose", "Close"}}}},
      {"children", {{{"name", "Close"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}}}}}}};
  WriteResource("Screens/TestDialogB.prefab.json", node.dump());
  Step();
  menu->ShowPanel(kDialogB, 0);
  ASSERT_NE(DialogB::Instance(), nullptr);
  DialogB::Instance()->buttonClose->Press();
  // This template names no animationType, and the dialog is gone as soon as the press returns.
  EXPECT_EQ(DialogB::Instance(), nullptr);
  EXPECT_THAT(OpenScreens(), IsEmpty());
}

}  // namespace
