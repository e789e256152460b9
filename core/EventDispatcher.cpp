/*
 * Listeners are kept in one list per event, and a posting walks that list in order of
 * registration. Registering appends an entry, while removing only marks one and lowers the list's
 * live count. Marked entries leave memory in Compact, which runs when no posting is in progress.
 * The posting depth and the dirty flag tie these steps together, so callbacks may register, remove
 * or post again while a walk is running.
 */
#include "core/EventDispatcher.h"

#include <exception>

#include "core/BadgeData.h"
#include "core/GameSetup.h"
#include "core/Log.h"

void EventDispatcher::LogNullRegister(EventID id) {
  Log::Error("AddListener, event " + EventIDName(id) + ", callback = null !!");
}

void EventDispatcher::LogNullRemove(EventID id) {
  Log::Error("RemoveListener, event " + EventIDName(id) + ", callback = null !!");
}

void EventDispatcher::Add(EventID id, Key key, bool tracksOwner, Callback callback) {
  EventList& list = listenerDictionary[id];
  auto entry = std::make_shared<Entry>();
  entry->key = std::move(key);
  entry->tracksOwner = tracksOwner;
  entry->callback = std::move(callback);
  list.entries.push_back(std::move(entry));
  ++list.live;
}

void EventDispatcher::Remove(EventID id, const Key& key) {
  auto it = listenerDictionary.find(id);
  // A list whose entries are all marked but not yet compacted counts as having no listener.
  if (it == listenerDictionary.end() || it->second.live == 0) {
    Log::Warning("RemoveListener, event : " + EventIDName(id) + ", no listener found");
    return;
  }
  for (auto& entry : it->second.entries) {
    // Marked entries are passed over, so a pair registered twice needs two calls to remove both,
    // even within one posting.
    if (entry->removed || !(entry->key == key)) continue;
    Drop(it->second, *entry);
    break;
  }
  // Erasing during a walk would shift later entries under the loop's index, so the outermost
  // posting does it instead.
  if (postingDepth_ == 0) Compact();
}

void EventDispatcher::Drop(EventList& list, Entry& entry) {
  entry.removed = true;
  --list.live;
  dirty_ = true;
}

void EventDispatcher::Compact() {
  if (!dirty_) return;
  dirty_ = false;
  for (auto it = listenerDictionary.begin(); it != listenerDictionary.end();) {
    auto& entries = it->second.entries;
    std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    if (entries.empty()) {
      it = listenerDictionary.erase(it);
    } else {
      ++it;
    }
  }
}

void EventDispatcher::PostEvent(engine::Component* sender, EventID id, const std::any& param) {
  const std::string name = EventIDName(id);
  if (!sender || !sender->IsAlive()) {
    Log::Error("PostEvent, event " + name + ", sender = null !!");
    return;
  }
  auto it = listenerDictionary.find(id);
  if (it == listenerDictionary.end() || it->second.live == 0) {
    Log::Warning("PostEvent, event : " + name + ", no listener for this event");
    return;
  }
  // Map nodes stay put while postings run (erasure waits for Compact), so `it` survives the callbacks;
  // the entry vector may grow, so entries are fetched by position each time.
  ++postingDepth_;
  EventList& list = it->second;
  const size_t count = list.entries.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Entry> entry = list.entries[i];
    if (entry->removed) continue;
    // The stored callback may hold a bare owner pointer, so the owner is checked before each call.
    if (entry->tracksOwner && !entry->key.ownerHandle.GetObject()) {
      Drop(list, *entry);
      continue;
    }
    try {
      entry->callback(sender, param);
    } catch (const std::exception& e) {
      Log::Warning("Error when PostEvent : " + name + ", message : " + e.what());
      Log::Exception(e);
    } catch (...) {
      // Swallowing every exception also ensures the depth is lowered below; otherwise marked
      // entries would never be erased.
      Log::Warning("Error when PostEvent : " + name + ", message : unknown exception");
    }
  }
  // A posting made inside a callback brings the depth from 2 to 1 and leaves compaction to the
  // outer one.
  if (--postingDepth_ == 0) Compact();
}

void EventDispatcher::PostEvent(EventID id, const std::any& param) { PostEvent(GameSetup::Instance(), id, param); }

void EventDispatcher::UpdateBadge(engine::Component* sender, BadgeType type, bool isActive) {
  PostEvent(sender, EventID::UpdateBadge, BadgeData(type, isActive ? 1 : 0));
}

void EventDispatcher::UpdateBadge(BadgeType type, bool isActive) { UpdateBadge(GameSetup::Instance(), type, isActive); }

int EventDispatcher::ListenerCount(EventID id) const {
  auto it = listenerDictionary.find(id);
  return it == listenerDictionary.end() ? 0 : it->second.live;
}
