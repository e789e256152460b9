#pragma once
// A side's defence formation: places for defending warriors, the area they cover and the places its
// leaders hold in front of it.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}
class Troop;
class TroopWarrior;

class IFormationGrid {
 public:
  virtual ~IFormationGrid() = default;
  // Places the warriors in Defense or Attack among `warriors`; the others keep theirs.
  virtual void CalculateWarriorsDefPos(const std::vector<TroopWarrior*>& warriors) = 0;
  // Gives the leader a leader place and moves it there; false when all are held by others.
  virtual bool ArrangeForLeader(Troop* leader) = 0;
  virtual engine::Transform* InstanceTransform() = 0;
  virtual engine::Bounds FormationBounds() const = 0;
  virtual engine::Vector2 Spacing() const = 0;
  virtual void SetSpacing(engine::Vector2 spacing) = 0;
};
