#include "engine/core/Object.h"

#include <sys/mman.h>

#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define MB_OBJECT_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MB_OBJECT_BLOCKS 0
#endif
#endif
#ifndef MB_OBJECT_BLOCKS
#define MB_OBJECT_BLOCKS 1
#endif

namespace engine {
namespace {
using detail::Slot;
detail::SlotTable& Table() { return detail::g_slotTable; }

// Objects up to 4 KiB, in 16-byte classes; larger ones (and over-aligned ones) use the heap. Single-
// threaded, like the slot table: objects are made and freed on the main thread only.
constexpr std::size_t kObjectGrain = 16;
constexpr std::size_t kObjectClasses = 256;
constexpr std::size_t kObjectBlock = std::size_t{2} << 20;  // one huge page

struct FreeObject {
  FreeObject* next;
};
struct ObjectBlocks {
  FreeObject* freeLists[kObjectClasses] = {};
  char* next = nullptr;  // carving point in the current block
  char* end = nullptr;
  uint64_t served = 0;
};
constinit ObjectBlocks g_objectBlocks;

// A block aligned to its size, so the kernel can map it with one huge page.
char* NewObjectBlock() {
  void* raw = mmap(nullptr, 2 * kObjectBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  char* start = static_cast<char*>(raw);
  char* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + kObjectBlock - 1) &
                                          ~(std::uintptr_t{kObjectBlock} - 1));
  if (aligned > start) munmap(start, static_cast<std::size_t>(aligned - start));
  char* tail = aligned + kObjectBlock;
  if (char* rawEnd = start + 2 * kObjectBlock; rawEnd > tail) munmap(tail, static_cast<std::size_t>(rawEnd - tail));
  // Only advice: without huge pages the block still serves.
  madvise(aligned, kObjectBlock, MADV_HUGEPAGE);
  return aligned;
}

size_t ObjectClass(std::size_t size) { return (size + kObjectGrain - 1) / kObjectGrain; }
}  // namespace

void* Object::operator new(std::size_t size) {
  const size_t c = ObjectClass(size);
  if (!MB_OBJECT_BLOCKS || c >= kObjectClasses) return ::operator new(size);
  ObjectBlocks& b = g_objectBlocks;
  ++b.served;
  if (FreeObject* f = b.freeLists[c]) {
    b.freeLists[c] = f->next;
    return f;
  }
  const std::size_t bytes = c * kObjectGrain;
  if (!b.next || static_cast<std::size_t>(b.end - b.next) < bytes) {
    // The rest of a full block is too small for this class; it stays unused.
    b.next = NewObjectBlock();
    b.end = b.next + kObjectBlock;
  }
  void* p = b.next;
  b.next += bytes;
  return p;
}

void* Object::operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }

void Object::operator delete(void* p, std::size_t size) noexcept {
  const size_t c = ObjectClass(size);
  if (!MB_OBJECT_BLOCKS || c >= kObjectClasses) {
    ::operator delete(p);
    return;
  }
  if (!p) return;
  auto* f = static_cast<FreeObject*>(p);
  f->next = g_objectBlocks.freeLists[c];
  g_objectBlocks.freeLists[c] = f;
}

void Object::operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

uint64_t Object::BlockAllocations() { return g_objectBlocks.served; }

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
  detail::NextGeneration(s);
  t.freeList.push_back(index_);
}


void Object::MarkDead() { Table().slots[index_].alive = false; }

void Object::Reissue() {
  Slot& s = Table().slots[index_];
  detail::NextGeneration(s);
  generation_ = s.generation;
}

}  // namespace engine
