#pragma once
// Small typed key-value settings kept in Paths::DataDir()/prefs.json. Loaded on first use; written only
// by Save() (the engine also saves at quit). Main thread only.
//
// File layout: one object, keys in byte order, each value tagged with its type so it reads back as the
// same type and bits:
//   {
//     "coins": {"i": 5},
//     "name": {"s": "Ari"},
//     "volume": {"f": 0.3}
//   }
// Floats use their shortest round-trip text; NaN and infinities are the strings "NaN", "Infinity",
// "-Infinity". A file that cannot be read or parsed is renamed to prefs.json.corrupt-<unix time> and the
// prefs start empty. Strings that are not valid UTF-8 are written with U+FFFD replacing the bad bytes.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  // A Get of a key holding another type returns the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the file atomically (mode 0600) if anything changed since the last load or save.
  // False (logged) when the write failed; the changes stay pending.
  static bool Save();

  // Forgets the in-memory state without saving; the next access reloads from the current data folder.
  static void Reset();
};

}  // namespace engine
