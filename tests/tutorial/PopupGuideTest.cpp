// The help book over its shipped template: turning pages with the arrows and by swiping.
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "tests/screens/ScreensFixture.h"
#include "tutorial/PopupGuide.h"

namespace {

// Each test gets a new book of at least two pages and turns it with the arrow methods, with a
// press and release handed straight to the pointer handlers, or by setting CurrentPageIndex. That
// index is the state the inputs change; the sliding content and the knots follow it as frames are
// stepped.
class PopupGuideTest : public screenstest::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    engine::GameObject* prefab = engine::LoadPrefab("Screens/PopupGuide");
    // A fatal failure in SetUp keeps the test body from running on a null guide.
    ASSERT_NE(prefab, nullptr);
    guide = engine::Instantiate(prefab, nullptr)->GetComponent<PopupGuide>();
    ASSERT_NE(guide, nullptr);
    ASSERT_GE(guide->PageCount(), 2);
  }
  // A negative `dx` moves left, toward the next page.
  void Swipe(float dx) {
    engine::PointerEventData e;
    e.position = {800, 500};
    guide->OnPointerDown(e);
    e.position = {800 + dx, 520};
    guide->OnPointerUp(e);
  }
  PopupGuide* guide = nullptr;
};

TEST_F(PopupGuideTest, TheArrowsWrapAroundTheBook) {
  const int last = guide->PageCount() - 1;
  guide->Back();
  EXPECT_EQ(guide->CurrentPageIndex, last) << "back from the first page";
  guide->Next();
  EXPECT_EQ(guide->CurrentPageIndex, 0) << "next from the last page";
  guide->Next();
  EXPECT_EQ(guide->CurrentPageIndex, 1);
}

TEST_F(PopupGuideTest, ASwipeTurnsThePageOnlyPast100Pixels) {
  const struct {
    float dx;
    int page;  // from page 1
  } cases[] = {{-100, 1}, {100, 1}, {-101, 2}, {101, 0}, {-30, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    // Set again for each case, or the page turned by the last swipe would carry over.
    guide->CurrentPageIndex = 1;
    Swipe(c.dx);
    EXPECT_EQ(guide->CurrentPageIndex, c.page);
  }
}

TEST_F(PopupGuideTest, ThePagesSlideToTheCurrentOneAndShowingAgainKeepsIt) {
  guide->CurrentPageIndex = 2;
  // Gives the slide and the knots' fading time to settle.
  Step(screenstest::kFramesPerSecond * 2);
  EXPECT_NEAR(guide->contentContainer->anchoredPosition().x, -2 * PopupGuide::kPageWidth, 1.0f);
  EXPECT_NEAR(guide->knots[2]->color().a, 1.0f, 0.01f);
  EXPECT_NEAR(guide->knots[0]->color().a, 0.25f, 0.01f);
  guide->gameObject()->SetActive(false);
  guide->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(guide->CurrentPageIndex, 2);
}

}  // namespace
