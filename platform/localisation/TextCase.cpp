/*
 * Walks UTF-8 text one code point at a time and rewrites those starting before a byte limit in
 * upper case. UpperText sets the limit at the end of the text, UpperFirst just after byte 0.
 */
#include "platform/localisation/TextCase.h"

#include <utf8proc.h>

namespace platform {
namespace {

// Upper-cases the code points that start before `limit` bytes; the rest is copied.
std::string Upper(std::string_view text, size_t limit) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    utf8proc_int32_t cp = 0;
    const auto* at = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i);
    utf8proc_ssize_t len = utf8proc_iterate(at, static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    if (len <= 0) {  // not UTF-8: keep the byte
      out.push_back(text[i]);
      ++i;
      continue;
    }
    if (i < limit) {
      // Encoded separately because the upper-case form may take a different number of bytes; four
      // is the most UTF-8 needs.
      utf8proc_uint8_t buf[4];
      utf8proc_ssize_t n = utf8proc_encode_char(utf8proc_toupper(cp), buf);
      out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
    } else {
      out.append(text.data() + i, static_cast<size_t>(len));
    }
    i += static_cast<size_t>(len);
  }
  return out;
}

}  // namespace

std::string UpperText(std::string_view text) { return Upper(text, text.size()); }

// In "élan" only "é" starts before byte 1, though it is two bytes long, so the result is "Élan".
std::string UpperFirst(std::string_view text) { return Upper(text, 1); }

}  // namespace platform
