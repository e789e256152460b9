/*
 * Exercises an object pool from collecting its templates to handing out, stepping, collecting and
 * reusing copies. Releasing an item means deactivating its GameObject; the pool notices this on
 * its next step, takes the item off the active list and makes it available again. Most tests
 * therefore follow the same path: hand out, deactivate, Step, then look at the list or ask again.
 * The test item counts its wakes and steps and can run a callback while being stepped, which is
 * how changes to the list in the middle of a walk are provoked.
 */
#include "core/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IPoolable.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;

// A pooled item that records what the pool did to it.
class PoolTestItem : public engine::Behaviour, public IPoolable {
 public:
  // Lists tip among the component's fields, after those of the base class. The reuse test relies
  // on this reference still leading to the item's own child after a second hand-out.
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("tip", tip);
  }
  void Awake() override { ++awakes; }

  engine::GameObject* Instance() const override { return instance.Get(); }
  void SetInstance(engine::GameObject* go) override { instance = go; }
  // The step is counted before the callback runs, so an item that deactivates itself in onStep
  // still has that step on record.
  void DoUpdate(float deltaTime) override {
    ++steps;
    deltas.push_back(deltaTime);
    if (onStep) onStep(this);
  }

  engine::Handle<engine::GameObject> instance;
  engine::Handle<engine::GameObject> tip;  // a child of the item itself
  int awakes = 0;
  int steps = 0;
  std::vector<float> deltas;
  std::function<void(PoolTestItem*)> onStep;
  PoolTestItem() { ++constructed; }  // loaded templates (copies come from the copy constructor)
  // Shared by all tests in the process and never reset, so a test has to compare the difference
  // between two readings and not the value itself.
  static inline int constructed = 0;
};

class PoolTestPool : public ObjectPool<PoolTestItem> {};
class OnDemandPoolTestPool : public ObjectPool<PoolTestItem> {
 public:
  // Turns on loading by name: a template's file is read when that name is first asked for.
  OnDemandPoolTestPool() : ObjectPool(true) {}
};

class PoolTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Templates are children of the pool; the pool wakes after they exist, so they never wake.
    engine::GameObject* go = engine::GameObject::Create("Pool");
    go->SetActive(false);
    for (const char* name : {"Arrow", "Bolt"}) {
      engine::GameObject* t = engine::GameObject::Create(name);
      // The pool finds these templates as its children and hands out copies by GameObject name, so
      // "Arrow" and "Bolt" are the keys used in the tests.
      t->transform()->SetParent(go->transform(), false);
      auto* item = t->AddComponent<PoolTestItem>();
      engine::GameObject* tip = engine::GameObject::Create("Tip");
      tip->transform()->SetParent(t->transform(), false);
      item->tip = tip;
    }
    pool = go->AddComponent<PoolTestPool>();
    go->SetActive(true);
  }

  // Counts templates as well as copies, since new copies are parented to the pool. An unchanged
  // count therefore proves that no copy was made.
  int ChildCount() const { return pool->transform()->childCount(); }

  PoolTestPool* pool = nullptr;
};

TEST_F(PoolTest, ChildTemplatesAreCollectedAndPutToSleep) {
  ASSERT_EQ(pool->Prefabs().size(), 2u);
  for (auto& h : pool->Prefabs()) {
    EXPECT_FALSE(h->gameObject()->activeSelf());
    EXPECT_EQ(h->awakes, 0);
    EXPECT_EQ(h->Instance(), h->gameObject());
  }
}

TEST_F(PoolTest, NewCopyIsConfiguredAsleepThenWokenAndNamed) {
  // The starting values are ones the checks reject, so a callback that is never called fails the
  // test too.
  int awakesAtPresent = -1, awakesAtCreate = -1;
  bool activeAtPresent = true;
  pool->SetOnCreateInstance([&](PoolTestItem* item) { awakesAtCreate = item->awakes; });
  // The last callback configures the copy while it is still inactive and has not woken. Awake then
  // runs once, on activation, and so already sees what the callback set.
  PoolTestItem* item = pool->Pool("Arrow", {1, 2, 3}, engine::Quaternion{}, {}, [&](PoolTestItem* it) {
    awakesAtPresent = it->awakes;
    activeAtPresent = it->gameObject()->activeSelf();
  });
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(awakesAtPresent, 0);
  EXPECT_EQ(awakesAtCreate, 0);
  EXPECT_FALSE(activeAtPresent);
  EXPECT_EQ(item->awakes, 1);
  EXPECT_TRUE(item->gameObject()->activeInHierarchy());
  EXPECT_EQ(item->gameObject()->name, "Arrow");
  EXPECT_EQ(item->Instance(), item->gameObject());
  EXPECT_EQ(item->transform()->parent(), pool->transform());
  EXPECT_TRUE(item->transform()->position() == engine::Vector3(1, 2, 3));
  ASSERT_EQ(pool->AllActiveObjects().size(), 1u);
  EXPECT_EQ(pool->AllActiveObjects()[0].Get(), item);
}

TEST_F(PoolTest, DeactivatedItemIsReusedAfterTheNextStepAsANewObject) {
  PoolTestItem* first = pool->Pool("Arrow");
  PoolTestItem* second = pool->Pool("Arrow");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);  // the first is still handed out

  engine::Handle<PoolTestItem> oldHolder = first;          // e.g. a troop targeting it
  engine::Handle<engine::GameObject> tip = first->tip;
  // Deactivating alone does not make the item available. Until a step collects it, it stays on the
  // active list, which is why the next request yields a third copy and the list holds three.
  first->gameObject()->SetActive(false);
  PoolTestItem* beforeCollect = pool->Pool("Arrow");
  EXPECT_NE(beforeCollect, first);  // not collected yet: a third copy
  EXPECT_EQ(pool->AllActiveObjects().size(), 3u);

  Step();
  EXPECT_EQ(pool->AllActiveObjects().size(), 2u);
  int children = ChildCount();
  PoolTestItem* reused = pool->Pool("Arrow", {5, 0, 0}, engine::Quaternion{});
  // The same object comes back, at the same address and without a new child. Handles taken during
  // its earlier use are nevertheless empty, so whoever still held one cannot mistake the new arrow
  // for the old one.
  EXPECT_EQ(reused, first);
  EXPECT_EQ(ChildCount(), children);
  EXPECT_TRUE(reused->gameObject()->activeSelf());
  EXPECT_TRUE(reused->transform()->position() == engine::Vector3(5, 0, 0));
  // Holders from its previous use forget it; its own references still point inside it.
  EXPECT_FALSE(oldHolder);
  EXPECT_FALSE(tip);
  EXPECT_EQ(reused->tip.Get(), reused->transform()->Find("Tip")->gameObject());
  EXPECT_EQ(reused->Instance(), reused->gameObject());
  // A reused item joins at the end of the active list, like a new one, and does not return to its
  // former place.
  EXPECT_EQ(pool->AllActiveObjects().back().Get(), reused);
}

TEST_F(PoolTest, UnknownNameLogsAndCreatesNothing) {
  int children = ChildCount();
  EXPECT_EQ(pool->Pool("Catapult"), nullptr);
  EXPECT_TRUE(logs.HasExact(engine::LogLevel::Info, "Not found prefab name Catapult"));
  EXPECT_EQ(ChildCount(), children);
  EXPECT_TRUE(pool->AllActiveObjects().empty());
  // Known names still work afterwards.
  EXPECT_NE(pool->Pool("Bolt"), nullptr);
}

TEST_F(PoolTest, ConditionThatNoFreeItemMeetsMakesANewCopy) {
  PoolTestItem* a = pool->Pool("Bolt");
  a->gameObject()->SetActive(false);
  Step();
  // The refused item stays free: a condition that fails leaves it in place, so the following
  // request with a matching condition still finds it.
  PoolTestItem* picked = pool->Pool("Bolt", {}, engine::Quaternion{}, [](PoolTestItem*) { return false; });
  EXPECT_NE(picked, a);
  PoolTestItem* matching = pool->Pool("Bolt", {}, engine::Quaternion{}, [a](PoolTestItem* it) { return it == a; });
  EXPECT_EQ(matching, a);
}

// Items receive the frame time multiplied by the time scale, here twice kDt. While the pool is
// paused they are still stepped, but with a delta of 0, so a ends with 1 + 3 = 4 steps.
TEST_F(PoolTest, ItemsStepWithScaledTimeOrZeroWhilePaused) {
  PoolTestItem* a = pool->Pool("Arrow");
  PoolTestItem* b = pool->Pool("Bolt");
  engine::Time::SetTimeScale(2.0);
  Step();
  EXPECT_FLOAT_EQ(a->deltas.back(), static_cast<float>(2 * coretest::kDt));
  EXPECT_FLOAT_EQ(b->deltas.back(), static_cast<float>(2 * coretest::kDt));

  pool->SetIsPause(true);
  EXPECT_TRUE(pool->IsPause());
  b->gameObject()->SetActive(false);
  Step(3);
  EXPECT_EQ(a->steps, 4);
  EXPECT_EQ(a->deltas.back(), 0.0f);
  EXPECT_EQ(b->steps, 1);                          // not stepped once deactivated
  EXPECT_EQ(pool->AllActiveObjects().size(), 1u);  // but still collected while paused
}

// Two removals meet in one walk: a was deactivated before it, c goes during it. In the second step
// a is dropped without being stepped, while b, c and d each reach 2. In the third step c is
// dropped and b and d reach 3. A walk that erased an entry and then advanced would miss the
// neighbour, and d would fall behind.
TEST_F(PoolTest, ReleaseDuringTheWalkDoesNotSkipTheNextItem) {
  PoolTestItem* a = pool->Pool("Arrow");
  PoolTestItem* b = pool->Pool("Arrow");
  PoolTestItem* c = pool->Pool("Arrow");
  PoolTestItem* d = pool->Pool("Arrow");
  Step();
  a->gameObject()->SetActive(false);
  // c deactivates itself while stepping; d comes right after it.
  c->onStep = [](PoolTestItem* self) { self->gameObject()->SetActive(false); };
  Step();
  EXPECT_EQ(a->steps, 1);
  EXPECT_EQ(b->steps, 2);
  EXPECT_EQ(c->steps, 2);
  EXPECT_EQ(d->steps, 2);
  Step();
  EXPECT_EQ(b->steps, 3);
  EXPECT_EQ(c->steps, 2);
  EXPECT_EQ(d->steps, 3);
  ASSERT_EQ(pool->AllActiveObjects().size(), 2u);
  EXPECT_EQ(pool->AllActiveObjects()[0].Get(), b);
  EXPECT_EQ(pool->AllActiveObjects()[1].Get(), d);
}

// Several items of two kinds collected in one step: the others keep their hand-out order, and an item
// reused from inside a collection callback joins at the end.
TEST_F(PoolTest, ManyCollectedInOneStepKeepTheOthersInHandOutOrder) {
  PoolTestItem* a1 = pool->Pool("Arrow");
  PoolTestItem* b1 = pool->Pool("Bolt");
  PoolTestItem* a2 = pool->Pool("Arrow");
  PoolTestItem* b2 = pool->Pool("Bolt");
  PoolTestItem* a3 = pool->Pool("Arrow");
  PoolTestItem* b3 = pool->Pool("Bolt");
  PoolTestItem* reused = nullptr;
  engine::Handle<PoolTestItem> b2Handle = b2;
  pool->SetOnPoolChanged([&](PoolTestItem* it, bool active) {
    // The test for !active matters because handing out an item calls this callback again with
    // true. By the time b2 is collected, a1 is already free, so the nested request can take it
    // during the walk.
    if (!active && b2Handle == it) reused = pool->Pool("Arrow");
  });
  for (PoolTestItem* gone : {a1, b2, a3}) gone->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(reused, a1);  // collected earlier in the same walk
  auto order = [&] {
    std::vector<PoolTestItem*> seen;
    pool->ForEachAllActive([&](PoolTestItem* it) { seen.push_back(it); });
    return seen;
  };
  // Handed out as a1, b1, a2, b2, a3, b3; without a1, b2 and a3 that leaves b1, a2, b3, and the
  // reused a1 follows at the end.
  EXPECT_EQ(order(), (std::vector<PoolTestItem*>{b1, a2, b3, a1}));
  EXPECT_EQ(pool->AllActiveObjects().size(), 4u);
  EXPECT_EQ(a2->steps, 1);
  EXPECT_EQ(b3->steps, 1);

  b3->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(order(), (std::vector<PoolTestItem*>{b1, a2, a1}));
  EXPECT_EQ(pool->AllActiveObjects().size(), 3u);
  EXPECT_EQ(a2->steps, 2);
  EXPECT_EQ(b1->steps, 2);
  // Both b2 and b3 are free now, and b2 was collected one step earlier, so it goes first.
  EXPECT_EQ(pool->Pool("Bolt"), b2);  // the first freed
  EXPECT_EQ(order(), (std::vector<PoolTestItem*>{b1, a2, a1, b2}));
}

// Free items come back oldest freed first, also over many hand-outs and with a pick from the middle.
TEST_F(PoolTest, FreeItemsAreHandedOutInTheOrderTheyWereFreed) {
  std::vector<PoolTestItem*> items;
  for (int i = 0; i < 40; ++i) items.push_back(pool->Pool("Arrow"));
  // Two rounds with a Step after each: the even positions are freed first, the odd ones after
  // them. Items collected in the same step keep their hand-out order.
  for (int parity : {0, 1}) {
    for (int i = parity; i < 40; i += 2) items[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    Step();
  }
  std::vector<PoolTestItem*> freed;  // 0, 2, .., 38, then 1, 3, .., 39
  for (int parity : {0, 1})
    for (int i = parity; i < 40; i += 2) freed.push_back(items[static_cast<size_t>(i)]);
  for (size_t k = 0; k < 25; ++k) EXPECT_EQ(pool->Pool("Arrow"), freed[k]) << "hand-out " << k;
  // A pick from the middle of the free items: 25 have gone, so freed[25] is next in line and
  // freed[30], which is items[21], is five places behind it. Taking it must not disturb the order
  // of the rest.
  PoolTestItem* wanted = freed[30];
  EXPECT_EQ(pool->Pool("Arrow", {}, {}, [&](PoolTestItem* it) { return it == wanted; }), wanted);
  // The first item handed out again is freed a second time and must queue behind the 14 still
  // waiting, not regain its old first place.
  freed[0]->gameObject()->SetActive(false);
  Step();
  for (size_t k = 25; k < 40; ++k) {
    if (k == 30) continue;
    EXPECT_EQ(pool->Pool("Arrow"), freed[k]) << "hand-out " << k;
  }
  EXPECT_EQ(pool->Pool("Arrow"), freed[0]) << "freed last, after the others";
  // All 40 items are out again at this point, so the next request has to add a child.
  const int before = ChildCount();
  EXPECT_NE(pool->Pool("Arrow"), nullptr);
  EXPECT_EQ(ChildCount(), before + 1) << "none free: a new copy";
}

TEST_F(PoolTest, ItemHandedOutDuringTheWalkIsKeptAndStepped) {
  PoolTestItem* a = pool->Pool("Arrow");
  PoolTestItem* spawned = nullptr;
  a->onStep = [&](PoolTestItem*) {
    if (!spawned) spawned = pool->Pool("Bolt");
  };
  Step();
  ASSERT_NE(spawned, nullptr);
  // The bolt is appended to the list while a is being stepped, and the same walk still reaches it,
  // so it gets its first step in the frame that created it.
  EXPECT_EQ(spawned->steps, 1);
  EXPECT_EQ(pool->AllActiveObjects().size(), 2u);
}

TEST_F(PoolTest, ReleaseAllAndForEachAllActive) {
  PoolTestItem* a = pool->Pool("Arrow");
  PoolTestItem* b = pool->Pool("Bolt");
  std::vector<bool> changes;
  pool->SetOnPoolChanged([&](PoolTestItem*, bool active) { changes.push_back(active); });

  b->gameObject()->SetActive(false);
  std::vector<PoolTestItem*> seen;
  pool->ForEachAllActive([&](PoolTestItem* it) { seen.push_back(it); });
  EXPECT_EQ(seen, std::vector<PoolTestItem*>{a});  // b is deactivated but not yet collected

  // ReleaseAll only deactivates. Both items stay on the list until the next step, and the change
  // callback reports false for each when it is collected, not when it is released.
  pool->ReleaseAll();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(pool->AllActiveObjects().size(), 2u);
  Step();
  EXPECT_TRUE(pool->AllActiveObjects().empty());
  EXPECT_EQ(changes, (std::vector<bool>{false, false}));
  EXPECT_EQ(pool->Pool("Bolt"), b);
  EXPECT_EQ(changes.back(), true);
}

TEST_F(PoolTest, DestroyedItemIsForgotten) {
  PoolTestItem* a = pool->Pool("Arrow");
  engine::Destroy(a->gameObject());
  // After this step the destroyed item is neither active nor free, and a must no longer be
  // dereferenced. The next request has to build a copy, which its single wake confirms.
  Step();
  EXPECT_TRUE(pool->AllActiveObjects().empty());
  PoolTestItem* next = pool->Pool("Arrow");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->awakes, 1);  // a fresh copy
}

TEST_F(PoolTest, ResourceTemplatesComeFirstAndStayAsTheyWere) {
  WriteResource("PoolTest/Spear.prefab.json", R"({"name": "Spear", "components": [{"type": "PoolTestItem"}]})");
  engine::GameObject* go = engine::GameObject::Create("ResourcePool");
  go->SetActive(false);
  auto* resourcePool = go->AddComponent<PoolTestPool>();
  // The path has to be set while the object is inactive, because the pool gathers its templates
  // when it wakes.
  resourcePool->resourcesPath = "PoolTest";
  go->SetActive(true);
  ASSERT_EQ(resourcePool->Prefabs().size(), 1u);
  engine::GameObject* templ = resourcePool->Prefabs()[0]->gameObject();
  EXPECT_TRUE(templ->isTemplate());
  PoolTestItem* spear = resourcePool->Pool("Spear");
  ASSERT_NE(spear, nullptr);
  EXPECT_EQ(spear->awakes, 1);
  EXPECT_FALSE(spear->gameObject()->isTemplate());
  // Unlike child templates, which the pool deactivates, a template loaded from a resource file
  // keeps its active flag. The copy made from it is an ordinary object and no longer a template.
  EXPECT_TRUE(templ->activeSelf());
}

TEST_F(PoolTest, AnOnDemandPoolLoadsOnlyTheFilesOfTheNamesAskedFor) {
  // Each loaded template constructs one item; "Pike" lives in a file named otherwise.
  WriteResource("PoolDemand/Axe.prefab.json", R"({"name": "Axe", "components": [{"type": "PoolTestItem"}]})");
  WriteResource("PoolDemand/Spear.prefab.json", R"({"name": "Spear", "components": [{"type": "PoolTestItem"}]})");
  WriteResource("PoolDemand/Rock.prefab.json", R"({"name": "Rock"})");
  WriteResource("PoolDemand/Zz.prefab.json", R"({"name": "Pike", "components": [{"type": "PoolTestItem"}]})");
  engine::GameObject* go = engine::GameObject::Create("DemandPool");
  go->SetActive(false);
  // This child shares its name with a file in the folder, to show which of the two wins the
  // lookup.
  engine::GameObject* child = engine::GameObject::Create("Spear");
  child->transform()->SetParent(go->transform(), false);
  PoolTestItem* childTemplate = child->AddComponent<PoolTestItem>();
  auto* demand = go->AddComponent<OnDemandPoolTestPool>();
  demand->resourcesPath = "PoolDemand";
  go->SetActive(true);

  // Read after the child template was built, so the difference counts what loading files
  // constructs. Rock's file has no PoolTestItem and adds nothing, which leaves the one from Spear;
  // reading the whole folder would have given 3.
  const int before = PoolTestItem::constructed;
  PoolTestItem* spear = demand->Template("Spear");
  ASSERT_NE(spear, nullptr);
  EXPECT_NE(spear, childTemplate) << "the folder's template comes before a child of the same name";
  EXPECT_EQ(demand->Template("Rock"), nullptr) << "its file has no item";
  EXPECT_EQ(PoolTestItem::constructed - before, 1) << "Spear's file alone";
  EXPECT_EQ(demand->Pool("Spear")->gameObject()->name, "Spear");

  // The name inside Zz.prefab.json is Pike, so no file name matches and the pool has to read the
  // folder to find it. Spear, already loaded, keeps its template. The files sort as Axe, Rock,
  // Spear, Zz; Rock drops out for want of an item, and the child Spear comes last.
  ASSERT_NE(demand->Template("Pike"), nullptr) << "no file of that name: the whole folder is read";
  std::vector<std::string> names;
  for (const auto& h : demand->Prefabs()) names.push_back(h->gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Axe", "Spear", "Pike", "Spear"})) << "files in name order, then children";
  EXPECT_EQ(demand->Prefabs()[1].Get(), spear) << "loaded once";
}

}  // namespace

// Registers the type under the name that the prefab files in these tests use in their "type"
// entries.
ENGINE_REGISTER_COMPONENT(PoolTestItem, "PoolTestItem");
