#pragma once
// Identity and weak references for every engine object (game objects and components).
// A slot table maps a handle's index to the live object; a generation number makes old handles
// go false once the object is destroyed or reissued by a pool.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  // A copy is a new object: it never shares the original's identity.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  // Objects are many, small and walked every frame: they are carved from large blocks the kernel may back
  // with huge pages, so a frame's passes over hundreds of units stay within the address-translation
  // cache (each unit's objects would otherwise lie on several small pages among its strings and lists).
  // Freed memory is kept for the next object of its size. Sanitizer builds use the ordinary heap.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, std::align_val_t align);
  static void operator delete(void* p, std::size_t size) noexcept;
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;
  // Allocations served from the blocks so far (the heap's counters do not see them).
  static uint64_t BlockAllocations();

  // Unique among live objects; changes when the object is reissued.
  uint64_t GetInstanceID() const { return (static_cast<uint64_t>(generation_) << 32) | index_; }
  // False from the moment Destroy is called (or its delay ends), before memory is freed.
  bool IsAlive() const;

  // Invalidates every handle to this object while keeping the object itself (pool reuse). A game object
  // reissues its components and children too: to every holder, a reused pool object is a new object.
  virtual void Reissue();

  uint32_t slotIndex() const { return index_; }
  uint32_t generation() const { return generation_; }

 protected:
  friend class Engine;
  friend class SceneManager;
  friend class GameObject;
  void MarkDead();

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

namespace detail {
// A slot's generation is never 0, so a handle with generation 0 (never set) matches none.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
  bool alive = false;
};
inline void NextGeneration(Slot& s) {
  if (++s.generation == 0) s.generation = 1;
}
// Process-wide and single-threaded: the engine runs on the main thread only. Constant-initialised, so
// objects made during static initialisation find it, and it outlives them at exit.
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
};
inline SlotTable g_slotTable;

// Inline: handles are resolved many times a frame.
inline Object* ResolveSlot(uint32_t index, uint32_t generation) {
  const auto& slots = g_slotTable.slots;
  if (index >= slots.size()) [[unlikely]] return nullptr;
  const Slot& s = slots[index];
  return (s.generation == generation && s.alive) ? s.object : nullptr;
}
}  // namespace detail

inline bool Object::IsAlive() const { return detail::g_slotTable.slots[index_].alive; }

// Weak, generation-checked reference. Untyped base so reflection can remap any handle.
class HandleBase {
 public:
  HandleBase() = default;
  explicit HandleBase(const Object* obj) {
    if (obj) {
      index_ = obj->slotIndex();
      generation_ = obj->generation();
    }
  }
  // An unset handle's generation 0 matches no slot: no test of its own is needed.
  Object* GetObject() const { return detail::ResolveSlot(index_, generation_); }
  void Reset() { *this = HandleBase(); }
  void ResetTo(const Object* obj) { *this = HandleBase(obj); }
  bool IsSet() const { return generation_ != 0; }  // set at some point, possibly dead now
  bool operator==(const HandleBase& o) const { return index_ == o.index_ && generation_ == o.generation_; }

 private:
  // Eight bytes: units hold many handles, and a crowd's units are read every frame.
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 while unset
};

template <class T>
class Handle : public HandleBase {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT
  Handle(const T* obj) : HandleBase(obj) {}  // NOLINT: implicit, like assigning a reference
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& o) : HandleBase(o) {}  // NOLINT

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return GetObject() != nullptr; }
  bool operator==(const Handle& o) const { return HandleBase::operator==(o); }
  bool operator==(const T* p) const { return Get() == p; }
};

}  // namespace engine
