#pragma once
// Content loading by game path ("Units/Hunter", "Sounds/click"), confined to Paths::ResourcesRoot()
// and cached per (type, path). Whether a path has a file is remembered (Load misses and Exists) until
// Unload of it, UnloadAll or Reset: files added or removed under the root meanwhile are not seen.
//
// A resource type T provides:
//   static <range of string_view-convertible> ResourceExtensions();   // tried in order, e.g. {".json", ".txt"}
//   static std::unique_ptr<T> LoadResource(const std::filesystem::path& file, std::string_view gamePath);
// LoadResource logs its own failure before returning nullptr. Main thread only.
#include <concepts>
#include <filesystem>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

template <class T>
concept ResourceType = requires(const std::filesystem::path& file, std::string_view gamePath) {
  { T::ResourceExtensions() } -> std::ranges::range;
  requires std::convertible_to<std::ranges::range_value_t<decltype(T::ResourceExtensions())>, std::string_view>;
  { T::LoadResource(file, gamePath) } -> std::same_as<std::unique_ptr<T>>;
};

class Resources {
 public:
  // Borrowed pointer owned by the cache, valid until Unload/UnloadAll/Reset. Nullptr (with one logged
  // error) when no file matches, the path is refused or the loader fails.
  template <ResourceType T>
  static T* Load(std::string_view path) {
    return static_cast<T*>(LoadErased(Info<T>(), path));
  }

  // Every file directly in `folder` ("" is the root) with one of T's extensions, ordered by file name
  // bytes. Files sharing a name but for the extension count once, as Load would pick them.
  template <ResourceType T>
  static std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (void* p : LoadAllErased(Info<T>(), folder)) out.push_back(static_cast<T*>(p));
    return out;
  }

  // True when Load<T>(path) would find a file (or already has it cached). Does not load.
  template <ResourceType T>
  static bool Exists(std::string_view path) {
    return ExistsErased(Info<T>(), path);
  }

  // Lists the files under `folder` (all depths) once, so that later look-ups of paths inside it, found
  // or not, are answered without touching the file system (a scene's art folders before its frames).
  // A folder holding a symbolic link, or more than kIndexLimit entries, is not indexed (false). Dropped by
  // Unload of the folder or of a path inside it, UnloadAll and Reset.
  static bool IndexFolder(std::string_view folder);
  static constexpr size_t kIndexLimit = 20000;

  // Drops every type cached at `path`.
  static void Unload(std::string_view path);
  static void UnloadAll();
  // Back to a fresh state (tests). The cache does not notice a change of resources root; reset after one.
  static void Reset();

 private:
  using Erased = std::unique_ptr<void, void (*)(void*)>;
  using Loader = Erased (*)(const std::filesystem::path&, std::string_view);
  struct TypeInfo {
    std::type_index type;
    std::vector<std::string> extensions;
    Loader load;
  };

  template <class T>
  static Erased LoadAs(const std::filesystem::path& file, std::string_view gamePath) {
    std::unique_ptr<T> p = T::LoadResource(file, gamePath);
    return Erased(p.release(), [](void* v) { delete static_cast<T*>(v); });
  }

  template <class T>
  static const TypeInfo& Info() {
    static const TypeInfo info = [] {
      TypeInfo i{std::type_index(typeid(T)), {}, &LoadAs<T>};
      for (auto&& ext : T::ResourceExtensions()) i.extensions.emplace_back(std::string_view(ext));
      return i;
    }();
    return info;
  }

  static void* LoadErased(const TypeInfo& info, std::string_view path);
  static std::vector<void*> LoadAllErased(const TypeInfo& info, std::string_view folder);
  static bool ExistsErased(const TypeInfo& info, std::string_view path);
};

}  // namespace engine
