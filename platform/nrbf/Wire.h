#pragma once
// Record numbering and value rules shared by the reader and the writer (not part of the public API).
#include <cstdint>
#include <string_view>

#include "platform/nrbf/Graph.h"

namespace platform::nrbf::wire {

enum RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum BinaryArrayType : uint8_t { SingleArray = 0, JaggedArray = 1 };

constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;

bool IsValidUtf8(std::string_view text);
bool IsValidDecimal(std::string_view text);
inline bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
// Whether an object or array may sit where `type` (not Primitive) is declared. A Class or SystemClass
// member may hold an array too: arrays of classes are declared by their "T[]" name.
bool NodeFits(const TypeInfo& type, const Node& node);
// The fewest bytes one raw value of `type` takes (Char and Decimal vary).
size_t MinRawSize(PrimitiveType type);

}  // namespace platform::nrbf::wire
