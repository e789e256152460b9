#pragma once
// The rectangular defence formation in front of a side's castle: five columns, rows handed to the
// warriors' layers in order, the area they cover, and three leader places ahead of it.
#include <array>

#include "battle/managers/IFormationGrid.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class RectangleFormationGrid : public engine::Behaviour, public IFormationGrid {
 public:
  static constexpr int GRID_SIZE_WIDTH = 5;
  static constexpr int GRID_SIZE_HEIGHT = 10;  // rows before the layers are added

  RectangleFormationGrid() = default;
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  void CalculateWarriorsDefPos(const std::vector<TroopWarrior*>& warriors) override;
  bool ArrangeForLeader(Troop* leader) override;
  engine::Transform* InstanceTransform() override { return transform(); }
  engine::Bounds FormationBounds() const override { return bounds_; }
  engine::Vector2 Spacing() const override { return spacing; }
  void SetSpacing(engine::Vector2 value) override { spacing = value; }

  // World position of column x, row y; fractions lie between cells.
  engine::Vector3 GridPosition(float x, float y) const;
  int RowCount() const { return rows_; }
  engine::Vector3 LeaderPos(int slot) const { return leaderPos_[static_cast<size_t>(slot)]; }
  // The leader of a slot; none when empty or gone (a gone leader still holds its slot).
  Troop* Leader(int slot) const;
  bool SlotTaken(int slot) const { return slots_[static_cast<size_t>(slot)].taken; }

  int maxLayerCount = 6;  // scene value
  engine::Vector2 spacing{1.5f, 1.25f};

 private:
  struct Slot {
    engine::Handle<Troop> leader;
    bool taken = false;  // stays set for the battle, also once the leader is gone
    int strength = 0;    // the leader's strength when last seen
  };
  int rows_ = GRID_SIZE_HEIGHT;
  std::array<engine::Vector3, 3> leaderPos_{};
  std::array<Slot, 3> slots_{};
  engine::Bounds bounds_{};
};
