#pragma once
// Typed reading of one class object of a graph, for mapping a read stream back to records:
//   ObjectReader r(graph, graph.root(), "Game.Point");
//   p.x = r.Int32("x"); p.name = r.String("name");
//   if (!r.ok()) return std::nullopt;
// A missing member, a value of another type or an object of another class is logged ("[Nrbf]") and
// gives a neutral value (0, "", empty, a null reader); ok() then stays false. Readers made from this one
// (Object, AsObject) share its flag, so one check at the end covers a whole record.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Collections.h"
#include "platform/nrbf/Graph.h"

namespace platform::nrbf {

class ObjectReader {
 public:
  // An empty expectedClass accepts any class.
  ObjectReader(const Graph& graph, Ref object, std::string_view expectedClass = {});

  bool ok() const { return !*failed_; }
  // Made from a null member: holds nothing, and is no failure by itself (reading a member of it is).
  bool isNull() const { return null_; }
  std::string_view className() const;
  // The member's value, or nullptr (silently) when there is no such member.
  const Value* Find(std::string_view member) const;
  bool IsNull(std::string_view member) const;
  // Records the caller's own failure (a range check, a bad id) the same way.
  void Fail(std::string_view why);

  bool Bool(std::string_view m) { return Get<bool>(m); }
  uint8_t Byte(std::string_view m) { return Get<uint8_t>(m); }
  int8_t SByte(std::string_view m) { return Get<int8_t>(m); }
  char16_t Char(std::string_view m) { return Get<char16_t>(m); }
  int16_t Int16(std::string_view m) { return Get<int16_t>(m); }
  int32_t Int32(std::string_view m) { return Get<int32_t>(m); }
  int64_t Int64(std::string_view m) { return Get<int64_t>(m); }
  uint16_t UInt16(std::string_view m) { return Get<uint16_t>(m); }
  uint32_t UInt32(std::string_view m) { return Get<uint32_t>(m); }
  uint64_t UInt64(std::string_view m) { return Get<uint64_t>(m); }
  float Single(std::string_view m) { return Get<float>(m); }
  double Double(std::string_view m) { return Get<double>(m); }
  nrbf::Decimal Decimal(std::string_view m) { return Get<nrbf::Decimal>(m); }
  nrbf::TimeSpan TimeSpan(std::string_view m) { return Get<nrbf::TimeSpan>(m); }
  nrbf::DateTime DateTime(std::string_view m) { return Get<nrbf::DateTime>(m); }
  // A null string reads as "".
  std::string String(std::string_view m) { return Get<std::string>(m); }
  std::optional<std::string> NullableString(std::string_view m);

  // A null member gives a null reader (no failure).
  ObjectReader Object(std::string_view m, std::string_view expectedClass = {});
  // The items of an array member; of a List`1 member; the entries of a Dictionary`2 member. A null member
  // gives none (no failure). The views borrow from the graph.
  std::span<const Value> Array(std::string_view m);
  std::span<const Value> List(std::string_view m);
  std::vector<DictionaryEntry> Dictionary(std::string_view m);

  // Reading the items of those: `what` names the item in messages ("units[3]").
  template <class T>
  T As(const Value& value, std::string_view what) {
    if constexpr (std::is_same_v<T, std::string>) {
      return AsString(value, what);
    } else {
      const Primitive* p = AsPrimitive(value, PrimitiveTypeOf<T>, what);
      return p ? std::get<T>(*p) : T{};
    }
  }
  ObjectReader AsObject(const Value& value, std::string_view what, std::string_view expectedClass = {});

 private:
  ObjectReader(const Graph& graph, std::shared_ptr<bool> failed);

  template <class T>
  T Get(std::string_view member) {
    const Value* v = Require(member);
    return v ? As<T>(*v, member) : T{};
  }
  const Value* Require(std::string_view member);
  const Primitive* AsPrimitive(const Value& value, PrimitiveType type, std::string_view what);
  std::string AsString(const Value& value, std::string_view what);
  void Bind(Ref object, std::string_view expectedClass, std::string_view what);
  void Refuse(std::string_view what, std::string_view why);

  const Graph* graph_;
  const ClassNode* node_ = nullptr;
  bool null_ = false;
  std::shared_ptr<bool> failed_;
};

}  // namespace platform::nrbf
