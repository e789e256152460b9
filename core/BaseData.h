#pragma once
// The cache through which configuration assets and templates are loaded from the resources. An entry
// is keyed by its path alone, whatever type was asked for: asking for another type at a cached path
// gives none. Objects are owned by engine::Resources; the cache remembers what each path holds.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/Log.h"
#include "core/Singleton.h"
#include "engine/io/Resources.h"

class BaseData : public Singleton<BaseData> {
 public:
  // The object of type T at `path`, or null (an empty path, a missing file, a path cached as another
  // type, or a failure, each logged).
  template <engine::ResourceType T>
  T* GetDataFromResources(std::string_view path, bool isCache) {
    if (path.empty()) {
      Log::Error("[Data] Get data from resources path null");
      return nullptr;
    }
    try {
      auto& cache = objectDataCache.mapObjectCache;
      if (auto it = cache.find(path); it != cache.end()) {
        if (it->second.alive(path)) {
          if (it->second.type != typeid(T)) return nullptr;
          return engine::Resources::Load<T>(path);
        }
        cache.erase(it);
      }
      T* loaded = engine::Resources::Load<T>(path);
      if (loaded && isCache) cache.insert_or_assign(std::string(path), Entry::Of<T>());
      return loaded;
    } catch (const std::exception& e) {
      LogFailure(e, path);
      return nullptr;
    }
  }

  // Every object of type T directly under `path`, in name order; empty when there are none or on a
  // failure (logged). With `isCache` the path is remembered even when it held nothing.
  template <engine::ResourceType T>
  std::vector<T*> GetAllDataFromResources(std::string_view path, bool isCache) {
    if (path.empty()) {
      Log::Error("[Data] Get data from resources path null");
      return {};
    }
    try {
      auto& cache = objectDataCache.mapObjectsCache;
      if (auto it = cache.find(path); it != cache.end()) {
        if (it->second.type != typeid(T)) return {};
        return engine::Resources::LoadAll<T>(path);
      }
      std::vector<T*> loaded = engine::Resources::LoadAll<T>(path);
      if (isCache) cache.insert_or_assign(std::string(path), Entry::Of<T>());
      return loaded;
    } catch (const std::exception& e) {
      LogFailure(e, path);
      return {};
    }
  }

  void ClearCache() {
    objectDataCache.mapObjectCache.clear();
    objectDataCache.mapObjectsCache.clear();
  }

 private:
  struct Entry {
    std::type_index type = typeid(void);
    bool (*alive)(std::string_view) = nullptr;  // the path still gives an object of that type
    template <class T>
    static Entry Of() {
      return {typeid(T), [](std::string_view p) { return engine::Resources::Exists<T>(p); }};
    }
  };
  struct BaseObjectCache {
    std::map<std::string, Entry, std::less<>> mapObjectCache;
    std::map<std::string, Entry, std::less<>> mapObjectsCache;
  };

  static void LogFailure(const std::exception& e, std::string_view path) {
    Log::Exception(e);
    Log::Error("[LocalData] Path: " + std::string(path));
  }

  BaseObjectCache objectDataCache;
};
