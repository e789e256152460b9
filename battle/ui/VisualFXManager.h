#pragma once
// Spawns every battle effect and projectile by template name from the effect pool on its own object.
// A muted manager spawns no plain effects (projectiles and coins still fly and fall).
#include <functional>
#include <string>
#include <string_view>

#include "core/UnloadableSingleton.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}
class VisualFXBehaviour;
class ProjectileFXBehaviour;
class VisualFXPool;

class VisualFXManager : public UnloadableSingleton<VisualFXManager> {
 public:
  using ReachCallback = std::function<void(engine::Vector3)>;

  void Fields(engine::FieldVisitor& v) override;

  bool IsMute() const { return mute; }
  void SetIsMute(bool value) { mute = value; }
  VisualFXPool* VFXPool();
  bool Pause();
  void SetPause(bool value);

  // None when muted or when the pool knows no such template. duration > 0 imposes the effect's life.
  VisualFXBehaviour* SpawnVisualFX(std::string_view name, engine::Transform* host, engine::Vector3 position,
                                   engine::Quaternion rotation, float duration = 0.0f);
  // None for an unknown name or a pooled object that is no projectile; never muted.
  ProjectileFXBehaviour* SpawnProjectile(std::string_view name, engine::Vector3 position, engine::Quaternion rotation,
                                         engine::Transform* target, ReachCallback cbOnReach);
  // The coin template at the position with a random rotation. Coins decide pickups, so the rotation
  // comes from the simulation stream.
  VisualFXBehaviour* SpawnCollectableCoin(engine::Vector3 position);

  bool mute = false;
  // Effects of a running tournament battle go under the fog of war, when the scene has one.
  void UnderTheFog(VisualFXBehaviour* fx) const;
  bool inTournament = false;  // the fog of war of tournament battles hides effects beyond its line

 private:
  engine::Handle<VisualFXPool> pool_;
};
