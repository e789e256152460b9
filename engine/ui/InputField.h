#pragma once
// Editable text. A click selects it; while selected it takes typed text from the input queue
// (Backspace deletes, Return or Escape ends the edit) and shows a caret; pressing elsewhere also ends
// the edit. Content types filter what may be typed; Password and Pin show stars.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

  // text, textComponent, placeholder, characterLimit, contentType (and Selectable's).
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  const std::string& text() const { return text_; }
  // Filtered by the content type and cut to the limit; onValueChanged runs when it changed.
  void SetText(std::string t, bool notify = true);
  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* t) { textComponent_ = t; }
  Graphic* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* g) { placeholder_ = g; }
  int characterLimit = 0;  // 0: none; counted in characters, not bytes
  ContentType contentType = ContentType::Standard;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  // Appends what the content type allows, up to the limit; true when anything changed.
  bool Append(const std::string& utf8);
  void Refresh();
  std::string text_;
  Handle<Text> textComponent_;
  Handle<Graphic> placeholder_;
  bool focused_ = false;
};

ENGINE_UI_ENUM_JSON(InputField::ContentType, "Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name",
                    "EmailAddress", "Password", "Pin")

}  // namespace engine
