#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A 400×300 view at (100, 100) over content 4000 wide, scrolling sideways.
class UiScrollTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine_->SetFixedDeltaTime(1.0 / 60);
    GameObject* canvas = MakeCanvas("Canvas", 0);
    view_ = MakeBox("View", canvas, {100, 100, 400, 300});
    view_->AddComponent<RectMask>();
    scroll_ = view_->AddComponent<ScrollRect>();
    scroll_->vertical = false;
    content_ = RT(MakeBox("Content", view_, {0, 0, 4000, 300}, false));
    scroll_->SetContent(content_);
  }
  float X() const { return content_->anchoredPosition().x; }

  GameObject* view_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
};

TEST_F(UiScrollTest, InertiaDecaysByTheDecelerationRateEachFrame) {
  content_->SetAnchoredPosition({-1500, 0});
  Frame();
  scroll_->SetVelocity({-1200, 0});
  const double keep = std::pow(0.135, 1.0 / 60);
  double expectV = -1200, expectX = -1500;
  int frames = 0;
  while (scroll_->velocity().x != 0 && frames < 2000) {
    Frame();
    ++frames;
    expectV *= keep;
    if (std::fabs(expectV) < 1) break;
    expectX += expectV / 60;
    ASSERT_NEAR(scroll_->velocity().x, expectV, std::fabs(expectV) * 1e-4 + 1e-3) << "frame " << frames;
    ASSERT_NEAR(X(), expectX, 0.05) << "frame " << frames;
  }
  // It stops once slower than a pixel a second, and stays put.
  const float rest = X();
  Frame(10);
  EXPECT_EQ(scroll_->velocity().x, 0.0f);
  EXPECT_EQ(X(), rest);
  EXPECT_NEAR(rest, -1500 - 1200 / 60.0 * keep / (1 - keep), 1.0);  // the sum of the geometric glide
}

TEST_F(UiScrollTest, AFlingKeepsGlidingAfterTheFingerLifts) {
  content_->SetAnchoredPosition({-1500, 0});
  Drag({450, 200}, {150, 200}, 6);  // 50 px a frame to the left
  const float released = X();
  EXPECT_LT(scroll_->velocity().x, -500.0f);
  Frame(5);
  EXPECT_LT(X(), released - 50.0f);
}

TEST_F(UiScrollTest, ElasticEndSpringsBackOverElasticitySeconds) {
  Frame();
  // Written past the left end without clamping: 10% of the hidden length.
  scroll_->SetHorizontalNormalizedPosition(-0.1f);
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), -0.1f, 1e-5f);
  const float start = X();
  EXPECT_NEAR(start, 360.0f, 0.01f);
  std::vector<float> gap;
  for (int i = 0; i < 60; ++i) {
    Frame();
    gap.push_back(X());
  }
  for (size_t i = 1; i < gap.size(); ++i) {
    EXPECT_LE(gap[i], gap[i - 1]) << "frame " << i;  // always toward the edge
    EXPECT_GE(gap[i], 0.0f) << "frame " << i;        // never past it
  }
  // A critically damped spring over 0.1 s keeps (1 + 2t/T)e^(-2t/T) of the gap: about 41% at T, 2% at 3T.
  EXPECT_GT(gap[5] / start, 0.25f);
  EXPECT_LT(gap[5] / start, 0.55f);
  EXPECT_LT(gap[17] / start, 0.05f);
  EXPECT_LT(gap.back(), 0.5f);
  EXPECT_EQ(scroll_->velocity().x, 0.0f);
}

TEST_F(UiScrollTest, DraggingPastAnEndStretchesElasticOrStopsClamped) {
  Frame();
  // Pulling the left end to the right: the drag begins at the first 50 px step, then follows 150 px.
  Drag({200, 200}, {400, 200}, 4);
  const float pulled = X();
  EXPECT_GT(pulled, 20.0f);
  EXPECT_LT(pulled, 150.0f);  // the rubber band gives less than the finger moved
  Frame(60);
  EXPECT_NEAR(X(), 0.0f, 0.5f);

  scroll_->movementType = ScrollRect::MovementType::Clamped;
  scroll_->inertia = false;
  Drag({200, 200}, {400, 200}, 4);
  EXPECT_NEAR(X(), 0.0f, 0.001f);
  Drag({400, 200}, {100, 200}, 4);
  EXPECT_NEAR(X(), -225.0f, 0.01f);

  scroll_->movementType = ScrollRect::MovementType::Unrestricted;
  content_->SetAnchoredPosition({0, 0});
  Drag({200, 200}, {400, 200}, 4);
  EXPECT_NEAR(X(), 150.0f, 0.01f);
}

TEST_F(UiScrollTest, ScrollsOnRealTimeWhileThePauseStopsGameTime) {
  content_->SetAnchoredPosition({-1500, 0});
  Frame();
  Time::SetTimeScale(0);
  scroll_->SetVelocity({-600, 0});
  Frame(3);
  EXPECT_LT(X(), -1500.0f);
  Time::SetTimeScale(1);
}

}  // namespace
