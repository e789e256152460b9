/*
 * Lays defending warriors out in rows grouped by layer and derives from that layout both the
 * covered area and the three leader places. Awake sizes the grid, and CalculateWarriorsDefPos then
 * assigns posts and rewrites the bounds and leader points. ArrangeForLeader reads those points, so
 * a layout must have been calculated before it is called. Leader slots are kept apart from the
 * layout and survive recalculation.
 */
#include "battle/managers/RectangleFormationGrid.h"

#include <algorithm>
#include <cmath>

#include "battle/units/TroopWarrior.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(RectangleFormationGrid, "RectangleFormationGrid");

using engine::Vector3;

void RectangleFormationGrid::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("maxLayerCount", maxLayerCount);
  v("spacing", spacing);
}

void RectangleFormationGrid::Awake() {
  // Each layer starts on a fresh row and may leave its last one partly empty, hence one extra row
  // per layer: 6 layers give 16 rows.
  rows_ = std::max(0, maxLayerCount) + GRID_SIZE_HEIGHT;
  bounds_ = engine::Bounds{transform()->position(), Vector3::zero()};
}

// Columns are centred on the transform and rows run forward from it. With a spacing of 1.5 the
// shift is 3, so columns 0 to 4 lie at -3 to 3 sideways.
Vector3 RectangleFormationGrid::GridPosition(float x, float y) const {
  const engine::Transform* t = transform();
  const float w = static_cast<float>(GRID_SIZE_WIDTH);
  Vector3 local(spacing.x * x - (spacing.x * w * 0.5f - spacing.x * 0.5f), 0.0f, spacing.y * y);
  return t->position() + engine::Quaternion::LookRotation(t->forward()) * local;
}

Troop* RectangleFormationGrid::Leader(int slot) const { return slots_[static_cast<size_t>(slot)].leader.Get(); }

void RectangleFormationGrid::CalculateWarriorsDefPos(const std::vector<TroopWarrior*>& warriors) {
  std::vector<TroopWarrior*> kept;
  for (TroopWarrior* w : warriors) {
    if (!w) continue;
    TroopBehaviours b = w->CurrentBehaviour();
    if (b == TroopBehaviours::Defense || b == TroopBehaviours::Attack) kept.push_back(w);
  }
  const int layers = std::max(0, maxLayerCount);
  std::vector<int> perLayer(static_cast<size_t>(layers), 0);
  // A sorting order outside the layer range gets no row of its own, so such a warrior isn't
  // counted here.
  for (TroopWarrior* w : kept)
    if (w->SortingOrder() >= 0 && w->SortingOrder() < layers) ++perLayer[static_cast<size_t>(w->SortingOrder())];

  // Rows to layers in ascending order from row 0; rows left over belong to layer 0.
  std::vector<int> rowLayer(static_cast<size_t>(rows_), 0);
  int row = 0;
  for (int layer = 0; layer < layers && row < rows_; ++layer) {
    const int n = perLayer[static_cast<size_t>(layer)];
    if (n <= 0) continue;
    // Rounds up to whole rows: 5 warriors need one row, 6 need two.
    const int need = (n - 1) / GRID_SIZE_WIDTH + 1;
    for (int k = 0; k < need && row < rows_; ++k) rowLayer[static_cast<size_t>(row++)] = layer;
  }

  // Warriors with no row left for them keep their previous post.
  std::vector<bool> placed(kept.size(), false);
  int highest = 0;
  const Vector3 forward = transform()->forward();
  // Cells are filled greedily in row order, each taking the nearest unplaced warrior of its layer;
  // on a tie the earlier one in the list wins. A partly filled row therefore fills from column 0.
  for (int y = 0; y < rows_; ++y) {
    for (int x = 0; x < GRID_SIZE_WIDTH; ++x) {
      const Vector3 cell = GridPosition(static_cast<float>(x), static_cast<float>(y));
      int best = -1;
      float bestDistance = 0.0f;
      for (size_t i = 0; i < kept.size(); ++i) {
        if (placed[i] || kept[i]->SortingOrder() != rowLayer[static_cast<size_t>(y)]) continue;
        const float d = Vector3::Distance(kept[i]->Position(), cell);
        if (best < 0 || d < bestDistance) {
          best = static_cast<int>(i);
          bestDistance = d;
        }
      }
      if (best < 0) continue;
      placed[static_cast<size_t>(best)] = true;
      kept[static_cast<size_t>(best)]->SetDefensePosition(cell);
      kept[static_cast<size_t>(best)]->SetDefenseDirection(forward);
      highest = std::max(highest, y);
    }
  }

  // Half a cell is added on each side, so five columns at 1.5 cover 7.5. With nobody placed, the
  // area still spans row 0.
  const Vector3 a = GridPosition(-0.5f, -0.5f);
  const Vector3 b = GridPosition(4.5f, static_cast<float>(highest) + 0.5f);
  const Vector3 size(std::fabs(b.x - a.x), 1.0f, std::fabs(b.z - a.z));
  bounds_ = engine::Bounds{(a + b) * 0.5f, size * 0.5f};

  const engine::Transform* t = transform();
  const Vector3 p = t->position(), f = t->forward(), r = t->right();
  // For a grid facing along world x this is its depth, which puts the leaders one row ahead of the
  // last used one: two rows at 1.25 give 2.5, with the front row at 1.25.
  const float l = size.x;
  leaderPos_[0] = p + f * l;
  leaderPos_[1] = p + f * l + r * 2.0f - f * 0.25f;
  leaderPos_[2] = p + f * l - r * 2.0f - f * 0.25f;
}

bool RectangleFormationGrid::ArrangeForLeader(Troop* leader) {
  if (!leader) return false;
  auto holds = [&](const Slot& s) { return s.taken && s.leader.Get() == leader; };
  auto it = std::find_if(slots_.begin(), slots_.end(), holds);
  if (it == slots_.end()) {
    auto empty = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.taken; });
    if (empty == slots_.end()) return false;
    *empty = Slot{leader, true, leader->EstimatedStrength()};
    // Strongest first, empty slots last.
    for (Slot& s : slots_)
      if (Troop* t = s.leader.Get()) s.strength = t->EstimatedStrength();
    // A gone leader sorts by the strength last seen. Leaders placed earlier may change slot here,
    // but are sent to the new place only when they are arranged again.
    std::stable_sort(slots_.begin(), slots_.end(), [](const Slot& x, const Slot& y) {
      if (x.taken != y.taken) return x.taken;
      return x.strength > y.strength;
    });
    // Sorting moves the slots, so the new leader's index has to be looked up again.
    it = std::find_if(slots_.begin(), slots_.end(), holds);
  }
  const size_t slot = static_cast<size_t>(it - slots_.begin());
  if (leader->MoveToPosition(leaderPos_[slot], 0.0f)) leader->LookToDirection(transform()->forward(), 0.0f);
  // True means the leader holds a slot, even if MoveToPosition refused the move.
  return true;
}
