#pragma once
// Parses a reply, remote value or file from outside: refused (nullopt) when it is larger than kMaxBytes, nests
// deeper than kMaxDepth (checked on the text before parsing, so the parser never recurses that far) or is
// not JSON.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::bounded_json {

inline constexpr size_t kMaxBytes = 1u << 20;
inline constexpr int kMaxDepth = 32;

// The deepest nesting of arrays and objects in the text, strings skipped.
inline int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

template <class Json = nlohmann::json>
std::optional<Json> Parse(std::string_view text) {
  if (text.size() > kMaxBytes || NestingDepth(text) > kMaxDepth) return std::nullopt;
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace platform::bounded_json
