#pragma once
// The one way outside JSON text (saves, prefs, content, driver lines, replies) becomes a value. The
// parser, the value's copy and its destructor all recurse once per nesting level, so text nested past a
// small bound is refused before anything is built.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deepest nesting of arrays and objects any reader accepts; game files stay under 20.
inline constexpr int kMaxJsonDepth = 64;

// Nesting depth of the text's arrays and objects, counted without parsing (strings skipped); stops
// counting once past `limit` and answers limit + 1.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// Parses without throwing. Too deep or malformed text gives a discarded value and, when asked, a reason.
template <class J = nlohmann::json>
J ParseJson(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxJsonDepth) {
  if (JsonNestingDepth(text, maxDepth) > maxDepth) {
    if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return J(J::value_t::discarded);
  }
  J j = J::parse(text, nullptr, false);
  if (j.is_discarded() && error) *error = "not valid JSON";
  return j;
}

}  // namespace engine
