#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera, "Camera");

namespace {
// Keeps the perspective divide finite for points on the camera's plane.
float SafeDepth(float z) {
  constexpr float kMin = 1e-6f;
  return std::fabs(z) < kMin ? (z < 0 ? -kMin : kMin) : z;
}
}  // namespace

CameraView CameraView::Default(int pixelWidth, int pixelHeight) {
  CameraView v;
  v.position = {0, 8, -30};
  v.rotation = Quaternion::LookRotation(Vector3::zero() - v.position);
  v.pixelWidth = pixelWidth;
  v.pixelHeight = pixelHeight;
  return v;
}

Vector3 CameraView::WorldToCamera(Vector3 p) const { return Quaternion::Inverse(rotation) * (p - position); }
Vector3 CameraView::CameraToWorld(Vector3 c) const { return position + rotation * c; }

Vector3 CameraView::CameraToScreen(Vector3 c) const {
  float nx, ny;
  if (orthographic) {
    nx = c.x / (orthographicSize * aspect());
    ny = c.y / orthographicSize;
  } else {
    float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * SafeDepth(c.z);
    nx = c.x / (t * aspect());
    ny = c.y / t;
  }
  return {(nx + 1.0f) * 0.5f * pixelWidth, (ny + 1.0f) * 0.5f * pixelHeight, c.z};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
  float nx = screen.x / pixelWidth * 2.0f - 1.0f;
  float ny = screen.y / pixelHeight * 2.0f - 1.0f;
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * screen.z;
  return CameraToWorld({nx * halfH * aspect(), ny * halfH, screen.z});
}

Vector3 CameraView::WorldToViewportPoint(Vector3 p) const {
  Vector3 s = WorldToScreenPoint(p);
  return {s.x / pixelWidth, s.y / pixelHeight, s.z};
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 viewport) const {
  return ScreenToWorldPoint({viewport.x * pixelWidth, viewport.y * pixelHeight, viewport.z});
}

Ray CameraView::ScreenPointToRay(Vector2 screen) const {
  float nx = screen.x / pixelWidth * 2.0f - 1.0f;
  float ny = screen.y / pixelHeight * 2.0f - 1.0f;
  if (orthographic) {
    Vector3 origin = CameraToWorld({nx * orthographicSize * aspect(), ny * orthographicSize, nearClipPlane});
    return {origin, forward()};
  }
  float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  Vector3 dirCam{nx * t * aspect(), ny * t, 1.0f};
  return {CameraToWorld(dirCam * nearClipPlane), (rotation * dirCam).normalized()};
}

void Camera::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("fieldOfView", fieldOfView);
  v("nearClipPlane", nearClipPlane);
  v("farClipPlane", farClipPlane);
  v("orthographic", orthographic);
  v("orthographicSize", orthographicSize);
  v("backgroundColor", backgroundColor);
  v("depth", depth);
}

namespace {
// Every drawable and floating text asks for the main camera each frame. A camera tagged "MainCamera" is
// kept until a camera comes or goes or its tag changes; an untagged pick is searched again once a frame,
// since a tag set on another camera has no event (it shows next frame). Finding none holds until a
// camera is enabled.
struct MainCameraCache {
  const Engine* engine = nullptr;
  int64_t frame = -1;
  uint64_t generation = 0;
  Handle<Camera> camera;
};
MainCameraCache g_mainCamera;
uint64_t g_cameraGeneration = 1;
}  // namespace

void Camera::OnEnable() { ++g_cameraGeneration; }
void Camera::OnDisable() { ++g_cameraGeneration; }

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  MainCameraCache& cache = g_mainCamera;
  const Engine* engine = &Engine::Current();
  if (cache.engine == engine && cache.generation == g_cameraGeneration) {
    // No enabled camera stays none until one is enabled (every enable or disable moves the generation).
    if (cache.frame == Time::frameCount() || !cache.camera.IsSet()) return cache.camera.Get();
    if (Camera* kept = cache.camera.Get(); kept && kept->CompareTag("MainCamera")) return kept;
  }
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  for (Camera* c : FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->CompareTag("MainCamera")) {
      tagged = c;
      break;
    }
    if (!first) first = c;
  }
  cache = {engine, Time::frameCount(), g_cameraGeneration, Handle<Camera>(tagged ? tagged : first)};
  return cache.camera.Get();
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

CameraView Camera::view() const {
  CameraView v;
  v.position = transform()->position();
  v.rotation = transform()->rotation();
  v.fieldOfView = fieldOfView;
  v.nearClipPlane = nearClipPlane;
  v.farClipPlane = farClipPlane;
  v.orthographic = orthographic;
  v.orthographicSize = orthographicSize;
  v.pixelWidth = Screen::width();
  v.pixelHeight = Screen::height();
  return v;
}

}  // namespace engine
