#pragma once
// Parses a reply, remote value or file from outside: refused (nullopt) when it is larger than kMaxBytes, nests
// deeper than kMaxDepth (checked on the text before parsing, by the engine's one JSON reader) or is not JSON.
#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/JsonRead.h"

namespace platform::bounded_json {

inline constexpr size_t kMaxBytes = 1u << 20;
inline constexpr int kMaxDepth = 32;

template <class Json = nlohmann::json>
std::optional<Json> Parse(std::string_view text) {
  if (text.size() > kMaxBytes) return std::nullopt;
  Json j = engine::ParseJson<Json>(text, nullptr, kMaxDepth);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace platform::bounded_json
