#pragma once
// The translations of one language, term → text, as read from a JSON table:
//   {"language": "English", "code": "en", "rightToLeft": false,
//    "terms": {"ui/loading": "Loading...", "CLAIM": "Claim"}}
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TermTable {
 public:
  TermTable(std::string language, std::string code, bool rightToLeft = false);

  // Nullopt (one logged error naming `source`) when the table has no language name or its terms are not
  // an object of texts. A term whose value is not a text is skipped with a warning.
  static std::optional<TermTable> FromJson(const nlohmann::json& json, std::string_view source);

  const std::string& language() const { return language_; }  // display name, the key of the language
  const std::string& code() const { return code_; }          // "en", "vi", "pt-BR"
  bool rightToLeft() const { return rightToLeft_; }
  size_t size() const { return terms_.size(); }

  // The text of `term`, or nullptr when the table does not hold it.
  const std::string* Find(std::string_view term) const;
  void Set(std::string term, std::string text);

 private:
  std::string language_;
  std::string code_;
  bool rightToLeft_ = false;
  std::map<std::string, std::string, std::less<>> terms_;
};

}  // namespace platform
