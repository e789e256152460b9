/*
 * Builds trees of game objects from JSON nodes and copies existing trees. A build has two passes:
 * BuildNode first creates objects and fills plain fields while reference paths collect in a
 * BuildContext, then BuildFromJson resolves those paths, because a path may name an object that
 * comes later in the file. Prefab files become trees in the template store, and a node with a
 * "prefab" key clones such a tree before its own keys are applied. Cloning is also two-pass:
 * CloneNode copies and records old-to-new pairs, then CloneTree redirects references. Of these
 * paths, Instantiate alone wakes its result.
 */
#include "engine/core/Prefab.h"

#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/io/JsonRead.h"

namespace engine {
namespace {

// A single reference waiting for the second pass. The handle sits inside a component that is
// already built, so that component must stay at its address until BuildFromJson has resolved the
// path.
struct PendingRef {
  HandleBase* ref;
  const FieldVisitor::RefListOps* list = nullptr;
  std::string path;
  RefTarget target;
  GameObject* owner;
};

// Reads declared fields from a component node; reference paths are kept for a second pass.
class LoadVisitor : public FieldVisitor {
 public:
  LoadVisitor(const Json& node, std::string where, GameObject* owner, std::vector<PendingRef>& refs,
              std::vector<std::pair<FieldVisitor::RefListOps, std::vector<std::string>>>& lists, std::vector<RefTarget>& listTargets)
      : node_(node), where_(std::move(where)), owner_(owner), refs_(refs), lists_(lists), listTargets_(listTargets) {}

 protected:
  // A missing key leaves the field as it is, whether that is the type's default or a value cloned
  // from a nested prefab; this is what lets a node override just some fields. Conversion errors
  // are caught per field, so one bad value is logged and the remaining fields still load.
  void VisitValue(const char* name, void* value, const ValueOps& ops) override {
    auto it = node_.find(name);
    if (it == node_.end()) return;
    try {
      ops.fromJson(*it, value);
    } catch (const std::exception& e) {
      Debug::LogError("[Prefab] " + where_ + "." + name + ": " + e.what());
    }
  }
  void VisitRef(const char* name, HandleBase& ref, const RefTarget& target) override {
    auto it = node_.find(name);
    if (it == node_.end()) return;
    // An explicit null clears the handle, which is how a node drops a reference inherited from a
    // nested prefab; leaving the key out would keep it.
    if (it->is_null()) {
      ref.Reset();
    } else if (it->is_string()) {
      refs_.push_back({&ref, nullptr, it->get<std::string>(), target, owner_});
    } else {
      Debug::LogError("[Prefab] " + where_ + "." + name + ": a reference is a path string");
    }
  }
  void VisitRefList(const char* name, const RefListOps& list, const RefTarget& target) override {
    auto it = node_.find(name);
    if (it == node_.end() || !it->is_array()) return;
    std::vector<std::string> paths;
    // A non-string entry becomes an empty path instead of being skipped, so later entries keep
    // their index: the third path in the file is still element 2 of the list.
    for (auto& p : *it) paths.push_back(p.is_string() ? p.get<std::string>() : std::string());
    lists_.emplace_back(list, std::move(paths));
    listTargets_.push_back(target);
  }

 private:
  // Held by reference, like the collections below: the visitor must not outlive the JSON node or
  // the BuildContext. AddComponents makes one per component and drops it after the Fields call.
  const Json& node_;
  std::string where_;
  GameObject* owner_;
  std::vector<PendingRef>& refs_;
  std::vector<std::pair<FieldVisitor::RefListOps, std::vector<std::string>>>& lists_;
  std::vector<RefTarget>& listTargets_;
};

// State of one BuildFromJson call. Entry i of lists belongs with entry i of listTargets, so the
// two must grow together, as VisitRefList does.
struct BuildContext {
  std::vector<PendingRef> refs;
  std::vector<std::pair<FieldVisitor::RefListOps, std::vector<std::string>>> lists;
  std::vector<RefTarget> listTargets;
  std::string source;
};
}  // namespace

class PrefabBuilder {
 public:
  static void ApplyNodeKeys(GameObject* go, const Json& node);
  static void ApplyTransformKeys(Transform* t, const Json& node);
  static void AddComponents(GameObject* go, const Json& node, BuildContext& ctx);
  static GameObject* BuildNode(const Json& node, Scene& scene, Transform* parent, BuildContext& ctx);
};

// Each key is applied only if present and of the expected JSON type; anything else is ignored
// without a message. For example "layer": 8 is taken, but "layer": 8.0 parses as a floating-point
// number and leaves the layer unchanged. The active flag is written straight to the member, so
// nothing wakes or sleeps during the build.
void PrefabBuilder::ApplyNodeKeys(GameObject* go, const Json& node) {
  if (auto it = node.find("name"); it != node.end() && it->is_string()) go->name = it->get<std::string>();
  if (auto it = node.find("active"); it != node.end() && it->is_boolean()) go->activeSelf_ = it->get<bool>();
  if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) go->layer = it->get<int>();
  if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->tag = it->get<std::string>();
  if (auto it = node.find("static"); it != node.end() && it->is_boolean()) go->isStatic = it->get<bool>();
}

void PrefabBuilder::ApplyTransformKeys(Transform* t, const Json& node) {
  auto it = node.find("transform");
  if (it == node.end() || !it->is_object()) return;
  // The keys are applied one after another, so if "scale" is malformed, the position and rotation
  // already set stay in place.
  try {
    if (it->contains("position")) t->SetLocalPosition((*it)["position"].get<Vector3>());
    if (it->contains("rotation")) t->SetLocalRotation((*it)["rotation"].get<Quaternion>());
    // Read after "rotation", so if a node has both keys the euler angles win.
    if (it->contains("euler")) t->SetLocalRotation(Quaternion::Euler((*it)["euler"].get<Vector3>()));
    if (it->contains("scale")) t->SetLocalScale((*it)["scale"].get<Vector3>());
  } catch (const std::exception& e) {
    Debug::LogError("[Prefab] transform of '" + t->gameObject()->name + "': " + e.what());
  }
}

void PrefabBuilder::AddComponents(GameObject* go, const Json& node, BuildContext& ctx) {
  auto comps = node.find("components");
  if (comps == node.end() || !comps->is_array()) return;
  for (const Json& cj : *comps) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      Debug::LogError("[Prefab] " + ctx.source + ": a component needs a \"type\"");
      continue;
    }
    std::string typeName = cj["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    // A type that is registered but has no create function is reported in the same way as an
    // unknown one. The entry is skipped and the node's other components still load.
    if (!type || !type->create) {
      Debug::LogError("[Prefab] " + ctx.source + ": unknown component type '" + typeName + "'");
      continue;
    }
    // An existing component of the same type (from a nested prefab, or the transform) takes the fields.
    Component* c = go->GetComponentByName(typeName);
    // Because an existing component is reused, two entries of the same type in one node fill the
    // same component, the later one overwriting the fields they share.
    if (!c) {
      std::unique_ptr<Component> fresh = type->create();
      // A game object has one transform, so a transform type replaces the current one rather than
      // being added beside it. Ownership is released from the Component pointer and taken up at
      // once by a Transform pointer, and c is then read back from the object.
      if (auto* t = dynamic_cast<Transform*>(fresh.get())) {
        fresh.release();
        go->ReplaceTransform(std::unique_ptr<Transform>(t));
        c = go->transform();
      } else {
        // The raw pointer stays valid after the move below: moving a unique_ptr hands over
        // ownership but leaves the component at its address.
        c = fresh.get();
        go->AttachComponent(c);
        go->components_.push_back(std::move(fresh));
        if (go->transform_->IsUiTransform()) Component::StructureChanged();
      }
    }
    LoadVisitor v(cj, ctx.source + ":" + go->name + "." + typeName, go, ctx.refs, ctx.lists, ctx.listTargets);
    c->Fields(v);
  }
}

GameObject* PrefabBuilder::BuildNode(const Json& node, Scene& scene, Transform* parent, BuildContext& ctx) {
  if (!node.is_object()) {
    Debug::LogError("[Prefab] " + ctx.source + ": a node must be an object");
    return nullptr;
  }
  GameObject* go = nullptr;
  // The template was built by its own BuildFromJson call, so its internal references are already
  // resolved and CloneTree can remap them. Reference fields written on this node, however, go into
  // the outer context and are resolved from the outer file's roots, not from the nested prefab's
  // root.
  if (auto it = node.find("prefab"); it != node.end() && it->is_string()) {
    GameObject* tmpl = LoadPrefab(it->get<std::string>());
    // If the template can't be loaded, the whole node is dropped, its "children" included.
    if (!tmpl) return nullptr;
    go = Instantiator::CloneTree(tmpl, scene, parent);
  } else {
    go = scene.NewObject("GameObject");
    if (parent) {
      go->transform_->parent_ = parent;
      go->transform_->Moved();
      parent->children_.push_back(go->transform_);
    } else {
      scene.AddRoot(go->transform_);
    }
  }
  // The order matters. The name comes first because AddComponents puts it in its error messages.
  // The transform keys come after the components, since a component entry may replace the
  // transform and a pose set earlier would be lost with the old one. Children come last so that
  // they attach to the final transform.
  ApplyNodeKeys(go, node);
  AddComponents(go, node, ctx);
  ApplyTransformKeys(go->transform(), node);
  // Children listed here are always new objects. In a node with "prefab" they are added after the
  // cloned children, even where a name matches; they don't modify the template's child of that
  // name.
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const Json& child : *it) PrefabBuilder::BuildNode(child, scene, go->transform(), ctx);
  return go;
}

namespace {
// Finds the object a path names. From a prefab root the whole path is searched below the first
// root, and "" or "." is that root itself. From scene roots, "Camp/Tent/Door" splits into "Camp",
// matched against root names, and "Tent/Door", searched below that root. If several roots share
// the name, the search goes on to the next one when the rest of the path isn't found.
GameObject* ResolvePath(const std::string& path, const std::vector<GameObject*>& roots, RefPaths mode) {
  if (mode == RefPaths::FromPrefabRoot) {
    if (roots.empty()) return nullptr;
    if (path.empty() || path == ".") return roots.front();
    Transform* t = roots.front()->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (GameObject* r : roots) {
    if (r->name != first) continue;
    if (slash == std::string::npos) return r;
    if (Transform* t = r->transform()->Find(std::string_view(path).substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

// An empty path in a scene file means "not set" and yields null without an error, whereas in a
// prefab it names the root. An object that exists but lacks the wanted target is logged as not
// found, like a wrong path.
Object* ResolveRef(const std::string& path, const RefTarget& target, const std::vector<GameObject*>& roots,
                   RefPaths mode, const std::string& source) {
  if (path.empty() && mode == RefPaths::FromSceneRoots) return nullptr;
  GameObject* go = ResolvePath(path, roots, mode);
  Object* o = go ? target.fromGameObject(go) : nullptr;
  if (!o) Debug::LogError("[Prefab] " + source + ": reference '" + path + "' not found");
  return o;
}
}  // namespace

// --- Instantiate ---

GameObject* Instantiator::CloneTree(const GameObject* src, Scene& scene, Transform* parent) {
  // Filled for the whole tree before any reference is touched, since a component may refer to an
  // object that is cloned after it.
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  GameObject* root = CloneNode(src, scene, parent, map, pairs);
  // Point references inside the tree at the copies.
  class Remap : public FieldVisitor {
   public:
    explicit Remap(const std::unordered_map<const Object*, Object*>& m) : m_(m) {}

   protected:
    void VisitValue(const char*, void*, const ValueOps&) override {}
    void VisitRef(const char*, HandleBase& ref, const RefTarget&) override { Fix(ref); }
    void VisitRefList(const char*, const RefListOps& list, const RefTarget&) override {
      for (size_t i = 0; i < list.size(list.vec); ++i) Fix(*list.at(list.vec, i));
    }

   private:
    // Redirects a handle only if its object was part of the copied tree. A weapon's reference to
    // its own muzzle moves to the new muzzle, while one to an object elsewhere keeps pointing at
    // that shared object. Handles to dead objects are left alone.
    void Fix(HandleBase& ref) {
      Object* o = ref.GetObject();
      if (!o) return;
      auto it = m_.find(o);
      if (it != m_.end()) ref.ResetTo(it->second);
    }
    const std::unordered_map<const Object*, Object*>& m_;
  } remap(map);
  for (auto& [s, d] : pairs)
    for (auto& c : d->components_) c->Fields(remap);
  return root;
}

GameObject* Instantiator::CloneNode(const GameObject* src, Scene& scene, Transform* parent,
                                    std::unordered_map<const Object*, Object*>& map,
                                    std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
  GameObject* go = scene.NewObject(src->name);
  go->layer = src->layer;
  go->tag = src->tag;
  go->isStatic = src->isStatic;
  go->activeSelf_ = src->activeSelf_;
  map[src] = go;
  pairs.emplace_back(src, go);
  for (auto& c : src->components_) {
    // A component waiting for destruction isn't copied and gets no map entry.
    if (c->destroyQueued_) continue;
    if (c.get() == src->transform_) {
      // NewObject has already given the copy a transform, so for the exact base type copying the
      // pose is enough. A derived transform has fields of its own and must be cloned and swapped
      // in.
      if (typeid(*c) == typeid(Transform)) {
        go->transform_->localPosition_ = src->transform_->localPosition_;
        go->transform_->localRotation_ = src->transform_->localRotation_;
        go->transform_->localScale_ = src->transform_->localScale_;
      } else {
        std::unique_ptr<Component> copy = CloneComponent(*c);
        go->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(copy.release())));
        // ReplaceTransform keeps the fresh object's default pose; the copy must keep the source's.
        go->transform_->localPosition_ = src->transform_->localPosition_;
        go->transform_->localRotation_ = src->transform_->localRotation_;
        go->transform_->localScale_ = src->transform_->localScale_;
      }
      // Recorded after a possible replacement, so references to the source transform lead to the
      // one the copy really ends up with.
      map[c.get()] = go->transform_;
      continue;
    }
    std::unique_ptr<Component> copy = CloneComponent(*c);
    if (!copy) continue;
    map[c.get()] = copy.get();
    go->AttachComponent(copy.get());
    go->components_.push_back(std::move(copy));
  }
  // Linking waits until the transform is final: the parent's child list stores a raw pointer,
  // which must not be to a transform that was replaced above.
  if (parent) {
    go->transform_->parent_ = parent;
    go->transform_->Moved();
    parent->children_.push_back(go->transform_);
  } else {
    scene.AddRoot(go->transform_);
  }
  if (go->transform_->IsUiTransform()) Component::StructureChanged();
  for (Transform* child : src->transform_->children_) {
    // Destroyed children can remain in the list until their memory is freed, so they are left out.
    // The check isn't applied when the source is a template.
    if (!child->gameObject()->IsAlive() && !src->isTemplate()) continue;
    CloneNode(child->gameObject(), scene, go->transform_, map, pairs);
  }
  return go;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) {
    Debug::LogError("[Engine] Instantiate of a null object");
    return nullptr;
  }
  // The parent's scene takes priority; without a parent it is the scene being built, then the
  // active one, then the persistent one.
  Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::BuildingScene();
  if (!scene) scene = SceneManager::GetActiveScene();
  if (!scene) scene = SceneManager::PersistentScene();
  GameObject* copy = Instantiator::CloneTree(original, *scene, parent);
  // CloneTree copies local values, so an original at x = 5 with no parent would land at world x =
  // 15 under a parent at x = 10. With worldPositionStays the world position is put back to 5.
  // Scale isn't compensated. The pose is set before Wake so that the copy becomes active in its
  // final place.
  if (parent && worldPositionStays) {
    Transform* t = copy->transform();
    Vector3 p = original->transform()->position();
    Quaternion r = original->transform()->rotation();
    t->SetPosition(p);
    t->SetRotation(r);
  }
  Instantiator::Wake(copy);
  return copy;
}

// Position and rotation are world values even when a parent is given; the scale remains the
// original's local scale.
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!original) {
    Debug::LogError("[Engine] Instantiate of a null object");
    return nullptr;
  }
  Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::BuildingScene();
  if (!scene) scene = SceneManager::GetActiveScene();
  if (!scene) scene = SceneManager::PersistentScene();
  GameObject* copy = Instantiator::CloneTree(original, *scene, parent);
  copy->transform()->SetPosition(position);
  copy->transform()->SetRotation(rotation);
  Instantiator::Wake(copy);
  return copy;
}

// --- prefab files ---

std::vector<GameObject*> BuildFromJson(const Json& nodes, Scene& scene, Transform* parent, RefPaths mode,
                                       std::string_view source) {
  BuildContext ctx;
  ctx.source = std::string(source);
  std::vector<GameObject*> roots;
  if (nodes.is_array()) {
    for (const Json& n : nodes)
      if (GameObject* go = PrefabBuilder::BuildNode(n, scene, parent, ctx)) roots.push_back(go);
  } else if (GameObject* go = PrefabBuilder::BuildNode(nodes, scene, parent, ctx)) {
    roots.push_back(go);
  }
  // A prefab's paths see just the roots built by this call. A scene's paths see every root in the
  // scene, including objects that were there before the file was loaded.
  std::vector<GameObject*> lookupRoots = roots;
  if (mode == RefPaths::FromSceneRoots) lookupRoots = scene.GetRootGameObjects();
  // A path that can't be resolved leaves the handle with its earlier value, which may come from a
  // nested prefab.
  for (auto& r : ctx.refs)
    if (Object* o = ResolveRef(r.path, r.target, lookupRoots, mode, ctx.source)) r.ref->ResetTo(o);
  for (size_t i = 0; i < ctx.lists.size(); ++i) {
    auto& [ops, paths] = ctx.lists[i];
    // Sized before element addresses are taken, because growing a vector moves its elements. The
    // list ends up with exactly the file's length, so an empty array clears entries inherited from
    // a template.
    ops.resize(ops.vec, paths.size());
    for (size_t k = 0; k < paths.size(); ++k) {
      Object* o = ResolveRef(paths[k], ctx.listTargets[i], lookupRoots, mode, ctx.source);
      if (o) ops.at(ops.vec, k)->ResetTo(o);
    }
  }
  return roots;
}

std::unique_ptr<PrefabAsset> PrefabAsset::LoadResource(const std::filesystem::path& file, std::string_view gamePath) {
  auto text = Paths::ReadFile(file);
  if (!text) {
    Debug::LogError("[Prefab] cannot read " + file.string());
    return nullptr;
  }
  Json j = ParseJson<Json>(*text);
  if (j.is_discarded() || !j.is_object()) {
    Debug::LogError("[Prefab] " + std::string(gamePath) + ": not a JSON object");
    return nullptr;
  }
  // The template store belongs to a running engine, so without one the load ends here.
  if (!Engine::HasCurrent()) return nullptr;
  auto roots = BuildFromJson(j, *SceneManager::TemplateStore(), nullptr, RefPaths::FromPrefabRoot, gamePath);
  if (roots.empty()) return nullptr;
  auto asset = std::make_unique<PrefabAsset>();
  asset->root_ = roots.front();
  return asset;
}

// The handle gives null if the template is already gone, so it isn't destroyed twice; once no
// engine is current, nothing is done.
PrefabAsset::~PrefabAsset() {
  if (GameObject* r = root_.Get(); r && Engine::HasCurrent()) Destroy(r);
}

// The template still belongs to the asset. Callers clone it and must not delete it.
GameObject* LoadPrefab(std::string_view path) {
  PrefabAsset* a = Resources::Load<PrefabAsset>(path);
  return a ? a->root() : nullptr;
}

namespace {
std::string SceneResourcePath(std::string_view name) { return "scenes/" + std::string(name); }
struct SceneFile {
  static std::vector<std::string> ResourceExtensions() { return {".scene.json"}; }
};
}  // namespace

bool SceneFileExists(std::string_view name) {
  auto p = Paths::ResolveResource(SceneResourcePath(name) + ".scene.json");
  return p && std::filesystem::is_regular_file(*p);
}

// Returns false if the file is missing, unreadable or not valid JSON; a missing file is not
// logged. True means the file was parsed: individual nodes may still have failed, each with its
// own log message.
bool LoadSceneFile(std::string_view name, Scene& scene) {
  auto p = Paths::ResolveResource(SceneResourcePath(name) + ".scene.json");
  if (!p) return false;
  auto text = Paths::ReadFile(*p);
  if (!text) {
    Debug::LogError("[Scene] no scene file for '" + std::string(name) + "'");
    return false;
  }
  Json j = ParseJson<Json>(*text);
  if (j.is_discarded()) {
    Debug::LogError("[Scene] '" + std::string(name) + "' is not valid JSON");
    return false;
  }
  // Accepts an object with an "objects" key, a bare array of nodes or a single node. Both branches
  // are lvalues, so this binds to part of j without copying.
  const Json& nodes = j.is_object() && j.contains("objects") ? j["objects"] : j;
  BuildFromJson(nodes, scene, nullptr, RefPaths::FromSceneRoots, name);
  return true;
}

// --- field dump for the driver ---

std::string PathOf(const GameObject* go) {
  std::string path = go->name;
  for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

Json DumpFields(Component& c) {
  class Dump : public FieldVisitor {
   public:
    Json out = Json::object();

   protected:
    void VisitValue(const char* name, void* value, const ValueOps& ops) override { out[name] = ops.toJson(value); }
    void VisitRef(const char* name, HandleBase& ref, const RefTarget&) override { out[name] = Describe(ref); }
    void VisitRefList(const char* name, const RefListOps& list, const RefTarget&) override {
      Json arr = Json::array();
      for (size_t i = 0; i < list.size(list.vec); ++i) arr.push_back(Describe(*list.at(list.vec, i)));
      out[name] = arr;
    }

   private:
    // A reference to a component is shown as the path of its game object. Unset handles and
    // handles to dead objects both come out as null.
    static Json Describe(HandleBase& ref) {
      Object* o = ref.GetObject();
      if (!o) return nullptr;
      if (auto* go = dynamic_cast<GameObject*>(o)) return PathOf(go);
      if (auto* comp = dynamic_cast<Component*>(o)) return PathOf(comp->gameObject());
      return nullptr;
    }
  } d;
  c.Fields(d);
  return d.out;
}

}  // namespace engine
