/*
 * Keeps a switch's state, its graphic and its group in step. A click goes through SetIsOn, which
 * may refuse to turn off; otherwise it stores the state, updates the graphic, has the group turn
 * the other members off, and raises onValueChanged last. OnEnable puts the toggle in its group's
 * list, OnDisable takes it out, and Start settles members that were loaded as on.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle, "Toggle");
ENGINE_REGISTER_COMPONENT(ToggleGroup, "ToggleGroup");

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("isOn", isOn_);
  v("graphic", graphic_);
  v("group", group_);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.Get()) g->Register(this);
  ShowGraphic();
}

void Toggle::Start() {
  if (ToggleGroup* g = group_.Get()) g->EnsureValid();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = g;
  // A disabled toggle just stores the group here; OnEnable registers it later.
  if (g && isActiveAndEnabled()) {
    g->Register(this);
    if (isOn_) g->NotifyOn(this, true);
  }
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.Get();
  // The last one on stays on when its group does not allow none.
  if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
    // isOn_ has not changed yet, so ActiveToggles still lists this toggle and the search must skip
    // it.
    bool another = false;
    for (Toggle* t : g->ActiveToggles()) another = another || t != this;
    if (!another) return;
  }
  isOn_ = on;
  ShowGraphic();
  if (on && g && isActiveAndEnabled()) g->NotifyOn(this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void ToggleGroup::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Register(Toggle* t) {
  Handle<Toggle> h(t);
  if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.Get() == t; });
}

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
  // A copy, because a listener may enable, disable or regroup a toggle and so change toggles_
  // during the loop.
  std::vector<Handle<Toggle>> copy = toggles_;
  for (auto& h : copy) {
    Toggle* t = h.Get();
    if (!t || t == on || !t->isOn_) continue;
    t->isOn_ = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::EnsureValid() {
  Toggle* first = nullptr;
  for (auto& h : toggles_) {
    Toggle* t = h.Get();
    if (t && t->isOn_ && t->isActiveAndEnabled()) {
      first = t;
      break;
    }
  }
  // With two members loaded as on, the one registered first stays on and the other gets
  // onValueChanged(false). With none on, none is chosen.
  if (first) NotifyOn(first, true);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& h : toggles_)
    if (Toggle* t = h.Get(); t && t->isOn_ && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  std::vector<Handle<Toggle>> copy = toggles_;
  for (auto& h : copy) {
    Toggle* t = h.Get();
    if (!t || !t->isOn_) continue;
    // Written directly, since SetIsOn would refuse to turn off the last one while allowSwitchOff
    // is false.
    t->isOn_ = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

}  // namespace engine
