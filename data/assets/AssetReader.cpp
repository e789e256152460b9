/*
 * Checks JSON values for kind and range before storing them, and reports the first mismatch by
 * throwing with its path. Find notes each key asked for, and Finish compares those notes with the
 * members actually present, so it has to run after the last read.
 */
#include "data/assets/AssetReader.h"

#include <limits>

// Only a reference to the JSON object is kept, so the object must outlive the reader.
AssetReader::AssetReader(const nlohmann::json& object, std::string path, bool rejectUnknown)
    : object_(object), path_(std::move(path)), rejectUnknown_(rejectUnknown) {
  if (!object_.is_object()) Fail(path_.empty() ? std::string("document") : path_, "an object", object_);
}

// The key is noted even when absent. A member holding null counts as present and goes on to the
// kind check.
const nlohmann::json* AssetReader::Find(std::string_view key) {
  seen_.emplace(key);
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

std::string AssetReader::Path(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void AssetReader::Require(bool ok, std::string_view key, std::string_view rule) const {
  if (!ok) throw AssetSchemaError(Path(key) + ": " + std::string(rule));
}

void AssetReader::Finish() const {
  if (!rejectUnknown_) return;
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (!seen_.contains(it.key())) throw AssetSchemaError(Path(it.key()) + ": unknown member");
}

void AssetReader::Fail(const std::string& path, std::string_view expected, const nlohmann::json& found) {
  // The library's type name is "number" for whole and fractional values alike, so fractions are
  // named separately to make the message clear.
  std::string kind = found.is_number_float() ? "a number with a fraction" : std::string(found.type_name());
  throw AssetSchemaError(path + ": expected " + std::string(expected) + ", found " + kind);
}

void AssetReader::Convert(const nlohmann::json& v, const std::string& path, int& out) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // Unsigned values are tested first because is_number_integer is true for them as well, and one
  // above the int64_t range would be misread below. 3000000000 fails as out of range, and 2.0 is
  // refused because it is stored as a float.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(kMax)) Fail(path, "an int in range", v);
  } else if (v.is_number_integer()) {
    const int64_t n = v.get<int64_t>();
    if (n < kMin || n > kMax) Fail(path, "an int in range", v);
  } else {
    Fail(path, "an integer", v);
  }
  out = v.get<int>();
}

void AssetReader::Convert(const nlohmann::json& v, const std::string& path, float& out) {
  if (!v.is_number()) Fail(path, "a number", v);
  out = v.get<float>();
}

void AssetReader::Convert(const nlohmann::json& v, const std::string& path, bool& out) {
  if (!v.is_boolean()) Fail(path, "true or false", v);
  out = v.get<bool>();
}

void AssetReader::Convert(const nlohmann::json& v, const std::string& path, std::string& out) {
  if (!v.is_string()) Fail(path, "a string", v);
  out = v.get<std::string>();
}

void AssetReader::Convert(const nlohmann::json& v, const std::string& path, engine::Vector2& out) {
  // The size is tested before the elements, so v[0] and v[1] are reached only when they exist.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) Fail(path, "[x, y]", v);
  out = engine::Vector2(v[0].get<float>(), v[1].get<float>());
}
