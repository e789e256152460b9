// The intro over its shipped template: skipping, the fades, a video shorter than its fade, and no second
// showing in a run.
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "screens/home/Cinematic.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using screenstest::kFramesPerSecond;

// Each test shows a copy of the intro, steps frames to let time pass, taps by calling
// OnClickOverlay, and reads the fade flags and active objects. A showing runs from preparing
// through the video and the fade out to the fade back, after which the copy hides itself. The
// finished flag is static and shared by all copies, so it is cleared around each test.
class CinematicTest : public screenstest::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // A showing that ran to its end leaves this set, and the next test's copy would then hide at
    // once.
    Cinematic::isShowedFirstTime = false;
  }
  void TearDown() override {
    Cinematic::isShowedFirstTime = false;
    ScreensFixture::TearDown();
  }
  // A new copy of the template, shown; `prepare` seconds until its video plays.
  Cinematic* Show(float prepare = 0.0f, float frameSeconds = 2.0f) {
    engine::GameObject* prefab = engine::LoadPrefab("Canvas-Cinematic");
    EXPECT_NE(prefab, nullptr);
    engine::GameObject* go = engine::Instantiate(prefab, nullptr, false);
    Cinematic* c = go->GetComponent<Cinematic>();
    // Both times are set before the copy is activated, so it never runs a frame with the
    // template's values.
    c->prepareSeconds = prepare;
    c->frameSeconds = frameSeconds;
    go->SetActive(true);
    return c;
  }
  // The cast drops a partial frame, so waits that must pass an end add a margin.
  void Seconds(double s) { Step(static_cast<int>(s * kFramesPerSecond)); }
};

TEST_F(CinematicTest, ATapSkipsEvenWhilePreparingAndFurtherTapsChangeNothing) {
  Cinematic* intro = Show(5.0f);
  Seconds(0.5);
  intro->OnClickOverlay();
  Step();
  EXPECT_TRUE(intro->isFadingOut) << "a tap while the video is prepared fades out at once";
  Seconds(0.5);
  // A restarted fade would set this back, so after the second tap it must have grown.
  const float elapsed = intro->lifeTimeElapsed;
  intro->OnClickOverlay();
  Step();
  EXPECT_TRUE(intro->isFadingOut);
  EXPECT_GT(intro->lifeTimeElapsed, elapsed) << "a second tap does not start the fade again";
  // Part of the fade has already run, so a full duration more ends inside the fade back.
  Seconds(intro->fadeOutDuration);
  ASSERT_TRUE(intro->isFadingIn);
  EXPECT_FALSE(intro->imageScreen->activeSelf()) << "the video goes behind the black";
  intro->OnClickOverlay();
  Step();
  EXPECT_TRUE(intro->isFadingIn) << "nor does a tap during the fade back";
  Seconds(intro->fadeInDuration + 0.25);
  EXPECT_FALSE(intro->gameObject()->activeSelf());
  EXPECT_TRUE(intro->imageScreen->activeSelf()) << "a later showing starts with the video";
  EXPECT_TRUE(Cinematic::isShowedFirstTime);
}

TEST_F(CinematicTest, PlaysItsFramesAndFadesBeforeTheEndByItself) {
  Cinematic* intro = Show();
  const float length = intro->VideoLength();
  ASSERT_GT(length, intro->fadeOutDuration);
  // One and a half frame times lands in the middle of the second frame, index 1, away from either
  // edge.
  Seconds(intro->frameSeconds * 1.5);
  EXPECT_EQ(intro->CurrentFrame(), 1);
  EXPECT_FALSE(intro->isFadingOut);
  // Takes off the time already played, which leaves the clock 0.1 s past the start of the fade.
  Seconds(length - intro->fadeOutDuration - intro->frameSeconds * 1.5 + 0.1);
  EXPECT_TRUE(intro->isFadingOut) << "the fade starts its own length before the end";
  EXPECT_FALSE(intro->loading->activeSelf()) << "past half the video";
}

TEST_F(CinematicTest, AVideoShorterThanItsFadeFadesAsSoonAsItIsReady) {
  Cinematic* intro = Show(0.5f, 0.25f);
  ASSERT_LT(intro->VideoLength(), intro->fadeOutDuration);
  Seconds(0.25);
  EXPECT_FALSE(intro->isFadingOut) << "still being prepared";
  EXPECT_TRUE(intro->loading->activeSelf());
  // 0.75 s in all, past the 0.5 s of preparing.
  Seconds(0.5);
  EXPECT_TRUE(intro->isFadingOut);
}

TEST_F(CinematicTest, OnceFinishedInARunLaterCopiesHideAtOnce) {
  Cinematic* first = Show();
  first->OnClickOverlay();
  Seconds(first->fadeOutDuration + first->fadeInDuration + 0.5);
  ASSERT_TRUE(Cinematic::isShowedFirstTime);
  Cinematic* second = Show();
  Step();
  EXPECT_FALSE(second->gameObject()->activeSelf());
}

}  // namespace
