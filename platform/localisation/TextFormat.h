#pragma once
// Composite formatting of texts that come from data (translations, designer patterns):
// "{index[,alignment][:format]}" items with "{{" and "}}" as literal braces. Bounded on purpose: no
// printf, a small set of number formats, limits on index, alignment and precision, and every problem is
// reported instead of guessed around.
//
// Number formats: custom patterns of '0', '#', '.' and ',' ("00", "0.0", "#,##0.##") and the standard
// D, F, N, G with an optional precision ("D2", "F1", "N0"). Texts and booleans ignore the format.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// One argument. Floats are kept apart from doubles so they print with their own shortest digits.
class FormatArg {
 public:
  enum class Kind { Integer, Single, Double, Bool, Text };

  FormatArg(int v) : kind_(Kind::Integer), integer_(v) {}            // NOLINT: implicit by design
  FormatArg(long v) : kind_(Kind::Integer), integer_(v) {}           // NOLINT
  FormatArg(long long v) : kind_(Kind::Integer), integer_(v) {}      // NOLINT
  FormatArg(unsigned v) : kind_(Kind::Integer), integer_(v) {}       // NOLINT
  FormatArg(unsigned long v) : kind_(Kind::Integer), integer_(static_cast<int64_t>(v)) {}       // NOLINT
  FormatArg(unsigned long long v) : kind_(Kind::Integer), integer_(static_cast<int64_t>(v)) {}  // NOLINT
  FormatArg(float v) : kind_(Kind::Single), real_(v) {}              // NOLINT
  FormatArg(double v) : kind_(Kind::Double), real_(v) {}             // NOLINT
  FormatArg(bool v) : kind_(Kind::Bool), integer_(v ? 1 : 0) {}      // NOLINT
  FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}  // NOLINT
  FormatArg(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}  // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}     // NOLINT

  Kind kind() const { return kind_; }
  int64_t integer() const { return integer_; }
  double real() const { return real_; }
  const std::string& text() const { return text_; }

 private:
  Kind kind_;
  int64_t integer_ = 0;
  double real_ = 0.0;
  std::string text_;
};

class TextFormat {
 public:
  static constexpr int kMaxIndex = 99;
  static constexpr int kMaxAlignment = 256;
  static constexpr int kMaxPrecision = 30;
  static constexpr size_t kMaxFormatLength = 32;

  // The formatted text, or nullopt with a short reason in `error` (when given) for a bad pattern:
  // an unmatched brace, an index without an argument, an unknown format.
  static std::optional<std::string> Format(std::string_view pattern, std::span<const FormatArg> args,
                                           std::string* error = nullptr);

  // The default text of one argument ("True"/"False", shortest round-trip numbers).
  static std::string ToText(const FormatArg& arg);
};

}  // namespace platform
