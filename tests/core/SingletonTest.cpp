#include "core/Singleton.h"

#include <gtest/gtest.h>

#include "core/UnloadableSingleton.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;

class Counter : public Singleton<Counter> {
 public:
  int value = 0;
};

class Controller : public UnloadableSingleton<Controller> {};
class SubController : public Controller {};

class Counted : public engine::Behaviour {};

using SingletonTest = CoreFixture;

TEST_F(SingletonTest, ServiceIsCreatedOnceAndKept) {
  Counter& a = Counter::Instance();
  a.value = 41;
  EXPECT_EQ(&Counter::Instance(), &a);
  EXPECT_EQ(Counter::Instance().value, 41);
}

TEST_F(SingletonTest, SceneObjectIsSearchedUntilOneExists) {
  EXPECT_EQ(Controller::Instance(), nullptr);
  EXPECT_FALSE(Controller::IsValidInstance());
  auto* c = engine::GameObject::Create("Controller")->AddComponent<Controller>();
  // Waking does not store it; the next lookup finds it.
  EXPECT_FALSE(Controller::IsValidInstance());
  EXPECT_EQ(Controller::Instance(), c);
  EXPECT_TRUE(Controller::IsValidInstance());
}

TEST_F(SingletonTest, InactiveObjectsAreNotFound) {
  engine::GameObject* go = engine::GameObject::Create("Controller");
  auto* c = go->AddComponent<Controller>();
  go->SetActive(false);
  EXPECT_EQ(Controller::Instance(), nullptr);
  EXPECT_EQ(Controller::Instance(), nullptr);  // the remembered miss
  // Waking the object ends the remembered miss, though nothing was added.
  go->SetActive(true);
  EXPECT_EQ(Controller::Instance(), c);
}

TEST_F(SingletonTest, DuplicateWakingAfterALookupDestroysItself) {
  auto* first = engine::GameObject::Create("A")->AddComponent<Controller>();
  ASSERT_EQ(Controller::Instance(), first);
  auto* second = engine::GameObject::Create("B")->AddComponent<Controller>();
  EXPECT_FALSE(second->IsAlive());
  EXPECT_FALSE(second->gameObject()->activeSelf());
  Step();
  EXPECT_EQ(Controller::Instance(), first);
}

TEST_F(SingletonTest, CopiesWokenBeforeAnyLookupBothStay) {
  auto* first = engine::GameObject::Create("A")->AddComponent<Controller>();
  auto* second = engine::GameObject::Create("B")->AddComponent<Controller>();
  EXPECT_TRUE(first->IsAlive());
  EXPECT_TRUE(second->IsAlive());
  EXPECT_EQ(Controller::Instance(), first);  // the scene search's first
}

TEST_F(SingletonTest, SceneChangeFindsTheNewScenesObject) {
  auto* old = engine::GameObject::Create("A")->AddComponent<Controller>();
  ASSERT_EQ(Controller::Instance(), old);
  engine::SceneManager::LoadSceneNow("CoreTestOther");
  EXPECT_FALSE(Controller::IsValidInstance());
  auto* fresh = engine::GameObject::Create("A")->AddComponent<Controller>();
  EXPECT_TRUE(fresh->IsAlive());  // the old copy is gone, so the check lets it live
  EXPECT_EQ(Controller::Instance(), fresh);
}

// With no object of the type in memory a lookup answers without a search; whatever makes one again (a
// derived type, a copy) is found, also after the last one was freed.
TEST_F(SingletonTest, DerivedObjectsAndCopiesAreFoundAfterTheLastOneWasFreed) {
  engine::GameObject* first = engine::GameObject::Create("A");
  first->AddComponent<Controller>();
  engine::Destroy(first);
  Step();
  EXPECT_EQ(Controller::Instance(), nullptr);
  engine::GameObject* other = engine::GameObject::Create("Other");
  other->AddComponent<Counted>();  // another component waking
  EXPECT_EQ(Controller::Instance(), nullptr);

  // A copy of a derived one, its original freed before any lookup: the copy alone is left.
  auto* derived = engine::GameObject::Create("B")->AddComponent<SubController>();
  engine::GameObject* copy = engine::Instantiate(derived->gameObject());
  ASSERT_NE(copy, nullptr);
  engine::Destroy(derived->gameObject());
  Step();
  ASSERT_NE(copy->GetComponent<SubController>(), nullptr);
  EXPECT_EQ(Controller::Instance(), copy->GetComponent<SubController>());
}

}  // namespace

ENGINE_REGISTER_COMPONENT(SubController, "SingletonTestSubController");
