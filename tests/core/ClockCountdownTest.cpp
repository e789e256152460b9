/*
 * Runs a TimeRemainUI count-down on simulated frames and reads the result from its text label. The
 * fixture links the two components, and Seconds turns whole seconds into 64 frames each. Tests set
 * a time, step forward and compare the label, the remaining value and the ticking state, including
 * while time is stopped, the battle is paused or the component is disabled.
 */
#include "core/TimeRemainUI.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;

class ClockCountdownTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Countdown");
    engine::GameObject* labelGo = engine::GameObject::Create("Label");
    labelGo->transform()->SetParent(go->transform(), false);
    label = labelGo->AddComponent<engine::Text>();
    countdown = go->AddComponent<TimeRemainUI>();
    countdown->TimeLb = label;
  }
  void TearDown() override {
    // The query is set on the class, and the pause test installs a lambda that refers to one of
    // its local variables. Clearing it here keeps a later count-down from calling it after that
    // variable is gone.
    TimeRemainUI::SetGamePlayPausedQuery({});
    CoreFixture::TearDown();
  }
  void Seconds(int n) { Step(64 * n); }
  const std::string& Shown() const { return label->text(); }

  engine::Text* label = nullptr;
  TimeRemainUI* countdown = nullptr;
};

TEST_F(ClockCountdownTest, TicksOncePerSecondDownToZeroThenStops) {
  countdown->SetTimeRemain(10, TimeRemainFormatType::HHMMSS);
  EXPECT_EQ(Shown(), "00:00:10");
  // The first tick falls on frame 64, so the text must hold for 63 frames.
  Step(63);
  EXPECT_EQ(Shown(), "00:00:10");
  Step(1);
  EXPECT_EQ(Shown(), "00:00:09");
  Seconds(9);
  EXPECT_EQ(Shown(), "00:00:00");
  // Without an end text, zero stays up for one more second. The next tick takes the value to -1,
  // which stops the count-down while the label keeps showing zero.
  EXPECT_TRUE(countdown->IsTicking());
  Seconds(1);
  EXPECT_EQ(Shown(), "00:00:00");  // never negative
  EXPECT_FALSE(countdown->IsTicking());
  Seconds(3);
  EXPECT_EQ(countdown->TimeRemain(), -1);
}

TEST_F(ClockCountdownTest, PatternsAroundTheTime) {
  // 90061 = 86400 + 3600 + 60 + 1, one of each unit. In the pattern {0} is the time and {1} the
  // colour.
  countdown->SetTimeRemain(90061, "Ends in {0}", "", TimeRemainFormatType::DDHHMMSS, "");
  EXPECT_EQ(Shown(), "Ends in 1d:1h:1m:1s");
  countdown->SetTimeRemain(5, "<color={1}>{0}</color>", "", TimeRemainFormatType::HHMMSS, "#ff0000");
  EXPECT_EQ(Shown(), "<color=#ff0000>00:00:05</color>");
  // {1} without a colour does not format: the plain time shows.
  countdown->SetTimeRemain(5, "<color={1}>{0}</color>", "", TimeRemainFormatType::HHMMSS, "");
  EXPECT_EQ(Shown(), "00:00:05");
  // A restart replaces the running count-down rather than adding a second one.
  Seconds(1);
  // The value was set to 5 just above, so one second must take off exactly 1, although earlier
  // calls had started count-downs too.
  EXPECT_EQ(countdown->TimeRemain(), 4);
}

TEST_F(ClockCountdownTest, EndTextReplacesZeroAndStops) {
  countdown->SetTimeRemain(2, "{0}", "Ready!", TimeRemainFormatType::HHMMSS, "");
  Seconds(2);
  // With an end text the count-down stops on reaching zero, without the extra second it takes
  // otherwise.
  EXPECT_EQ(Shown(), "Ready!");
  EXPECT_FALSE(countdown->IsTicking());
}

TEST_F(ClockCountdownTest, StandsStillWhileGameTimeDoesOrTheBattleIsPaused) {
  countdown->SetTimeRemain(100, TimeRemainFormatType::HHMMSS);
  engine::Time::SetTimeScale(0.0);
  Seconds(5);
  EXPECT_EQ(countdown->TimeRemain(), 100);
  engine::Time::SetTimeScale(1.0);

  bool battlePaused = true;
  // Captured by reference, so changing battlePaused below takes effect without installing the
  // query again.
  TimeRemainUI::SetGamePlayPausedQuery([&] { return battlePaused; });
  countdown->SetChangeColor(engine::Color::red(), 10, false, true);
  Seconds(5);
  EXPECT_EQ(countdown->TimeRemain(), 100);
  battlePaused = false;
  Seconds(5);
  EXPECT_EQ(countdown->TimeRemain(), 95);
}

TEST_F(ClockCountdownTest, LowTimeTakesTheWarningColourAndPulses) {
  engine::Color warn{1, 0.5f, 0, 1};
  engine::Color initial = label->color();
  countdown->SetChangeColor(warn, 3, true, false);
  countdown->SetTimeRemain(5, TimeRemainFormatType::HHMMSS);
  EXPECT_TRUE(label->color() == initial);
  Seconds(2);
  // The threshold of 3 is inclusive: the colour has changed when exactly 3 seconds remain.
  EXPECT_EQ(countdown->TimeRemain(), 3);
  EXPECT_FLOAT_EQ(label->color().r, warn.r);
  EXPECT_FLOAT_EQ(label->color().g, warn.g);
  // 32 frames are 0.5 s, which leaves about 0.2 s of fading after the delay.
  Step(32);  // 0.3 s delay, then the fade towards 0.7
  EXPECT_LT(label->color().a, 1.0f);
  EXPECT_GE(label->color().a, 0.7f);
}

TEST_F(ClockCountdownTest, DisablingStopsItAndForgetsTheLowTimeSettings) {
  countdown->SetChangeColor(engine::Color::red(), 30, true, false);
  countdown->SetTimeRemain(60, TimeRemainFormatType::HHMMSS);
  // Disabling also resets the threshold and the fade flag, so a caller that wants the warning
  // again must call SetChangeColor again.
  countdown->SetEnabled(false);
  EXPECT_FALSE(countdown->IsTicking());
  EXPECT_EQ(countdown->timeRemainChangeColor, TimeRemainUI::kNoChangeColor);
  EXPECT_FALSE(countdown->isFadeWhenChange);
  countdown->SetEnabled(true);
  Seconds(3);
  EXPECT_EQ(countdown->TimeRemain(), 60);  // not restarted by showing it again

  countdown->SetTimeRemain(60, TimeRemainFormatType::HHMMSS);
  countdown->SetText("Closed");
  // A count-down still running would overwrite the label at its next tick, so the text has to last
  // for two seconds.
  Seconds(2);
  EXPECT_EQ(Shown(), "Closed");
  countdown->SetActiveText(false);
  EXPECT_FALSE(label->gameObject()->activeSelf());
}

}  // namespace
