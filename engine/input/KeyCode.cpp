/*
 * Translates names and SDL keycodes to KeyCode values, and values back to names. All of it leans
 * on the enum's order: the name table is indexed by value, and runs of letters, digits and
 * function keys are mapped by offset. A change to the order of KeyCode therefore needs the same
 * change in the table, and those runs must stay unbroken.
 */
#include "engine/input/KeyCode.h"

#include <SDL_keycode.h>

#include <array>
#include <cctype>

namespace engine {

namespace {

// Indexed by the enum value.
constexpr std::array<const char*, kKeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Escape", "Return", "Space", "Backspace", "Tab", "Delete",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};

struct Alias {
  const char* name;
  KeyCode key;
};
// Read only when parsing; KeyCodeName gives the table's name, so "Enter" comes back as "Return".
constexpr Alias kAliases[] = {{"Esc", KeyCode::Escape}, {"Enter", KeyCode::Return}, {"Back", KeyCode::Escape}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

}  // namespace

// The scan starts at 1, past "None", which still yields None through the final return. An empty
// name matches nothing and ends there too.
KeyCode KeyCodeFromName(std::string_view name) {
  for (int i = 1; i < kKeyCodeCount; ++i) {
    if (EqualsIgnoreCase(name, kNames[i])) return static_cast<KeyCode>(i);
  }
  for (const Alias& alias : kAliases) {
    if (EqualsIgnoreCase(name, alias.name)) return alias.key;
  }
  return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCodeCount ? kNames[i] : kNames[0];
}

KeyCode KeyCodeFromSdl(int sdlKeycode) {
  // SDL letter keycodes are consecutive, as are the digits and F1 to F12. SDLK_c is 2 past SDLK_a,
  // so it becomes A + 2, which is C.
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return Offset(KeyCode::A, sdlKeycode - SDLK_a);
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return Offset(KeyCode::Alpha0, sdlKeycode - SDLK_0);
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return Offset(KeyCode::F1, sdlKeycode - SDLK_F1);
  switch (sdlKeycode) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_AC_BACK: return KeyCode::Escape;  // Android back button
    default: return KeyCode::None;
  }
}

}  // namespace engine
