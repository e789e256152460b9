/*
 * Keeps one UTF-8 string and mirrors it to a text component and a placeholder. Typed input and
 * SetText both pass through Append, which filters character by character, so content type and
 * limit hold for either source. Update takes input only while focused_ is set. Refresh pushes
 * text, mask and caret to the display, after edits and again in LateUpdate.
 */
#include "engine/ui/InputField.h"

#include <cctype>
#include <cstring>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField, "InputField");

namespace {

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  // Continuation bytes look like 10xxxxxx and are not counted: C3 A9 is two bytes but one
  // character.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Drops the trailing continuation bytes and then the lead byte, so 61 C3 A9 becomes 61 and no half
// character is left. An empty string stays empty.
void PopCodePoint(std::string& s) {
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// One character (as its UTF-8 bytes) against a content type, given the text before it.
bool Allowed(InputField::ContentType type, const std::string& ch, const std::string& before) {
  const unsigned char c = static_cast<unsigned char>(ch[0]);
  // Control characters are refused for every type, so a newline or tab never enters the text.
  if (c < 0x20 || c == 0x7F) return false;
  const bool ascii = ch.size() == 1;
  const bool digit = ascii && std::isdigit(c);
  switch (type) {
    case InputField::ContentType::Standard:
    case InputField::ContentType::Password: return true;
    case InputField::ContentType::Pin: return digit;
    // A minus passes only as the very first character: "1-2" becomes "12".
    case InputField::ContentType::IntegerNumber: return digit || (c == '-' && before.empty());
    case InputField::ContentType::DecimalNumber:
      return digit || (c == '-' && before.empty()) ||
             ((c == '.' || c == ',') && before.find_first_of(".,") == std::string::npos);
    case InputField::ContentType::Alphanumeric: return ascii && std::isalnum(c);
    case InputField::ContentType::Name: return !ascii || std::isalpha(c) || c == ' ' || c == '\'' || c == '-';
    case InputField::ContentType::EmailAddress:
      // strchr would also match the terminator for a zero byte, but zero was refused above.
      return ascii && (std::isalnum(c) || std::strchr("@._-+!#$%&'*/=?^`{|}~", c) != nullptr);
  }
  return true;
}

}  // namespace

void InputField::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("text", text_);
  v("textComponent", textComponent_);
  v("placeholder", placeholder_);
  v("characterLimit", characterLimit);
  v("contentType", contentType);
}

bool InputField::Append(const std::string& utf8) {
  bool changed = false;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    std::string ch = utf8.substr(i, len);
    i += len;
    // Measured against the accepted text, so refused characters use up no room: a Pin with limit 3
    // turns "1a2b3" into "123". Once full, the rest of the input is dropped.
    if (characterLimit > 0 && CodePoints(text_) >= static_cast<size_t>(characterLimit)) break;
    if (!Allowed(contentType, ch, text_)) continue;
    text_ += ch;
    changed = true;
  }
  return changed;
}

void InputField::SetText(std::string t, bool notify) {
  // Compared after filtering, so a new string that filters down to the old text raises no event.
  const std::string old = text_;
  text_.clear();
  Append(t);
  Refresh();
  if (notify && text_ != old) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (Engine::HasCurrent()) EventSystem::Current().SetSelectedGameObject(gameObject());
  focused_ = true;
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the deselection below, because OnDeselect calls back into this method; the
  // early return then keeps onEndEdit from running twice.
  focused_ = false;
  Refresh();
  if (Engine::HasCurrent() && EventSystem::Current().currentSelectedGameObject() == gameObject())
    EventSystem::Current().SetSelectedGameObject(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() {
  if (isActiveAndEnabled() && IsInteractable()) {
    focused_ = true;
    Refresh();
  }
}
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Awake() {
  Selectable::Awake();
  focused_ = false;
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  if (!focused_) return;
  bool changed = false;
  if (!Input::inputString().empty()) changed = Append(Input::inputString());
  // Comes after the append, so Backspace also removes a character that arrived in the same frame.
  if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    PopCodePoint(text_);
    changed = true;
  }
  if (changed) {
    Refresh();
    onValueChanged.Invoke(text_);
  }
  // Checked last, so onEndEdit receives the text typed in this frame.
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  Refresh();
}

void InputField::Refresh() {
  if (Text* t = textComponent_.Get()) {
    const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
    // One star per character, not per byte.
    t->SetText(masked ? std::string(CodePoints(text_), '*') : text_);
    t->SetSupportRichText(false);
    t->SetCaretVisible(focused_);
  }
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine
