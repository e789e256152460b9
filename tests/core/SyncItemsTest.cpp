// A list of interface items brought to a given length: copies of the first, or the surplus destroyed.
#include <gtest/gtest.h>

#include "data/SyncItems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

namespace {

// Runs its own engine with a fixed frame of 1/64 s and an empty scene. The parent is created after
// the scene load, so it belongs to the scene the tests work in.
class SyncItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::RegisterScene("SyncItemsEmpty", [](engine::Scene&) {});
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, 1.0 / 64.0});
    engine::SceneManager::LoadSceneNow("SyncItemsEmpty");
    parent = engine::GameObject::Create("List");
  }
  std::vector<engine::Image*> Items(int n) {
    std::vector<engine::Image*> items;
    for (int i = 0; i < n; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Item" + std::to_string(i));
      go->transform()->SetParent(parent->transform());
      items.push_back(go->AddComponent<engine::Image>());
    }
    return items;
  }
  std::unique_ptr<engine::Engine> engine_;
  engine::GameObject* parent = nullptr;
};

TEST_F(SyncItemsTest, GrowsWithCopiesOfTheFirstBesideIt) {
  auto items = Items(2);
  // Only the first item is coloured, so a copy taken from the second would fail the colour check
  // below.
  items[0]->SetColor(engine::Color(1, 0, 0, 1));
  const auto synced = SyncItems(items, 5);
  ASSERT_EQ(synced.size(), 5u);
  EXPECT_EQ(synced[0], items[0]);
  EXPECT_EQ(synced[1], items[1]);
  for (size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(synced[i]->gameObject()->transform()->parent(), parent->transform());
    EXPECT_EQ(synced[i]->color(), items[0]->color());
  }
  // Two originals and three copies: nothing else may be left under the parent.
  EXPECT_EQ(parent->transform()->children().size(), 5u);
}

TEST_F(SyncItemsTest, ShrinksByDestroyingTheSurplusAndKeepsEqualLists) {
  auto items = Items(4);
  // Handles turn false once their object is destroyed, where raw pointers would dangle. No frame
  // runs before they are checked, so the surplus must be gone as soon as SyncItems returns.
  engine::Handle<engine::GameObject> last(items[3]->gameObject()), third(items[2]->gameObject());
  const auto synced = SyncItems(items, 2);
  ASSERT_EQ(synced.size(), 2u);
  EXPECT_EQ(synced[1], items[1]);
  EXPECT_FALSE(last);
  EXPECT_FALSE(third);
  // The length already fits, so the same pointers come back in the same order.
  EXPECT_EQ(SyncItems(synced, 2), synced);
  EXPECT_TRUE(SyncItems(std::vector<engine::Image*>{}, 3).empty());  // nothing to copy from
}

}  // namespace
