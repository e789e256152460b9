#pragma once
// The object graph of one MS-NRBF stream, independent of the bytes: class objects and arrays are nodes
// (they have identity and may be shared), members and array items are values. Strings are plain values:
// the writer shares equal strings by itself.
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform::nrbf {

// The format's own numbering; 4 is unused by the format.
enum class PrimitiveType : uint8_t {
  Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9, SByte = 10,
  Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16, Null = 17, String = 18
};

enum class BinaryType : uint8_t {
  Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
  PrimitiveArray = 7
};

// A .NET decimal in its invariant text form: an optional '-', digits, an optional '.' and digits
// (at most 29 digits, at most 28 after the point), e.g. "-12.50".
struct Decimal {
  std::string text;
  auto operator<=>(const Decimal&) const = default;
};

struct TimeSpan {
  int64_t ticks = 0;  // 100 ns units, may be negative
  auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  int64_t ticks = 0;  // 100 ns units since 0001-01-01, at most DateTime::kMaxTicks
  DateTimeKind kind = DateTimeKind::Unspecified;
  static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  auto operator<=>(const DateTime&) const = default;
};

// One value of a primitive type. Char is a UTF-16 code unit outside the surrogate range.
using Primitive = std::variant<bool, uint8_t, char16_t, Decimal, double, int16_t, int32_t, int64_t, int8_t, float,
                               TimeSpan, DateTime, uint16_t, uint32_t, uint64_t>;

namespace detail {
inline constexpr PrimitiveType kPrimitiveTypes[] = {
    PrimitiveType::Boolean, PrimitiveType::Byte,  PrimitiveType::Char,     PrimitiveType::Decimal,
    PrimitiveType::Double,  PrimitiveType::Int16, PrimitiveType::Int32,    PrimitiveType::Int64,
    PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
    PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64};
template <class T, size_t I = 0>
constexpr size_t PrimitiveIndex() {
  static_assert(I < std::variant_size_v<Primitive>, "not a primitive alternative");
  if constexpr (std::is_same_v<T, std::variant_alternative_t<I, Primitive>>) {
    return I;
  } else {
    return PrimitiveIndex<T, I + 1>();
  }
}
}  // namespace detail

// The primitive type of a C++ alternative of Primitive, e.g. PrimitiveTypeOf<int32_t> == Int32.
template <class T>
inline constexpr PrimitiveType PrimitiveTypeOf = detail::kPrimitiveTypes[detail::PrimitiveIndex<T>()];

PrimitiveType TypeOf(const Primitive& value);
// A type a primitive value can have (not Null, String or the unused 4).
bool IsValueType(PrimitiveType type);
std::string_view Name(PrimitiveType type);        // "Int32", for messages
std::string_view SystemTypeName(PrimitiveType type);  // "System.Int32"

// The declared type of a member or of an array's items.
struct TypeInfo {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray only
  std::string className;                        // SystemClass and Class only
  std::string libraryName;                      // Class only

  static TypeInfo Of(PrimitiveType type);
  static TypeInfo String();
  static TypeInfo Object();
  static TypeInfo SystemClass(std::string name);
  static TypeInfo Class(std::string name, std::string library);
  static TypeInfo ObjectArray();
  static TypeInfo StringArray();
  static TypeInfo PrimitiveArray(PrimitiveType type);

  bool isArray() const;
  bool operator==(const TypeInfo&) const = default;
};
std::string Describe(const TypeInfo& type);  // for messages

struct Member {
  std::string name;
  TypeInfo type;
  bool operator==(const Member&) const = default;
};

// One class's name, library and members. An empty library name means a system class (no library record).
struct ClassLayout {
  std::string name;
  std::string libraryName;
  std::vector<Member> members;

  bool isSystem() const { return libraryName.empty(); }
  // Index of the member called `member`, or -1.
  int IndexOf(std::string_view member) const;
  bool operator==(const ClassLayout&) const = default;
};

// A node of a graph, by index.
struct Ref {
  uint32_t index = 0;
  auto operator<=>(const Ref&) const = default;
};

// std::monostate is null.
using Value = std::variant<std::monostate, Primitive, std::string, Ref>;

struct ClassNode {
  std::shared_ptr<const ClassLayout> layout;
  std::vector<Value> values;  // one per member of the layout, in its order
  // A .NET struct: written in place at its first use instead of after its user and referenced.
  bool valueType = false;
};

struct ArrayNode {
  TypeInfo element;
  std::vector<Value> items;
};

using Node = std::variant<ClassNode, ArrayNode>;

class Graph {
 public:
  Ref Add(ClassNode node);
  Ref Add(ArrayNode node);
  // The layout equal to `layout` this graph already holds, or a new one: objects of one class share it.
  std::shared_ptr<const ClassLayout> Intern(ClassLayout layout);

  size_t size() const { return nodes_.size(); }
  const Node* Find(Ref ref) const;  // nullptr when out of range
  Node* Find(Ref ref);
  const ClassNode* FindClass(Ref ref) const;  // nullptr when out of range or not a class object
  const ArrayNode* FindArray(Ref ref) const;
  ClassNode* FindClass(Ref ref);
  ArrayNode* FindArray(Ref ref);

  Ref root() const { return root_; }
  void SetRoot(Ref root) { root_ = root; }

 private:
  std::vector<Node> nodes_;
  std::multimap<std::string, std::shared_ptr<const ClassLayout>, std::less<>> layouts_;
  Ref root_;
};

}  // namespace platform::nrbf
