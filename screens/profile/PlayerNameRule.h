#pragma once
// What a typed player name must be: trimmed of surrounding blanks, 4 to 16 characters (code points),
// valid UTF-8, without control characters and without '<' or '>' (the labels render rich text).
#include <optional>
#include <string>
#include <string_view>

namespace PlayerNameRule {
inline constexpr size_t kMinLength = 4;
inline constexpr size_t kMaxLength = 16;
// The name to store, or nullopt when it breaks the rule.
std::optional<std::string> Accept(std::string_view typed);
}  // namespace PlayerNameRule
