#pragma once
// Keys and mouse buttons the game reads, with their names (as written in driver scripts and bindings).
#include <string_view>

namespace engine {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Escape, Return, Space, Backspace, Tab, Delete,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;

// Case-insensitive; also "Esc", "Enter" and "Back" (the phone's back button, i.e. Escape).
// None for anything unknown.
KeyCode KeyCodeFromName(std::string_view name);
// "None" for values outside the enum.
const char* KeyCodeName(KeyCode key);
// From an SDL_Keycode; None for keys the game does not use.
KeyCode KeyCodeFromSdl(int sdlKeycode);

}  // namespace engine
