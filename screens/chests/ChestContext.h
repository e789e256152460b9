#pragma once
// The chest stage every chest menu plays its opening on: one chest model per ChestType (child 0 or 1 of
// a model is its lid), the view that closes in on the chest, the background that darkens behind a
// result, and the god-ray and sun-shine effects. The first stage to wake while none is registered is the
// live one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "screens/chests/ChestType.h"

class ChestContext : public engine::Behaviour {
 public:
  static ChestContext* Instance() { return instance_.Get(); }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  // Shows only the model of that kind and makes it chestObject.
  void SetData(ChestType chestType);
  void Show(bool shown);
  // The shown model's idle sway (a slow breathing of its scale), started again from rest.
  void PlayIdle();
  // Stops the sway at rest size.
  void PauseIdle();
  // The lid of the shown model, or null.
  engine::Transform* Lid(int childIndex) const;
  float BackgroundAlpha() const;
  void SetBackgroundAlpha(float alpha);

  std::vector<engine::Handle<engine::GameObject>> chests;  // by ChestType
  engine::Handle<engine::Transform> chestObject;
  engine::Handle<engine::Transform> contextCam;  // the view; its local pose is the camera's
  engine::Handle<engine::Image> background;      // black, its alpha follows the opening
  engine::Handle<engine::GameObject> BGChetsOpen;
  engine::Handle<engine::GameObject> psGodRay;
  engine::Handle<engine::GameObject> psSunShines;

 private:
  static constexpr float kIdleScale = 1.03f;
  static constexpr double kIdleSeconds = 0.9;  // one way of the sway

  static inline engine::Handle<ChestContext> instance_;
};
