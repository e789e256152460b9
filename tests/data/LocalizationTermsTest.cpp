// Every term the game's code names is in the English table: the string literals handed to GetText,
// GetTextUI and GetTextFormat, the "ui/..." literals kept in a variable before the lookup, and the keys
// built at run time from a number (listed here by range). Formats get no placeholder beyond the arguments
// their call site passes, and the French table holds only English terms with the same placeholders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/localisation/TermTable.h"
#include "platform/localisation/TextFormat.h"

namespace {

namespace fs = std::filesystem;

// Folders of game code that show texts.
const char* const kCodeFolders[] = {"abilities", "app",      "battle",     "core",    "data",
                                    "liveops",   "screens",  "services",   "tournament", "tutorial"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::optional<platform::TermTable> LoadTable(const std::string& language) {
  const std::string text = ReadFile(fs::path(MB_SOURCE_DIR) / "resources" / "Localization" / (language + ".json"));
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return platform::TermTable::FromJson(j, language);
}

std::map<std::string, std::string> TermsOf(const std::string& language) {
  const std::string text = ReadFile(fs::path(MB_SOURCE_DIR) / "resources" / "Localization" / (language + ".json"));
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  std::map<std::string, std::string> out;
  if (j.is_discarded() || !j.contains("terms")) return out;
  for (const auto& [k, v] : j["terms"].items())
    if (v.is_string()) out[k] = v.get<std::string>();
  return out;
}

// The placeholder indexes a text uses ("{0}", "{1:00}"); escaped braces are not placeholders.
std::set<int> Placeholders(const std::string& text) {
  std::set<int> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    int n = 0;
    bool digits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      n = n * 10 + (text[j] - '0');
      digits = true;
      ++j;
    }
    if (digits) out.insert(n);
  }
  return out;
}

// C++ source with comments blanked, string and character literals kept.
std::string StripComments(const std::string& s) {
  std::string out = s;
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') out[i++] = ' ';
    } else if (s.compare(i, 2, "/*") == 0) {
      const size_t end = s.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? s.size() : end + 2;
      for (; i < stop; ++i)
        if (out[i] != '\n') out[i] = ' ';
    } else if (s[i] == 'R' && i + 1 < s.size() && s[i + 1] == '"') {
      const size_t open = s.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = std::string(")").append(s.substr(i + 2, open - i - 2)).append("\"");
      const size_t end = s.find(close, open);
      i = end == std::string::npos ? s.size() : end + close.size();
    } else if (s[i] == '"' || s[i] == '\'') {
      const char quote = s[i++];
      while (i < s.size() && s[i] != quote) i += s[i] == '\\' ? 2 : 1;
      ++i;
    } else {
      ++i;
    }
  }
  return out;
}

struct Call {
  std::string function;
  std::vector<std::string> args;  // top-level argument texts
  std::string where;
};

// Reads the arguments of the call whose opening bracket is at `open`.
std::vector<std::string> Arguments(const std::string& s, size_t open) {
  std::vector<std::string> args;
  int depth = 0;
  size_t start = open + 1;
  for (size_t i = open + 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      for (++i; i < s.size() && s[i] != c; i += s[i] == '\\' ? 2 : 1) {}
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (depth == 0) {
        if (i > start || !args.empty()) args.push_back(s.substr(start, i - start));
        return args;
      }
      --depth;
    } else if (c == ',' && depth == 0) {
      args.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return args;
}

// The end of the string literal whose opening quote is at `at` (the closing quote), or npos.
size_t LiteralEnd(const std::string& s, size_t at) {
  for (size_t j = at + 1; j < s.size(); ++j) {
    if (s[j] == '"') return j;
    if (s[j] == '\\') {
      if (j + 1 >= s.size() || s[j + 1] == '\n') return std::string::npos;
      ++j;
    }
  }
  return std::string::npos;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The literals of an argument, or nothing when the argument is built at run time.
std::vector<std::string> Literals(const std::string& arg, bool* built) {
  std::string outside;
  std::vector<std::string> out;
  for (size_t i = 0; i < arg.size(); ++i) {
    const size_t end = arg[i] == '"' ? LiteralEnd(arg, i) : std::string::npos;
    if (end == std::string::npos) {
      outside += arg[i];
      continue;
    }
    out.push_back(arg.substr(i + 1, end - i - 1));
    outside += "\"\"";
    i = end;
  }
  *built = outside.find('+') != std::string::npos || outside.find("StringFormat") != std::string::npos ||
           outside.find("to_string") != std::string::npos;
  return out;
}

// Calls of the translation getters: the name and the position of its opening bracket.
std::vector<std::pair<std::string, size_t>> GetterCalls(const std::string& code) {
  std::vector<std::pair<std::string, size_t>> out;
  for (size_t i = 0; i < code.size();) {
    if (!IsWordChar(code[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < code.size() && IsWordChar(code[end])) ++end;
    const std::string word = code.substr(i, end - i);
    i = end;
    if (word != "GetText" && word != "GetTextUI" && word != "GetTextFormat") continue;
    size_t open = end;
    while (open < code.size() && std::isspace(static_cast<unsigned char>(code[open]))) ++open;
    if (open < code.size() && code[open] == '(') out.emplace_back(word, open);
  }
  return out;
}

// Literals of the form "ui/<lower-case, digits and _>" that do not end with _.
std::vector<std::string> HeldTerms(const std::string& code) {
  std::vector<std::string> out;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] != '"' || code.compare(i + 1, 3, "ui/") != 0) continue;
    size_t j = i + 4;
    while (j < code.size() && (std::islower(static_cast<unsigned char>(code[j])) ||
                               std::isdigit(static_cast<unsigned char>(code[j])) || code[j] == '_'))
      ++j;
    if (j < code.size() && code[j] == '"' && j > i + 4 && code[j - 1] != '_') {
      out.push_back(code.substr(i + 1, j - i - 1));
      i = j;
    }
  }
  return out;
}

class CodeTerms {
 public:
  CodeTerms() {
    for (const char* folder : kCodeFolders) {
      const fs::path root = fs::path(MB_SOURCE_DIR) / folder;
      if (!fs::exists(root)) continue;
      for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        ++files;
        const std::string code = StripComments(ReadFile(entry.path()));
        const std::string where = fs::relative(entry.path(), MB_SOURCE_DIR).string();
        for (const auto& [function, open] : GetterCalls(code)) calls.push_back({function, Arguments(code, open), where});
        for (const std::string& term : HeldTerms(code)) held_[term] = where;
      }
    }
  }

  // term -> a file that names it
  std::map<std::string, std::string> Terms() const {
    std::map<std::string, std::string> out = held_;
    for (const Call& c : calls) {
      if (c.args.empty()) continue;
      bool built = false;
      for (const std::string& lit : Literals(c.args[0], &built)) {
        if (built || lit.find('{') != std::string::npos) break;
        out[c.function == "GetTextUI" ? "ui/" + lit : lit] = c.where;
      }
    }
    return out;
  }

  // Format term -> the number of values its call sites pass (the fewest, when they differ).
  std::map<std::string, size_t> FormatArgs() const {
    std::map<std::string, size_t> out;
    for (const Call& c : calls) {
      if (c.function != "GetTextFormat" || c.args.empty()) continue;
      bool built = false;
      const std::vector<std::string> lits = Literals(c.args[0], &built);
      if (built || lits.size() != 1) continue;
      const size_t n = c.args.size() - 1;
      auto [it, fresh] = out.emplace(lits[0], n);
      if (!fresh) it->second = std::min(it->second, n);
    }
    return out;
  }

  std::vector<Call> calls;
  int files = 0;

 private:
  std::map<std::string, std::string> held_;
};

// Keys the code builds from a number, with the number of values each is formatted with. The story intros
// ("STORYMODE_<map>_INTRO_CAP") and item names ("ui/item_name_<type>_<id>") follow the content, so the
// content validator checks them per stage and per reward.
std::map<std::string, size_t> BuiltTerms() {
  std::map<std::string, size_t> out;
  constexpr int kDefeatHints = 8;  // "DEFEAT_MSG_<n>", n in 0..7; hint 1 takes a percentage
  for (int n = 0; n < kDefeatHints; ++n) out["DEFEAT_MSG_" + std::to_string(n)] = n == 1 ? 1 : 0;
  return out;
}

TEST(LocalizationTermsTest, TheScannerFindsCallsOfEveryShape) {
  const std::string code = StripComments(R"cpp(
    a = GameLocalize::GetText("ui/one");  // GetText("ui/commented")
    b = GameLocalize::GetText(flag ? "TWO" : "THREE");
    /* GetText("ui/blocked") */ c = GameLocalize::GetTextFormat("ui/four_format", Name(x, y), 3);
    d = GameLocalize::GetText("ui/" + key);
  )cpp");
  EXPECT_EQ(code.find("commented"), std::string::npos);
  EXPECT_EQ(code.find("blocked"), std::string::npos);
  const size_t open = code.find("GetTextFormat(") + std::string("GetTextFormat").size();
  const std::vector<std::string> args = Arguments(code, open);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[1], " Name(x, y)");
  bool built = false;
  EXPECT_EQ(Literals(R"(flag ? "TWO" : "THREE")", &built), (std::vector<std::string>{"TWO", "THREE"}));
  EXPECT_FALSE(built);
  Literals(R"("ui/" + key)", &built);
  EXPECT_TRUE(built);
  EXPECT_EQ(Placeholders("{0} of {1:00}, {{2}} {10}"), (std::set<int>{0, 1, 10}));
}

TEST(LocalizationTermsTest, EveryTermTheCodeNamesIsInEnglish) {
  const std::optional<platform::TermTable> english = LoadTable("English");
  ASSERT_TRUE(english.has_value());
  const CodeTerms code;
  ASSERT_GT(code.files, 50) << "the game's code was not found under " << MB_SOURCE_DIR;
  const std::map<std::string, std::string> terms = code.Terms();
  // A scanner that finds nothing would pass every table.
  for (const char* known : {"ui/notice", "CLOSE", "BEST_SCORE", "BESTSCORE_IS_RECORDED", "ui/try_artifact_elcid"})
    EXPECT_TRUE(terms.count(known)) << "the scanner missed " << known;
  for (const auto& [term, where] : terms)
    EXPECT_TRUE(english->Find(term)) << "'" << term << "' (named in " << where << ") is not in English.json";
  for (const auto& [term, args] : BuiltTerms())
    EXPECT_TRUE(english->Find(term)) << "'" << term << "' is not in English.json";
}

TEST(LocalizationTermsTest, FormatsFitTheirCallSites) {
  const std::map<std::string, std::string> english = TermsOf("English");
  std::map<std::string, size_t> formats = CodeTerms().FormatArgs();
  for (const auto& [term, args] : BuiltTerms()) formats[term] = args;
  EXPECT_TRUE(formats.count("ui/reward_quantity_format"));
  for (const auto& [term, args] : formats) {
    auto it = english.find(term);
    if (it == english.end()) continue;  // reported by the test above
    for (int index : Placeholders(it->second))
      EXPECT_LT(static_cast<size_t>(index), args)
          << "'" << term << "' uses {" << index << "} but is formatted with " << args << " value(s)";
    if (args == 0) continue;
    std::string error;
    const std::vector<platform::FormatArg> values(args, platform::FormatArg(7));
    EXPECT_TRUE(platform::TextFormat::Format(it->second, values, &error).has_value()) << term << ": " << error;
  }
  // A hint shown as it is must not show a raw placeholder.
  for (const auto& [term, args] : BuiltTerms())
    if (args == 0 && english.count(term)) {
      EXPECT_TRUE(Placeholders(english.at(term)).empty()) << term;
    }
}

TEST(LocalizationTermsTest, FrenchHoldsOnlyEnglishTermsWithTheirPlaceholders) {
  const std::map<std::string, std::string> english = TermsOf("English");
  const std::map<std::string, std::string> french = TermsOf("French");
  ASSERT_FALSE(english.empty());
  ASSERT_FALSE(french.empty());
  for (const auto& [term, text] : french) {
    auto it = english.find(term);
    if (it == english.end()) {
      ADD_FAILURE() << "French term '" << term << "' is not in English.json";
      continue;
    }
    EXPECT_EQ(Placeholders(text), Placeholders(it->second)) << term;
    EXPECT_FALSE(text.empty()) << term;
  }
  for (const auto& [term, text] : english) EXPECT_FALSE(text.empty()) << term;
}

}  // namespace
