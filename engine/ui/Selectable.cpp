/*
 * Keeps a widget's pressed flag and turns it, with the interactable switch and the canvas groups
 * above, into a tint on the target graphic. Pointer events change the flag and tint at once, while
 * LateUpdate tints again every frame, so a switch or group changed elsewhere shows without telling
 * the widget.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("interactable", interactable_);
  v("transition", transition);
  v("targetGraphic", targetGraphic_);
  v("normalColor", normalColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
}

void Selectable::Awake() {
  pressed_ = false;  // a copy starts released
  if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

RectTransform* Selectable::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  GroupCache& cache = groupCache_;
  // The list is reused only while the structure version stands still; GroupsAllow reads the
  // groups' own flags live, so toggling one needs no new walk.
  if (cache.known && cache.version == Component::StructureVersion()) return GroupsAllow();
  cache.groups.clear();
  cache.known = true;
  for (Transform* t = transform(); t; t = t->parent()) {
    cache.known = cache.known && t->IsUiTransform();
    for (auto& c : t->gameObject()->components())
      if (auto* g = ComponentAs<CanvasGroup>(c.get()); g && g->IsAlive()) cache.groups.emplace_back(g);
  }
  cache.version = Component::StructureVersion();
  return GroupsAllow();
}

bool Selectable::GroupsAllow() const {
  for (const Handle<CanvasGroup>& h : groupCache_.groups) {
    const CanvasGroup* g = h.Get();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    // Stops at the nearest group that cuts off its parents: if an inner group allows and ignores
    // parents, an outer one that forbids is not asked.
    if (g->ignoreParentGroups) return true;
  }
  return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  RefreshTint();
}

void Selectable::OnDisable() {
  // Cleared here so that a widget disabled under a finger does not come back pressed.
  pressed_ = false;
  if (Graphic* g = targetGraphic(); g && transition == Transition::ColorTint) g->SetTint(Color::white());
}

void Selectable::LateUpdate() { RefreshTint(); }

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic();
  if (!g || transition != Transition::ColorTint) return;
  g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace engine
