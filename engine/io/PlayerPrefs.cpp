/*
 * Holds settings in a sorted in-memory map that the first access fills from prefs.json and Save
 * writes back as a whole. The accessors reach the map through Loaded, which does the reading once;
 * Reset alone bypasses it. Values are variants whose active type selects the tag in the file, so
 * an int, float or string comes back as what it was. Changes set a dirty flag, and Save does
 * nothing while it is clear. The state is shared by all calls without locking.
 */
#include "engine/io/PlayerPrefs.h"

#include <sys/stat.h>

#include <chrono>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/JsonRead.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Float-typed numbers so the lexer parses "0.3" straight to the float written (decimal -> double ->
// float rounds a few values wrongly).
using PrefsJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

using Value = std::variant<int, float, std::string>;

struct State {
  bool loaded = false;
  bool dirty = false;
  // Fixed when the prefs are loaded: a later Paths::SetDataDir does not redirect Save until Reset
  // has been called.
  fs::path file;
  // The transparent comparator lets find take a string_view without building a std::string.
  std::map<std::string, Value, std::less<>> values;
};

State& S() {
  static State state;
  return state;
}

// Accepts an object with exactly one member, the type tag. {"i": 5} gives the int 5, while {"i":
// 5.0} is refused because its number is not an integer.
std::optional<Value> ParseValue(const PrefsJson& entry) {
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  const std::string& tag = entry.begin().key();
  const PrefsJson& v = entry.begin().value();
  if (tag == "i") {
    if (v.is_number_integer()) {
      // Unsigned values land in number_unsigned; both go through int64 for the range check.
      if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
        return std::nullopt;
      auto i = v.get<std::int64_t>();
      // Narrowing to int must not change the value: -2147483649 is refused rather than wrapped.
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
      return Value(static_cast<int>(i));
    }
    return std::nullopt;
  }
  if (tag == "f") {
    // Any number is accepted, not only one with a fraction: FloatText writes 5.0f as "5", which
    // the parser reads as an integer.
    if (v.is_number()) return Value(v.get<float>());
    if (v.is_string()) {
      const auto& s = v.get_ref<const std::string&>();
      if (s == "NaN") return Value(std::numeric_limits<float>::quiet_NaN());
      if (s == "Infinity") return Value(std::numeric_limits<float>::infinity());
      if (s == "-Infinity") return Value(-std::numeric_limits<float>::infinity());
    }
    return std::nullopt;
  }
  if (tag == "s" && v.is_string()) return Value(v.get<std::string>());
  return std::nullopt;
}

// Nullopt with a reason when the text is not a prefs file.
std::optional<std::map<std::string, Value, std::less<>>> ParseFile(const std::string& text, std::string* why) {
  PrefsJson root = ParseJson<PrefsJson>(text, why);
  if (root.is_discarded()) {
    return std::nullopt;
  }
  if (!root.is_object()) {
    *why = "not a JSON object";
    return std::nullopt;
  }
  // Collected locally, so one bad entry rejects the whole file and no partial set of values
  // reaches the caller.
  std::map<std::string, Value, std::less<>> values;
  for (const auto& [key, entry] : root.items()) {
    auto v = ParseValue(entry);
    if (!v) {
      *why = "bad entry for key \"" + key + "\"";
      return std::nullopt;
    }
    values.emplace(key, std::move(*v));
  }
  return values;
}

// Renames the file out of the way, because the next Save would otherwise replace it and lose its
// content.
void MoveAside(const fs::path& file, const std::string& why) {
  auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  std::string base = file.string() + ".corrupt-" + std::to_string(now.count());
  std::string target = base;
  struct stat st {};
  // Finds a free name, since rename would overwrite an existing target: after ".corrupt-100" come
  // ".corrupt-100-1" and ".corrupt-100-2". lstat also counts a dangling link as taken.
  for (int n = 1; ::lstat(target.c_str(), &st) == 0; ++n) target = base + "-" + std::to_string(n);
  if (::rename(file.c_str(), target.c_str()) != 0) {
    Debug::LogError("prefs file '" + file.string() + "' is unusable (" + why +
                    ") and could not be moved aside; starting with empty prefs");
    return;
  }
  Debug::LogError("prefs file '" + file.string() + "' is unusable (" + why + "); moved to '" + target +
                  "', starting with empty prefs");
}

State& Loaded() {
  State& s = S();
  if (s.loaded) return s;
  // Set before reading, so an unusable file is handled once and not again on each access.
  s.loaded = true;
  s.dirty = false;
  s.values.clear();
  s.file = Paths::DataDir() / "prefs.json";

  auto text = Paths::ReadFile(s.file);
  if (!text) {
    struct stat st {};
    // A missing file is the normal first run and stays silent. Only something that exists but
    // could not be read is moved aside.
    if (::lstat(s.file.c_str(), &st) == 0) MoveAside(s.file, "cannot be read");
    return s;
  }
  std::string why;
  if (auto values = ParseFile(*text, &why)) {
    s.values = std::move(*values);
  } else {
    MoveAside(s.file, why);
  }
  return s;
}

// Null when the key is absent or holds another type; nothing is converted. The pointer refers into
// the map, so use it before the entry is changed or erased, or Reset is called.
template <class T>
const T* Get(std::string_view key) {
  State& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return nullptr;
  return std::get_if<T>(&it->second);
}

// Overwrites whatever type the key held before. The state becomes dirty even when the new value
// equals the old one.
void Set(std::string_view key, Value v) {
  State& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), std::move(v));
  } else {
    it->second = std::move(v);
  }
  s.dirty = true;
}

// The replace handler matters: by default dump throws on invalid UTF-8, and one bad string would
// then stop the save.
std::string Quote(const std::string& s) {
  return PrefsJson(s).dump(-1, ' ', false, PrefsJson::error_handler_t::replace);
}

// JSON has no number form for NaN and infinities, so these become the quoted words that ParseValue
// accepts under "f".
std::string FloatText(float f) {
  if (std::isnan(f)) return "\"NaN\"";
  if (std::isinf(f)) return f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  // "-0" would read back as the integer 0.
  if (f == 0.f && std::signbit(f)) return "-0.0";
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  // to_chars writes no terminating NUL; r.ptr marks the end of the text.
  return std::string(buf, r.ptr);
}

// Output follows map order, so equal contents give equal text. The tags written here must match
// those read by ParseValue.
std::string Serialize(const std::map<std::string, Value, std::less<>>& values) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : values) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += Quote(key);
    out += ": {";
    if (const int* i = std::get_if<int>(&value)) {
      out += "\"i\": " + std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      out += "\"f\": " + FloatText(*f);
    } else {
      out += "\"s\": " + Quote(std::get<std::string>(value));
    }
    out += "}";
  }
  // `first` is still true for an empty map, which gives "{}" on one line; otherwise the closing
  // brace gets its own line.
  out += first ? "}\n" : "\n}\n";
  return out;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const int* v = Get<int>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Get<float>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Get<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

// The string is built explicitly because std::string has no implicit conversion from string_view.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// True for a value of any type, so GetInt may still return its default for a key reported here.
bool PlayerPrefs::HasKey(std::string_view key) {
  State& s = Loaded();
  return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  State& s = Loaded();
  auto it = s.values.find(key);
  // Deleting an absent key leaves the state clean and avoids a needless write.
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  State& s = Loaded();
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
}

bool PlayerPrefs::Save() {
  State& s = Loaded();
  if (!s.dirty) return true;
  if (!Paths::WriteFileAtomic(s.file, Serialize(s.values), 0600)) return false;
  // Cleared only after a successful write, so a failed Save is repeated in full by the next one.
  s.dirty = false;
  return true;
}

// The fresh state has loaded set to false, which makes the next access work out the file path and
// read again.
void PlayerPrefs::Reset() { S() = State{}; }

}  // namespace engine
