#pragma once
// The process-wide publish/subscribe hub. A listener is registered for one EventID as (owner, handler):
// the owner bounds its life (an engine object's listener is skipped and dropped once the object is
// gone), and the pair is its identity for removal. Posting is synchronous and walks the listeners
// present when it starts: one removed during the walk is skipped, one added during it waits for the
// next posting, and each runs guarded so a throwing listener does not stop the rest.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/BadgeType.h"
#include "core/EventID.h"
#include "core/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EventDispatcher : public Singleton<EventDispatcher> {
 public:
  // sender: the posting scene component (borrowed for the call); param: empty or the event's value.
  using Callback = std::function<void(engine::Component* sender, const std::any& param)>;

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // A method of the owner. Registering the same pair twice makes it run twice per posting.
  template <class T, class M>
  void RegisterListener(EventID id, T* owner, void (M::*handler)(engine::Component*, const std::any&)) {
    static_assert(std::is_base_of_v<M, T>, "the handler must be a method of the owner");
    if (!owner || !handler) {
      LogNullRegister(id);
      return;
    }
    Add(id, MethodKey(owner, handler), IsEngineObject<T>(),
        [owner, handler](engine::Component* sender, const std::any& param) { (owner->*handler)(sender, param); });
  }
  // Removes the first registration of this pair, when there is one.
  template <class T, class M>
  void RemoveListener(EventID id, T* owner, void (M::*handler)(engine::Component*, const std::any&)) {
    if (!owner || !handler) {
      LogNullRemove(id);
      return;
    }
    Remove(id, MethodKey(owner, handler));
  }

  // Any callable, known by its owner and a name chosen by the owner.
  template <class T>
  void RegisterListener(EventID id, T* owner, std::string_view name, Callback callback) {
    if (!owner || !callback) {
      LogNullRegister(id);
      return;
    }
    Add(id, NamedKey(owner, name), IsEngineObject<T>(), std::move(callback));
  }
  template <class T>
  void RemoveListener(EventID id, T* owner, std::string_view name) {
    if (!owner) {
      LogNullRemove(id);
      return;
    }
    Remove(id, NamedKey(owner, name));
  }

  // Delivers (sender, param) to the event's listeners in registration order. A missing or destroyed
  // sender delivers nothing.
  void PostEvent(engine::Component* sender, EventID id, const std::any& param = {});
  // The same with the current scene's root object as sender.
  void PostEvent(EventID id, const std::any& param = {});

  // Posts UpdateBadge with BadgeData(type, isActive ? 1 : 0).
  void UpdateBadge(engine::Component* sender, BadgeType type, bool isActive);
  void UpdateBadge(BadgeType type, bool isActive);

  // Registrations not yet removed (listeners of dead owners count until a posting drops them).
  int ListenerCount(EventID id) const;

 private:
  struct Key {
    const void* owner = nullptr;
    engine::HandleBase ownerHandle;  // engine objects: includes the generation, so a reused address differs
    std::type_index methodClass = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    std::string name;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    bool tracksOwner = false;
    Callback callback;
    bool removed = false;
  };
  struct EventList {
    std::vector<std::shared_ptr<Entry>> entries;
    int live = 0;  // entries not removed; 0 counts as "no entry"
  };

  template <class T>
  static constexpr bool IsEngineObject() {
    return std::is_base_of_v<engine::Object, T>;
  }
  template <class T>
  static Key OwnerKey(T* owner) {
    Key key;
    if constexpr (std::is_polymorphic_v<T>) {
      key.owner = dynamic_cast<const void*>(owner);
    } else {
      key.owner = static_cast<const void*>(owner);
    }
    if constexpr (IsEngineObject<T>()) key.ownerHandle = engine::HandleBase(owner);
    return key;
  }
  template <class T, class M, class P>
  static Key MethodKey(T* owner, P M::*handler) {
    static_assert(sizeof(handler) <= sizeof(Key::method), "unexpected member pointer size");
    Key key = OwnerKey(owner);
    key.methodClass = typeid(M);
    std::memcpy(key.method.data(), &handler, sizeof(handler));
    return key;
  }
  template <class T>
  static Key NamedKey(T* owner, std::string_view name) {
    Key key = OwnerKey(owner);
    key.name = std::string(name);
    return key;
  }

  void Add(EventID id, Key key, bool tracksOwner, Callback callback);
  void Remove(EventID id, const Key& key);
  void Drop(EventList& list, Entry& entry);
  void Compact();
  static void LogNullRegister(EventID id);
  static void LogNullRemove(EventID id);

  std::map<EventID, EventList> listenerDictionary;
  int postingDepth_ = 0;  // removals are only marked while a posting walks the lists
  bool dirty_ = false;
};
