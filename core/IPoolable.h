#pragma once
// What an object pool needs of its items: the item's scene object and one step per frame.
namespace engine {
class GameObject;
}

class IPoolable {
 public:
  virtual ~IPoolable() = default;

  virtual engine::GameObject* Instance() const = 0;
  virtual void SetInstance(engine::GameObject* instance) = 0;
  // Advances the item by one frame; `deltaTime` is 0 while its pool is paused.
  virtual void DoUpdate(float deltaTime) = 0;
};
