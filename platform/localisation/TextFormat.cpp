/*
 * Fills patterns such as "{0}", "{1,5}" or "{0:N0}" with arguments. Format parses each item and
 * hands its argument to FormatOne, which chooses between plain text, a digit pattern and a letter
 * format. Both number formats turn the value into a Decimal, pass it through Round where fraction
 * digits matter, and build the text with Join. A failure travels back as false with its reason in
 * `error`, and Format then returns nullopt instead of partial text.
 */
#include "platform/localisation/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// Returns false so that a caller can report and leave in one statement; `error` may be null.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A non-negative decimal as digit strings, before rounding or grouping.
struct Decimal {
  std::string whole;     // no leading zeros except "0"
  std::string fraction;  // may be empty
  // Kept apart from the digits so that rounding and zero padding work on the magnitude alone.
  bool negative = false;
};

Decimal FromInteger(int64_t v) {
  Decimal d;
  d.negative = v < 0;
  // Through unsigned so INT64_MIN keeps its magnitude.
  uint64_t mag = d.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  d.whole = std::to_string(mag);
  return d;
}

// Enough digits past `decimals` that only exact binary ties look like ties, so rounding half away from
// zero on the digit string matches rounding the value itself.
Decimal FromReal(double v, int decimals) {
  // Expects a finite value; FormatOne turns NaN and the infinities away first. For 2.675 at two
  // decimals the digits begin 2.67499, so Round gives 2.67, not 2.68.
  Decimal d;
  d.negative = std::signbit(v);
  std::array<char, 512> buf{};
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v), std::chars_format::fixed, decimals + 20);
  std::string_view s(buf.data(), static_cast<size_t>(r.ptr - buf.data()));
  size_t dot = s.find('.');
  d.whole = std::string(s.substr(0, dot));
  if (dot != std::string_view::npos) d.fraction = std::string(s.substr(dot + 1));
  return d;
}

// Keeps `decimals` fraction digits, rounding half away from zero.
void Round(Decimal& d, int decimals) {
  // Too few digits are filled with zeros, which is also how a whole number gets its decimals: 5 at
  // two decimals becomes 5.00.
  if (static_cast<int>(d.fraction.size()) <= decimals) {
    d.fraction.append(static_cast<size_t>(decimals) - d.fraction.size(), '0');
    return;
  }
  // The first dropped digit alone decides.
  bool up = d.fraction[static_cast<size_t>(decimals)] >= '5';
  d.fraction.resize(static_cast<size_t>(decimals));
  if (!up) return;
  // Whole and fraction are joined so that a carry can cross the point. 9.96 at one decimal: "99"
  // becomes "00" with the carry left over, "1" goes in front, and "100" splits into "10" and "0".
  std::string digits = d.whole + d.fraction;
  int i = static_cast<int>(digits.size()) - 1;
  for (; i >= 0; --i) {
    if (digits[static_cast<size_t>(i)] == '9') {
      digits[static_cast<size_t>(i)] = '0';
    } else {
      ++digits[static_cast<size_t>(i)];
      break;
    }
  }
  if (i < 0) digits.insert(digits.begin(), '1');
  // Split from the right, because the fraction's length is fixed while the whole part may have
  // grown by a digit.
  d.whole = digits.substr(0, digits.size() - d.fraction.size());
  d.fraction = digits.substr(d.whole.size());
}

bool IsZero(const Decimal& d) {
  for (char c : d.whole)
    if (c != '0') return false;
  for (char c : d.fraction)
    if (c != '0') return false;
  return true;
}

std::string Group(const std::string& whole) {
  std::string out;
  size_t n = whole.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in wherever the digits left are a multiple of three: in "1234567" before the 2
    // (six left) and before the 5 (three left).
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return out;
}

std::string Join(const Decimal& d, bool group) {
  // Zero is tested on the rounded digits, so -0.04 at one decimal reads "0.0" without a minus
  // sign.
  std::string s = d.negative && !IsZero(d) ? "-" : "";
  s += group ? Group(d.whole) : d.whole;
  if (!d.fraction.empty()) s += '.' + d.fraction;
  return s;
}

// Shortest round-trip digits; exponent form outside the range the type prints in full.
std::string GeneralReal(double v, bool single) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  std::array<char, 64> buf{};
  // A single is narrowed to float first, so the shortest digits are those that identify the float:
  // 0.1 rather than the long expansion of its value as a double.
  std::to_chars_result r = single ? std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<float>(v),
                                                  std::chars_format::scientific)
                                  : std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific);
  std::string sci(buf.data(), static_cast<size_t>(r.ptr - buf.data()));
  size_t e = sci.find('e');
  int exponent = std::atoi(sci.c_str() + e + 1);
  std::string mantissa = sci.substr(0, e);
  bool negative = !mantissa.empty() && mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  // With these limits a double of 123456789012345 (exponent 14) prints in full and 1e15 prints as
  // "1E+15"; 0.00001 prints in full and 0.000001 as "1E-06".
  int limit = single ? 7 : 15;
  std::string out = negative ? "-" : "";
  if (exponent >= limit || exponent < -5) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += '.' + digits.substr(1);
    std::string expDigits = std::to_string(std::abs(exponent));
    if (expDigits.size() < 2) expDigits = "0" + expDigits;
    out += exponent < 0 ? "E-" : "E+";
    out += expDigits;
    return out;
  }
  if (exponent < 0) {
    // Exponent -3 with digits "25" gives two zeros after the point: 0.0025.
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    return out;
  }
  size_t wholeLen = static_cast<size_t>(exponent) + 1;
  // Digits "12" with exponent 3 need four places and become "1200"; "125" with exponent 1 becomes
  // "12.5".
  if (digits.size() <= wholeLen) {
    out += digits + std::string(wholeLen - digits.size(), '0');
  } else {
    out += digits.substr(0, wholeLen) + '.' + digits.substr(wholeLen);
  }
  return out;
}

bool IsNumber(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Integer || a.kind() == FormatArg::Kind::Single ||
         a.kind() == FormatArg::Kind::Double;
}

Decimal ToDecimal(const FormatArg& a, int decimals) {
  if (a.kind() == FormatArg::Kind::Integer) return FromInteger(a.integer());
  return FromReal(a.real(), decimals);
}

// "0.0", "#,##0.##" and the like.
bool FormatCustom(const FormatArg& a, std::string_view f, std::string& out, std::string* error) {
  size_t dot = f.find('.');
  std::string_view wholePat = f.substr(0, dot);
  std::string_view fracPat = dot == std::string_view::npos ? std::string_view{} : f.substr(dot + 1);
  int minWhole = 0, placeholders = 0;
  bool seenZero = false, group = false;
  for (size_t i = 0; i < wholePat.size(); ++i) {
    char c = wholePat[i];
    if (c == '0' || c == '#') {
      // From the first '0' on, every placeholder demands a digit, even a '#': "#,##0" needs one
      // digit and "0#" needs two.
      seenZero = seenZero || c == '0';
      if (seenZero) ++minWhole;
      ++placeholders;
    } else if (c == ',') {
      // Only a comma between two placeholders groups; one before the point would scale the value.
      if (i + 1 >= wholePat.size() || placeholders == 0) return Fail(error, "unsupported comma in format");
      group = true;
    } else {
      return Fail(error, "unknown format character");
    }
  }
  int minFrac = 0, maxFrac = 0;
  for (size_t i = 0; i < fracPat.size(); ++i) {
    char c = fracPat[i];
    if (c != '0' && c != '#') return Fail(error, "unknown format character");
    ++maxFrac;
    // The last '0' sets the minimum, so "0.0#" shows one or two decimals and "0.#0" always two.
    if (c == '0') minFrac = maxFrac;
  }
  if (placeholders + maxFrac == 0) return Fail(error, "format without digits");
  if (maxFrac > TextFormat::kMaxPrecision) return Fail(error, "format precision too large");

  Decimal d = ToDecimal(a, maxFrac);
  // Rounds to the longest form, then the zeros that '#' makes optional are trimmed. With
  // "#,##0.##", 1234.5 becomes 1234.50, then 1234.5, and prints as "1,234.5".
  Round(d, maxFrac);
  while (static_cast<int>(d.fraction.size()) > minFrac && d.fraction.back() == '0') d.fraction.pop_back();
  // Without a '0' before the point a lone zero disappears: "#.##" turns 0.5 into ".5" and 0 into
  // an empty text.
  if (d.whole == "0" && minWhole == 0) d.whole.clear();
  if (static_cast<int>(d.whole.size()) < minWhole)
    d.whole.insert(0, static_cast<size_t>(minWhole) - d.whole.size(), '0');
  out = Join(d, group);
  return true;
}

// "D2", "F1", "N0", "G".
bool FormatStandard(const FormatArg& a, std::string_view f, std::string& out, std::string* error) {
  // Clearing this bit makes an ASCII letter upper case; FormatOne passes only formats that begin
  // with one.
  char kind = static_cast<char>(f[0] & ~0x20);  // upper case
  // -1 means no precision was written, which F and N must tell from an explicit 0.
  int precision = -1;
  if (f.size() > 1) {
    precision = 0;
    for (char c : f.substr(1)) {
      if (!IsDigit(c)) return Fail(error, "unknown format");
      precision = precision * 10 + (c - '0');
      // Tested after each digit, so a long digit string is refused before the number can overflow.
      if (precision > TextFormat::kMaxPrecision) return Fail(error, "format precision too large");
    }
  }
  switch (kind) {
    case 'D': {
      if (a.kind() != FormatArg::Kind::Integer) return Fail(error, "format D needs a whole number");
      Decimal d = FromInteger(a.integer());
      // The padding counts digits without the sign: -5 with "D3" gives "-005".
      if (precision > static_cast<int>(d.whole.size()))
        d.whole.insert(0, static_cast<size_t>(precision) - d.whole.size(), '0');
      out = Join(d, false);
      return true;
    }
    case 'F':
    case 'N': {
      // Two decimals unless stated. F1 turns 2.25 into "2.3", since a tie rounds away from zero;
      // N0 turns 1234567 into "1,234,567".
      int decimals = precision < 0 ? 2 : precision;
      Decimal d = ToDecimal(a, decimals);
      Round(d, decimals);
      out = Join(d, kind == 'N');
      return true;
    }
    case 'G':
      if (precision >= 0) return Fail(error, "format G takes no precision");
      out = TextFormat::ToText(a);
      return true;
    default:
      return Fail(error, "unknown format");
  }
}

bool FormatOne(const FormatArg& a, std::string_view f, std::string& out, std::string* error) {
  // Texts and booleans ignore the item's format, so even an unknown one does not fail for them.
  if (f.empty() || !IsNumber(a)) {
    out = TextFormat::ToText(a);
    return true;
  }
  // These values have no digits to arrange; they print by name whatever the format says.
  if (a.kind() != FormatArg::Kind::Integer && !std::isfinite(a.real())) {
    out = TextFormat::ToText(a);
    return true;
  }
  char c0 = f[0];
  // The first character alone selects the kind of format.
  if (c0 == '0' || c0 == '#' || c0 == '.' || c0 == ',') return FormatCustom(a, f, out, error);
  if ((c0 >= 'A' && c0 <= 'Z') || (c0 >= 'a' && c0 <= 'z')) return FormatStandard(a, f, out, error);
  return Fail(error, "unknown format");
}

}  // namespace

std::string TextFormat::ToText(const FormatArg& arg) {
  switch (arg.kind()) {
    case FormatArg::Kind::Integer: return std::to_string(arg.integer());
    case FormatArg::Kind::Single: return GeneralReal(arg.real(), true);
    case FormatArg::Kind::Double: return GeneralReal(arg.real(), false);
    case FormatArg::Kind::Bool: return arg.integer() ? "True" : "False";
    case FormatArg::Kind::Text: return arg.text();
  }
  return {};
}

std::optional<std::string> TextFormat::Format(std::string_view pattern, std::span<const FormatArg> args,
                                              std::string* error) {
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t i = 0;
  const size_t n = pattern.size();
  while (i < n) {
    char c = pattern[i];
    // A literal brace has to be doubled in the pattern; a single '}' outside an item is an error.
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Fail(error, "unmatched '}'");
      return std::nullopt;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A format item.
    ++i;
    int index = 0, digits = 0;
    while (i < n && IsDigit(pattern[i])) {
      index = index * 10 + (pattern[i] - '0');
      ++i;
      // The digits are counted as well as the value, so a third digit fails even in "000".
      if (++digits > 2 || index > kMaxIndex) {
        Fail(error, "format index too large");
        return std::nullopt;
      }
    }
    if (digits == 0) {
      Fail(error, "format item without an index");
      return std::nullopt;
    }
    while (i < n && pattern[i] == ' ') ++i;
    int alignment = 0;
    if (i < n && pattern[i] == ',') {
      ++i;
      while (i < n && pattern[i] == ' ') ++i;
      bool left = i < n && pattern[i] == '-';
      if (left) ++i;
      int alignDigits = 0;
      while (i < n && IsDigit(pattern[i])) {
        alignment = alignment * 10 + (pattern[i] - '0');
        ++i;
        if (++alignDigits > 3 || alignment > kMaxAlignment) {
          Fail(error, "format alignment too large");
          return std::nullopt;
        }
      }
      if (alignDigits == 0) {
        Fail(error, "format alignment without digits");
        return std::nullopt;
      }
      // The sign holds the side: for 42, "{0,5}" puts three spaces in front and "{0,-5}" puts them
      // after.
      if (left) alignment = -alignment;
      while (i < n && pattern[i] == ' ') ++i;
    }
    std::string_view itemFormat;
    if (i < n && pattern[i] == ':') {
      size_t start = ++i;
      while (i < n && pattern[i] != '}' && pattern[i] != '{') ++i;
      // The format runs to the next brace of either kind. A '{' there fails the check for a
      // closing '}', and an empty format, as in "{0:}", acts as none.
      itemFormat = pattern.substr(start, i - start);
      if (itemFormat.size() > kMaxFormatLength) {
        Fail(error, "format too long");
        return std::nullopt;
      }
    }
    if (i >= n || pattern[i] != '}') {
      Fail(error, "unterminated format item");
      return std::nullopt;
    }
    ++i;
    // Checked only once the item has parsed, so a syntax error in it is reported first. Arguments
    // that no item uses are ignored.
    if (static_cast<size_t>(index) >= args.size()) {
      Fail(error, "format index " + std::to_string(index) + " without an argument");
      return std::nullopt;
    }
    std::string piece;
    if (!FormatOne(args[static_cast<size_t>(index)], itemFormat, piece, error)) return std::nullopt;
    size_t width = static_cast<size_t>(std::abs(alignment));
    // Alignment only widens: a longer piece is kept whole.
    if (piece.size() < width) {
      std::string pad(width - piece.size(), ' ');
      piece = alignment > 0 ? pad + piece : piece + pad;
    }
    out += piece;
  }
  return out;
}

}  // namespace platform
