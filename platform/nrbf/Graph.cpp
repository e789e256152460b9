/*
 * Stores the nodes of an object graph, names and builds the types that describe them, and supplies
 * the checks of text, decimals and node types in the wire namespace. Nodes are only ever appended,
 * so a Ref, being an index, keeps its meaning for the graph's lifetime. A Node pointer from the
 * Find methods does not: a later Add may reallocate the vector and leave it dangling. Hold Refs
 * across an Add and look the node up again.
 */
#include "platform/nrbf/Graph.h"

#include "platform/nrbf/Wire.h"

namespace platform::nrbf {

// The table must list its types in the order of the variant's alternatives: an int32_t is
// alternative 6, and entry 6 is Int32.
PrimitiveType TypeOf(const Primitive& value) { return detail::kPrimitiveTypes[value.index()]; }

bool IsValueType(PrimitiveType type) {
  const auto t = static_cast<uint8_t>(type);
  // Tested on the number, so a value cast from an arbitrary byte is refused as well. Null (17) and
  // String (18) lie above the range.
  return t >= 1 && t <= 16 && t != 4;
}

std::string_view Name(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
  }
  // Reached only by a number that is no enumerator, such as 4.
  return "?";
}

std::string_view SystemTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "System.Boolean";
    case PrimitiveType::Byte: return "System.Byte";
    case PrimitiveType::Char: return "System.Char";
    case PrimitiveType::Decimal: return "System.Decimal";
    case PrimitiveType::Double: return "System.Double";
    case PrimitiveType::Int16: return "System.Int16";
    case PrimitiveType::Int32: return "System.Int32";
    case PrimitiveType::Int64: return "System.Int64";
    case PrimitiveType::SByte: return "System.SByte";
    case PrimitiveType::Single: return "System.Single";
    case PrimitiveType::TimeSpan: return "System.TimeSpan";
    case PrimitiveType::DateTime: return "System.DateTime";
    case PrimitiveType::UInt16: return "System.UInt16";
    case PrimitiveType::UInt32: return "System.UInt32";
    case PrimitiveType::UInt64: return "System.UInt64";
    case PrimitiveType::String: return "System.String";
    case PrimitiveType::Null: break;
  }
  // Null has no type name of its own and shares this fallback with unknown numbers.
  return "System.Object";
}

// The factories leave the fields a kind does not use empty or Null. The defaulted operator==
// compares all four fields, so a stray value in an unused one would make equal types differ.
TypeInfo TypeInfo::Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
TypeInfo TypeInfo::String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
TypeInfo TypeInfo::Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
TypeInfo TypeInfo::SystemClass(std::string name) {
  return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
}
TypeInfo TypeInfo::Class(std::string name, std::string library) {
  return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
}
TypeInfo TypeInfo::ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
TypeInfo TypeInfo::StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
TypeInfo TypeInfo::PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }

// Covers the three dedicated array kinds only; a Class or SystemClass whose name ends in "[]"
// gives false.
bool TypeInfo::isArray() const {
  return binaryType == BinaryType::ObjectArray || binaryType == BinaryType::StringArray ||
         binaryType == BinaryType::PrimitiveArray;
}

std::string Describe(const TypeInfo& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive: return std::string(Name(type.primitive));
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "system class " + type.className;
    // The library is left out, so classes of the same name from two libraries read alike in
    // messages.
    case BinaryType::Class: return "class " + type.className;
    case BinaryType::ObjectArray: return "Object[]";
    case BinaryType::StringArray: return "String[]";
    case BinaryType::PrimitiveArray: return std::string(Name(type.primitive)) + "[]";
  }
  return "?";
}

// An exact, case-sensitive search from the front; if a name occurs twice, the first one wins.
int ClassLayout::IndexOf(std::string_view member) const {
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i].name == member) return static_cast<int>(i);
  }
  return -1;
}

Ref Graph::Add(ClassNode node) {
  nodes_.emplace_back(std::move(node));
  // The new node is the last one, so its index is the size less one.
  return Ref{static_cast<uint32_t>(nodes_.size() - 1)};
}

Ref Graph::Add(ArrayNode node) {
  nodes_.emplace_back(std::move(node));
  return Ref{static_cast<uint32_t>(nodes_.size() - 1)};
}

// Several layouts may share a name and differ in library or members, hence the multimap: the name
// narrows the search and the full comparison decides.
std::shared_ptr<const ClassLayout> Graph::Intern(ClassLayout layout) {
  auto [first, last] = layouts_.equal_range(layout.name);
  for (auto it = first; it != last; ++it) {
    if (*it->second == layout) return it->second;
  }
  auto shared = std::make_shared<const ClassLayout>(std::move(layout));
  // The key is read from the shared copy because `layout` has been moved from by now.
  layouts_.emplace(shared->name, shared);
  return shared;
}

// A default Ref has index 0, so a root that was never set finds the first node, or nullptr in an
// empty graph.
const Node* Graph::Find(Ref ref) const { return ref.index < nodes_.size() ? &nodes_[ref.index] : nullptr; }
Node* Graph::Find(Ref ref) { return ref.index < nodes_.size() ? &nodes_[ref.index] : nullptr; }

const ClassNode* Graph::FindClass(Ref ref) const {
  const Node* node = Find(ref);
  // get_if yields nullptr when the node is of the other kind, so callers need a single null test
  // for both cases.
  return node ? std::get_if<ClassNode>(node) : nullptr;
}
const ArrayNode* Graph::FindArray(Ref ref) const {
  const Node* node = Find(ref);
  return node ? std::get_if<ArrayNode>(node) : nullptr;
}
ClassNode* Graph::FindClass(Ref ref) {
  Node* node = Find(ref);
  return node ? std::get_if<ClassNode>(node) : nullptr;
}
ArrayNode* Graph::FindArray(Ref ref) {
  Node* node = Find(ref);
  return node ? std::get_if<ArrayNode>(node) : nullptr;
}

namespace wire {

// Steps from one lead byte to the next, which fixes the sequence length and the range of the
// second byte. C3 A9 passes as a pair; ED A0 80, a surrogate, fails at its second byte. Empty text
// is valid.
bool IsValidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 are excluded, as they could only encode ASCII in two bytes.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;  // overlong
      if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;  // overlong
      if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    // Keeps the reads below inside the text. i is less than n here, so the subtraction cannot
    // wrap.
    if (n - i < len) return false;
    if (s[i + 1] < lo || s[i + 1] > hi) return false;
    for (size_t k = 2; k < len; ++k) {
      // From the third byte on, any continuation byte (binary 10xxxxxx) will do.
      if ((s[i + k] & 0xC0) != 0x80) return false;
    }
    i += len;
  }
  return true;
}

// "-12.50" counts 2 whole and 2 fraction digits and passes. ".5", "5.", "+1" and an empty text
// fail, since each part present needs a digit and only '-' may lead.
bool IsValidDecimal(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t whole = 0, fraction = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++whole;
  if (whole == 0) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++fraction;
    if (fraction == 0) return false;
  }
  // Reaching the end rules out trailing characters such as an exponent. Leading zeros count as
  // digits: "0." may be followed by 28 digits, 29 in all.
  return i == text.size() && whole + fraction <= 29 && fraction <= 28;
}

// Tells whether a node may stand where `type` is declared. For Object and the class kinds any node
// passes, as names are not compared here.
bool NodeFits(const TypeInfo& type, const Node& node) {
  const auto* array = std::get_if<ArrayNode>(&node);
  switch (type.binaryType) {
    case BinaryType::Object:
    case BinaryType::SystemClass:
    case BinaryType::Class: return true;
    case BinaryType::ObjectArray: return array && array->element.binaryType == BinaryType::Object;
    case BinaryType::StringArray: return array && array->element.binaryType == BinaryType::String;
    case BinaryType::PrimitiveArray:
      return array && array->element.binaryType == BinaryType::Primitive && array->element.primitive == type.primitive;
    // Primitive and String values are held directly in a Value and are never nodes.
    default: return false;
  }
}

// The fewest bytes one value of the type can take, a lower bound for the types of variable length.
size_t MinRawSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    // A Char is written as UTF-8, so one byte is its minimum, not its fixed size.
    case PrimitiveType::Char: return 1;
    case PrimitiveType::Decimal: return 2;  // length byte and one digit
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    // Double, Int64, UInt64, TimeSpan and DateTime take 8 bytes each.
    default: return 8;
  }
}

}  // namespace wire
}  // namespace platform::nrbf
