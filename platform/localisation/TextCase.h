#pragma once
// Case changes of displayed texts by Unicode rules (utf8proc), so "réessayer" becomes "RÉESSAYER".
// Bytes that are not valid UTF-8 are kept as they are.
#include <string>
#include <string_view>

namespace platform {

// Every letter in its upper-case form.
std::string UpperText(std::string_view text);

// Only the first character in its upper-case form.
std::string UpperFirst(std::string_view text);

}  // namespace platform
