// The coin the player's troops pick up.
#include "TeamFixture.h"
#include "battle/managers/CollectableCoinObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace battletest;

namespace {

class CastleCoinTest : public TeamFixture {
 protected:
  CollectableCoinObject* Coin(engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create("Coin");
    // The object stays inactive until the collider, body and coin component are attached and
    // EnsureCreated has run, so it is never active half built.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->radius = 0.1f;
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    auto* coin = go->AddComponent<CollectableCoinObject>();
    coin->EnsureCreated();
    go->SetActive(true);
    // Held where it was dropped; only the pickup moves it.
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
    return coin;
  }
  // The coin's own step, as its pool would run it.
  void StepCoin(CollectableCoinObject* coin, int frames) {
    // The battle steps first, then the coin. The loop ends early once the coin has deactivated
    // itself, so callers can pass a generous frame count.
    for (int i = 0; i < frames && coin->gameObject()->activeSelf(); ++i) {
      Step();
      coin->DoUpdate(static_cast<float>(kDt));
    }
  }
};

TEST_F(CastleCoinTest, OnlyAPlayerTroopWithinReachPicksTheCoinAndItFliesAway) {
  CollectableCoinObject* coin = Coin({0, 0.3f, 0});
  EXPECT_EQ(coin->gameObject()->layer, 16);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(15, 16));
  Troop* picker = nullptr;
  coin->CbOnTroopPickup = [&](Troop* t) { picker = t; };

  // The enemy stands directly under the coin, so only its team can be the reason that nothing is
  // picked up.
  Troop* enemy = Spawn("SwordMan", 2, {0, 0, 0}, Stats(100, 1));
  StepCoin(coin, 64);
  EXPECT_FALSE(coin->IsPicked());
  EXPECT_EQ(picker, nullptr);

  // Right team, wrong distance: 1.2 along z leaves 0.7 to the capsule. Selecting the troop keeps
  // it from walking into reach by itself.
  Troop* far = Spawn("SwordMan", 1, {0, 0, 1.2f}, Stats(100, 1));
  far->SetIsSelectedByController(true);
  StepCoin(coin, 32);
  EXPECT_FALSE(coin->IsPicked());  // 0.7 from the capsule

  // With the enemy out of the scene, the ally has nobody to fight over the coin.
  enemy->SetActive(false);
  Troop* ally = Spawn("SwordMan", 1, {0, 0, 0.3f}, Stats(100, 1));
  ally->SetIsSelectedByController(true);
  StepCoin(coin, 32);
  EXPECT_TRUE(coin->IsPicked());
  EXPECT_EQ(picker, ally);
  // Up to 640 frames, ten seconds, for the flight to end in deactivation.
  StepCoin(coin, 64 * 10);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_FALSE(coin->IsPicked());  // solid again for its next use
}

}  // namespace
