#pragma once
// Prefab and scene files. A node is
//   {"name", "active", "layer", "tag", "static", "transform": {"position", "rotation", "scale"},
//    "components": [{"type": "Name", ...fields}], "children": [...], "prefab": "path"(optional)}
// A node with "prefab" copies that template and applies the node's own keys on top.
// Reference fields hold paths: in a prefab relative to its root ("" is the root, "Body/Hand" a
// descendant); in a scene file they start with a root object's name.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonMath.h"

namespace engine {

class Scene;

// A loaded prefab: a dormant template tree in the template store.
class PrefabAsset {
 public:
  static std::vector<std::string> ResourceExtensions() { return {".prefab.json"}; }
  static std::unique_ptr<PrefabAsset> LoadResource(const std::filesystem::path& file, std::string_view gamePath);
  ~PrefabAsset();
  GameObject* root() const { return root_.Get(); }

 private:
  Handle<GameObject> root_;
};

// Copies object trees; references among the copied objects are remapped to the copies.
class Instantiator {
 public:
  // The copy is not woken: the caller activates it.
  static GameObject* CloneTree(const GameObject* src, Scene& scene, Transform* parent);
  static void Wake(GameObject* go) { go->RefreshActivity(); }

 private:
  static GameObject* CloneNode(const GameObject* src, Scene& scene, Transform* parent,
                               std::unordered_map<const Object*, Object*>& map,
                               std::vector<std::pair<const GameObject*, GameObject*>>& pairs);
};

// The template at a resource path ("UnitsPrefabs/Hunter" → UnitsPrefabs/Hunter.prefab.json), or null.
GameObject* LoadPrefab(std::string_view path);

enum class RefPaths { FromPrefabRoot, FromSceneRoots };
// Builds objects from nodes into `scene` under `parent`, resolving reference paths once all are built.
// Objects are not woken here: the caller activates them (scene wake, template store never).
std::vector<GameObject*> BuildFromJson(const Json& nodes, Scene& scene, Transform* parent, RefPaths mode,
                                       std::string_view source);

// "scenes/<name>.scene.json" in the resources.
bool SceneFileExists(std::string_view name);
bool LoadSceneFile(std::string_view name, Scene& scene);

// The registered fields of a component as JSON (references as paths from their scene root).
Json DumpFields(Component& c);
// "Root/Child/Leaf" from its scene root.
std::string PathOf(const GameObject* go);

}  // namespace engine
