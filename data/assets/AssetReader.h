#pragma once
// Typed reading of configuration JSON. Every member read is checked for its kind; a missing member keeps
// the value it already holds (a new asset's default). The first mismatch throws AssetSchemaError naming
// the member's path ("botTroopSet[2].spawnRate"); loaders catch it, log it and reject the document, so
// the error never leaves the loading code.
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

class AssetSchemaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AssetReader {
 public:
  // Throws when `object` is not a JSON object. With `rejectUnknown`, Finish throws for a member no Read
  // asked about, so a misspelt name fails loudly instead of leaving its default in place.
  AssetReader(const nlohmann::json& object, std::string path, bool rejectUnknown = true);

  // Scalars (int, float, bool, string), enumerations (as their int value), 2-vectors ([x, y]), lists of
  // those, and nlohmann::json (any value, kept as written).
  template <class T>
  void Read(std::string_view key, T& out) {
    if (const nlohmann::json* v = Find(key)) Convert(*v, Path(key), out);
  }

  // A nested record read by fields(AssetReader&, T&).
  template <class T, class Fn>
  void Read(std::string_view key, T& out, Fn&& fields) {
    if (const nlohmann::json* v = Find(key)) ConvertRecord(*v, Path(key), out, fields, rejectUnknown_);
  }

  // A list of records, each read by fields(AssetReader&, T&) into a value-initialised element.
  template <class T, class Fn>
  void ReadList(std::string_view key, std::vector<T>& out, Fn&& fields) {
    if (const nlohmann::json* v = Find(key)) ReadRecords(*v, Path(key), out, fields, rejectUnknown_);
  }

  // The same for a value that is not a member (a whole document that is one record or a list).
  template <class T, class Fn>
  static void ReadRecord(const nlohmann::json& v, const std::string& path, T& out, Fn&& fields, bool rejectUnknown) {
    ConvertRecord(v, path, out, fields, rejectUnknown);
  }
  template <class T, class Fn>
  static void ReadRecords(const nlohmann::json& v, const std::string& path, std::vector<T>& out, Fn&& fields,
                          bool rejectUnknown) {
    if (!v.is_array()) Fail(path, "a list", v);
    std::vector<T> items;
    items.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      T item{};
      ConvertRecord(v[i], path + "[" + std::to_string(i) + "]", item, fields, rejectUnknown);
      items.push_back(std::move(item));
    }
    out = std::move(items);
  }

  // Throws with `rule` unless `ok`: for limits a kind check cannot express (weights of 0 or more).
  void Require(bool ok, std::string_view key, std::string_view rule) const;
  void Finish() const;

  const std::string& path() const { return path_; }

 private:
  const nlohmann::json* Find(std::string_view key);
  std::string Path(std::string_view key) const;

  [[noreturn]] static void Fail(const std::string& path, std::string_view expected, const nlohmann::json& found);

  static void Convert(const nlohmann::json& v, const std::string& path, int& out);
  static void Convert(const nlohmann::json& v, const std::string& path, float& out);
  static void Convert(const nlohmann::json& v, const std::string& path, bool& out);
  static void Convert(const nlohmann::json& v, const std::string& path, std::string& out);
  static void Convert(const nlohmann::json& v, const std::string& path, engine::Vector2& out);
  static void Convert(const nlohmann::json& v, const std::string& path, nlohmann::json& out) {
    (void)path;
    out = v;
  }

  template <class E>
    requires std::is_enum_v<E>
  static void Convert(const nlohmann::json& v, const std::string& path, E& out) {
    int value = 0;
    Convert(v, path, value);
    out = static_cast<E>(value);
  }

  template <class T>
  static void Convert(const nlohmann::json& v, const std::string& path, std::vector<T>& out) {
    if (!v.is_array()) Fail(path, "a list", v);
    std::vector<T> items(v.size());
    for (size_t i = 0; i < v.size(); ++i) Convert(v[i], path + "[" + std::to_string(i) + "]", items[i]);
    out = std::move(items);
  }

  template <class T, class Fn>
  static void ConvertRecord(const nlohmann::json& v, const std::string& path, T& out, Fn& fields, bool rejectUnknown) {
    AssetReader child(v, path, rejectUnknown);
    fields(child, out);
    child.Finish();
  }

  const nlohmann::json& object_;
  std::string path_;
  bool rejectUnknown_;
  std::set<std::string, std::less<>> seen_;
};
