#include "engine/io/Resources.h"
#include "engine/io/ResourceSerial.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

using ErasedPtr = std::unique_ptr<void, void (*)(void*)>;

struct Cache {
  // path -> objects of each type loaded from it
  std::map<std::string, std::vector<std::pair<std::type_index, ErasedPtr>>, std::less<>> entries;
  // (type, path) being loaded right now, so a loader that asks for itself fails instead of recursing
  std::set<std::pair<std::type_index, std::string>> loading;
  // (type, path) whose look-up found no file: asked again, they miss without touching the file system.
  std::map<std::string, std::vector<std::type_index>, std::less<>> missing;
  // (type, path) known to have a file, for Exists without a file-system walk.
  std::map<std::string, std::vector<std::type_index>, std::less<>> present;
  // Folders listed by IndexFolder ("Art/Units"), and every file found under them ("Art/Units/A/Idle.svg").
  std::vector<std::string> indexedFolders;
  std::set<std::string, std::less<>> indexedFiles;
};

Cache& C() {
  static Cache cache;
  return cache;
}

using Known = std::map<std::string, std::vector<std::type_index>, std::less<>>;
bool Knows(const Known& known, std::type_index type, std::string_view key) {
  auto it = known.find(key);
  return it != known.end() && std::find(it->second.begin(), it->second.end(), type) != it->second.end();
}
void Note(Known& known, std::type_index type, const std::string& key) {
  auto& types = known[key];
  if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}
bool KnownMissing(std::type_index type, std::string_view key) { return Knows(C().missing, type, key); }
void NoteMissing(std::type_index type, const std::string& key) { Note(C().missing, type, key); }

void* Find(std::type_index type, std::string_view key) {
  auto& entries = C().entries;
  auto it = entries.find(key);
  if (it == entries.end()) return nullptr;
  for (auto& [t, obj] : it->second)
    if (t == type) return obj.get();
  return nullptr;
}

std::string ExtensionList(const std::vector<std::string>& exts) {
  std::string out;
  for (const auto& e : exts) {
    if (!out.empty()) out += ' ';
    out += e;
  }
  return out;
}

struct Lookup {
  std::optional<fs::path> file;
  bool refused = false;
};

bool Inside(std::string_view folder, std::string_view key) {
  return key.size() > folder.size() && key.starts_with(folder) && key[folder.size()] == '/';
}

void DropIndexedFiles(const std::string& folder) {
  auto& files = C().indexedFiles;
  const std::string prefix = folder + "/";
  auto it = files.lower_bound(prefix);
  while (it != files.end() && it->starts_with(prefix)) it = files.erase(it);
}

// The answer of an indexed folder holding `key`; nullopt when no index covers it.
std::optional<Lookup> FromIndex(const std::vector<std::string>& exts, const std::string& key) {
  const Cache& cache = C();
  bool covered = false;
  for (const std::string& folder : cache.indexedFolders) covered = covered || Inside(folder, key);
  if (!covered) return std::nullopt;
  std::string file;
  for (const auto& ext : exts) {
    file.assign(key).append(ext);
    if (cache.indexedFiles.count(file)) return Lookup{Paths::ResourcesRoot() / file, false};
  }
  return Lookup{};
}

// First existing file for `key` in extension order. Refusals are logged by ResolveResource.
Lookup FindFile(const std::vector<std::string>& exts, const std::string& key) {
  if (std::optional<Lookup> indexed = FromIndex(exts, key)) return std::move(*indexed);
  if (!Paths::ResolveResource(key)) return {std::nullopt, true};
  for (const auto& ext : exts) {
    auto file = Paths::ResolveResource(key + ext);
    if (!file) return {std::nullopt, true};
    std::error_code ec;
    if (fs::is_regular_file(*file, ec)) return {std::move(file), false};
  }
  return {};
}

}  // namespace

void* Resources::LoadErased(const TypeInfo& info, std::string_view path) {
  // Loaded already under this very spelling: found without building a key.
  if (Paths::IsNormalResourcePath(path))
    if (void* hit = Find(info.type, path)) return hit;
  auto key = Paths::NormalizeResourcePath(path);
  if (!key) {
    Paths::ResolveResource(path);  // logs why the path is refused
    return nullptr;
  }
  if (key->empty()) {
    Debug::LogError("empty resource path");
    return nullptr;
  }
  if (void* hit = Find(info.type, *key)) return hit;

  Lookup found;
  if (!KnownMissing(info.type, *key)) found = FindFile(info.extensions, *key);
  if (found.refused) return nullptr;
  if (!found.file) {
    NoteMissing(info.type, *key);
    Debug::LogError("resource not found: '" + *key + "' (tried " + ExtensionList(info.extensions) + ")");
    return nullptr;
  }

  Cache& cache = C();
  auto guard = std::make_pair(info.type, *key);
  if (!cache.loading.insert(guard).second) {
    Debug::LogError("resource '" + *key + "' requires itself while loading");
    return nullptr;
  }
  ErasedPtr obj(nullptr, nullptr);
  try {
    obj = info.load(*found.file, *key);
  } catch (const std::exception& e) {
    Debug::LogError("cannot load resource '" + *key + "': " + e.what());
  } catch (...) {
    Debug::LogError("cannot load resource '" + *key + "': unknown error");
  }
  cache.loading.erase(guard);
  if (!obj) return nullptr;

  void* p = obj.get();
  cache.entries[*key].emplace_back(info.type, std::move(obj));
  return p;
}

std::vector<void*> Resources::LoadAllErased(const TypeInfo& info, std::string_view folder) {
  auto key = Paths::NormalizeResourcePath(folder);
  if (!key) {
    Paths::ResolveResource(folder);  // logs why the path is refused
    return {};
  }
  auto dir = Paths::ResolveResource(*key);
  if (!dir) return {};

  std::error_code ec;
  fs::directory_iterator it(*dir, ec);
  if (ec) {
    Debug::LogWarning("cannot list resource folder '" + *key + "': " + ec.message());
    return {};
  }
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : it) {
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc)) continue;
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());

  std::vector<void*> out;
  std::set<std::string, std::less<>> seen;
  for (const std::string& name : names) {
    for (const auto& ext : info.extensions) {
      if (name.size() <= ext.size() || !name.ends_with(ext)) continue;
      std::string stem = name.substr(0, name.size() - ext.size());
      if (seen.insert(stem).second) {
        if (void* p = LoadErased(info, key->empty() ? stem : *key + "/" + stem)) out.push_back(p);
      }
      break;
    }
  }
  return out;
}

bool Resources::ExistsErased(const TypeInfo& info, std::string_view path) {
  // Known already under this very spelling: answered without building a key.
  if (Paths::IsNormalResourcePath(path)) {
    if (Find(info.type, path)) return true;
    if (KnownMissing(info.type, path)) return false;
    if (Knows(C().present, info.type, path)) return true;
  }
  auto key = Paths::NormalizeResourcePath(path);
  if (!key) {
    Paths::ResolveResource(path);  // logs why the path is refused
    return false;
  }
  if (key->empty()) return false;
  if (Find(info.type, *key)) return true;
  if (KnownMissing(info.type, *key)) return false;
  if (Knows(C().present, info.type, *key)) return true;
  Lookup found = FindFile(info.extensions, *key);
  if (found.file) Note(C().present, info.type, *key);
  if (!found.file && !found.refused) NoteMissing(info.type, *key);
  return found.file.has_value();
}

bool Resources::IndexFolder(std::string_view folder) {
  auto key = Paths::NormalizeResourcePath(folder);
  if (!key || key->empty()) {
    Paths::ResolveResource(folder);  // logs why the path is refused
    return false;
  }
  Cache& cache = C();
  for (const std::string& known : cache.indexedFolders)
    if (known == *key || Inside(known, *key)) return true;
  auto dir = Paths::ResolveResource(*key);
  if (!dir) return false;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(*dir, ec))) return false;
  // A link could lead anywhere: such a folder keeps the checked look-up of every path.
  std::vector<std::string> files;
  size_t entries = 0;
  fs::recursive_directory_iterator it(*dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (++entries > kIndexLimit) return false;
    // The entry's type as the listing gave it: no call per file (one only where the file system gives none).
    std::error_code entryEc;
    if (it->is_symlink(entryEc) || entryEc) return false;
    if (!it->is_regular_file(entryEc)) continue;
    // Below `dir` by construction: its spelling is the prefix of every entry's.
    const std::string& full = it->path().native();
    files.push_back(*key + "/" + full.substr(std::min(full.size(), dir->native().size() + 1)));
  }
  if (ec) {
    Debug::LogWarning("cannot list resource folder '" + *key + "': " + ec.message());
    return false;
  }
  // A wider folder replaces the indexes it holds.
  std::erase_if(cache.indexedFolders, [&](const std::string& known) { return Inside(*key, known); });
  cache.indexedFolders.push_back(*key);
  for (std::string& file : files) cache.indexedFiles.insert(std::move(file));
  return true;
}

namespace {
uint64_t resourceUnloadSerial = 0;
}  // namespace

uint64_t ResourceUnloadSerial() { return resourceUnloadSerial; }

void Resources::Unload(std::string_view path) {
  ++resourceUnloadSerial;
  auto key = Paths::NormalizeResourcePath(path);
  if (!key) return;
  // The folder's listing may be stale now: its paths are looked up again.
  std::erase_if(C().indexedFolders, [&](const std::string& folder) {
    if (folder != *key && !Inside(folder, *key) && !Inside(*key, folder)) return false;
    DropIndexedFiles(folder);
    return true;
  });
  C().missing.erase(*key);
  C().present.erase(*key);
  auto& entries = C().entries;
  auto it = entries.find(*key);
  if (it == entries.end()) return;
  // Destroy after the map is consistent again, in case a destructor calls back in.
  auto node = entries.extract(it);
}

void Resources::UnloadAll() {
  ++resourceUnloadSerial;
  auto old = std::move(C().entries);
  C().entries.clear();
  C().missing.clear();
  C().present.clear();
  C().indexedFolders.clear();
  C().indexedFiles.clear();
}

void Resources::Reset() {
  UnloadAll();
  C().loading.clear();
}

}  // namespace engine
