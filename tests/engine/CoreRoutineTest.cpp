// Routines and delayed calls: when waits end under each clock, how chains nest, and when they stop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::Destroy;
using engine::EndOfFrame;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::Time;

using Marks = std::vector<std::pair<std::string, int64_t>>;
// One log shared by the free-standing routines and the behaviours. It is static and outlives each
// test, so SetUp clears it before the next one.
Marks& Trace() {
  static Marks m;
  return m;
}
// The stamp is the frame in which the mark is made, so comparing the trace checks both the order
// of events and the frame each one fell in.
void Mark(std::string what) { Trace().emplace_back(std::move(what), Time::frameCount()); }

// Counts its own destruction, so a test sees a cancelled routine's frame being freed.
struct FrameGuard {
  // Points at a counter in the test, because the guard itself dies with the routine's frame and
  // the count must still be readable afterwards.
  int* destroyed;
  ~FrameGuard() { ++*destroyed; }
};

struct Host : engine::Behaviour {
  std::function<void(Host&)> onUpdate;
  bool traceCalls = false;
  void Update() override {
    if (traceCalls) Mark("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    if (traceCalls) Mark("LateUpdate");
  }

  // Member routines capture `this`, as game routines do.
  Routine Ticker(int* ticks, int* destroyed) {
    // The guard lives in the coroutine's frame. The loop below has no exit, so the destructor runs
    // only when the engine frees that frame.
    FrameGuard guard{destroyed};
    while (true) {
      // Counting comes before the wait, so the start itself gives one tick: after StartCoroutine
      // and three frames the count is 4, not 3.
      ++*ticks;
      co_await NextFrame{};
    }
  }
  Routine SwitchSelfOff(int* steps, bool destroyInstead) {
    co_await NextFrame{};
    if (destroyInstead) {
      Destroy(gameObject());
    } else {
      gameObject()->SetActive(false);
    }
    ++*steps;  // the current step runs to its end
    // Once the object is off or being destroyed, this wait does not end. The second increment is
    // therefore never reached and steps stays at 1.
    co_await NextFrame{};
    ++*steps;
  }
};

class RoutineTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Trace().clear();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

// Writes the frame only after the wait has ended, so a caller that puts -1 there beforehand can
// read -1 as "still waiting".
Routine WaitThenRecord(bool realtime, double seconds, int64_t* frame) {
  if (realtime) {
    co_await engine::WaitRealtime{seconds};
  } else {
    co_await engine::WaitSeconds{seconds};
  }
  *frame = Time::frameCount();
}

TEST_F(RoutineTest, WaitsEndOnTheirOwnClock) {
  struct Row {
    double scale;
    bool realtime;
    double seconds;
    // At scale 1.75 each frame adds 1.75/64 s, so 0.5 s needs 32/1.75 = 18.3 frames and ends on
    // frame 19. Realtime rows ignore the scale and stay at 32. A wait of zero seconds still takes
    // one frame.
    int64_t frame;  // -1: still waiting after 200 frames
  };
  // dt = 1/64 s; 1.75/64 is exact too, so the frame where the sum reaches the target is exact.
  const Row rows[] = {
      {1.0, false, 0.5, 32}, {1.0, true, 0.5, 32},  {1.75, false, 0.5, 19}, {1.75, true, 0.5, 32},
      {0.5, false, 0.5, 64}, {0.0, false, 0.5, -1}, {0.0, true, 0.5, 32},   {1.0, false, 0.0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "scale " << r.scale << (r.realtime ? " realtime " : " game ") << r.seconds);
    // A fresh engine per row: clocks from zero. The old one goes first; engines nest like a stack.
    engine_.reset();
    // make_unique would finish building the new engine before the assignment destroyed the old
    // one, which is why the reset is a separate step.
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, enginetest::kDt});
    // The fixture's host was made under the engine that was just reset, so each row needs its own.
    // This test loads no scene into the new engine, so the object goes into the persistent one.
    Host* h = GameObject::Create("H", engine::SceneManager::PersistentScene())->AddComponent<Host>();
    Time::SetTimeScale(r.scale);
    int64_t frame = -1;
    h->StartCoroutine(WaitThenRecord(r.realtime, r.seconds, &frame));
    // Stops as soon as the routine has written its frame. The limit of 200 lets the row with a
    // stopped game clock finish, with frame still at -1.
    for (int i = 0; i < 200 && frame < 0; ++i) Step(1);
    EXPECT_EQ(frame, r.frame);
  }
}

TEST_F(RoutineTest, WaitStartedMidRunCountsFromItsStart) {
  int64_t frame = -1;
  Step(10);
  host->StartCoroutine(WaitThenRecord(false, 0.25, &frame));
  Step(15);
  EXPECT_EQ(frame, -1);
  Step(1);
  // 0.25 s is 16 frames, counted from the start at frame 10: still waiting at frame 25, done at
  // 26. Counting from the engine's start would have ended it too early.
  EXPECT_EQ(frame, 26);
}

TEST_F(RoutineTest, CancellationTable) {
  struct Row {
    const char* name;
    std::function<void(Host*, engine::RoutineId)> act;
    // True for a routine that survives the act. Disabling the behaviour is the one row where it
    // does; switching off the object or its parent stops it.
    bool keepsRunning;
  };
  const Row rows[] = {
      {"object deactivated", [](Host* h, engine::RoutineId) { h->gameObject()->SetActive(false); }, false},
      {"parent deactivated",
       [](Host* h, engine::RoutineId) { h->transform()->parent()->gameObject()->SetActive(false); }, false},
      {"object destroyed", [](Host* h, engine::RoutineId) { Destroy(h->gameObject()); }, false},
      {"behaviour destroyed", [](Host* h, engine::RoutineId) { Destroy(h); }, false},
      {"StopCoroutine", [](Host* h, engine::RoutineId id) { h->StopCoroutine(id); }, false},
      {"StopAllCoroutines", [](Host* h, engine::RoutineId) { h->StopAllCoroutines(); }, false},
      {"behaviour disabled", [](Host* h, engine::RoutineId) { h->SetEnabled(false); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Runner");
    go->transform()->SetParent(parent->transform());
    Host* h = go->AddComponent<Host>();
    int ticks = 0, destroyed = 0;
    engine::RoutineId id = h->StartCoroutine(h->Ticker(&ticks, &destroyed));
    ASSERT_TRUE(id);
    // Some rows destroy h, and a raw pointer cannot tell. The handle turns false then, which
    // guards the later use of h.
    engine::Handle<Host> alive(h);
    Step(3);
    EXPECT_EQ(ticks, 4);
    row.act(h, id);
    Step(3);
    if (row.keepsRunning) {
      // The 4 ticks so far plus one for each of the three frames after the act.
      EXPECT_EQ(ticks, 7);
      EXPECT_EQ(destroyed, 0);
    } else {
      EXPECT_EQ(ticks, 4);
      EXPECT_EQ(destroyed, 1);  // the chain's frame is freed, not leaked
      // Coming back does not resume it.
      if (alive) {
        // Both are switched on because the row may have turned off either one. The tick count must
        // hold even when the whole branch is active again.
        h->gameObject()->SetActive(true);
        parent->SetActive(true);
        Step(2);
        EXPECT_EQ(ticks, 4);
      }
    }
    // Takes the runner with it where the row left it alive, and the step lets the destruction
    // finish before the next row builds its own pair.
    Destroy(parent);
    Step(1);
  }
}

TEST_F(RoutineTest, RoutineThatSwitchesOffOrDestroysItsOwnObject) {
  for (bool destroyInstead : {false, true}) {
    SCOPED_TRACE(destroyInstead ? "destroy" : "deactivate");
    Host* h = GameObject::Create("Self")->AddComponent<Host>();
    int steps = 0;
    h->StartCoroutine(h->SwitchSelfOff(&steps, destroyInstead));
    // More frames than the routine needs for both increments, so steps would reach 2 if it
    // outlived its object.
    Step(5);
    EXPECT_EQ(steps, 1);
    // In the destroy case h is gone by now, so only the deactivate case may touch it, and only
    // that case still has an object to remove.
    if (!destroyInstead) {
      EXPECT_FALSE(h->gameObject()->activeSelf());
      Destroy(h->gameObject());
    }
    Step(1);
  }
}

TEST_F(RoutineTest, StartOnAnInactiveObjectFails) {
  enginetest::LogCapture logs;
  host->gameObject()->SetActive(false);
  int ticks = 0, destroyed = 0;
  // Calling Ticker only creates the routine. Its body has not run when StartCoroutine turns it
  // down, which is why ticks stays 0.
  engine::RoutineId id = host->StartCoroutine(host->Ticker(&ticks, &destroyed));
  EXPECT_FALSE(id);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(logs.HasError("inactive"));
}

Routine Grandchild() {
  Mark("grandchild begins");
  co_await NextFrame{};
  Mark("grandchild ends");
}
Routine Child() {
  Mark("child begins");
  co_await Grandchild();
  Mark("child resumes");
  co_await NextFrame{};
  Mark("child ends");
}
Routine Parent() {
  Mark("parent begins");
  co_await Child();
  Mark("parent resumes");
  co_await Routine();  // an empty routine does not wait
  Mark("parent ends");
}

TEST_F(RoutineTest, NestedRoutinesStartInTheSameFrameAndHandBackWhenTheyEnd) {
  Step(3);
  host->StartCoroutine(Parent());
  Step(3);
  // Each level begins at once inside its parent's co_await, all in frame 3. A finished child
  // resumes its parent in the same frame, so only the two NextFrame waits cost time: one in the
  // grandchild, one in the child.
  EXPECT_EQ(Trace(), (Marks{{"parent begins", 3},
                            {"child begins", 3},
                            {"grandchild begins", 3},
                            {"grandchild ends", 4},
                            {"child resumes", 4},
                            {"child ends", 5},
                            {"parent resumes", 5},
                            {"parent ends", 5}}));
}

Routine Immediate(int* n) {
  ++*n;
  // With no co_await in the body, this co_return is what makes the function a coroutine.
  co_return;
}
Routine AwaitImmediate(int* n) {
  co_await Immediate(n);
  co_await Immediate(n);
  Mark("after immediate children");
}

TEST_F(RoutineTest, ChildThatNeverWaitsDoesNotCostAFrame) {
  int n = 0;
  host->StartCoroutine(AwaitImmediate(&n));
  // There has been no Step yet: both children and the code after them ran inside StartCoroutine,
  // hence also the mark at frame 0.
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Trace(), (Marks{{"after immediate children", 0}}));
}

Routine Until(std::function<bool()> pred, bool whileInstead) {
  // The routine keeps the predicate; the wait borrows it.
  if (whileInstead) {
    // The pointer stays good across suspensions because the parameter is stored in the coroutine's
    // frame, which lives as long as the wait does.
    co_await engine::WaitWhile{[p = &pred] { return (*p)(); }};
  } else {
    co_await engine::WaitUntil{[p = &pred] { return (*p)(); }};
  }
  Mark("done");
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileSeeThisFramesUpdate) {
  for (bool whileInstead : {false, true}) {
    SCOPED_TRACE(whileInstead ? "WaitWhile" : "WaitUntil");
    Trace().clear();
    bool flag = whileInstead;  // the condition holds (keeps waiting) until an Update flips it
    int64_t flipAt = Time::frameCount() + 5;
    host->onUpdate = [&](Host&) {
      if (Time::frameCount() == flipAt) flag = !flag;
    };
    host->StartCoroutine(Until([&] { return flag; }, whileInstead));
    // One frame more than the flip needs. If conditions were tested before Update, "done" would
    // still be recorded, but at flipAt + 1, and the comparison would show it.
    Step(6);
    EXPECT_EQ(Trace(), (Marks{{"done", flipAt}}));
    // The callback holds references to flag and flipAt, which end with this pass of the loop, so
    // it must be dropped before the next frame runs.
    host->onUpdate = nullptr;
  }
}

TEST_F(RoutineTest, ConditionAlreadyMetStillWaitsOneFrame) {
  host->StartCoroutine(Until([] { return true; }, false));
  // StartCoroutine does not test the condition itself. The first test comes in the next frame,
  // even for a predicate that is true from the outset.
  EXPECT_TRUE(Trace().empty());
  Step(1);
  EXPECT_EQ(Trace(), (Marks{{"done", 1}}));
}

Routine EndOfFrameSteps() {
  Mark("routine begins");
  co_await EndOfFrame{};
  Mark("end of frame");
  co_await NextFrame{};
  Mark("next frame");
  co_await EndOfFrame{};
  Mark("end of frame again");
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
  host->traceCalls = true;
  host->onUpdate = [](Host& h) {
    if (Time::frameCount() == 2) h.StartCoroutine(EndOfFrameSteps());
  };
  Step(3);
  // NextFrame resumes between Update and LateUpdate, EndOfFrame after LateUpdate. A routine that
  // reaches EndOfFrame during a frame therefore ends that wait in the same frame, as in frames 2
  // and 3.
  EXPECT_EQ(Trace(), (Marks{{"Update", 1},
                            {"LateUpdate", 1},
                            {"Update", 2},
                            {"routine begins", 2},
                            {"LateUpdate", 2},
                            {"end of frame", 2},
                            {"Update", 3},
                            {"next frame", 3},
                            {"LateUpdate", 3},
                            {"end of frame again", 3}}));
}

Routine Spawner(Host* h, int* started) {
  for (int round = 0; round < 3; ++round) {
    // Many starts from inside a running routine grow the engine's routine list under it.
    for (int i = 0; i < 100; ++i) h->StartCoroutine(Immediate(started));
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, RoutinesStartedFromARunningRoutine) {
  int started = 0;
  host->StartCoroutine(Spawner(host, &started));
  Step(4);
  // Three rounds of 100 starts, the first inside StartCoroutine and the others one frame apart.
  // Four steps leave time for the spawner to end.
  EXPECT_EQ(started, 300);
}

// --- delayed calls ---

class InvokeTest : public RoutineTest {};

TEST_F(InvokeTest, InvokeFiresOnceAfterItsDelayInGameTime) {
  std::vector<int64_t> fired;
  host->Invoke("hit", [&] { fired.push_back(Time::frameCount()); }, 0.5);
  EXPECT_TRUE(host->IsInvoking("hit"));
  EXPECT_FALSE(host->IsInvoking("other"));
  // 0.5 s is 32 frames. The eight frames beyond that would expose a second call.
  Step(40);
  EXPECT_EQ(fired, (std::vector<int64_t>{32}));
  EXPECT_FALSE(host->IsInvoking("hit"));
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(InvokeTest, PausedGameTimeHoldsDelayedCalls) {
  int fired = 0;
  host->Invoke("hit", [&] { ++fired; }, 0.25);
  // Pausing after the call was scheduled shows that the delay is measured on the running game
  // clock. None of it has passed yet, so all 16 frames are still due after the pause.
  Time::SetTimeScale(0.0);
  Step(100);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(host->IsInvoking("hit"));
  Time::SetTimeScale(1.0);
  Step(16);
  EXPECT_EQ(fired, 1);
}

TEST_F(InvokeTest, InvokeRepeatingKeepsItsRate) {
  std::vector<int64_t> fired;
  host->InvokeRepeating("tick", [&] { fired.push_back(Time::frameCount()); }, 0.25, 0.125);
  Step(64);
  // The first call comes after 0.25 s, frame 16, and the rest every 0.125 s, 8 frames apart.
  EXPECT_EQ(fired, (std::vector<int64_t>{16, 24, 32, 40, 48, 56, 64}));
  EXPECT_TRUE(host->IsInvoking("tick"));
}

TEST_F(InvokeTest, CancelByTagAndAll) {
  int a = 0, b = 0, c = 0;
  host->InvokeRepeating("a", [&] { ++a; }, 0.0, 0.125);
  host->InvokeRepeating("b", [&] { ++b; }, 0.0, 0.125);
  host->Invoke("c", [&] { ++c; }, 0.5);
  // A zero delay fires on frame 1, but the next call is due at 0.125 s, frame 8, not 9: the rate
  // counts from the time a call was due, not from the frame it ran in.
  Step(8);  // frames 1 and 8
  EXPECT_EQ(a, 2);
  host->CancelInvoke("a");
  EXPECT_FALSE(host->IsInvoking("a"));
  EXPECT_TRUE(host->IsInvoking("b"));
  Step(8);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  host->CancelInvoke();
  EXPECT_FALSE(host->IsInvoking());
  Step(32);  // "c" was due at frame 32
  EXPECT_EQ(b, 3);
  EXPECT_EQ(c, 0);
}

TEST_F(InvokeTest, CallbacksMayScheduleAndCancelDuringTheWalk) {
  int child = 0, ticks = 0;
  host->Invoke(
      "spawn",
      [&] {
        // Adds to the host's pending calls while one of them is being run, and enough of them to
        // make a growing list move its storage.
        for (int i = 0; i < 100; ++i) host->Invoke("child", [&] { ++child; }, 0.0);
      },
      0.0);
  host->InvokeRepeating(
      "self-cancel",
      [&] {
        // Cancels the call whose callback is running at this moment. It must finish normally and
        // then not fire a fourth time.
        if (++ticks == 3) host->CancelInvoke("self-cancel");
      },
      0.0, 1.0 / 64.0);
  Step(10);
  EXPECT_EQ(child, 100);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(InvokeTest, DestroyCancelsPendingCalls) {
  int fired = 0;
  GameObject* go = GameObject::Create("Doomed");
  Host* h = go->AddComponent<Host>();
  h->Invoke("hit", [&] { ++fired; }, 0.25);
  h->InvokeRepeating("tick", [&] { ++fired; }, 0.125, 0.125);
  Host* other = GameObject::Create("Other")->AddComponent<Host>();
  // Same tag on another object, to show that calls belong to their own behaviour. Adding 100 keeps
  // its share apart from the doomed host's single calls.
  other->Invoke("hit", [&] { fired += 100; }, 0.25);
  // Stops one frame short of 16, where "hit" and the second "tick" are due. Only the tick of frame
  // 8 has fired.
  Step(15);
  EXPECT_EQ(fired, 1);
  Destroy(go);
  // The calls are gone as soon as Destroy returns, with no frame in between.
  EXPECT_FALSE(h->IsInvoking());
  Step(40);
  EXPECT_EQ(fired, 101);
}

}  // namespace
