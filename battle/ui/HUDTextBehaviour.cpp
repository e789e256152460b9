/*
 * Drives one floating text through its life. Enabling the object restarts the clock and takes its
 * current position as the origin, so it has to be placed before it is activated. DoUpdate then
 * advances the clock, writes position, scale and alpha from the three curves, and switches the
 * object off once the duration has passed.
 */
#include "battle/ui/HUDTextBehaviour.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/TextMesh.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(HUDTextBehaviour, "HUDTextBehaviour");

HUDTextBehaviour::HUDTextBehaviour()
    : curvePosition(engine::AnimationCurve::Constant(0, 1, 0)),
      curveScale(engine::AnimationCurve::Constant(0, 1, 1)),
      curveAlpha(engine::AnimationCurve::Constant(0, 1, 1)) {}

void HUDTextBehaviour::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("duration", duration);
  v("curvePosition", curvePosition);
  v("curveScale", curveScale);
  v("curveAlpha", curveAlpha);
}

engine::TextMesh* HUDTextBehaviour::TextMesh() const {
  if (engine::TextMesh* mesh = textMesh_.Get()) return mesh;
  textMesh_ = GetComponent<engine::TextMesh>();
  return textMesh_.Get();
}

void HUDTextBehaviour::Awake() { EnsureCreated(); }

// Does its work once, from whichever caller comes first. It should precede SetText, because the
// template's wording is captured here and an earlier replacement would be captured instead.
void HUDTextBehaviour::EnsureCreated() {
  if (created_) return;
  created_ = true;
  if (!instance_) instance_ = gameObject();
  if (engine::TextMesh* mesh = TextMesh()) {
    mesh->sortingOrder = 15;
    templateText_ = mesh->text;
  }
  // The battle camera's forward; later appearances keep the rotation they are given.
  if (engine::Camera* cam = engine::Camera::main())
    transform()->SetRotation(engine::Quaternion::LookRotation(cam->transform()->forward()));
}

engine::GameObject* HUDTextBehaviour::Instance() const { return instance_.Get(); }
void HUDTextBehaviour::SetInstance(engine::GameObject* instance) { instance_ = instance; }

void HUDTextBehaviour::SetText(const std::string& text) {
  if (engine::TextMesh* mesh = TextMesh()) mesh->text = text.empty() ? templateText_ : text;
}

void HUDTextBehaviour::OnEnable() {
  EnsureCreated();
  elapsedTime = 0.0f;
  originPos = transform()->position();
}

void HUDTextBehaviour::DoUpdate(float deltaTime) {
  elapsedTime += deltaTime;
  // A duration of zero or less goes straight to the end of the curves instead of dividing by zero.
  // With duration 2 and 0.5 s elapsed, t is 0.25.
  float t = duration > 0.0f ? elapsedTime / duration : 1.0f;
  // All three read first: they do not wait on each other, nor on the writes below.
  const float rise = curvePosition.Evaluate(t), s = curveScale.Evaluate(t), alpha = curveAlpha.Evaluate(t);
  engine::Transform* tr = transform();
  tr->SetPosition(originPos + engine::Vector3::up() * rise);
  tr->SetLocalScale({s, s, s});
  if (engine::TextMesh* mesh = TextMesh()) mesh->color.a = alpha;
  // Deactivated rather than destroyed, so the same object can be enabled again and start over.
  if (elapsedTime >= duration) gameObject()->SetActive(false);
}
