#pragma once
// A choice among text options. A click opens a list over everything (on a canvas above its root
// canvas) with one button per option, "Dropdown List/Item N"; choosing one sets the value, a press
// anywhere else closes the list.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  // options, value, captionText, itemHeight, itemFontSize, listColor, itemColor, itemTextColor.
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  const std::vector<std::string>& options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  int value() const { return value_; }
  // Clamped to the options; onValueChanged runs when it changed and `notify` is set.
  void SetValue(int v, bool notify = true);
  Text* captionText() const { return captionText_.Get(); }
  void SetCaptionText(Text* t) { captionText_ = t; }

  float itemHeight = 60.0f;
  float itemFontSize = 28.0f;
  Color listColor{0.95f, 0.95f, 0.95f, 1.0f};
  Color itemColor{1, 1, 1, 1};
  Color selectedItemColor{0.8f, 0.88f, 1.0f, 1.0f};
  Color itemTextColor{0.1f, 0.1f, 0.1f, 1.0f};

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list's root (null when closed).
  GameObject* list() const { return list_.Get(); }

  UiEvent<int> onValueChanged;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void RefreshCaption();
  std::vector<std::string> options_;
  int value_ = 0;
  Handle<Text> captionText_;
  Handle<GameObject> list_;
};

}  // namespace engine
