/*
 * Lets a coin tumble about until a troop of the player's team comes near, then sends it spinning
 * upwards and switches it off. The collider's trigger flag is the whole pickup state: DoUpdate
 * sets it, IsPicked reads it and OnDisable clears it for the next use.
 */
#include "battle/managers/CollectableCoinObject.h"

#include "battle/BattlefieldController.h"
#include "battle/managers/FindTeamFilt.h"
#include "battle/managers/UnitManager.h"
#include "battle/units/Unit.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

ENGINE_REGISTER_COMPONENT(CollectableCoinObject, "CollectableCoinObject");

using engine::Vector3;

namespace {
// Coins decide pickups, so their draws come from the simulation stream.
engine::RandomStream& Sim() { return engine::Random::Simulation(); }
// Each axis lies within half the scale on either side of zero, so a scale of 5 gives -2.5 to 2.5.
Vector3 Centered(float scale) { return Vector3(Sim().value() - 0.5f, Sim().value() - 0.5f, Sim().value() - 0.5f) * scale; }
}  // namespace

void CollectableCoinObject::Fields(engine::FieldVisitor& v) {
  VisualFXBehaviour::Fields(v);
  v("flyUpSpeed", flyUpSpeed);
}

void CollectableCoinObject::OnCreated() {
  VisualFXBehaviour::OnCreated();
  gameObject()->layer = kCoinLayer;
  // Coins never push units around (idempotent, so each coin may ask).
  engine::Physics::IgnoreLayerCollision(Unit::kUnitLayer, kCoinLayer);
}

bool CollectableCoinObject::IsPicked() const {
  auto* c = GetComponent<engine::Collider>();
  // A coin without a collider counts as not picked.
  return c && c->isTrigger;
}

void CollectableCoinObject::OnEnable() {
  VisualFXBehaviour::OnEnable();
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    // Runs at every activation, so a reused coin is tossed afresh.
    body->AddForce(Centered(5.0f), engine::ForceMode::Impulse);
    body->AddTorque(Centered(100.0f), engine::ForceMode::Impulse);
  }
}

void CollectableCoinObject::OnDisable() {
  VisualFXBehaviour::OnDisable();
  // The listener belongs to one use of the coin and must not hear about the next.
  CbOnTroopPickup = nullptr;
  if (auto* c = GetComponent<engine::Collider>()) c->isTrigger = false;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3::zero());
}

void CollectableCoinObject::DoUpdate(float deltaTime) {
  // Both the base update and the pickup callback may remove the coin, so the handle is tested
  // after each.
  engine::Handle<CollectableCoinObject> self(this);
  VisualFXBehaviour::DoUpdate(deltaTime);
  if (!self || !gameObject()->activeInHierarchy()) return;
  auto* collider = GetComponent<engine::Collider>();
  auto* body = GetComponent<engine::Rigidbody>();
  const double now = engine::Time::time();
  if (collider && !collider->isTrigger && now > nextTimePickup) {
    // Searches for troops at most four times a second, which spares a query per coin and frame.
    nextTimePickup = now + 0.25;
    UnitManager* manager = UnitManager::Instance();
    std::vector<Troop*> found;
    if (manager)
      found = manager->FindTroopsQuick(BattlefieldController::PLAYER_TEAM, transform()->position(), kPickupRadius,
                                       FindTeamFilt::Ally, 1);
    if (!found.empty()) {
      // Set before the callback, so IsPicked is already true inside it and no later search can
      // report a second pickup.
      collider->isTrigger = true;
      if (CbOnTroopPickup) CbOnTroopPickup(found.front());
      if (!self) return;
      // Gives a value from 600 to 1200, replacing the template's for this coin.
      flyUpSpeed = 600.0f + 600.0f * Sim().value();
      const Vector3 axis = Centered(1.0f);
      rndTorque = axis * (800.0f + 200.0f * Sim().value());
    }
  }
  if (collider && collider->isTrigger && body) {
    body->AddForce(Vector3::up() * (flyUpSpeed * deltaTime), engine::ForceMode::Acceleration);
    // The rotation turns the torque from the coin's own axes into world axes.
    body->AddTorque(transform()->rotation() * (rndTorque * deltaTime), engine::ForceMode::Acceleration);
  }
  const float y = transform()->position().y;
  // The upper bound ends a picked coin's flight, the lower one catches coins that fell through the
  // ground. Deactivation leads to OnDisable, which resets the coin.
  if (y > 10.0f || y < -1.0f) gameObject()->SetActive(false);
}
