#pragma once
// The camera: a lens on a transform, projecting between the left-handed world (x right, y up,
// z forward) and render pixels (origin bottom-left, y up). Pure maths over Screen's size, so it
// answers the same with or without a window.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A pose and lens over a pixel area; Camera fills one from its transform, the world pass uses it
// directly when no camera exists.
struct CameraView {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  int pixelWidth = 1920;
  int pixelHeight = 1080;

  // Side-on view of the origin from (0, 8, -30).
  static CameraView Default(int pixelWidth, int pixelHeight);

  float aspect() const { return pixelHeight > 0 ? static_cast<float>(pixelWidth) / pixelHeight : 1.0f; }
  Vector3 forward() const { return rotation * Vector3::forward(); }
  // Camera space: x right, y up, z the distance along forward.
  Vector3 WorldToCamera(Vector3 p) const;
  Vector3 CameraToWorld(Vector3 c) const;
  // x, y in pixels from the bottom-left; z passes through.
  Vector3 CameraToScreen(Vector3 c) const;

  Vector3 WorldToScreenPoint(Vector3 p) const { return CameraToScreen(WorldToCamera(p)); }
  // z of the argument is the distance along forward.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 p) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // From the near plane through the pixel.
  Ray ScreenPointToRay(Vector2 screen) const;
};

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  Color backgroundColor{0.53f, 0.76f, 0.92f, 1.0f};
  float depth = 0.0f;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return view().aspect(); }
  CameraView view() const;

  Vector3 WorldToScreenPoint(Vector3 p) const { return view().WorldToScreenPoint(p); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorldPoint(screen); }
  Vector3 WorldToViewportPoint(Vector3 p) const { return view().WorldToViewportPoint(p); }
  Vector3 ViewportToWorldPoint(Vector3 viewport) const { return view().ViewportToWorldPoint(viewport); }
  Ray ScreenPointToRay(Vector2 screen) const { return view().ScreenPointToRay(screen); }
};

}  // namespace engine
