/*
 * Plays tweens through whole engine frames of a chosen length and checks the values they leave on
 * transforms, UI parts and callbacks. The fixture starts an Engine and one target object; a test
 * creates tweens through Tweens, then calls Step to let time pass. Many frame lengths are binary
 * fractions such as 1/64, which add up without rounding. Handles tell whether a tween still lives,
 * and TweenManager's active count shows that finished ones are gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

TEST(EaseTable, MatchesKnownValues) {
  struct Row {
    Ease ease;
    float at[3];  // at 0.25, 0.5, 0.75
  };
  const Row rows[] = {
      {Ease::Linear, {0.25f, 0.5f, 0.75f}},
      {Ease::InSine, {0.07612047f, 0.2928932f, 0.6173166f}},
      {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
      {Ease::InOutSine, {0.1464466f, 0.5f, 0.8535534f}},
      {Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
      {Ease::OutQuad, {0.4375f, 0.75f, 0.9375f}},
      {Ease::InOutQuad, {0.125f, 0.5f, 0.875f}},
      {Ease::InCubic, {0.015625f, 0.125f, 0.421875f}},
      {Ease::OutCubic, {0.578125f, 0.875f, 0.984375f}},
      {Ease::InOutCubic, {0.0625f, 0.5f, 0.9375f}},
      {Ease::InQuart, {0.00390625f, 0.0625f, 0.3164062f}},
      {Ease::OutQuart, {0.6835938f, 0.9375f, 0.9960938f}},
      {Ease::InOutQuart, {0.03125f, 0.5f, 0.96875f}},
      {Ease::InQuint, {0.0009765625f, 0.03125f, 0.2373047f}},
      {Ease::OutQuint, {0.7626953f, 0.96875f, 0.9990234f}},
      {Ease::InOutQuint, {0.015625f, 0.5f, 0.984375f}},
      {Ease::InExpo, {0.005524272f, 0.03125f, 0.1767767f}},
      {Ease::OutExpo, {0.8232233f, 0.96875f, 0.9944757f}},
      {Ease::InOutExpo, {0.015625f, 0.5f, 0.984375f}},
      {Ease::InCirc, {0.03175416f, 0.1339746f, 0.3385622f}},
      {Ease::OutCirc, {0.6614378f, 0.8660254f, 0.9682458f}},
      {Ease::InOutCirc, {0.0669873f, 0.5f, 0.9330127f}},
      {Ease::InBack, {-0.06413656f, -0.0876975f, 0.1825903f}},
      {Ease::OutBack, {0.8174097f, 1.087697f, 1.064137f}},
      {Ease::InOutBack, {-0.09968184f, 0.5f, 1.099682f}},
      {Ease::InElastic, {-0.005524272f, -0.015625f, 0.08838835f}},
      {Ease::OutElastic, {0.9116117f, 1.015625f, 1.005524f}},
      {Ease::InOutElastic, {0.01196944f, 0.5f, 0.9880306f}},
      {Ease::InBounce, {0.02734375f, 0.234375f, 0.5273438f}},
      {Ease::OutBounce, {0.4726562f, 0.765625f, 0.9726562f}},
      {Ease::InOutBounce, {0.1171875f, 0.5f, 0.8828125f}},
  };
  ASSERT_EQ(std::size(rows), static_cast<size_t>(kEaseCount));
  for (const Row& r : rows) {
    const char* name = Easing::Name(r.ease);
    EXPECT_NEAR(Easing::Evaluate(r.ease, 0.25f), r.at[0], 2e-6f) << name;
    EXPECT_NEAR(Easing::Evaluate(r.ease, 0.5f), r.at[1], 2e-6f) << name;
    EXPECT_NEAR(Easing::Evaluate(r.ease, 0.75f), r.at[2], 2e-6f) << name;
    // The ends are checked apart from the table because a bare formula can miss them: the InExpo
    // row fits 2^(10(t-1)), which at 0 gives about 0.00098, far outside the 1e-6 allowed.
    EXPECT_NEAR(Easing::Evaluate(r.ease, 0.0f), 0.0f, 1e-6f) << name;
    EXPECT_NEAR(Easing::Evaluate(r.ease, 1.0f), 1.0f, 1e-6f) << name;
    Ease back;
    ASSERT_TRUE(Easing::FromName(name, back));
    EXPECT_EQ(back, r.ease);
  }
  // Callers step past the end; the curve is evaluated there rather than cut off.
  EXPECT_NEAR(Easing::Evaluate(Ease::OutCirc, 0.5f), 0.8660254f, 1e-6f);
  EXPECT_GT(Easing::Evaluate(Ease::InQuad, 1.2f), 1.0f);
}

// Gives each test a fresh Engine and a target in go_. t() goes through go_ on every call, so it
// must not be used once go_ is destroyed.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>();
    // Tests pass up to 10 s in a single frame, which a lower cap on the delta would cut short.
    Time::SetMaximumDeltaTime(100.0);
    go_ = GameObject::Create("Target");
  }
  void TearDown() override { engine_.reset(); }

  // Runs frames of dt seconds each, dt * frames in total. The fixed delta stays set until the next
  // call.
  void Step(double dt, int frames = 1) {
    engine_->SetFixedDeltaTime(dt);
    engine_->StepFrames(frames);
  }
  Transform* t() { return go_->transform(); }

  std::unique_ptr<Engine> engine_;
  GameObject* go_ = nullptr;
};

TEST_F(TweenTest, EndValuesAreExactAfterLargeAndTinyFrames) {
  struct Case {
    Ease ease;
    double dt;
    int frames;
  };
  // 0.3 s frames overshoot a 0.5 s tween; 1e-4 s frames sum to a hair under it.
  const Case cases[] = {{Ease::Linear, 0.3, 2},     {Ease::OutQuad, 7.0, 1},     {Ease::OutElastic, 0.3, 2},
                        {Ease::OutBack, 1e-4, 5001}, {Ease::InSine, 1e-4, 5001}, {Ease::OutBounce, 0.0625, 8}};
  for (const Case& c : cases) {
    // The previous case left the target at the end values, so without this reset a tween that did
    // nothing would pass.
    t()->SetLocalScale(Vector3::one());
    t()->SetLocalPosition(Vector3::zero());
    bool done = false;
    Tweens::Scale(t(), 1.7f, 0.5).SetEase(c.ease).OnComplete([&] { done = true; });
    Tweens::LocalMove(t(), {0.3f, -7.1f, 2.0f}, 0.5).SetEase(c.ease);
    Step(c.dt, c.frames);
    EXPECT_TRUE(done) << Easing::Name(c.ease);
    // Compared exactly: start + (end - start) * 1 can round to a neighbour of the end value in
    // float, and the tween has to land on the given number itself.
    EXPECT_EQ(t()->localScale().x, 1.7f) << Easing::Name(c.ease);
    EXPECT_EQ(t()->localPosition().x, 0.3f);
    EXPECT_EQ(t()->localPosition().y, -7.1f);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
  }
}

TEST_F(TweenTest, FractionNeverPassesOne) {
  std::vector<float> seen;
  Tweens::Value(0.0f, 10.0f, 0.5, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  // The fractions are 0.3 / 0.5 = 0.6, then 0.6 / 0.5 held at 1. The third frame finds the tween
  // finished and adds no value.
  Step(0.3, 3);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0], 6.0f);
  EXPECT_EQ(seen[1], 10.0f);  // not 12: the second frame lands past the end
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnItsFirstFrame) {
  int completed = 0;
  Tweens::Scale(t(), 3.0f, 0.0).OnComplete([&] { ++completed; });
  // Creating the tween applies nothing, even with no duration to wait for.
  EXPECT_EQ(t()->localScale().x, 1.0f);
  Step(1.0 / 60);
  EXPECT_EQ(t()->localScale().x, 3.0f);
  Step(1.0 / 60, 3);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItStarts) {
  std::vector<float> seen;
  Tweens::LocalMove(t(), {10, 0, 0}, 0.25).SetEase(Ease::Linear).SetDelay(0.25).OnUpdate([&] {
    seen.push_back(t()->localPosition().x);
  });
  // The delay runs out exactly on the second frame, at 0.25 s, so that frame applies fraction 0
  // and gives 6. The next is halfway, 6 + (10 - 6) * 0.5 = 8, and the last reaches 10. OnUpdate is
  // silent during the delay, hence three values from four frames.
  Step(0.125);
  t()->SetLocalPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  Step(0.125);
  Step(0.125);
  Step(0.125);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen[0], 6.0f);
  EXPECT_FLOAT_EQ(seen[1], 8.0f);
  EXPECT_EQ(seen[2], 10.0f);
}

TEST_F(TweenTest, RealTimeSequencePlaysWhileGameTimeIsStopped) {
  // The pop-in of a dialog: 0.6 → 1.1 → 1.0, on real time, while the game is paused.
  Time::SetTimeScale(0.0);
  t()->SetLocalScale(Vector3::one() * 0.6f);
  std::vector<std::string> events;
  GameObject* other = GameObject::Create("GameTime");
  // Stays on game time as the control: it must not move until the time scale is back at 1.
  Tweens::LocalMove(other->transform(), {5, 0, 0}, 0.25);
  Sequence& s = Tweens::NewSequence();
  s.Append(Tweens::Scale(t(), 1.1f, 0.25).SetEase(Ease::OutQuad).OnComplete([&] { events.push_back("up"); }))
      .Append(Tweens::Scale(t(), 1.0f, 0.125).SetEase(Ease::OutQuad).OnComplete([&] { events.push_back("down"); }))
      .SetRealTime()
      .OnComplete([&] { events.push_back("done"); });
  Handle<Tween> h(&s);

  // 15 / 64 s is a fraction of 0.9375, where OutQuad gives 0.996 and the scale is about 1.098,
  // just short of the peak.
  Step(1.0 / 64, 15);
  EXPECT_LT(t()->localScale().x, 1.1f);
  EXPECT_GT(t()->localScale().x, 1.0f);
  Step(1.0 / 64);  // 0.25 s
  EXPECT_EQ(t()->localScale().x, 1.1f);
  EXPECT_EQ(events, std::vector<std::string>{"up"});
  Step(1.0 / 64, 8);  // 0.375 s
  EXPECT_EQ(t()->localScale().x, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"up", "down", "done"}));
  EXPECT_FALSE(h);
  EXPECT_EQ(other->transform()->localPosition().x, 0.0f);  // game time stood still
  Time::SetTimeScale(1.0);
  Step(0.25);
  EXPECT_EQ(other->transform()->localPosition().x, 5.0f);
}

TEST_F(TweenTest, OneLargeFramePassesEverythingInTimeOrder) {
  std::vector<std::string> log;
  auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
  GameObject* b = GameObject::Create("B");
  Sequence& s = Tweens::NewSequence();
  s.Append(Tweens::LocalMove(t(), {1, 0, 0}, 0.5).OnComplete(note("a")))
      .Join(Tweens::Scale(t(), 2.0f, 0.25).OnComplete(note("joined")))
      .AppendCallback(note("cb"))
      .AppendInterval(0.25)
      .Append(Tweens::LocalMove(b->transform(), {4, 0, 0}, 0.5).OnComplete(note("b")))
      .InsertCallback(0.1, note("early"))
      .OnComplete(note("seq"));
  // "a" runs from 0 to 0.5 with "joined" beside it until 0.25, "cb" sits at 0.5, the gap lasts to
  // 0.75 and "b" ends at 1.25. The callback inserted at 0.1 adds no length.
  EXPECT_DOUBLE_EQ(s.duration(), 1.25);
  Step(5.0);
  // "a" and "cb" share the time 0.5 and come in the order they were added.
  EXPECT_EQ(log, (std::vector<std::string>{"early", "joined", "a", "cb", "b", "seq"}));
  EXPECT_EQ(t()->localPosition().x, 1.0f);
  EXPECT_EQ(t()->localScale().x, 2.0f);
  EXPECT_EQ(b->transform()->localPosition().x, 4.0f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  int steps = 0, completes = 0;
  Tweens::LocalMove(t(), {8, 0, 0}, 0.25)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  // Each leg counts as one loop: 0.25 s out to 8, then 0.25 s back through 4 to 0. That makes two
  // step completions but one completion.
  Step(0.25);
  EXPECT_EQ(t()->localPosition().x, 8.0f);
  Step(0.125);
  EXPECT_FLOAT_EQ(t()->localPosition().x, 4.0f);
  Step(0.125);
  EXPECT_EQ(t()->localPosition().x, 0.0f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 1);

  // A restarting sequence fires its callbacks once per loop, even when one frame spans all loops.
  int calls = 0;
  GameObject* other = GameObject::Create("Other");
  Sequence& s = Tweens::NewSequence();
  s.AppendCallback([&] { ++calls; }).Append(Tweens::LocalMove(other->transform(), {1, 0, 0}, 0.25)).SetLoops(3);
  // Three loops need 0.75 s, so this frame passes them all with time to spare; the callback sits
  // at the start of each loop.
  Step(10.0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(other->transform()->localPosition().x, 1.0f);
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  int completed = 0;
  Tween& a = Tweens::LocalMove(t(), {10, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Handle<Tween> h(&a);
  Step(0.25);
  // Stops the tween where it is: a quarter of the way to 10 leaves 2.5. OnComplete is not called,
  // and the handle empties at once, before another frame.
  h->Kill();
  EXPECT_FALSE(h);
  Step(0.25);
  EXPECT_FLOAT_EQ(t()->localPosition().x, 2.5f);
  EXPECT_EQ(completed, 0);

  Tweens::LocalMove(t(), {-3, 0, 0}, 1.0).OnComplete([&] { ++completed; });
  Step(0.25);
  // With true, the kill itself moves the target to the end and calls OnComplete, so both show
  // without a Step.
  EXPECT_EQ(Tweens::Kill(t(), true), 1);
  EXPECT_EQ(t()->localPosition().x, -3.0f);
  EXPECT_EQ(completed, 1);
  Step(0.25);
  EXPECT_EQ(completed, 1);

  // Killing by target reaches the sequence that holds a tween of it.
  Sequence& s = Tweens::NewSequence();
  s.Append(Tweens::Scale(t(), 2.0f, 1.0));
  Handle<Tween> hs(&s);
  Step(0.25);
  EXPECT_EQ(Tweens::Kill(t()), 1);
  EXPECT_FALSE(hs);
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsQuietly) {
  int completed = 0;
  Tween& a = Tweens::Scale(t(), 2.0f, 1.0).OnComplete([&] { ++completed; });
  Handle<Tween> h(&a);
  GameObject* keep = GameObject::Create("Keep");
  Sequence& s = Tweens::NewSequence();
  s.Append(Tweens::Scale(t(), 3.0f, 0.25))
      .Append(Tweens::LocalMove(keep->transform(), {2, 0, 0}, 0.25))
      .OnComplete([&] { ++completed; });
  Step(0.125);
  Destroy(go_);
  // Time reaches 1.125 s, past both the lone 1 s tween and the 0.5 s sequence. The lone tween ends
  // without its callback; the sequence goes on past its dead first tween and still moves keep.
  Step(0.125, 8);
  EXPECT_FALSE(h);
  EXPECT_EQ(completed, 1);  // the sequence, whose other tween still had a target
  EXPECT_EQ(keep->transform()->localPosition().x, 2.0f);
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

TEST_F(TweenTest, PunchSpringsBackToTheStart) {
  t()->SetLocalScale(Vector3::one());
  float highest = 1, lowest = 1;
  Tweens::PunchScale(t(), {0.2f, 0.2f, 0.2f}, 0.5, 3, 1.0f).OnUpdate([&] {
    highest = std::max(highest, t()->localScale().x);
    lowest = std::min(lowest, t()->localScale().x);
  });
  // 64 / 128 s is the full 0.5 s, so the scale is back at the start by now; the peaks had to be
  // caught on the way by OnUpdate.
  Step(1.0 / 128, 64);
  EXPECT_EQ(t()->localScale().x, 1.0f);
  EXPECT_GT(highest, 1.1f);
  EXPECT_LE(highest, 1.2f);
  EXPECT_LT(lowest, 0.97f);  // elasticity 1 swings past the start

  // Forgets the first run's dip below 1, which would otherwise fail the check for elasticity 0.
  lowest = 1;
  Tweens::PunchScale(t(), {0.2f, 0.2f, 0.2f}, 0.5, 3, 0.0f).OnUpdate([&] {
    lowest = std::min(lowest, t()->localScale().x);
  });
  Step(1.0 / 128, 64);
  EXPECT_GE(lowest, 1.0f);  // elasticity 0 never does
  EXPECT_EQ(t()->localScale().x, 1.0f);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndComesHome) {
  // Plays one shake and returns the position after each update. Seed and start position are set
  // every time, so runs can be compared point by point. The 40 frames outlast the shake, whose 0.5
  // s gives 0.5 * 64 = 32 updates.
  auto run = [&](uint64_t seed, bool snapping) {
    Random::InitState(seed);
    t()->SetLocalPosition({100, 50, 0});
    std::vector<Vector3> path;
    Tweens::ShakePosition(t(), 0.5, {8, 4, 0}, 20, 90, snapping, true).OnUpdate([&] {
      path.push_back(t()->localPosition());
    });
    Step(1.0 / 64, 40);
    EXPECT_EQ(t()->localPosition().x, 100.0f);
    EXPECT_EQ(t()->localPosition().y, 50.0f);
    return path;
  };
  std::vector<Vector3> a = run(7, false);
  ASSERT_EQ(a.size(), 32u);
  // Keeps the largest sideways distance, since a shake that never moved would pass the limits in
  // the loop.
  float far = 0;
  for (const Vector3& p : a) {
    EXPECT_LE(std::fabs(p.x - 100), 8.0001f);
    EXPECT_LE(std::fabs(p.y - 50), 4.0001f);
    EXPECT_EQ(p.z, 0.0f);
    far = std::max(far, std::fabs(p.x - 100));
  }
  EXPECT_GT(far, 1.0f);
  std::vector<Vector3> again = run(7, false);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], again[i]);
  std::vector<Vector3> other = run(8, false);
  bool differs = false;
  for (size_t i = 0; i < a.size(); ++i) differs = differs || a[i] != other[i];
  EXPECT_TRUE(differs);
  // Camera shakes with snapping land on whole units at every waypoint.
  Random::InitState(7);
  t()->SetLocalPosition({100, 50, 0});
  std::vector<Vector3> waypoints;
  Tweens::ShakePosition(t(), 0.5, 6.0f, 10, 90, true, false).SetEase(Ease::Linear).OnUpdate([&] {
    waypoints.push_back(t()->localPosition());
  });
  Step(0.5 / 6, 6);  // 5 shakes and the return: one frame per waypoint
  for (const Vector3& p : waypoints) {
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
}

TEST_F(TweenTest, EveryKindReachesItsEnd) {
  GameObject* ui = GameObject::Create("Ui");
  auto* rt = ui->AddComponent<RectTransform>();
  auto* image = ui->AddComponent<Image>();
  auto* group = ui->AddComponent<CanvasGroup>();
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  // The parent stands at x = 10, which tells world from local: Move must reach world x = 3, a
  // local x of -7.
  t()->SetParent(parent->transform(), false);
  float value = 0;
  Tweens::Move(t(), {3, 4, 5}, 0.25);
  GameObject* wheel = GameObject::Create("Wheel");
  Tweens::LocalRotate(wheel->transform(), {0, 0, 350}, 0.25);  // the short way: 10 degrees back
  Tweens::AnchorPos(rt, {-20, 30}, 0.25);
  Tweens::ColorTo(image, {0.2f, 0.4f, 0.6f, 0.8f}, 0.25);
  Tweens::Fade(group, 0.25f, 0.25);
  Tweens::Fill(image, 0.3f, 0.25);
  Tweens::Value(2.0f, 7.0f, 0.25, [&](float v) { value = v; });
  std::vector<float> angles;
  // Samples the wheel in each frame. Turning back from 0 goes from 360 down to 350; the long way
  // would show angles such as 175, which the check below rejects.
  Tweens::Value(0, 1, 0.25, [&](float) { angles.push_back(wheel->transform()->localEulerAngles().z); });
  Step(1.0 / 16, 4);
  EXPECT_EQ(t()->position(), Vector3(3, 4, 5));
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 350.0f, 1e-3f);
  for (float a : angles) EXPECT_TRUE(a >= 349.99f || a <= 0.01f) << a;
  EXPECT_EQ(rt->anchoredPosition(), Vector2(-20, 30));
  EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0.8f));
  EXPECT_EQ(group->alpha(), 0.25f);
  EXPECT_EQ(image->fillAmount(), 0.3f);
  EXPECT_EQ(value, 7.0f);

  // FastBeyond360 turns the whole way round.
  Tweens::LocalRotate(t(), {0, 0, 360}, 0.5, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  // Half of a linear full turn. The short way from 0 to 360 would be no turn at all and leave 0.
  Step(0.25);
  EXPECT_NEAR(t()->localEulerAngles().z, 180.0f, 1e-3f);
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStarted) {
  Sequence& s = Tweens::NewSequence();
  s.Append(Tweens::Scale(t(), 2.0f, 1.0));
  // The first frame starts the sequence; from here on its contents are fixed.
  Step(0.25);
  std::vector<std::string> errors;
  // The sink takes messages of any level, so the count of 1 below covers everything logged by the
  // two calls. It holds errors by reference, so the old sink must go back before errors goes out
  // of scope.
  auto old = Debug::SetSink([&](LogLevel, std::string_view m) { errors.emplace_back(m); });
  Tween& late = Tweens::Scale(t(), 5.0f, 1.0);
  s.Append(late);
  Debug::SetSink(old);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(late.IsNested());
}

}  // namespace
