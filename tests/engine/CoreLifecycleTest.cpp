// Lifecycle calls: their order, activation through the hierarchy, and changes made while a walk runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::Destroy;
using engine::GameObject;
using engine::Handle;
using Log = std::vector<std::string>;

// The log sits in a function-local static, so it exists from the first call on and the recording
// structs below all append to the same one. It outlives a single test, which is why SetUp clears
// it.
Log& Events() {
  static Log log;
  return log;
}

// Records "<object>.<Event>" for every lifecycle call; hooks let a test act from inside a call.
struct Recorder : engine::Behaviour {
  // Hooks are empty by default and are tested before the call. They run after the entry has been
  // recorded, so whatever a hook causes stands behind the call that holds it: an A that destroys
  // itself in Update logs "A.Update", then "A.OnDisable".
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;
  int hp = 0;
  // Takes the value of hp inside Awake. While it is still -1, Awake has not run; it is not passed
  // to the visitor in Fields, so prefab data cannot change it.
  int hpAtAwake = -1;

  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("hp", hp);
  }
  void Rec(const char* what) { Events().push_back(name() + "." + what); }
  void Awake() override {
    hpAtAwake = hp;
    Rec("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override {
    Rec("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Rec("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    Rec("LateUpdate");
    if (onLateUpdate) onLateUpdate(*this);
  }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override {
    Rec("OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
};
ENGINE_REGISTER_COMPONENT(Recorder, "TestLifecycleRecorder");

class LifecycleTest : public enginetest::EngineFixture {
 protected:
  // Clearing comes after the fixture's own set-up, so entries left by an earlier test or made
  // during set-up cannot reach the first Take.
  void SetUp() override {
    EngineFixture::SetUp();
    Events().clear();
  }
  // Everything recorded since the last call.
  Log Take() {
    // The swap hands over the entries and leaves the shared log empty in one go, so two Take calls
    // in a row give the entries once and then nothing.
    Log out;
    out.swap(Events());
    return out;
  }
  // Compares whole entries, so "A.Start" does not match "BA.Start". Tests use it where the number
  // of calls matters and their order is left open.
  static int Count(const Log& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  // SetActive comes before AddComponent. With active false the Recorder therefore joins an object
  // that is already off, and its Awake is held back; with true, Awake and OnEnable are in the log
  // before Make returns.
  static Recorder* Make(const std::string& name, bool active = true) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(active);
    return go->AddComponent<Recorder>();
  }
};

TEST_F(LifecycleTest, CallsComeInOrderAndOnDestroyWaitsForTheFlush) {
  Recorder* a = Make("A");
  EXPECT_EQ(Take(), (Log{"A.Awake", "A.OnEnable"}));
  Step(1);
  EXPECT_EQ(Take(), (Log{"A.Start", "A.Update", "A.LateUpdate"}));
  Step(1);
  EXPECT_EQ(Take(), (Log{"A.Update", "A.LateUpdate"}));
  // The pointer a may be used here for the last time: OnDisable arrives inside Destroy, while
  // OnDestroy waits for the flush in the following step, after which the object is gone.
  Destroy(a->gameObject());
  EXPECT_EQ(Take(), (Log{"A.OnDisable"}));
  Step(1);
  EXPECT_EQ(Take(), (Log{"A.OnDestroy"}));
  Step(1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, InactiveObjectWakesAtItsFirstActivation) {
  Recorder* a = Make("A", false);
  Step(2);
  EXPECT_TRUE(Take().empty());
  a->gameObject()->SetActive(true);
  EXPECT_EQ(Take(), (Log{"A.Awake", "A.OnEnable"}));
  Step(1);
  EXPECT_EQ(Take(), (Log{"A.Start", "A.Update", "A.LateUpdate"}));
  // Off and on again between two steps still logs both changes, but neither Awake nor Start comes
  // back, since they run once in a component's life.
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  Step(1);
  EXPECT_EQ(Take(), (Log{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, PoolCopyConfiguredBeforeItsAwake) {
  WriteResource("PoolUnit.prefab.json", R"({
    "name": "PoolUnit", "active": false,
    "components": [{"type": "TestLifecycleRecorder", "hp": 5}],
    "children": [{"name": "Weapon", "components": [{"type": "TestLifecycleRecorder"}]}]
  })");
  GameObject* tmpl = engine::LoadPrefab("PoolUnit");
  ASSERT_NE(tmpl, nullptr);
  // The template is inactive and so is its copy, which leaves a gap between Instantiate and
  // SetActive for setting values. Here hp arrives as 5 from the JSON, the test writes 99, and
  // Awake sees 99.
  GameObject* copy = engine::Instantiate(tmpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf());
  Step(1);
  EXPECT_TRUE(Take().empty());

  auto* unit = copy->GetComponent<Recorder>();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->hp, 5);
  unit->hp = 99;
  copy->SetActive(true);
  EXPECT_EQ(unit->hpAtAwake, 99);
  // The parent gets both Awake and OnEnable before its child gets either, so a parent's OnEnable
  // cannot count on the child being awake.
  EXPECT_EQ(Take(), (Log{"PoolUnit.Awake", "PoolUnit.OnEnable", "Weapon.Awake", "Weapon.OnEnable"}));
  Step(1);
  Log frame = Take();
  EXPECT_EQ(Count(frame, "PoolUnit.Start"), 1);
  EXPECT_EQ(Count(frame, "Weapon.Start"), 1);
  // The template itself never woke.
  EXPECT_EQ(tmpl->GetComponent<Recorder>()->hpAtAwake, -1);
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
  WriteResource("Sleeper.prefab.json",
                R"({"name": "Sleeper", "components": [{"type": "TestLifecycleRecorder", "enabled": false}]})");
  GameObject* copy = engine::Instantiate(engine::LoadPrefab("Sleeper"));
  ASSERT_NE(copy, nullptr);
  auto* r = copy->GetComponent<Recorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->enabled());
  // A disabled component on an active object still gets Awake. OnEnable, Start and the per-frame
  // calls are what wait for SetEnabled(true).
  EXPECT_EQ(Take(), (Log{"Sleeper.Awake"}));
  Step(2);
  EXPECT_TRUE(Take().empty());

  r->SetEnabled(true);
  EXPECT_EQ(Take(), (Log{"Sleeper.OnEnable"}));
  Step(1);
  EXPECT_EQ(Take(), (Log{"Sleeper.Start", "Sleeper.Update", "Sleeper.LateUpdate"}));
  r->SetEnabled(false);
  Step(1);
  EXPECT_EQ(Take(), (Log{"Sleeper.OnDisable"}));
  r->SetEnabled(true);
  r->SetEnabled(true);  // no second OnEnable
  Step(1);
  EXPECT_EQ(Take(), (Log{"Sleeper.OnEnable", "Sleeper.Update", "Sleeper.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActivity) {
  Recorder* p = Make("P");
  Recorder* c = Make("C");
  Recorder* g = Make("G");
  c->transform()->SetParent(p->transform());
  g->transform()->SetParent(c->transform());
  Step(1);
  Take();

  p->gameObject()->SetActive(false);
  Log off = Take();
  // The order in which the three switch off is left open here, unlike the switching on below,
  // which is compared as a full list.
  EXPECT_EQ(Count(off, "P.OnDisable") + Count(off, "C.OnDisable") + Count(off, "G.OnDisable"), 3);
  EXPECT_TRUE(c->gameObject()->activeSelf());
  EXPECT_FALSE(c->gameObject()->activeInHierarchy());
  EXPECT_FALSE(g->isActiveAndEnabled());
  Step(1);
  EXPECT_TRUE(Take().empty());

  // A child switched off while its parent is off stays off when the parent returns.
  c->gameObject()->SetActive(false);
  // C was already off through its parent, so clearing its own flag changes nothing for the
  // components and logs nothing. The flag still counts: it keeps C and G off when P returns.
  EXPECT_TRUE(Take().empty());
  p->gameObject()->SetActive(true);
  EXPECT_EQ(Take(), (Log{"P.OnEnable"}));
  EXPECT_FALSE(g->gameObject()->activeInHierarchy());
  // C's own flag was the last one off above G, so this one call switches both on, parent first.
  c->gameObject()->SetActive(true);
  Log on = Take();
  EXPECT_EQ(on, (Log{"C.OnEnable", "G.OnEnable"}));

  // Moving under an inactive parent switches off; moving out switches back on.
  Recorder* off2 = Make("Off", false);
  // Off was made inactive, so its Recorder has not woken and adds no entries of its own to the two
  // lists below.
  g->transform()->SetParent(off2->transform());
  EXPECT_EQ(Take(), (Log{"G.OnDisable"}));
  g->transform()->SetParent(nullptr);
  EXPECT_EQ(Take(), (Log{"G.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeThatDeactivatesOrDestroysItsObject) {
  GameObject* shy = GameObject::Create("Shy");
  shy->SetActive(false);
  auto* r = shy->AddComponent<Recorder>();
  // This hook switches the object off while the activation that led to Awake is still running.
  // OnEnable must then not follow, nor OnDisable, as the component was not enabled yet. The next
  // activation gives OnEnable alone.
  r->onAwake = [](Recorder& self) { self.gameObject()->SetActive(false); };
  shy->SetActive(true);
  EXPECT_EQ(Take(), (Log{"Shy.Awake"}));
  EXPECT_FALSE(shy->activeSelf());
  r->onAwake = nullptr;
  shy->SetActive(true);
  EXPECT_EQ(Take(), (Log{"Shy.OnEnable"}));

  GameObject* doomed = GameObject::Create("Doomed");
  doomed->SetActive(false);
  auto* d = doomed->AddComponent<Recorder>();
  d->onAwake = [](Recorder& self) { Destroy(self.gameObject()); };
  // The handle is taken before activation because d is destroyed during its own Awake. It goes
  // false within that call, while OnDestroy comes with the flush in the next step.
  Handle<Recorder> hd(d);
  doomed->SetActive(true);
  EXPECT_FALSE(hd);
  EXPECT_EQ(Take(), (Log{"Doomed.Awake"}));
  Step(1);
  Log frame = Take();
  EXPECT_EQ(Count(frame, "Doomed.OnDestroy"), 1);
  EXPECT_EQ(Count(frame, "Doomed.Start"), 0);
}

TEST_F(LifecycleTest, DestroyFromInsideUpdate) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  Recorder* c = Make("C");
  Recorder* d = Make("D");
  Step(1);
  Take();
  // A destroys itself and C (later in the walk); D destroys B (earlier) and C again.
  a->onUpdate = [c](Recorder& self) {
    Destroy(self.gameObject());
    Destroy(self.gameObject());
    Destroy(c->gameObject());
  };
  // D lives on, so this hook runs again in the second step, when b and c have been freed.
  // std::exchange returns the old value of once: true lets the first call through, false ends
  // later ones before they touch the pointers.
  d->onUpdate = [b, c, once = true](Recorder&) mutable {
    if (!std::exchange(once, false)) return;
    Destroy(b->gameObject());
    Destroy(c);
    Destroy(c->gameObject());
  };
  Step(1);
  Log frame = Take();
  // C is destroyed before its turn and loses its Update; B has had its Update and loses
  // LateUpdate. The repeated Destroy calls add nothing, and OnDestroy follows the order of the
  // first requests: A, C, B.
  EXPECT_EQ(frame, (Log{"A.Update", "A.OnDisable", "C.OnDisable", "B.Update", "D.Update", "B.OnDisable",
                        "D.LateUpdate", "A.OnDestroy", "C.OnDestroy", "B.OnDestroy"}));
  Step(1);
  EXPECT_EQ(Take(), (Log{"D.Update", "D.LateUpdate"}));
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, ChangesDuringTheUpdateWalk) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  Recorder* victim = Make("V");
  Handle<GameObject> victimObject(victim->gameObject());
  GameObject* host = GameObject::Create("Host");
  Step(1);
  Take();
  int spawned = 0;
  bool done = false;
  // The flag done limits the changes to one step, so the second step shows how the new components
  // settle in without 300 more being added.
  a->onUpdate = [&, host](Recorder&) {
    if (done) return;
    done = true;
    // Enough new behaviours to move the engine's update list while it is walked.
    for (int i = 0; i < 300; ++i) {
      GameObject::Create("New")->AddComponent<Recorder>();
      ++spawned;
    }
    host->AddComponent<Recorder>();
    Destroy(victim);  // the component only; its object stays
    b->SetEnabled(false);
  };
  Step(1);
  Log frame = Take();
  EXPECT_EQ(spawned, 300);
  EXPECT_EQ(Count(frame, "New.Awake"), 300);
  EXPECT_EQ(Count(frame, "Host.Awake"), 1);
  // Components added during the walk wake inside AddComponent, but Start and both per-frame calls
  // wait for the next step.
  EXPECT_EQ(Count(frame, "New.Start") + Count(frame, "New.Update") + Count(frame, "New.LateUpdate"), 0);
  EXPECT_EQ(Count(frame, "Host.Update"), 0);
  EXPECT_EQ(Count(frame, "V.Update"), 0);
  EXPECT_EQ(Count(frame, "V.OnDestroy"), 1);
  EXPECT_EQ(Count(frame, "B.Update"), 0);
  EXPECT_EQ(Count(frame, "B.OnDisable"), 1);
  EXPECT_TRUE(victimObject);

  Step(1);
  frame = Take();
  EXPECT_EQ(Count(frame, "New.Start"), 300);
  EXPECT_EQ(Count(frame, "New.Update"), 300);
  EXPECT_EQ(Count(frame, "Host.Start"), 1);
  EXPECT_EQ(Count(frame, "B.Update"), 0);
  EXPECT_EQ(GameObject::Find("V")->GetComponent<Recorder>(), nullptr);
  // Every Start comes before that object's first Update.
  auto firstStart = std::find(frame.begin(), frame.end(), "New.Start");
  // The 300 objects share one name, so the two positions compared are those of the earliest
  // "New.Start" and the earliest "New.Update" in the frame.
  auto firstUpdate = std::find(frame.begin(), frame.end(), "New.Update");
  EXPECT_LT(firstStart - frame.begin(), firstUpdate - frame.begin());
}

TEST_F(LifecycleTest, OnDestroyThatDestroysMore) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  Recorder* c = Make("C");
  Recorder* child = Make("Child");
  child->transform()->SetParent(c->transform());
  // A chain inside one flush: A's OnDestroy destroys B, B's destroys C, and Child goes with C. A
  // single step must carry it to the end.
  a->onDestroy = [b](Recorder&) { Destroy(b->gameObject()); };
  b->onDestroy = [c](Recorder&) {
    Destroy(c->gameObject());
    GameObject::Create("Phoenix")->AddComponent<Recorder>();
  };
  c->onDestroy = [c](Recorder&) { Destroy(c->gameObject()); };  // already going
  Step(1);
  Take();
  Destroy(a->gameObject());
  Step(1);
  Log frame = Take();
  for (const char* n : {"A", "B", "C", "Child"}) EXPECT_EQ(Count(frame, std::string(n) + ".OnDestroy"), 1) << n;
  EXPECT_EQ(Count(frame, "Phoenix.Awake"), 1);
  auto left = engine::FindObjectsOfType<Recorder>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->name(), "Phoenix");
  // One object left means that A, B, C and Child have gone from the scene and that Phoenix,
  // created during the flush, was not swept up with them.
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->objects().size(), 1u);
  Step(1);
  EXPECT_EQ(Count(Take(), "Phoenix.Start"), 1);
}

TEST_F(LifecycleTest, ChildDestroyedBeforeItsParentInTheSameFrame) {
  Recorder* parent = Make("Parent");
  Recorder* child = Make("Child");
  Recorder* grandchild = Make("Grandchild");
  child->transform()->SetParent(parent->transform());
  grandchild->transform()->SetParent(child->transform());
  Step(1);
  Take();
  // Destroying Child takes Grandchild along, so destroying Parent next meets a subtree that is
  // already going. Each object must still get one OnDisable and one OnDestroy.
  Destroy(child->gameObject());
  Destroy(parent->gameObject());
  Step(1);
  Log frame = Take();
  for (const char* n : {"Parent", "Child", "Grandchild"}) {
    EXPECT_EQ(Count(frame, std::string(n) + ".OnDisable"), 1) << n;
    EXPECT_EQ(Count(frame, std::string(n) + ".OnDestroy"), 1) << n;
  }
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->objects().size(), 0u);
}

// Classes with one of the per-frame calls, or none.
struct OnlyUpdate : engine::Behaviour {
  void Update() override { Events().push_back(name() + ".Update"); }
};
struct OnlyLateUpdate : engine::Behaviour {
  void LateUpdate() override { Events().push_back(name() + ".LateUpdate"); }
};
struct NoFrameCalls : engine::Behaviour {};

TEST_F(LifecycleTest, EachPerFrameCallKeepsTheEnablingOrderOfTheClassesThatHaveIt) {
  auto* u = GameObject::Create("U")->AddComponent<OnlyUpdate>();
  GameObject::Create("N")->AddComponent<NoFrameCalls>();
  auto* l = GameObject::Create("L")->AddComponent<OnlyLateUpdate>();
  Make("R");
  Take();
  for (int frame = 0; frame < 3; ++frame) {
    Step(1);
    Log got = Take();
    // Start comes in the first frame alone; taking it out lets the three frames be compared with
    // the same list.
    std::erase(got, "R.Start");
    EXPECT_EQ(got, (Log{"U.Update", "R.Update", "L.LateUpdate", "R.LateUpdate"})) << "frame " << frame;
  }
  // The count takes in N, which has no per-frame call: U, N, L and R make 4. With U and L switched
  // off below, N and R make 2.
  EXPECT_EQ(engine::Engine::Current().liveBehaviourCount(), 4);

  // Switched off, then on again in the other order: each goes to the end of its call's order.
  u->SetEnabled(false);
  l->gameObject()->SetActive(false);
  EXPECT_EQ(engine::Engine::Current().liveBehaviourCount(), 2);
  Step(1);
  EXPECT_EQ(Take(), (Log{"R.Update", "R.LateUpdate"}));
  l->gameObject()->SetActive(true);
  u->SetEnabled(true);
  Step(1);
  EXPECT_EQ(Take(), (Log{"R.Update", "U.Update", "R.LateUpdate", "L.LateUpdate"}));
  EXPECT_EQ(engine::Engine::Current().liveBehaviourCount(), 4);
}

TEST_F(LifecycleTest, ExceptionInOneUpdateDoesNotStopTheWalk) {
  // Has to exist before the step in which Update throws, so that the error is logged while it is
  // listening.
  enginetest::LogCapture logs;
  Recorder* a = Make("A");
  Make("B");
  a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  Step(1);
  Log frame = Take();
  EXPECT_EQ(Count(frame, "B.Update"), 1);
  // The exception costs A the rest of that Update and no more: its LateUpdate still runs in the
  // same step.
  EXPECT_EQ(Count(frame, "A.LateUpdate"), 1);
  EXPECT_TRUE(logs.HasError("boom"));
}

}  // namespace
