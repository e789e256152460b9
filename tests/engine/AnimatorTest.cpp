// Animator playback: events once per crossing, cross-fades, overrides, transitions, root motion.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;
using enginetest::kDt;

class EventLog : public AnimationEventReceiver {
 public:
  std::vector<std::string> events;
  std::vector<std::string> states;  // the state that played each event
  Vector3 moved;
  int moves = 0;
  void OnAnimationEvent(const std::string& name, const AnimationEventArgs& args) override {
    events.push_back(args.stringParameter.empty() ? name : name + ":" + args.stringParameter);
    states.push_back(args.state);
  }
  void OnAnimatorMove(Vector3 delta, Quaternion) override {
    moved += delta;
    ++moves;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& e : events) n += e == name;
    return n;
  }
};

const char* kTroopController = R"({
  "parameters": [{"name": "Blend", "type": "Float"}, {"name": "Die", "type": "Trigger"},
                 {"name": "Hurt", "type": "Bool"}],
  "defaultState": "Idle",
  "clips": {
    "Idle":   {"length": 1.0, "loop": true, "events": [{"time": 0, "name": "Start"}, {"time": 0.25, "name": "Hit"},
                                                      {"time": 1.0, "name": "End"}]},
    "Walk":   {"length": 1.0, "loop": true, "events": [{"time": 0.5, "name": "FootL"}], "rootMotion": [0, 0, 2]},
    "Run":    {"length": 0.5, "loop": true, "events": [{"time": 0.25, "name": "FootL", "string": "run"}],
               "rootMotion": [0, 0, 6]},
    "Attack": {"length": 0.8, "loop": false, "events": [{"time": 0.4, "name": "Hit"}]},
    "Hit":    {"length": 0.5, "loop": false},
    "Death":  {"length": 1.0, "loop": false}
  },
  "states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Run"}, {"name": "Attack"}, {"name": "Hit"},
             {"name": "Death"}, {"name": "Stunned"}, {"name": "Fast", "speed": 2, "clip": {"length": 1, "loop": true}},
             {"name": "WalkOrRun", "blend": {"parameter": "Blend",
               "motions": [{"motion": "Walk", "threshold": 0}, {"motion": "Run", "threshold": 1}]}}],
  "transitions": [{"from": "Any", "to": "Death", "duration": 0.1, "conditions": [{"parameter": "Die", "mode": "If"}]},
                  {"from": "Idle", "to": "Hit", "duration": 0, "conditions": [{"parameter": "Hurt", "mode": "If"}]},
                  {"from": "Hit", "to": "Idle", "duration": 0.1, "exitTime": 1.0}]
})";

class AnimatorTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    controller_ = AnimatorController::FromJson(Json::parse(kTroopController), "Troop");
    ASSERT_TRUE(controller_);
  }
  Animator* Make(const char* name = "unit") {
    GameObject* go = GameObject::Create(name);
    log_ = go->AddComponent<EventLog>();
    Animator* a = go->AddComponent<Animator>();
    a->SetController(controller_.get());
    return a;
  }
  // Steps by hand, `seconds` of animation in steps of dt.
  static void Run(Animator* a, double dt, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += dt) a->Update(dt);
  }
  std::unique_ptr<AnimatorController> controller_;
  EventLog* log_ = nullptr;
};

TEST_F(AnimatorTest, LoopEventsFireExactlyOncePerLoopAtAnyFrameTimeAndSpeed) {
  struct Case {
    double dt;
    float speed;
    int frames;
  } cases[] = {{1.0 / 64, 1.0f, 200}, {1.0 / 30, 1.0f, 100}, {0.1, 1.0f, 33}, {0.37, 1.0f, 9},
               {1.0 / 64, 2.5f, 70},  {0.1, 0.5f, 55},       {1.3, 1.0f, 4},  {0.9, 3.0f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("dt " + std::to_string(c.dt) + " speed " + std::to_string(c.speed));
    Animator* a = Make();
    a->speed = c.speed;
    for (int i = 0; i < c.frames; ++i) a->Update(c.dt);
    const double t = c.dt * c.speed * c.frames;  // clip seconds played; the cases keep clear of loop edges
    ASSERT_GT(std::fabs(t - std::round(t)), 0.01);
    EXPECT_EQ(log_->Count("Start"), static_cast<int>(std::floor(t)) + 1) << "at 0 of every loop, the first included";
    EXPECT_EQ(log_->Count("Hit"), static_cast<int>(std::floor(t - 0.25)) + 1);
    EXPECT_EQ(log_->Count("End"), static_cast<int>(std::floor(t)));
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, t, 1e-6);
    Destroy(a->gameObject());
  }
}

TEST_F(AnimatorTest, EventsOfOneLongStepArriveInTimeOrderTiesInClipOrder) {
  Animator* a = Make();
  a->Update(0);
  a->Update(1.3);  // past the loop's end: End of this loop and Start of the next share the time 1.0
  EXPECT_EQ(log_->events, (std::vector<std::string>{"Start", "Hit", "Start", "End", "Hit"}));
  EXPECT_EQ(log_->states, std::vector<std::string>(5, "Idle"));

  // Across a fade, both clips' events share one time line.
  log_->events.clear();
  log_->states.clear();
  a->CrossFadeInFixedTime("Walk", 1.0f, 0.2f);
  a->Update(0);
  a->Update(0.9);
  EXPECT_EQ(log_->events, (std::vector<std::string>{"FootL", "Start", "End"}));
  EXPECT_EQ(log_->states, (std::vector<std::string>{"Walk", "Idle", "Idle"}));
}

TEST_F(AnimatorTest, OneShotEventsFireOnceAndTheStatePlaysToOne) {
  Animator* a = Make();
  a->Play("Attack");
  a->Update(0);
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Attack");
  Run(a, 0.05, 3.0);
  EXPECT_EQ(log_->Count("Hit"), 1);
  EXPECT_GE(a->GetCurrentStateInfo().normalizedTime, 1.0f);
  EXPECT_FALSE(a->GetCurrentStateInfo().loop);
}

TEST_F(AnimatorTest, RequestsApplyAtTheNextStepOrAZeroTimeUpdate) {
  Animator* a = Make();
  a->Update(kDt);
  EXPECT_EQ(log_->Count("Start"), 1);
  a->Play("Idle", 0.0f);
  EXPECT_EQ(log_->Count("Start"), 1) << "nothing happens before the animator updates";
  a->Update(0);
  EXPECT_EQ(log_->Count("Start"), 2) << "the zero-time update plays the start of the restarted state";
  a->Update(kDt);
  EXPECT_EQ(log_->Count("Start"), 2) << "and the next step does not repeat it";

  a->CrossFadeInFixedTime("Attack", 0.14f, 0.2f);
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle");
  a->Update(0);
  AnimatorStateInfo info = a->GetCurrentStateInfo();
  EXPECT_EQ(info.name, "Attack");
  EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-6f) << "a fixed-time offset of 0.2 s into a 0.8 s clip";
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_FALSE(a->GetTransitionInfo().anyState);
  Run(a, kDt, 0.15);
  EXPECT_FALSE(a->IsInTransition());

  enginetest::LogCapture capture;
  a->Play("Nowhere");
  EXPECT_FALSE(capture.warnings.empty());
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Attack");
}

TEST_F(AnimatorTest, CrossFadeDeliversEachEventOnce) {
  // Walk into the walk/run blend, which plays the same walk clip: both cross FootL together.
  Animator* a = Make();
  a->Play("Walk", 0.4f);
  a->Update(0);
  a->CrossFadeInFixedTime("WalkOrRun", 0.3f, 0.4f);
  a->Update(0);
  Run(a, 0.05, 0.35);
  EXPECT_EQ(log_->Count("FootL"), 1);
  EXPECT_FALSE(a->IsInTransition());

  // Walk into Run: two clips, each with its own FootL inside the fade.
  Animator* b = Make("b");
  b->Play("Walk", 0.4f);
  b->Update(0);
  b->CrossFadeInFixedTime("Run", 0.3f, 0.1f);
  b->Update(0);
  Run(b, 0.05, 0.35);
  EXPECT_EQ(log_->Count("FootL"), 1);
  EXPECT_EQ(log_->Count("FootL:run"), 1);
}

TEST_F(AnimatorTest, BlendWeighsClipsByTheParameter) {
  Animator* a = Make();
  a->SetFloat("Blend", 0.5f);
  a->Play("WalkOrRun");
  a->Update(0);
  EXPECT_NEAR(a->GetCurrentStateInfo().length, 0.75f, 1e-6f) << "half of 1 s and half of 0.5 s";
  a->SetFloat("Blend", 5.0f);
  EXPECT_NEAR(a->GetCurrentStateInfo().length, 0.5f, 1e-6f) << "clamped to the last motion";
  log_->moved = Vector3::zero();
  a->Update(0.25);
  EXPECT_TRUE(log_->moved == Vector3(0, 0, 1.5f));
  EXPECT_EQ(log_->Count("FootL:run"), 1) << "the heaviest motion speaks for the blend";
}

TEST_F(AnimatorTest, OverridesAreOwnClipsPerAnimatorAndEmptyStatesEndAtOnce) {
  Animator* a = Make("a");
  EventLog* logA = log_;
  Animator* b = Make("b");
  AnimationClip quick;
  quick.length = 0.2f;
  quick.events.push_back({0.1f, "Shoot", "", 0, 0});
  a->SetOverride("Attack", &quick);
  EXPECT_EQ(a->GetClip("Attack"), &quick);
  EXPECT_EQ(b->GetClip("Attack"), controller_->DefaultClip("Attack"));

  for (Animator* x : {a, b}) {
    x->Play("Attack");
    x->Update(0);
    Run(x, 0.05, 0.5);
  }
  EXPECT_EQ(logA->Count("Shoot"), 1);
  EXPECT_EQ(logA->Count("Hit"), 0);
  EXPECT_EQ(log_->Count("Hit"), 1);
  EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 2.5f, 1e-5f);

  // Animators overridden alike may share what their slots resolve to: a later change stays with one.
  b->SetOverride("Attack", &quick);
  b->Play("Idle");
  b->Update(0);
  const int attack = b->FindState("Attack");
  EXPECT_EQ(b->StateClip(attack), &quick);

  // A missing clip leaves the state empty: it counts as played at once.
  a->SetOverride("Attack", nullptr);
  EXPECT_EQ(a->StateClip(attack), nullptr);
  EXPECT_EQ(b->StateClip(attack), &quick);
  a->Play("Attack");
  a->Update(0);
  EXPECT_EQ(a->GetCurrentStateInfo().normalizedTime, 1.0f);
  a->Play("Stunned");  // has no clip at all
  a->Update(0);
  EXPECT_EQ(a->GetCurrentStateInfo().normalizedTime, 1.0f);
  EXPECT_EQ(a->GetCurrentStateInfo().length, 0.0f);
  a->RemoveOverride("Attack");
  EXPECT_EQ(a->GetClip("Attack"), controller_->DefaultClip("Attack"));
}

// Callers that ask about the same states every frame read them by index: the answers match the named reads
// for plain, empty, overridden and blend states, before, during and after each plays.
TEST_F(AnimatorTest, IndexReadsAgreeWithNamedReads) {
  Animator* a = Make();
  AnimationClip quick;
  quick.length = 0.3f;
  a->SetOverride("Attack", &quick);
  a->SetOverride("Death", nullptr);
  a->SetFloat("Blend", 0.4f);
  for (const char* name : {"Idle", "Attack", "Death", "Stunned", "Fast", "WalkOrRun", "Hit"}) {
    SCOPED_TRACE(name);
    const int index = a->FindState(name);
    ASSERT_GE(index, 0);
    EXPECT_EQ(a->StateClip(index), a->GetClip(name));
    a->Play(name);
    a->Update(0);
    EXPECT_EQ(a->currentStateIndex(), index);
    // Later steps may leave the state (a hit goes back to idle): the reads agree on whatever plays.
    for (double step : {0.0, 0.1, 0.25, 1.0}) {
      a->Update(step);
      EXPECT_EQ(a->currentNormalizedTime(), a->GetCurrentStateInfo().normalizedTime) << "after " << step;
    }
  }
  EXPECT_EQ(a->FindState("Nope"), -1);
  EXPECT_EQ(a->StateClip(-1), nullptr);
  EXPECT_EQ(a->StateClip(99), nullptr);
}

// A blend's timing is kept with the slot table: what the parameter and the overrides do to it is seen at
// once, a NaN parameter included (it weighs nothing: the state plays as empty).
TEST_F(AnimatorTest, BlendTimingFollowsTheParameterAndTheOverrides) {
  Animator* a = Make();
  AnimationClip empty;  // zero length
  a->Play("WalkOrRun");
  a->Update(0);
  const auto agree = [&](const char* what) {
    for (double step : {0.0, 0.3}) {
      a->Update(step);
      EXPECT_EQ(a->currentNormalizedTime(), a->GetCurrentStateInfo().normalizedTime) << what << ", after " << step;
    }
  };
  for (float v : {-1.0f, 0.0f, 0.4f, 1.0f, 2.0f, std::nanf("")}) {
    SCOPED_TRACE(v);
    a->SetFloat("Blend", v);
    agree("both motions");
    a->SetOverride("Run", &empty);
    agree("run emptied");
    a->SetOverride("Walk", nullptr);
    agree("both emptied");
    EXPECT_GE(a->currentNormalizedTime(), 1.0f) << "an empty state counts as played";
    a->ClearOverrides();
    agree("overrides gone");
  }
  a->SetFloat("Blend", 0.5f);
  a->SetOverride("Run", &empty);
  a->SetOverride("Walk", &empty);
  EXPECT_GE(a->currentNormalizedTime(), 1.0f);
  a->RemoveOverride("Walk");
  a->Play("WalkOrRun");
  a->Update(0.1);
  EXPECT_LT(a->currentNormalizedTime(), 1.0f) << "walk is back";
}

// No clip turns: the step's rotation is the identity; a turning clip turns by its degrees per second.
TEST_F(AnimatorTest, RootTurnIsTheIdentityUnlessAClipTurns) {
  Animator* a = Make();
  a->Play("Walk");
  a->Update(0);
  a->Update(0.5);
  const Quaternion still = a->deltaRotation();
  EXPECT_TRUE(still.x == 0 && still.y == 0 && still.z == 0 && still.w == 1);
  EXPECT_FALSE(std::signbit(still.y));
  AnimationClip turning;
  turning.length = 1;
  turning.loop = true;
  turning.rootRotation = 90;
  a->SetOverride("Walk", &turning);
  a->Update(0.5);
  const Quaternion turned = a->deltaRotation(), expected = Quaternion::AngleAxis(45, Vector3::up());
  EXPECT_TRUE(turned.x == expected.x && turned.y == expected.y && turned.z == expected.z && turned.w == expected.w);
}

TEST_F(AnimatorTest, TriggersBoolsAndExitTimesDriveTransitions) {
  Animator* a = Make();
  a->Update(kDt);
  a->SetBool("Hurt", true);
  a->Update(kDt);
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Hit");
  a->SetBool("Hurt", false);
  Run(a, kDt, 0.5);
  a->Update(kDt);
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle") << "left through its exit time";

  // A running fade is not interrupted; the trigger waits for it.
  ASSERT_TRUE(a->IsInTransition());
  a->SetTrigger("Die");
  a->Update(kDt);
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle");
  Run(a, kDt, 0.1);
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Death");
  EXPECT_TRUE(a->GetTransitionInfo().anyState);
  const float entered = a->GetCurrentStateInfo().normalizedTime;
  Run(a, kDt, 0.25);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, entered + 0.25f, 1e-5f) << "consumed: no restart into itself";

  a->SetTrigger("Die");
  a->ResetTrigger("Die");
  a->Play("Idle");
  Run(a, kDt, 0.1);
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle");

  enginetest::LogCapture capture;
  a->SetFloat("Nope", 1.0f);
  EXPECT_EQ(a->GetFloat("Nope"), 0.0f);
  EXPECT_FALSE(capture.warnings.empty());
}

TEST_F(AnimatorTest, RootMotionIsTurnedIntoTheWorldAndScaledBySpeed) {
  Animator* a = Make();
  a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // forward is +x
  a->Play("Walk");
  a->Update(0);
  Run(a, kDt, 1.0);
  EXPECT_TRUE(log_->moved == Vector3(2, 0, 0)) << log_->moved.x << " " << log_->moved.z;
  EXPECT_EQ(log_->moves, 64);
  EXPECT_TRUE(a->deltaPosition() == Vector3(2.0f * static_cast<float>(kDt), 0, 0));

  log_->moved = Vector3::zero();
  a->speed = 0.5f;
  Run(a, kDt, 1.0);
  EXPECT_TRUE(log_->moved == Vector3(1, 0, 0));

  // Fading from Walk (2/s) into Run (6/s) over 0.5 s blends linearly: 2 + 4 * 0.25 on average... of the fade.
  log_->moved = Vector3::zero();
  a->speed = 1.0f;
  a->CrossFadeInFixedTime("Run", 0.5f);
  a->Update(0);
  Run(a, 1.0 / 1024, 0.5);
  EXPECT_NEAR(log_->moved.x, 0.5f * (2.0f + 6.0f) / 2.0f, 0.01f);
}

// Receivers past the first two are kept apart from them: all hear each step in component order, one
// added is heard from the next step, a disabled or destroyed one no longer.
TEST_F(AnimatorTest, EveryReceiverOfTheObjectHearsEachStep) {
  Animator* a = Make();
  GameObject* go = a->gameObject();
  std::vector<EventLog*> logs{log_, go->AddComponent<EventLog>(), go->AddComponent<EventLog>()};
  a->Play("Walk");
  a->Update(0);
  Run(a, kDt, 1.0);
  for (EventLog* l : logs) {
    EXPECT_EQ(l->Count("FootL"), 1);
    EXPECT_EQ(l->moves, 64);
  }
  logs.push_back(go->AddComponent<EventLog>());
  logs[1]->SetEnabled(false);
  Destroy(logs[2]);
  Run(a, kDt, 1.0);
  const std::vector<int> moves{128, 64, 64, 64};
  for (size_t i = 0; i < logs.size(); ++i) EXPECT_EQ(logs[i]->moves, moves[i]) << "receiver " << i;
  EXPECT_EQ(logs[3]->Count("FootL"), 1);
}

TEST_F(AnimatorTest, SystemStepsEnabledAnimatorsInTheFrameAndRebindsOnReactivation) {
  Animator* a = Make();
  a->Play("Walk");
  Step(64 + 1);  // the first frame starts the clip
  EXPECT_EQ(log_->Count("FootL"), 1);
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Walk");

  a->SetEnabled(false);
  Step(64);
  EXPECT_EQ(log_->Count("FootL"), 1) << "a disabled animator does not play";

  a->SetEnabled(true);
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle") << "back to the default state";
  a->speed = 0.0f;
  int moves = log_->moves;
  Step(64);
  EXPECT_EQ(log_->Count("Hit"), 0) << "speed 0 freezes it";
  EXPECT_EQ(log_->moves, moves + 64) << "root motion is still reported each frame";
}

TEST_F(AnimatorTest, ControllerAndClipsLoadFromResources) {
  WriteResource("Anim/Swing.clip.json", R"({"length": 0.5, "events": [{"time": 0.2, "name": "Hit"}]})");
  WriteResource("Anim/Simple.controller.json",
                R"({"states": [{"name": "Idle", "clip": "Anim/Swing"}, {"name": "Other"}],
                    "transitions": [{"from": "Idle", "to": "Ghost", "exitTime": 1}]})");
  WriteResource("Anim/Broken.controller.json", R"({"states": []})");
  GameObject* go = GameObject::Create("loaded");
  auto* log = go->AddComponent<EventLog>();
  enginetest::LogCapture capture;
  auto* a = go->AddComponent<Animator>();
  ASSERT_TRUE(a->SetController(std::string_view("Anim/Simple")));
  EXPECT_FALSE(capture.warnings.empty()) << "the transition to an unknown state is dropped with a warning";
  Run(a, 0.1, 0.5);
  EXPECT_EQ(log->Count("Hit"), 1);
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle");

  EXPECT_FALSE(a->SetController(std::string_view("Anim/Broken")));
  EXPECT_TRUE(capture.HasError("no states"));
  EXPECT_EQ(a->GetCurrentStateInfo().name, "");
  EXPECT_EQ(a->GetCurrentStateInfo().normalizedTime, 1.0f) << "nothing to wait for";
}

}  // namespace

namespace {
// The same parameters as the troop controller in another order, plus one more.
const char* kReorderedController = R"({
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Hurt", "type": "Bool"},
                 {"name": "Blend", "type": "Float", "default": 0.25}],
  "defaultState": "Idle",
  "clips": {"Idle": {"length": 1.0, "loop": true}},
  "states": [{"name": "Idle"}]
})";
}  // namespace

TEST_F(AnimatorTest, ParameterIdFollowsControllerSwapsAndOtherAnimators) {
  auto reordered = AnimatorController::FromJson(Json::parse(kReorderedController), "Reordered");
  ASSERT_TRUE(reordered);
  Animator* a = Make("a");
  Animator* b = Make("b");
  AnimatorParameterId blend("Blend");

  a->SetFloat(blend, 0.5f);
  EXPECT_EQ(a->GetFloat("Blend"), 0.5f);
  // Resolved on a, then used on b: b's own value, not a's slot.
  b->SetFloat(blend, 0.75f);
  EXPECT_EQ(b->GetFloat("Blend"), 0.75f);
  EXPECT_EQ(a->GetFloat(blend), 0.5f);

  // Another controller with the parameter at another index, then back.
  a->SetController(reordered.get());
  EXPECT_EQ(a->GetFloat(blend), 0.25f) << "the new controller's default, at its own index";
  a->SetFloat(blend, 0.9f);
  EXPECT_EQ(a->GetFloat("Blend"), 0.9f);
  EXPECT_EQ(a->GetFloat("Speed"), 0.0f) << "the old index now names another parameter";
  EXPECT_FALSE(a->GetBool("Hurt"));
  a->SetController(controller_.get());
  a->SetFloat(blend, 0.3f);
  EXPECT_EQ(a->GetFloat("Blend"), 0.3f);

  // Unknown: ignored, read as 0, warned once per controller rather than every frame.
  AnimatorParameterId speed("Speed");
  {
    enginetest::LogCapture capture;
    a->SetFloat(speed, 1.0f);
    a->SetFloat(speed, 1.0f);
    EXPECT_EQ(a->GetFloat(speed), 0.0f);
    EXPECT_EQ(capture.warnings.size(), 1u);
  }
  a->SetController(reordered.get());
  a->SetFloat(speed, 2.0f);
  EXPECT_EQ(a->GetFloat("Speed"), 2.0f) << "known once the controller has it";
  a->SetController(nullptr);
  {
    enginetest::LogCapture capture;
    a->SetFloat(speed, 1.0f);
    EXPECT_EQ(a->GetFloat(speed), 0.0f);
  }
}
