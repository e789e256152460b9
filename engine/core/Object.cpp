#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
using detail::Slot;
detail::SlotTable& Table() { return detail::g_slotTable; }
}  // namespace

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


void Object::MarkDead() { Table().slots[index_].alive = false; }

void Object::Reissue() {
  Slot& s = Table().slots[index_];
  ++s.generation;
  generation_ = s.generation;
}

}  // namespace engine
