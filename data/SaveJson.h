#pragma once
// The JSON form shared by every saved record. A record lists its saved members once, in declaration
// order, in a static `template <class Self, class V> static void SaveMembers(Self& self, V& v)` calling
// v("key", self.member) for each; members without a key stay out. The writer and the reader visit that
// list, so the codec touches members only, never properties with side effects.
//
// Writing: numbers for integers, floats (by their shortest text) and enumerations; true/false; strings;
// arrays for lists; objects keyed by the keys' text (integers in decimal) for dictionaries; objects for
// records; null for an absent record or list. Reading: unknown members are ignored, missing and null
// members keep the value the record was constructed with, and a member of the wrong kind (a text where a
// number belongs, a number out of range, an object where a list belongs) fails the whole read. A record
// with both an unknown and a missing member is damaged (a flipped byte in a key), never an older or newer
// save, and fails too; so does a list or dictionary longer than kMaxSavedListLength.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/BaseItem.h"
#include "engine/core/JsonMath.h"

using SaveJson = nlohmann::ordered_json;

// No list the game keeps grows anywhere near this; longer ones only come from a damaged or forged file.
inline constexpr size_t kMaxSavedListLength = 4096;

class SaveJsonWriter;
class SaveJsonReader;

template <class T>
concept SaveRecord = requires(T& t, SaveJsonWriter& w) { T::SaveMembers(t, w); };

// BaseItem and its derived records save their base as "00" id, "01" quantity, "02" type.
template <class V>
void SaveBaseItemMembers(BaseItem& item, V& v) {
  v("00", item.id);
  v("01", item.quantity);
  v("02", item.type);
}
template <class V>
void SaveBaseItemMembers(const BaseItem& item, V& v) {
  v("00", item.id);
  v("01", item.quantity);
  v("02", item.type);
}

class SaveJsonWriter {
 public:
  template <class T>
  void operator()(const char* key, const T& value) {
    out[key] = Write(value);
  }

  template <SaveRecord T>
  static SaveJson WriteRecord(const T& record) {
    SaveJsonWriter w;
    T::SaveMembers(record, w);
    return std::move(w.out);
  }

  template <class T>
  static SaveJson Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value;
    } else if constexpr (std::is_same_v<T, float>) {
      return engine::JsonFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
      return value;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<int64_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
      return static_cast<int64_t>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return value;
    } else if constexpr (std::is_same_v<T, BaseItem>) {
      SaveJsonWriter w;
      SaveBaseItemMembers(value, w);
      return std::move(w.out);
    } else if constexpr (SaveRecord<T>) {
      return WriteRecord(value);
    } else {
      return WriteContainer(value);
    }
  }

  SaveJson out = SaveJson::object();

 private:
  template <class T>
  static SaveJson WriteContainer(const std::optional<T>& value) {
    return value ? Write(*value) : SaveJson(nullptr);
  }
  template <class T>
  static SaveJson WriteContainer(const std::vector<T>& list) {
    return WriteSequence<T>(list);
  }
  template <class T>
  static SaveJson WriteContainer(const std::deque<T>& list) {
    return WriteSequence<T>(list);
  }
  template <class T, class L>
  static SaveJson WriteSequence(const L& list) {
    SaveJson a = SaveJson::array();
    for (const auto& e : list) a.push_back(Write(static_cast<const T&>(e)));
    return a;
  }
  template <class K, class T>
  static SaveJson WriteContainer(const std::map<K, T>& map) {
    SaveJson o = SaveJson::object();
    for (const auto& [k, e] : map) {
      if constexpr (std::is_same_v<K, std::string>) {
        o[k] = Write(e);
      } else {
        o[std::to_string(k)] = Write(e);
      }
    }
    return o;
  }
};

class SaveJsonReader {
 public:
  explicit SaveJsonReader(const SaveJson& in, std::string path = "") : in_(in), path_(std::move(path)) {}

  template <class T>
  void operator()(const char* key, T& value) {
    if (failed_) return;
    auto it = in_.find(key);
    if (it == in_.end()) {
      if (missing_.empty()) missing_ = key;
      return;
    }
    ++found_;
    if (it->is_null()) return;
    if (!Read(*it, value, Join(path_, key))) failed_ = true;
  }

  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

  // Reads an object into a record; false with a description of the first bad member. `lenientMembers`
  // skips the unknown-and-missing check, for a record whose older forms had members since retired.
  template <SaveRecord T>
  static bool ReadRecord(const SaveJson& j, T& record, std::string* error, bool lenientMembers = false) {
    std::string err;
    const bool wasLenient = lenient_;
    lenient_ = lenientMembers;
    const bool ok = ReadRecordAt(j, record, "", err);
    lenient_ = wasLenient;
    if (!ok && error) *error = err;
    return ok;
  }

 private:
  template <SaveRecord T>
  static bool ReadRecordAt(const SaveJson& j, T& record, const std::string& path, std::string& err) {
    if (!j.is_object()) return Fail(err, path, "an object");
    SaveJsonReader r(j, path);
    T::SaveMembers(record, r);
    return r.Finish(err);
  }

  // The game writes every member of a record: an unknown key where a known one is missing is damage.
  bool Finish(std::string& err) {
    if (!failed_ && !lenient_ && !missing_.empty() && found_ < in_.size()) {
      failed_ = true;
      error_ = (path_.empty() ? std::string("the record") : "\"" + path_ + "\"") +
               " holds an unknown member and lacks \"" + missing_ + "\"";
    }
    if (failed_) err = error_;
    return !failed_;
  }

  template <class T>
  bool Read(const SaveJson& j, T& value, const std::string& path) {
    return ReadValue(j, value, path, error_);
  }

  template <class T>
  static bool ReadValue(const SaveJson& j, T& value, const std::string& path, std::string& err) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return Fail(err, path, "true or false");
      value = j.get<bool>();
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) return Fail(err, path, "a number");
      const double d = j.get<double>();
      // A double past the float's range has no float value (the cast is undefined).
      if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
        return Fail(err, path, "a number in range");
      value = static_cast<T>(d);
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      if (!ReadValue(j, raw, path, err)) return false;
      value = static_cast<T>(raw);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return ReadInteger(j, value, path, err);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return Fail(err, path, "a text");
      value = j.get<std::string>();
      return true;
    } else if constexpr (std::is_same_v<T, BaseItem>) {
      if (!j.is_object()) return Fail(err, path, "an object");
      SaveJsonReader r(j, path);
      SaveBaseItemMembers(value, r);
      return r.Finish(err);
    } else if constexpr (SaveRecord<T>) {
      return ReadRecordAt(j, value, path, err);
    } else {
      return ReadContainer(j, value, path, err);
    }
  }

  template <class T>
  static bool ReadInteger(const SaveJson& j, T& value, const std::string& path, std::string& err) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
      const uint64_t u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(Limits::max())) return Fail(err, path, "an integer in range");
      value = static_cast<T>(u);
      return true;
    }
    if (j.is_number_integer()) {
      const int64_t i = j.get<int64_t>();
      if (i < static_cast<int64_t>(Limits::min()) || i > static_cast<int64_t>(Limits::max()))
        return Fail(err, path, "an integer in range");
      value = static_cast<T>(i);
      return true;
    }
    if (j.is_number_float()) {
      // A whole number written with a fraction part ("3.0") still reads as an integer.
      const double d = j.get<double>();
      // The range first: casting a double outside the integer's range is undefined.
      if (!(d >= static_cast<double>(Limits::min()) && d < std::ldexp(1.0, Limits::digits)) || d != std::trunc(d))
        return Fail(err, path, "an integer");
      value = static_cast<T>(d);
      return true;
    }
    return Fail(err, path, "an integer");
  }

  template <class T>
  static bool ReadContainer(const SaveJson& j, std::optional<T>& value, const std::string& path, std::string& err) {
    if (j.is_null()) {
      value.reset();
      return true;
    }
    T inner{};
    if (!ReadValue(j, inner, path, err)) return false;
    value = std::move(inner);
    return true;
  }
  template <class T>
  static bool ReadContainer(const SaveJson& j, std::vector<T>& list, const std::string& path, std::string& err) {
    return ReadSequence<T>(j, list, path, err);
  }
  template <class T>
  static bool ReadContainer(const SaveJson& j, std::deque<T>& list, const std::string& path, std::string& err) {
    return ReadSequence<T>(j, list, path, err);
  }
  template <class T, class L>
  static bool ReadSequence(const SaveJson& j, L& list, const std::string& path, std::string& err) {
    if (!j.is_array()) return Fail(err, path, "a list");
    if (j.size() > kMaxSavedListLength) return Fail(err, path, "a list of a length the game keeps");
    L out;
    for (size_t i = 0; i < j.size(); ++i) {
      T e{};
      // A null entry reads as a fresh entry.
      if (!j[i].is_null() && !ReadValue(j[i], e, path + "[" + std::to_string(i) + "]", err)) return false;
      out.push_back(std::move(e));
    }
    list = std::move(out);
    return true;
  }
  template <class K, class T>
  static bool ReadContainer(const SaveJson& j, std::map<K, T>& map, const std::string& path, std::string& err) {
    if (!j.is_object()) return Fail(err, path, "an object");
    if (j.size() > kMaxSavedListLength) return Fail(err, path, "a dictionary of a size the game keeps");
    std::map<K, T> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      K key{};
      if constexpr (std::is_same_v<K, std::string>) {
        key = it.key();
      } else if (!ParseKey(it.key(), key)) {
        return Fail(err, path + "." + it.key(), "a decimal key");
      }
      T e{};
      if (!it.value().is_null() && !ReadValue(it.value(), e, path + "." + it.key(), err)) return false;
      out.insert_or_assign(key, std::move(e));
    }
    map = std::move(out);
    return true;
  }

  template <class K>
  static bool ParseKey(const std::string& text, K& key) {
    if (text.empty() || text.size() > 20) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
      if (text[k] < '0' || text[k] > '9') return false;
    try {
      const long long v = std::stoll(text);
      if (v < static_cast<long long>(std::numeric_limits<K>::min()) ||
          v > static_cast<long long>(std::numeric_limits<K>::max()))
        return false;
      key = static_cast<K>(v);
      return true;
    } catch (...) {
      return false;
    }
  }

  static std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
  static bool Fail(std::string& err, const std::string& path, const char* expected) {
    err = "\"" + path + "\" is not " + expected;
    return false;
  }

  static inline bool lenient_ = false;  // the read in progress skips the member check (main thread only)

  const SaveJson& in_;
  std::string path_;
  size_t found_ = 0;     // members present in the object (null included)
  std::string missing_;  // the first member the object lacks
  bool failed_ = false;
  std::string error_;
};

// One compact line; bad UTF-8 in texts is replaced rather than failing the write.
inline std::string DumpSaveJson(const SaveJson& j) { return j.dump(-1, ' ', false, SaveJson::error_handler_t::replace); }
