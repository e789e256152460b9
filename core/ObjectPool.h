#pragma once
// A scene component that keeps deactivated copies of templates by template name and hands them out
// again, and the battle's frame loop for those items: once per frame it steps every handed-out item
// with the scaled frame time (0 while paused) and takes back items whose object was deactivated. An
// item returns to its pool by deactivating its own object.
//
// Owns the copies (children of the pool). A reused copy is a new object to every outside holder: its
// handles go false at reuse (GameObject::Reissue), so a stale target or host never follows it into its next use.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/IPoolable.h"
#include "core/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"

template <class T>
class ObjectPool : public engine::Behaviour {
 public:
  using Condition = std::function<bool(T*)>;
  using Present = std::function<void(T*)>;
  using PoolChanged = std::function<void(T*, bool)>;
  using CreateInstance = std::function<void(T*)>;
  using ItemHandle = engine::Handle<T>;

  ObjectPool() = default;
  // A copied pool takes the configuration, never the items.
  ObjectPool(const ObjectPool& o)
      : Behaviour(o), resourcesPath(o.resourcesPath), pause(o.pause), templatesOnDemand_(o.templatesOnDemand_) {}

  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("resourcesPath", resourcesPath);
    v("pause", pause);
  }

  void Awake() override { BuildTemplates(); }
  void Update() override { StepItems(); }

  // An item of template `prefabName` at that place, named `prefabName`; null (logged) for an unknown
  // name. `condition` picks among free items; `cbOnPresent` (then OnCreateInstance for a new copy) runs
  // while the item is still inactive, before it wakes.
  T* Pool(std::string_view prefabName, engine::Vector3 position, engine::Quaternion rotation,
          const Condition& condition = {}, const Present& cbOnPresent = {}) {
    BuildTemplates();
    size_t setIndex = FindOrAddSet(prefabName);
    T* item = nullptr;

    for (size_t i = poolSets[setIndex].freeHead; i < poolSets[setIndex].freeInstances.size();) {
      T* candidate = poolSets[setIndex].freeInstances[i].Get();
      if (!candidate) {  // destroyed while free
        TakeFree(poolSets[setIndex], i);
        continue;
      }
      if (!condition || condition(candidate)) {
        TakeFree(poolSets[setIndex], i);
        item = candidate;
        break;
      }
      ++i;
    }

    if (item) {
      engine::GameObject* go = item->gameObject();
      go->transform()->SetPosition(position);
      go->transform()->SetRotation(rotation);
      go->Reissue();
      item->SetInstance(go);
      if (cbOnPresent) cbOnPresent(item);
      Take(setIndex, item, false);
    } else {
      T* prefab = FindTemplate(prefabName);
      if (!prefab) {
        Log::Info("Not found prefab name " + std::string(prefabName));
        return nullptr;
      }
      engine::GameObject* templateGo = prefab->gameObject();
      bool wasActive = templateGo->activeSelf();
      // Copied inactive, so the copy is configured before it wakes.
      if (wasActive) templateGo->SetActive(false);
      engine::GameObject* copy = engine::Instantiate(templateGo, position, rotation, transform());
      item = copy ? copy->GetComponent<T>() : nullptr;
      if (item) {
        item->SetInstance(copy);
        poolSets[setIndex].freeInstances.push_back(ItemHandle(item));
        if (cbOnPresent) cbOnPresent(item);
        if (onCreateInstance) onCreateInstance(item);
        Take(setIndex, item, true);
      }
      // A child template stays asleep; a resource template is restored as it was.
      if (wasActive && !IsChildTemplate(templateGo)) templateGo->SetActive(true);
      if (!item) return nullptr;
    }
    if (engine::GameObject* go = item->gameObject()) go->name.assign(prefabName);
    return item;
  }
  T* Pool(std::string_view prefabName) { return Pool(prefabName, engine::Vector3{}, engine::Quaternion{}); }

  // Deactivates every handed-out item; each is collected at the next step.
  void ReleaseAll() {
    std::vector<ItemHandle> items = allActiveObjects;
    for (ItemHandle& h : items)
      if (T* item = h.Get()) item->gameObject()->SetActive(false);
  }

  // Every handed-out item whose object is still active, in hand-out order. Any callable: searches run it
  // every frame, and a std::function of a capturing lambda would allocate.
  template <class F>
  void ForEachAllActive(F&& cbOnThrough) {
    size_t count = allActiveObjects.size();
    for (size_t i = 0; i < count && i < allActiveObjects.size(); ++i) {
      T* item = allActiveObjects[i].Get();
      if (item && item->gameObject()->activeSelf()) cbOnThrough(item);
    }
  }

  bool IsPause() const { return pause; }
  void SetIsPause(bool value) { pause = value; }
  const PoolChanged& OnPoolChanged() const { return onPoolChanged; }
  void SetOnPoolChanged(PoolChanged cb) { onPoolChanged = std::move(cb); }
  const CreateInstance& OnCreateInstance() const { return onCreateInstance; }
  void SetOnCreateInstance(CreateInstance cb) { onCreateInstance = std::move(cb); }

  // Items handed out and not yet collected, in hand-out order (an entry is false once its item is
  // destroyed, until the next step forgets it).
  const std::vector<ItemHandle>& AllActiveObjects() const { return allActiveObjects; }
  // Every template: the resource folder's (all of them loaded now), in file-name order, then the children.
  const std::vector<ItemHandle>& Prefabs() {
    BuildTemplates();
    LoadResourceTemplates();
    prefabs = resourceTemplates_;
    prefabs.insert(prefabs.end(), childTemplates_.begin(), childTemplates_.end());
    return prefabs;
  }
  // The template an item of `name` is copied from; null when there is none.
  T* Template(std::string_view name) {
    BuildTemplates();
    return FindTemplate(name);
  }

  // Optional resource folder whose templates the pool serves besides its own children.
  std::string resourcesPath;

 protected:
  // A pool whose items all appear while a battle is set up, or are preloaded by name, may load a template
  // of its folder when its name is first asked for (a battle uses a few of a folder's hundred files): the
  // file of that name, named as its root object; a name no file has brings in the whole folder.
  // Other pools load the whole folder as they wake, so no file is read while the battle runs.
  explicit ObjectPool(bool templatesOnDemand) : templatesOnDemand_(templatesOnDemand) {}

  // One frame of the pool's loop (normally run by Update).
  void StepItems() {
    float dt = pause ? 0.0f : static_cast<float>(engine::Time::deltaTime());
    // Index walks: items may be handed out (appended) while others step, and sets may be added. The busy
    // list is compacted in the walk (order kept) and the hand-out list once at its end, so collecting
    // many items in one frame stays linear in the pool's size.
    for (size_t s = 0; s < poolSets.size(); ++s) {
      size_t kept = 0;
      for (size_t i = 0; i < poolSets[s].busyInstances.size(); ++i) {
        // Items lie apart in memory and a large crowd outgrows the cache: ask early for the next items
        // and then for their objects' activity, each a step before it is read.
        const std::vector<BusyEntry>& busy = poolSets[s].busyInstances;
        // A kind whose step reads more behind pointers asks for that too, a stage per item ahead: each
        // stage reads only what the one before it asked for.
        if constexpr (requires(const T* t) { t->PrefetchStep(3); }) {
          if (i + 3 < busy.size())
            if (const T* far = busy[i + 3].handle.Get()) far->PrefetchStep(3);
        }
        if (i + 2 < busy.size())
          if (const T* ahead = busy[i + 2].handle.Get()) {
            __builtin_prefetch(ahead);
            if constexpr (requires { ahead->PrefetchStep(2); }) ahead->PrefetchStep(2);
          }
        if (i + 1 < busy.size())
          if (const T* next = busy[i + 1].handle.Get()) {
            next->gameObject()->PrefetchActivity();
            if constexpr (requires { next->PrefetchStep(1); }) next->PrefetchStep(1);
          }
        const BusyEntry entry = poolSets[s].busyInstances[i];
        T* item = entry.handle.Get();
        if (item && item->gameObject()->activeSelf()) {
          poolSets[s].busyInstances[kept++] = entry;
          item->DoUpdate(dt);
        } else {
          Release(s, entry);
        }
      }
      poolSets[s].busyInstances.resize(kept);
    }
    if (releasedInStep_) {
      releasedInStep_ = false;
      size_t kept = 0;
      for (size_t i = 0; i < allActiveObjects.size(); ++i) {
        if (!allActiveObjects[i].IsSet()) continue;
        allActiveObjects[kept] = allActiveObjects[i];
        allActiveTickets_[kept] = allActiveTickets_[i];
        ++kept;
      }
      allActiveObjects.resize(kept);
      allActiveTickets_.resize(kept);
    }
  }

 private:
  // A handed-out item and its place in the hand-out order.
  struct BusyEntry {
    ItemHandle handle;
    uint64_t ticket = 0;
  };

  struct PoolSet {
    // Ready to hand out, oldest first, from freeHead on: the oldest leaves by moving the head, so a
    // hand-out shifts no list.
    std::vector<ItemHandle> freeInstances;
    size_t freeHead = 0;
    std::vector<BusyEntry> busyInstances;  // handed out
  };

  // Takes the free entry at i off its list.
  static void TakeFree(PoolSet& set, size_t i) {
    std::vector<ItemHandle>& list = set.freeInstances;
    if (i != set.freeHead) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    ++set.freeHead;
    // The entries before the head are dropped once they are half the list: linear over many hand-outs.
    if (set.freeHead == list.size()) {
      list.clear();
      set.freeHead = 0;
    } else if (set.freeHead >= 16 && set.freeHead * 2 >= list.size()) {
      list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(set.freeHead));
      set.freeHead = 0;
    }
  }

  void BuildTemplates() {
    if (templatesBuilt) return;
    templatesBuilt = true;
    std::vector<engine::Transform*> children = transform()->children();
    for (engine::Transform* child : children) {
      if (T* t = child->gameObject()->GetComponent<T>()) {
        AddTemplate(childTemplates_, t);
        child->gameObject()->SetActive(false);
      }
    }
    if (!templatesOnDemand_) LoadResourceTemplates();
  }

  void AddResourceTemplate(engine::PrefabAsset* asset) {
    engine::GameObject* root = asset ? asset->root() : nullptr;
    if (T* t = root ? root->GetComponent<T>() : nullptr)
      if (std::find(resourceTemplates_.begin(), resourceTemplates_.end(), ItemHandle(t)) == resourceTemplates_.end())
        AddTemplate(resourceTemplates_, t);
  }

  void LoadResourceTemplates() {
    if (resourceTemplatesLoaded_ || resourcesPath.empty()) return;
    resourceTemplatesLoaded_ = true;
    // Those loaded already come again from the cache, now in the folder's order.
    resourceTemplates_.clear();
    for (engine::PrefabAsset* asset : engine::Resources::LoadAll<engine::PrefabAsset>(resourcesPath))
      AddResourceTemplate(asset);
  }

  void AddTemplate(std::vector<ItemHandle>& list, T* t) {
    if (!t->Instance()) t->SetInstance(t->gameObject());
    list.push_back(ItemHandle(t));
  }

  static T* FindIn(const std::vector<ItemHandle>& list, std::string_view name) {
    for (const ItemHandle& h : list)
      if (T* t = h.Get(); t && t->gameObject()->name == name) return t;
    return nullptr;
  }

  // A resource template before a child of the same name.
  T* FindTemplate(std::string_view name) {
    if (T* t = FindIn(resourceTemplates_, name)) return t;
    if (!resourceTemplatesLoaded_ && !resourcesPath.empty()) {
      std::string path = resourcesPath;
      path.append("/").append(name);
      // The file of that name decides (a unit the pool does not serve has no T); only without one may
      // another file hold the template.
      if (engine::Resources::Exists<engine::PrefabAsset>(path)) {
        AddResourceTemplate(engine::Resources::Load<engine::PrefabAsset>(path));
      } else {
        LoadResourceTemplates();
      }
      if (T* t = FindIn(resourceTemplates_, name)) return t;
    }
    return FindIn(childTemplates_, name);
  }

  bool IsChildTemplate(const engine::GameObject* go) const { return go->transform()->parent() == transform(); }

  size_t FindOrAddSet(std::string_view name) {
    for (size_t i = 0; i < setNames.size(); ++i)
      if (setNames[i] == name) return i;
    setNames.emplace_back(name);
    poolSets.emplace_back();
    return poolSets.size() - 1;
  }

  // `listed`: a new copy still on the free list (at its end, unless a callback took it).
  void Take(size_t setIndex, T* item, bool listed) {
    engine::GameObject* go = item->gameObject();
    ItemHandle handle(item);
    if (go) {
      go->SetActive(true);
      if (onPoolChanged) onPoolChanged(item, true);
    }
    // The callbacks above may have destroyed it.
    if (handle) {
      const uint64_t ticket = nextTicket_++;
      allActiveObjects.push_back(handle);
      allActiveTickets_.push_back(ticket);
      poolSets[setIndex].busyInstances.push_back({handle, ticket});
    }
    if (!listed) return;
    PoolSet& set = poolSets[setIndex];
    for (size_t i = set.freeInstances.size(); i-- > set.freeHead;) {
      if (set.freeInstances[i] == handle) {
        TakeFree(set, i);
        break;
      }
    }
  }

  // Collects an item the walk has already taken off its busy list.
  void Release(size_t setIndex, const BusyEntry& entry) {
    const ItemHandle handle = entry.handle;
    // Tickets grow in hand-out order: the entry is found by halving, and left unset until the step ends.
    auto at = std::lower_bound(allActiveTickets_.begin(), allActiveTickets_.end(), entry.ticket);
    if (at != allActiveTickets_.end() && *at == entry.ticket) {
      allActiveObjects[static_cast<size_t>(at - allActiveTickets_.begin())].Reset();
      releasedInStep_ = true;
    }
    if (T* item = handle.Get()) {
      item->gameObject()->SetActive(false);
      if (onPoolChanged) onPoolChanged(item, false);
    }
    // Free only after the callback, so a hand-out inside it cannot reuse this item at once.
    if (handle) poolSets[setIndex].freeInstances.push_back(handle);
  }

  std::vector<ItemHandle> resourceTemplates_;  // in load order until all are loaded, then in file-name order
  std::vector<ItemHandle> childTemplates_;
  std::vector<ItemHandle> prefabs;  // what Prefabs() last listed
  bool pause = false;
  std::vector<PoolSet> poolSets;
  std::vector<std::string> setNames;
  std::vector<ItemHandle> allActiveObjects;
  std::vector<uint64_t> allActiveTickets_;  // beside allActiveObjects, increasing
  uint64_t nextTicket_ = 0;
  bool releasedInStep_ = false;
  PoolChanged onPoolChanged;
  CreateInstance onCreateInstance;
  bool templatesBuilt = false;
  bool templatesOnDemand_ = false;
  bool resourceTemplatesLoaded_ = false;
};
