#pragma once
// A loaded scene: owns its game objects (roots and children alike) and keeps the root order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  enum class Kind { Normal, Persistent, Templates };

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  Kind kind() const { return kind_; }
  bool isBuilding() const { return building_; }
  // Live root objects in sibling order.
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const;
  // Every object the scene owns, in creation order, dead ones included until the flush.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class Instantiator;
  friend class PrefabBuilder;
  friend struct SceneOps;
  friend struct SceneState;

  GameObject* NewObject(std::string name);
  // Moves an object (not its children) into this scene; the caller keeps the hierarchy consistent.
  void Adopt(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> Release(GameObject* obj);
  void AddRoot(Transform* t);
  void RemoveRoot(Transform* t);

  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
  Kind kind_ = Kind::Normal;
  bool building_ = false;  // objects wake together once the whole scene is built
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
};

}  // namespace engine
