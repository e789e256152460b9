/*
 * Turns a graph into bytes by draining a queue of nodes, beginning with the root. Writing a node
 * gives ids to what it refers to and queues those objects, so output grows breadth first while
 * value-type objects recurse in place. One counter serves nodes, strings and libraries, and an id
 * is fixed before the record that uses it goes out. Library records have to be emitted between
 * other records, before the record that names them. A check that fails throws, which drops the
 * partial output and makes the result empty.
 */
#include "platform/nrbf/Writer.h"

#include <bit>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "platform/nrbf/Wire.h"

namespace platform::nrbf {
namespace {

// Value-type objects nest by recursion; a graph built by our own code never comes near this.
constexpr int kMaxInlineDepth = 64;

// Carries a failure from any depth of the recursion up to Write, which catches it and logs the
// message.
struct WriteError {
  std::string message;
};

// Since this does not return, callers can use a pointer or value straight after the check that
// guards it.
[[noreturn]] void Fail(std::string message) { throw WriteError{std::move(message)}; }

class Emitter {
 public:
  explicit Emitter(const Graph& graph)
      : graph_(graph), ids_(graph.size(), 0), written_(graph.size(), false) {}

  std::vector<uint8_t> Run() {
    if (!graph_.Find(graph_.root())) Fail("the root is not a node of the graph");
    // Scheduled before anything else takes an id, so the root gets id 1.
    const int32_t rootId = Schedule(graph_.root());
    U8(wire::SerializedStreamHeader);
    I32(rootId);
    I32(wire::kHeaderId);
    I32(wire::kMajorVersion);
    I32(wire::kMinorVersion);
    // WriteNode may append to the queue while this loop runs; the loop ends once no written node
    // has referred to a new one.
    while (!queue_.empty()) {
      const uint32_t index = queue_.front();
      queue_.pop_front();
      if (!written_[index]) WriteNode(index, 0);
    }
    U8(wire::MessageEnd);
    // Moves the buffer out, so an Emitter is good for one Run.
    return std::move(out_);
  }

 private:
  // --- bytes ---
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) { U64N(v, 2); }
  void U32(uint32_t v) { U64N(v, 4); }
  void I32(int32_t v) { U64N(static_cast<uint32_t>(v), 4); }
  // Little-endian, lowest byte first: 258 in four bytes goes out as 02 01 00 00.
  void U64N(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Called before a size is narrowed to 32 bits, so a count cannot wrap or turn negative in the
  // stream.
  void Length(size_t n, std::string_view what) {
    if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max())) Fail(std::string(what) + " too long");
  }
  // Length prefix in groups of seven bits, low group first, with the top bit set while more
  // follow. A size of 300 gives AC 02. The do-while makes an empty string still write its single
  // 00 byte.
  void Lps(std::string_view s) {
    Length(s.size(), "string");
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      U8(b);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }
  void Text(std::string_view s, std::string_view what) {
    if (!wire::IsValidUtf8(s)) Fail(std::string(what) + " is not valid UTF-8");
    Lps(s);
  }

  // --- ids ---
  int32_t NewId() {
    if (next_ == std::numeric_limits<int32_t>::max()) Fail("too many objects");
    return next_++;
  }
  // Id 0 means not yet used, so a node enters the queue at its first reference and later calls
  // return the same id. The index must already be known to exist, because ids_ is read without a
  // check.
  int32_t Schedule(Ref ref) {
    if (ids_[ref.index] == 0) {
      ids_[ref.index] = NewId();
      queue_.push_back(ref.index);
    }
    return ids_[ref.index];
  }

  // Emits the record as a side effect on first sight of a name, so a call in the middle of another
  // record would corrupt it. AdditionalInfo and WriteClass later look the id up with at(), which
  // relies on this call having come first.
  int32_t Library(const std::string& name) {
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    const int32_t id = NewId();
    libraries_.emplace(name, id);
    U8(wire::BinaryLibrary);
    I32(id);
    Text(name, "library name");
    return id;
  }

  // --- types ---
  static void CheckType(const TypeInfo& t, const std::string& where) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!IsValueType(t.primitive)) Fail(where + ": not a primitive value type");
        break;
      case BinaryType::Class:
        if (t.libraryName.empty()) Fail(where + ": a class type needs a library");
        // A Class needs a name as well as a library, so it shares the SystemClass check.
        [[fallthrough]];
      case BinaryType::SystemClass:
        if (t.className.empty()) Fail(where + ": class type without a name");
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray: break;
      default: Fail(where + ": unknown binary type");
    }
  }
  // Libraries named by a type must precede the record that names them.
  void LibrariesOf(const TypeInfo& t) {
    if (t.binaryType == BinaryType::Class) Library(t.libraryName);
  }
  void AdditionalInfo(const TypeInfo& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
      case BinaryType::SystemClass: Text(t.className, "type name"); break;
      case BinaryType::Class:
        Text(t.className, "type name");
        I32(libraries_.at(t.libraryName));
        break;
      default: break;
    }
  }

  // --- values ---
  void Raw(const Primitive& p, const std::string& where) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) {
            U8(v ? 1 : 0);
          } else if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t>) {
            U8(static_cast<uint8_t>(v));
          } else if constexpr (std::is_same_v<T, char16_t>) {
            // One UTF-16 unit is encoded alone, and half of a surrogate pair has no UTF-8 form.
            // Other values take one to three bytes: 0x20AC becomes E2 82 AC.
            if (wire::IsSurrogate(v)) Fail(where + ": a Char cannot be a lone surrogate");
            if (v < 0x80) {
              U8(static_cast<uint8_t>(v));
            } else if (v < 0x800) {
              U8(static_cast<uint8_t>(0xC0 | (v >> 6)));
              U8(static_cast<uint8_t>(0x80 | (v & 0x3F)));
            } else {
              U8(static_cast<uint8_t>(0xE0 | (v >> 12)));
              U8(static_cast<uint8_t>(0x80 | ((v >> 6) & 0x3F)));
              U8(static_cast<uint8_t>(0x80 | (v & 0x3F)));
            }
          } else if constexpr (std::is_same_v<T, Decimal>) {
            if (!wire::IsValidDecimal(v.text)) Fail(where + ": bad decimal \"" + v.text + "\"");
            Lps(v.text);
          } else if constexpr (std::is_same_v<T, double>) {
            U64N(std::bit_cast<uint64_t>(v), 8);
          } else if constexpr (std::is_same_v<T, float>) {
            U64N(std::bit_cast<uint32_t>(v), 4);
          } else if constexpr (std::is_same_v<T, TimeSpan>) {
            U64N(static_cast<uint64_t>(v.ticks), 8);
          } else if constexpr (std::is_same_v<T, DateTime>) {
            // Ticks and kind share one 64-bit word, with kind in the top two bits. Negative ticks
            // would set those bits and change the kind.
            if (v.ticks < 0 || v.ticks > DateTime::kMaxTicks) Fail(where + ": DateTime ticks out of range");
            if (static_cast<uint8_t>(v.kind) > 2) Fail(where + ": bad DateTime kind");
            U64N(static_cast<uint64_t>(v.ticks) | (static_cast<uint64_t>(v.kind) << 62), 8);
          } else {
            // Going through the unsigned type of the same width keeps the two's complement bits:
            // -2 as a 16-bit value goes out as FE FF.
            U64N(static_cast<std::make_unsigned_t<T>>(v), sizeof(T));
          }
        },
        p);
  }

  // Equality is by content, across the whole stream. A null string does not come here but is
  // written as ObjectNull, so it stays distinct from an empty one.
  void String(const std::string& s) {
    auto it = strings_.find(s);
    if (it != strings_.end()) {
      U8(wire::MemberReference);
      I32(it->second);
      return;
    }
    const int32_t id = NewId();
    strings_.emplace(s, id);
    U8(wire::BinaryObjectString);
    I32(id);
    Text(s, "string");
  }

  void WriteValue(const TypeInfo& type, const Value& value, int depth, const std::string& where) {
    // A declared primitive has no record header, just its raw bytes, so the value must match the
    // type exactly and null is refused.
    if (type.binaryType == BinaryType::Primitive) {
      const auto* p = std::get_if<Primitive>(&value);
      if (!p || TypeOf(*p) != type.primitive) Fail(where + ": expected a " + std::string(Name(type.primitive)));
      Raw(*p, where);
      return;
    }
    if (std::holds_alternative<std::monostate>(value)) {
      U8(wire::ObjectNull);
    } else if (const auto* p = std::get_if<Primitive>(&value)) {
      // Under an Object declaration the reader cannot know the primitive's type, so a type byte
      // goes ahead of the value.
      if (type.binaryType != BinaryType::Object) Fail(where + ": a primitive where " + Describe(type) + " is declared");
      U8(wire::MemberPrimitiveTyped);
      U8(static_cast<uint8_t>(TypeOf(*p)));
      Raw(*p, where);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      if (type.binaryType != BinaryType::String && type.binaryType != BinaryType::Object) {
        Fail(where + ": a string where " + Describe(type) + " is declared");
      }
      String(*s);
    } else {
      const Ref ref = std::get<Ref>(value);
      const Node* node = graph_.Find(ref);
      if (!node) Fail(where + ": reference to a missing node " + std::to_string(ref.index));
      if (!wire::NodeFits(type, *node)) Fail(where + ": the object does not fit " + Describe(type));
      const auto* cls = std::get_if<ClassNode>(node);
      if (cls && cls->valueType && ids_[ref.index] == 0) {
        // The id is set before descending because WriteClass reads it, and because an object that
        // reaches itself then finds a non-zero id and writes a reference instead of recursing
        // forever.
        ids_[ref.index] = NewId();
        WriteNode(ref.index, depth + 1);
      } else {
        const int32_t id = Schedule(ref);
        U8(wire::MemberReference);
        I32(id);
      }
    }
  }

  void WriteNode(uint32_t index, int depth) {
    // Queued nodes start again at 0, so this counts in-place nesting alone. Depth 64 is still
    // written; 65 fails.
    if (depth > kMaxInlineDepth) Fail("value-type objects nested too deep");
    written_[index] = true;
    const Node& node = *graph_.Find(Ref{index});
    if (const auto* cls = std::get_if<ClassNode>(&node)) {
      WriteClass(index, *cls, depth);
    } else {
      WriteArray(index, std::get<ArrayNode>(node), depth);
    }
  }

  void WriteClass(uint32_t index, const ClassNode& node, int depth) {
    if (!node.layout) Fail("object " + std::to_string(index) + " has no layout");
    const ClassLayout& layout = *node.layout;
    if (layout.name.empty()) Fail("object " + std::to_string(index) + " has a class without a name");
    if (node.values.size() != layout.members.size()) {
      Fail("object of " + layout.name + " has " + std::to_string(node.values.size()) + " values for " +
           std::to_string(layout.members.size()) + " members");
    }
    const int32_t id = ids_[index];
    auto key = std::make_pair(layout.name, layout.libraryName);
    auto meta = metadata_.find(key);
    if (meta != metadata_.end()) {
      // Comparing pointers first skips the member-by-member comparison when objects share one
      // layout. Separate but equal layouts are accepted.
      if (meta->second.layout != &layout && *meta->second.layout != layout) {
        Fail("class " + layout.name + " is written with two different layouts");
      }
      U8(wire::ClassWithId);
      I32(id);
      I32(meta->second.id);
    } else {
      for (size_t i = 0; i < layout.members.size(); ++i) {
        const Member& m = layout.members[i];
        const std::string where = layout.name + "." + m.name;
        if (m.name.empty()) Fail(layout.name + ": a member without a name");
        for (size_t k = 0; k < i; ++k) {
          if (layout.members[k].name == m.name) Fail(where + ": member named twice");
        }
        CheckType(m.type, where);
      }
      if (!layout.isSystem()) Library(layout.libraryName);
      for (const Member& m : layout.members) LibrariesOf(m.type);
      // Registered before the member values are written, so an object of the same class nested in
      // place can already point at this id.
      metadata_.emplace(std::move(key), Meta{&layout, id});

      U8(layout.isSystem() ? wire::SystemClassWithMembersAndTypes : wire::ClassWithMembersAndTypes);
      I32(id);
      Text(layout.name, "class name");
      Length(layout.members.size(), "member list");
      I32(static_cast<int32_t>(layout.members.size()));
      for (const Member& m : layout.members) Text(m.name, "member name");
      // Type bytes for all members come first, then the extra details in the same member order.
      // Members such as strings add nothing in the second pass.
      for (const Member& m : layout.members) U8(static_cast<uint8_t>(m.type.binaryType));
      for (const Member& m : layout.members) AdditionalInfo(m.type);
      if (!layout.isSystem()) I32(libraries_.at(layout.libraryName));
    }
    for (size_t i = 0; i < layout.members.size(); ++i) {
      WriteValue(layout.members[i].type, node.values[i], depth, layout.name + "." + layout.members[i].name);
    }
  }

  void WriteArray(uint32_t index, const ArrayNode& node, int depth) {
    const std::string where = "array of " + Describe(node.element);
    CheckType(node.element, where);
    Length(node.items.size(), "array");
    const int32_t id = ids_[index];
    const auto length = static_cast<int32_t>(node.items.size());
    const BinaryType kind = node.element.binaryType;
    if (kind == BinaryType::Primitive) {
      U8(wire::ArraySinglePrimitive);
      I32(id);
      I32(length);
      U8(static_cast<uint8_t>(node.element.primitive));
      // Items are raw values here, so the null runs used below cannot occur; a null item fails in
      // WriteValue.
      for (const Value& item : node.items) WriteValue(node.element, item, depth, where);
      return;
    }
    if (kind == BinaryType::String) {
      U8(wire::ArraySingleString);
      I32(id);
      I32(length);
    } else if (kind == BinaryType::Object) {
      U8(wire::ArraySingleObject);
      I32(id);
      I32(length);
    } else {
      LibrariesOf(node.element);
      U8(wire::BinaryArray);
      I32(id);
      U8(node.element.isArray() ? wire::JaggedArray : wire::SingleArray);
      I32(1);  // rank
      I32(length);
      U8(static_cast<uint8_t>(kind));
      AdditionalInfo(node.element);
    }
    // For items a, null, null, null, b the passes write a, one record with count 3, then b. A run
    // of 255 still fits the one-byte count; 256 needs the four-byte form.
    for (size_t i = 0; i < node.items.size();) {
      size_t run = 0;
      while (i + run < node.items.size() && std::holds_alternative<std::monostate>(node.items[i + run])) ++run;
      if (run == 0) {
        WriteValue(node.element, node.items[i], depth, where);
        ++i;
      } else if (run == 1) {
        U8(wire::ObjectNull);
      } else if (run < 256) {
        U8(wire::ObjectNullMultiple256);
        U8(static_cast<uint8_t>(run));
      } else {
        U8(wire::ObjectNullMultiple);
        I32(static_cast<int32_t>(run));
      }
      i += run;
    }
  }

  struct Meta {
    // Borrowed from the graph, which must outlive the Emitter.
    const ClassLayout* layout;
    // Id of the object whose record carried the layout.
    int32_t id;
  };

  const Graph& graph_;
  std::vector<uint8_t> out_;
  std::vector<int32_t> ids_;  // 0 until the node is first used
  std::vector<bool> written_;
  std::deque<uint32_t> queue_;
  std::unordered_map<std::string, int32_t> strings_;
  std::map<std::string, int32_t> libraries_;
  std::map<std::pair<std::string, std::string>, Meta> metadata_;  // by class name and library
  // Starts at 1 because 0 in ids_ marks an unused node.
  int32_t next_ = 1;
};

}  // namespace

std::vector<uint8_t> Write(const Graph& graph) {
  try {
    return Emitter(graph).Run();
  } catch (const WriteError& e) {
    engine::Debug::LogError("[Nrbf] cannot write: " + e.message);
    return {};
  }
}

}  // namespace platform::nrbf
