#pragma once
// An on/off switch. Its graphic (a checkmark) shows while it is on. In a ToggleGroup at most one is on;
// a group that does not allow switching off keeps the one that is on when it is clicked again.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  // isOn, graphic, group (and Selectable's fields).
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  bool isOn() const { return isOn_; }
  // Changes the state; onValueChanged runs when it changed and `notify` is set.
  void SetIsOn(bool on, bool notify = true);
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* g);
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
  }

  UiEvent<bool> onValueChanged;
  void OnPointerClick(PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void ShowGraphic();
  bool isOn_ = false;
  Handle<Graphic> graphic_;
  Handle<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
 public:
  void Fields(FieldVisitor& v) override;
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  // `t` was switched on: every other member goes off.
  void NotifyOn(Toggle* t, bool notify);
  // A member was switched on before the group knew it; keeps only the first.
  void EnsureValid();
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
