/*
 * Turns typed text into a storable name or refuses it. Accept trims the blanks at both ends, then
 * walks the rest with Next one code point at a time, so the length counts characters and not
 * bytes.
 */
#include "screens/profile/PlayerNameRule.h"

#include <cstdint>

namespace PlayerNameRule {
namespace {
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Decodes one code point at `i`; false for a malformed, over-long or surrogate sequence.
bool Next(std::string_view s, size_t& i, uint32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  if (b0 < 0x80) { cp = b0; n = 1; }
  else if ((b0 & 0xE0) == 0xC0) { cp = b0 & 0x1F; n = 2; }
  else if ((b0 & 0xF0) == 0xE0) { cp = b0 & 0x0F; n = 3; }
  else if ((b0 & 0xF8) == 0xF0) { cp = b0 & 0x07; n = 4; }
  else return false;
  // Checked before the continuation bytes are read, so a sequence cut off at the end never reads
  // past the view.
  if (i + n > s.size()) return false;
  for (size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest value allowed for each length. C0 80 decodes to 0, below the 0x80 of two bytes, and
  // is refused as over-long.
  static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  // The index moves only on success; Accept's loop has no step of its own and relies on this.
  i += n;
  return true;
}
}  // namespace

std::optional<std::string> Accept(std::string_view typed) {
  size_t begin = 0, end = typed.size();
  while (begin < end && IsBlank(static_cast<unsigned char>(typed[begin]))) ++begin;
  while (end > begin && IsBlank(static_cast<unsigned char>(typed[end - 1]))) --end;
  const std::string_view name = typed.substr(begin, end - begin);
  size_t count = 0;
  for (size_t i = 0; i < name.size();) {
    uint32_t cp = 0;
    if (!Next(name, i, cp)) return std::nullopt;
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
    if (control || cp == '<' || cp == '>') return std::nullopt;
    if (++count > kMaxLength) return std::nullopt;
  }
  if (count < kMinLength) return std::nullopt;
  return std::string(name);
}
}  // namespace PlayerNameRule
