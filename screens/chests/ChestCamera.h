#pragma once
// The chest stage's own camera. Its local pose (position, rotation) is the lens; each frame it films
// `world` by placing that root at the inverse pose: nearer (z toward focalDistance) draws larger, a
// turn about x squashes the picture as a tilted view would, a turn about z rolls it. It films only
// the stage, drawn on a canvas layer of its own above the menu's widgets.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class ChestCamera : public engine::Behaviour {
 public:
  static constexpr float kNearest = 1.0f;  // layout units left between the lens and the picture

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

  // How much larger the picture draws at the current distance.
  float Zoom() const;
  // Places `world` for the current pose.
  void Apply();

  engine::Handle<engine::Transform> world;
  float focalDistance = 1000.0f;  // layout units from the lens to the picture at zoom 1

 private:
  engine::Vector3 worldHome_{0, 0, 0};  // the root's authored place
  bool homeTaken_ = false;
};
