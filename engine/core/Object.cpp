#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
  bool alive = false;
};
// Process-wide and single-threaded: the engine runs on the main thread only.
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
};
SlotTable& Table() {
  static SlotTable table;
  return table;
}
}  // namespace

Object* detail::ResolveSlot(uint32_t index, uint32_t generation) {
  auto& t = Table();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return (s.generation == generation && s.alive) ? s.object : nullptr;
}

Object::Object() {
  auto& t = Table();
  if (!t.freeList.empty()) {
    index_ = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index_ = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& s = t.slots[index_];
  s.object = this;
  s.alive = true;
  generation_ = s.generation;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  auto& t = Table();
  Slot& s = t.slots[index_];
  s.object = nullptr;
  s.alive = false;
  ++s.generation;
  t.freeList.push_back(index_);
}

bool Object::IsAlive() const { return Table().slots[index_].alive; }

void Object::MarkDead() { Table().slots[index_].alive = false; }

void Object::Reissue() {
  Slot& s = Table().slots[index_];
  ++s.generation;
  generation_ = s.generation;
}

}  // namespace engine
