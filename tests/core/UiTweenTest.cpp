/*
 * Checks the easing curves, the tween routines built on them, the button feedback and the saved
 * form of a small list. The curve tests need no scene, while the tween tests start a routine on a
 * host behaviour and then advance fixed frames of 1/64 s. A routine takes its first step inside
 * StartCoroutine, so a tween of n steps ends after n - 1 further frames and its callback comes one
 * frame later. The expected frame counts follow from that rule. The button fixture adds a canvas
 * and a button to the same set-up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/screens/Ease.h"
#include "core/screens/ListItem.h"
#include "core/screens/UICoroutineManager.h"
#include "core/screens/UIEffectButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;

// The position in this table is the numeric value of EaseType, as the test below casts the index.
// A changed order or a missing name would compare the wrong curves.
const char* const kGameNames[] = {
    "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",   "InOutQuad",   "InCubic",  "OutCubic",
    "InOutCubic", "InQuart",   "OutQuart",     "InOutQuart", "InQuint", "OutQuint",    "InOutQuint", "InExpo",
    "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",  "InOutCirc", "InBack",      "OutBack",  "InOutBack",
    "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};

TEST(UiTweenEaseTest, GameTypesMapOntoTheEngineTableByName) {
  for (int v = 0; v <= 29; ++v) {
    SCOPED_TRACE(kGameNames[v]);
    engine::Ease same;
    ASSERT_TRUE(engine::Easing::FromName(kGameNames[v], same));
    // The last input lies past the end of the curve on purpose. Some formulas have no real value
    // there: InCirc takes the root of 1 - 1.69.
    for (float x : {0.0f, 0.13f, 0.5f, 0.87f, 1.0f, 1.3f}) {
      float game = Ease::Instance().GetValue(x, static_cast<EaseType>(v)), table = engine::Easing::Evaluate(same, x);
      // NaN never equals itself, so two undefined results need their own check to count as
      // agreement.
      EXPECT_TRUE(game == table || (std::isnan(game) && std::isnan(table))) << x;
    }
  }
}

TEST(UiTweenEaseTest, CurveValues) {
  const Ease& e = Ease::Instance();
  // OutQuad is 1 - (1 - x)², so 0.5 gives 1 - 0.25 = 0.75. InSine is 1 - cos(x·π/2), which gives 1
  // - 0.7071 at the same point.
  EXPECT_FLOAT_EQ(e.GetValue(0.5f, EaseType::OutQuad), 0.75f);
  EXPECT_NEAR(e.GetValue(0.5f, EaseType::InSine), 0.2929f, 1e-4);
  EXPECT_FLOAT_EQ(e.GetValue(0.3f, EaseType::NONE), 0.3f);
  EXPECT_FLOAT_EQ(e.OutBounce(1.0f), 1.0f);
  // The curve first pulls back below zero before it rises, so callers must accept values outside 0
  // to 1.
  EXPECT_NEAR(e.InBack(0.5f), -0.0877f, 1e-4);
  EXPECT_FLOAT_EQ(e.OutCirc(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(e.OutCirc(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(e.InExpo(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(e.OutElastic(1.0f), 1.0f);
  // The first half of the curve is 16x⁵, here 16 / 1024 = 0.015625.
  EXPECT_NEAR(e.InOutQuint(0.25f), 16 * std::pow(0.25f, 5), 1e-6);
  EXPECT_GT(e.OutBack(0.6f), 1.0f);  // overshoots
}

class UiTweenTest : public CoreFixture {
 protected:
  // A plain behaviour that the routines run on.
  class Host : public engine::Behaviour {};

  void SetUp() override {
    CoreFixture::SetUp();
    host = engine::GameObject::Create("Host")->AddComponent<Host>();
    target = engine::GameObject::Create("Target");
    Step();  // so the frame time that a routine's first step adds is one dt
  }

  UICoroutineManager& ui() { return UICoroutineManager::Instance(); }

  Host* host = nullptr;
  engine::GameObject* target = nullptr;
};

TEST_F(UiTweenTest, ScaleKeepsMirroredAxesAndCallsBackAFrameAfterTheLastStep) {
  // The x axis is mirrored. The tween has to change the size and keep the sign, so it ends at -1.7
  // on x and 1.7 on the other axes.
  target->transform()->SetLocalScale({-1, 1, 1});
  int called = 0;
  host->StartCoroutine(ui().IEScale(target, 0.5f, 0.0f, 1.7f, EaseType::OutCirc, [&] { ++called; }));
  // 0.5 s in steps of 1/64: the first step at the start, 31 more in the next frames.
  Step(31);
  engine::Vector3 s = target->transform()->localScale();
  EXPECT_FLOAT_EQ(s.x, -1.7f);
  EXPECT_FLOAT_EQ(s.y, 1.7f);
  EXPECT_FLOAT_EQ(s.z, 1.7f);
  // All 32 steps are done and the scale is final, yet the callback waits for the next frame.
  EXPECT_EQ(called, 0);
  Step();
  EXPECT_EQ(called, 1);
}

TEST_F(UiTweenTest, StepFractionIsClampedSoTheEndIsExact) {
  // 0.3 s is not a whole number of frames: the last step is past the end.
  host->StartCoroutine(ui().IEScale(target, 0.3f, 0.0f, 1.0f, EaseType::OutQuad, nullptr));
  // 0.3 s is 19.2 frames, so the twentieth step overshoots. With the fraction clamped to 1 the end
  // value is exact, which is why the check uses plain equality.
  Step(25);
  EXPECT_EQ(target->transform()->localScale().x, 1.0f);

  // Shorter than one frame: OutCirc at 3.1 would be the root of a negative.
  engine::GameObject* mover = engine::GameObject::Create("Mover");
  // One frame of 0.015625 s is 3.125 times this duration. Clamping the fraction to 1 puts the
  // object on its target, where the unclamped curve would give NaN positions.
  host->StartCoroutine(ui().IEMoveEffect(mover, {0, 0, 0}, {4, 2, 0}, 0.005f, nullptr));
  Step(3);
  engine::Vector3 p = mover->transform()->position();
  EXPECT_FALSE(std::isnan(p.x));
  EXPECT_FLOAT_EQ(p.x, 4.0f);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
}

TEST_F(UiTweenTest, MoveActivatesItsObjectAndMovesLinearly) {
  target->SetActive(false);
  // 64 units in one second is one unit a frame. The first step comes at the start, so x is 1
  // before any frame has run and 32 after 31 more.
  host->StartCoroutine(ui().IEMove(target, {0, 0, 0}, {64, 0, 0}, 1.0f, nullptr));
  EXPECT_TRUE(target->activeSelf());
  EXPECT_FLOAT_EQ(target->transform()->position().x, 1.0f);
  Step(31);
  EXPECT_FLOAT_EQ(target->transform()->position().x, 32.0f);
}

TEST_F(UiTweenTest, DelayWaitsForGameTime) {
  int called = 0;
  // With the time scale at zero, frames pass but game time does not, so even 200 of them use up
  // none of the delay.
  engine::Time::SetTimeScale(0.0);
  host->StartCoroutine(ui().IEDelay(1.0f, [&] { ++called; }));
  Step(200);
  EXPECT_EQ(called, 0);
  engine::Time::SetTimeScale(1.0);
  // 63 frames make 63/64 s, just short of the delay; the next two carry it past one second.
  Step(63);
  EXPECT_EQ(called, 0);
  Step(2);
  EXPECT_EQ(called, 1);

  // Not positive: one frame.
  host->StartCoroutine(ui().IEDelayHide(target, 0.0f, [&] { ++called; }));
  // The call count is still the old one: a delay of zero waits for the next frame and does not
  // call back inside StartCoroutine.
  EXPECT_EQ(called, 1);
  Step();
  EXPECT_EQ(called, 2);
}

TEST_F(UiTweenTest, RoutineEndsQuietlyWhenItsTargetOrItsHostGoes) {
  int called = 0;
  host->StartCoroutine(ui().IEScale(target, 0.25f, 1.0f, 2.0f, EaseType::NONE, [&] { ++called; }));
  Step(2);
  // The tween needs 16 steps and has made three. The routine must notice that its target has gone,
  // stop touching it and skip the callback.
  engine::Destroy(target);
  Step(40);
  EXPECT_EQ(called, 0);

  engine::GameObject* other = engine::GameObject::Create("Other");
  host->StartCoroutine(ui().IEScale(other, 0.25f, 1.0f, 2.0f, EaseType::NONE, [&] { ++called; }));
  // Deactivating the host stops its routines. Only the first step was made, so the scale stays
  // near 1 + 1/16 and the callback does not come.
  host->gameObject()->SetActive(false);
  Step(40);
  EXPECT_EQ(called, 0);
  EXPECT_LT(other->transform()->localScale().x, 2.0f);
}

TEST_F(UiTweenTest, FillOfAnInactiveImageCompletesAtOnce) {
  auto* image = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
  image->SetFillAmount(0.2f);
  image->gameObject()->SetActive(false);
  int called = 0;
  host->StartCoroutine(ui().IEFillAmount(image, 0.0f, 1.0f, 0.5f, [&] { ++called; }));
  // The callback arrives inside StartCoroutine, so code waiting for it is not held up by a hidden
  // bar. The fill keeps its old 0.2 and does not jump to the end value.
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.2f);

  image->gameObject()->SetActive(true);
  host->StartCoroutine(ui().IEFillAmount(image, 0.0f, 0.8f, 0.5f, [&] { ++called; }));
  Step(33);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.8f);
  EXPECT_EQ(called, 2);

  // The activating form starts from empty.
  image->gameObject()->SetActive(false);
  host->StartCoroutine(ui().IEFillAmount(image, 0.5f, nullptr));
  EXPECT_TRUE(image->gameObject()->activeSelf());
  // The bar stood at 0.8 before this call, so a value under 0.5 shows that the fill was restarted.
  EXPECT_LT(image->fillAmount(), 0.5f);
}

TEST_F(UiTweenTest, FillMarkerSitsAtTheFilledEdgeOrHides) {
  auto* bar = engine::GameObject::Create("Bar")->AddComponent<engine::RectTransform>();
  bar->SetSizeDelta({200, 20});
  bar->SetAnchoredPosition({50, 0});
  auto* marker = engine::GameObject::Create("Marker")->AddComponent<engine::RectTransform>();
  marker->SetAnchoredPosition({0, 7});
  ui().UpdateHightImage(bar, marker, 0.25f, 0.1f);
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  // From the bar's centre at 50, half its width of 200 goes off to reach the left edge, then a
  // quarter of the width is added: 50 - 100 + 50 = 0. The marker's own y is kept.
  EXPECT_FLOAT_EQ(marker->anchoredPosition().x, 50 - 100 + 50);
  EXPECT_FLOAT_EQ(marker->anchoredPosition().y, 7);
  // A fill of 0.05 is under the limit of 0.1 passed as the last argument, so the marker is hidden.
  ui().UpdateHightImage(bar, marker, 0.05f, 0.1f);
  EXPECT_FALSE(marker->gameObject()->activeSelf());
}

class UiTweenButtonTest : public UiTweenTest {
 protected:
  void SetUp() override {
    UiTweenTest::SetUp();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetParent(canvas->transform(), false);
    // Anchors and pivot at the corner make the button cover 0 to 100 on both axes, so a pointer at
    // (50, 50) hits it.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition({0, 0});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    button = go->AddComponent<UIEffectButton>();
    button->actonPointerDown = [this] { ++downs; };
    button->actonPointerUp = [this] { ++ups; };
  }
  float Scale() const { return button->transform()->localScale().x; }
  // Calls the handler directly with an empty event, so the animation tests do not depend on input
  // or hit testing.
  void Press() {
    engine::PointerEventData e;
    button->OnPointerDown(e);
  }
  void Release() {
    engine::PointerEventData e;
    button->OnPointerUp(e);
  }

  UIEffectButton* button = nullptr;
  int downs = 0, ups = 0;
};

TEST_F(UiTweenButtonTest, BackShrinksOnPressAndAgainFromOneOnRelease) {
  button->buttonAnimationType = ButtonAnimationType::BACK;
  Press();
  Step(12);  // 0.2 s: 13 steps, the first at the press
  EXPECT_FLOAT_EQ(Scale(), 0.95f);
  // The release does not carry on from 0.95. It starts the shrink over from 1, so the scale jumps
  // up first and then ends at 0.95 again.
  Release();
  EXPECT_GT(Scale(), 0.99f);  // started again from 1
  Step(12);
  EXPECT_FLOAT_EQ(Scale(), 0.95f);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST_F(UiTweenButtonTest, ScaleOvershootsOnReleaseAndSettlesAtOne) {
  button->buttonAnimationType = ButtonAnimationType::SCALE;
  Press();
  Step(12);
  Release();
  Step(9);  // 0.15 s: 10 steps
  EXPECT_FLOAT_EQ(Scale(), 1.05f);
  // 0.05 s is 3.2 frames and rounds up to four steps. The callback's frame makes the first of
  // them, so four frames cover the whole settle.
  Step(4);  // the callback frame starts the 0.05 s settle: 4 steps
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  Step(5);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UiTweenButtonTest, NoFeedbackStillRunsTheActions) {
  // Feedback is switched off in two ways: no animation type with the effect active, then a real
  // type with the effect inactive. In both cases the scale stays at 1 and the press and release
  // actions still run.
  for (auto type : {ButtonAnimationType::NONE, ButtonAnimationType::SCALE}) {
    button->buttonAnimationType = type;
    button->activeEffect = type == ButtonAnimationType::NONE;
    Press();
    Release();
    Step(30);
    EXPECT_EQ(Scale(), 1.0f);
  }
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
}

TEST_F(UiTweenButtonTest, AFingerTapReachesTheFeedbackBesideTheButton) {
  button->buttonAnimationType = ButtonAnimationType::SCALE;
  int clicks = 0;
  button->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  // Queued input is handled during the next frame, so each pointer event needs its own Step. The
  // button and the feedback component share one object, and both must receive the tap.
  engine::Input::Queue().PushPointer(0, {50, 50}, engine::PointerKind::Down);
  Step();
  EXPECT_EQ(downs, 1);
  EXPECT_LT(Scale(), 1.0f);
  engine::Input::Queue().PushPointer(0, {50, 50}, engine::PointerKind::Up);
  Step();
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 1);
}

TEST(UiTweenListItemTest, SavesItsItemsUnderOneShortKey) {
  ListItem<int> list;
  list.SetItems({3, 1, 2});
  nlohmann::json j = list;
  EXPECT_EQ(j.dump(), R"({"00":[3,1,2]})");
  ListItem<int> back = j.get<ListItem<int>>();
  EXPECT_EQ(back.Items(), (std::vector<int>{3, 1, 2}));
  // A value that is not a list, a list with one wrong element, a root that is not an object and a
  // missing key all give an empty list. Nothing is thrown and no partial list is kept.
  for (const char* bad : {R"({"00":"x"})", R"({"00":[1,"a"]})", R"([])", R"({})"})
    EXPECT_TRUE(nlohmann::json::parse(bad).get<ListItem<int>>().Items().empty()) << bad;
}

}  // namespace
