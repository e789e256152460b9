/*
 * Parses an NRBF byte stream into a Graph, or refuses the whole stream with one log line. Parser
 * reads the records in stream order, gives each object a graph index and queues references as
 * Pending entries. After the end record, Resolve fills the queued slots, CheckTypes compares each
 * value with its declared type, and Walk checks cycles, height and reachability. That order
 * matters, because the later passes use a Ref as an index and need the placeholders gone. Errors
 * are thrown as ReadError and caught in Read, so a partly built graph is not returned.
 */
#include "platform/nrbf/Reader.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "platform/nrbf/Wire.h"

namespace platform::nrbf {
namespace {

// Inline records are read by recursion: this keeps the stack small whatever the caller's limit.
constexpr size_t kHardDepthLimit = 512;
// Index of the placeholder Ref that RecordValue returns for a reference. Resolve overwrites each
// one or fails, so none is left in a returned graph.
constexpr uint32_t kUnresolved = std::numeric_limits<uint32_t>::max();
// Marks an error that belongs to no byte position; Read then leaves out the "at byte" part.
constexpr size_t kNoOffset = std::numeric_limits<size_t>::max();

// Carries the cursor at the time of the throw, which may lie past the start of the field at fault.
struct ReadError {
  std::string message;
  size_t offset;
};

class Parser {
 public:
  // The options are kept by reference and must outlive the parser. The smaller depth limit wins: a
  // maxDepth of 2000 becomes 512, one of 100 stays 100.
  Parser(std::span<const uint8_t> bytes, const ReadOptions& options)
      : bytes_(bytes), options_(options), limits_(options.limits),
        depthLimit_(std::min(options.limits.maxDepth, kHardDepthLimit)) {}

  Graph Run() {
    if (bytes_.size() > limits_.maxInputBytes) {
      Fail("input of " + std::to_string(bytes_.size()) + " bytes exceeds the limit");
    }
    const int32_t rootId = Header();
    while (true) {
      const uint8_t type = U8("record type");
      if (type == wire::MessageEnd) break;
      TopLevel(type);
    }
    if (Left() != 0) Fail("trailing bytes after MessageEnd");
    // The passes below deal with nodes and ids rather than bytes, so their errors carry no offset
    // unless Resolve sets one.
    pos_ = kNoOffset;
    Resolve();
    // Looked up only now, since the root's record may stand anywhere in the stream. The id of a
    // string or library is refused, because Walk needs a node to start from.
    auto root = ids_.find(rootId);
    if (root == ids_.end() || root->second.kind != Kind::Node) {
      Fail("root id " + std::to_string(rootId) + " is not an object of the stream");
    }
    graph_.SetRoot(Ref{root->second.index});
    CheckTypes();
    Walk();
    return std::move(graph_);
  }

 private:
  enum class Kind : uint8_t { Node, String, Library };
  struct Entry {
    Kind kind;
    uint32_t index;
  };
  // Names the slot by node and index instead of by pointer: when the reference is read, the values
  // are still in a local vector of Class or Array and are moved into the node later.
  struct Pending {
    uint32_t node;
    uint32_t slot;
    int32_t id;
    size_t offset;
  };

  [[noreturn]] void Fail(std::string message) const { throw ReadError{std::move(message), pos_}; }

  // --- bytes ---
  size_t Left() const { return bytes_.size() - pos_; }
  void Need(size_t n, std::string_view what) const {
    // Compares with the bytes left rather than computing pos_ + n, which could wrap for a huge n.
    if (Left() < n) Fail("truncated " + std::string(what));
  }
  uint64_t Bytes(int n, std::string_view what) {
    Need(static_cast<size_t>(n), what);
    uint64_t v = 0;
    // Little-endian: the bytes 0x34 0x12 give 0x1234. The cast widens each byte before the shift,
    // which for eight-byte values goes up to 56 bits.
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += static_cast<size_t>(n);
    return v;
  }
  uint8_t U8(std::string_view what) { return static_cast<uint8_t>(Bytes(1, what)); }
  int32_t I32(std::string_view what) { return static_cast<int32_t>(static_cast<uint32_t>(Bytes(4, what))); }

  // The length prefix holds seven bits per byte, lowest first, with the top bit meaning that more
  // follow: 0xAC 0x02 gives 44 + (2 << 7) = 300.
  std::string Lps(std::string_view what) {
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      const uint8_t b = U8(what);
      // The fifth byte supplies bits 28 to 30. A value above 7 would need more than 31 bits or
      // announce a sixth byte, so this also ends the loop.
      if (i == 4 && b > 0x07) Fail("bad length of " + std::string(what));
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) {
        // Keeps one spelling per length: 0x85 0x00 would be a second form of 5. A lone 0 byte is
        // still the normal empty string.
        if (i > 0 && b == 0) Fail("overlong length of " + std::string(what));
        break;
      }
    }
    if (length > limits_.maxStringBytes) {
      Fail(std::string(what) + " of " + std::to_string(length) + " bytes exceeds the limit");
    }
    // Both the limit and the remaining input are checked before the string is built, so a large
    // claimed length allocates nothing.
    Need(length, what);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    if (!wire::IsValidUtf8(s)) Fail(std::string(what) + " is not valid UTF-8");
    return s;
  }
  std::string Name(std::string_view what) {
    std::string s = Lps(what);
    if (s.empty()) Fail("empty " + std::string(what));
    return s;
  }

  // --- bookkeeping ---
  void Register(int32_t id, Kind kind, uint32_t index) {
    // Objects, strings and libraries share this one id space, and maxObjects counts all three
    // together.
    if (id <= 0) Fail("bad id " + std::to_string(id));
    if (ids_.size() >= limits_.maxObjects) Fail("more objects than the limit");
    if (!ids_.emplace(id, Entry{kind, index}).second) Fail("duplicate id " + std::to_string(id));
  }
  void CountValues(size_t n) {
    // A running total over the whole stream. Class and Array call this before they reserve storage
    // for the values.
    values_ += n;
    if (values_ > limits_.maxValues) Fail("more values than the limit");
  }
  void CountString(size_t n) {
    // Counts the strings of string records, and again each copy that Resolve makes of them.
    stringBytes_ += n;
    if (stringBytes_ > limits_.maxTotalStringBytes) Fail("more string bytes than the limit");
  }
  void Depth(int depth) const {
    // Class and Array check this on entry, which bounds the recursion through RecordValue. A
    // top-level record has depth 1.
    if (static_cast<size_t>(depth) > depthLimit_) Fail("records nested deeper than the limit");
  }

  // --- records ---
  int32_t Header() {
    if (U8("header") != wire::SerializedStreamHeader) Fail("not an NRBF stream (no header record)");
    const int32_t rootId = I32("header");
    I32("header");  // header id: unused by a plain object stream
    const int32_t major = I32("header");
    const int32_t minor = I32("header");
    if (major != wire::kMajorVersion || minor != wire::kMinorVersion) {
      Fail("unsupported version " + std::to_string(major) + "." + std::to_string(minor));
    }
    if (rootId <= 0) Fail("bad root id " + std::to_string(rootId));
    return rootId;
  }

  // The index or string a record returns is dropped here; ids_ already maps the record's id to it,
  // and that is how references find it.
  void TopLevel(uint8_t type) {
    switch (type) {
      case wire::BinaryLibrary: Library(); return;
      case wire::BinaryObjectString: StringRecord(); return;
      case wire::ClassWithId:
      case wire::SystemClassWithMembersAndTypes:
      case wire::ClassWithMembersAndTypes: Class(type, 1, false); return;
      case wire::BinaryArray:
      case wire::ArraySinglePrimitive:
      case wire::ArraySingleObject:
      case wire::ArraySingleString: Array(type, 1); return;
      default: Unexpected(type, " at top level");
    }
  }

  [[noreturn]] void Unexpected(uint8_t type, std::string_view where) const {
    if (type == wire::SystemClassWithMembers || type == wire::ClassWithMembers) {
      Fail("class records without member types are not read");
    }
    Fail("unexpected record type " + std::to_string(type) + std::string(where));
  }

  void Library() {
    const int32_t id = I32("library");
    std::string name = Name("library name");
    // The index is the size before the push, so it points at the entry added next. The vectors for
    // strings and nodes are numbered the same way.
    Register(id, Kind::Library, static_cast<uint32_t>(libraries_.size()));
    libraries_.push_back(std::move(name));
  }

  // Keeps one copy in strings_ for references by id and returns another for the slot being read.
  std::string StringRecord() {
    const int32_t id = I32("string");
    std::string s = Lps("string");
    CountString(s.size());
    Register(id, Kind::String, static_cast<uint32_t>(strings_.size()));
    strings_.push_back(s);
    return s;
  }

  // Unlike object references, library ids are not deferred: the library record must come first.
  // The result refers into libraries_, so copy it before another library is read.
  const std::string& LibraryName(int32_t id) const {
    auto it = ids_.find(id);
    if (it == ids_.end() || it->second.kind != Kind::Library) {
      Fail("library id " + std::to_string(id) + " not defined before its use");
    }
    return libraries_[it->second.index];
  }

  // Reads the extra data that a type byte calls for: a primitive type, a class name, or a class
  // name and library id. The other kinds have none.
  TypeInfo Additional(uint8_t binaryType) {
    switch (binaryType) {
      case static_cast<uint8_t>(BinaryType::Primitive):
      case static_cast<uint8_t>(BinaryType::PrimitiveArray): {
        const auto primitive = static_cast<PrimitiveType>(U8("type info"));
        if (!IsValueType(primitive)) Fail("bad primitive type " + std::to_string(static_cast<int>(primitive)));
        return binaryType == 0 ? TypeInfo::Of(primitive) : TypeInfo::PrimitiveArray(primitive);
      }
      case static_cast<uint8_t>(BinaryType::String): return TypeInfo::String();
      case static_cast<uint8_t>(BinaryType::Object): return TypeInfo::Object();
      case static_cast<uint8_t>(BinaryType::SystemClass): return TypeInfo::SystemClass(Name("type name"));
      case static_cast<uint8_t>(BinaryType::Class): {
        // Read into a local first, because C++ leaves the order of argument evaluation open and
        // the name precedes the library id in the stream.
        std::string name = Name("type name");
        return TypeInfo::Class(std::move(name), LibraryName(I32("type info")));
      }
      case static_cast<uint8_t>(BinaryType::ObjectArray): return TypeInfo::ObjectArray();
      case static_cast<uint8_t>(BinaryType::StringArray): return TypeInfo::StringArray();
      default: Fail("bad binary type " + std::to_string(binaryType));
    }
  }

  // Returns the graph index of the new node. inPlace is true when the record stands inside another
  // object or array, and is stored in the node.
  uint32_t Class(uint8_t type, int depth, bool inPlace) {
    Depth(depth);
    const int32_t id = I32("class record");
    std::shared_ptr<const ClassLayout> layout;
    if (type == wire::ClassWithId) {
      // This short form has no names or types. It gives the id of an earlier object whose record
      // described the class, and shares that layout.
      const int32_t metadataId = I32("class record");
      auto it = metadata_.find(metadataId);
      if (it == metadata_.end()) Fail("ClassWithId refers to unknown class metadata " + std::to_string(metadataId));
      layout = it->second;
    } else {
      ClassLayout l;
      l.name = Name("class name");
      // Both checks come before the members, so a stream holds at most one described layout per
      // allowed class and no hostile layout is ever read past its name.
      if (!options_.allowedClasses.contains(l.name)) Fail("class '" + l.name + "' is not allowed");
      // Further objects of a class must use ClassWithId, so a second full description is an error
      // even if it is identical.
      if (!described_.insert(l.name).second) Fail("class '" + l.name + "' described twice");
      const int32_t count = I32("member count");
      if (count < 0 || static_cast<size_t>(count) > limits_.maxMembers) {
        Fail("member count " + std::to_string(count) + " out of range");
      }
      // Each member takes at least a name byte and a type byte.
      Need(2 * static_cast<size_t>(count), "member list");
      l.members.resize(static_cast<size_t>(count));
      // The views point into the names in l.members. That vector already has its final size, so
      // they stay valid while the loop runs.
      std::set<std::string_view> names;
      for (Member& m : l.members) {
        m.name = Name("member name");
        if (!names.insert(m.name).second) Fail("member '" + m.name + "' of " + l.name + " named twice");
      }
      std::vector<uint8_t> types(l.members.size());
      // The type bytes come as one block, followed by the extra data in the same order, so the two
      // loops cannot be merged.
      for (uint8_t& t : types) t = U8("member types");
      for (size_t i = 0; i < types.size(); ++i) l.members[i].type = Additional(types[i]);
      if (type == wire::ClassWithMembersAndTypes) l.libraryName = LibraryName(I32("class record"));
      layout = std::make_shared<const ClassLayout>(std::move(l));
    }
    // The node is added, still empty, before its values are read. Nested records add nodes of
    // their own, and adding this one later would make the index wrong.
    const auto index = static_cast<uint32_t>(graph_.size());
    Register(id, Kind::Node, index);
    // Stored before the values are read, so that an object nested in the first one of its class,
    // such as the next node of a linked list, can already refer to this layout.
    if (type != wire::ClassWithId) metadata_.emplace(id, layout);
    graph_.Add(ClassNode{layout, {}, inPlace});
    // Pushed together with each graph_.Add, here and in Array, so nodeIds_[i] is the stream id of
    // node i.
    nodeIds_.push_back(id);

    const size_t count = layout->members.size();
    CountValues(count);
    std::vector<Value> values;
    values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      const TypeInfo& t = layout->members[i].type;
      // The layout already gives the type of a primitive member, so its bytes follow without a
      // record type. Other members are full records.
      if (t.binaryType == BinaryType::Primitive) {
        values.emplace_back(Raw(t.primitive));
      } else {
        size_t run = 0;
        values.push_back(RecordValue(index, static_cast<uint32_t>(i), depth, false, run));
      }
    }
    // Looked up again by index, because nested records may have added nodes to the graph since
    // this one.
    graph_.FindClass(Ref{index})->values = std::move(values);
    return index;
  }

  uint32_t Array(uint8_t type, int depth) {
    Depth(depth);
    const int32_t id = I32("array record");
    TypeInfo element;
    int32_t length = 0;
    if (type == wire::BinaryArray) {
      const uint8_t shape = U8("array record");
      // Both accepted shapes are read alike as one list of items; in a jagged array the items are
      // themselves arrays.
      if (shape != wire::SingleArray && shape != wire::JaggedArray) {
        Fail("unsupported array shape " + std::to_string(shape));
      }
      const int32_t rank = I32("array record");
      if (rank != 1) Fail("unsupported array rank " + std::to_string(rank));
      length = I32("array length");
      element = Additional(U8("array record"));
    } else {
      length = I32("array length");
      if (type == wire::ArraySinglePrimitive) {
        const auto primitive = static_cast<PrimitiveType>(U8("array record"));
        if (!IsValueType(primitive)) Fail("bad primitive type " + std::to_string(static_cast<int>(primitive)));
        element = TypeInfo::Of(primitive);
      } else {
        element = type == wire::ArraySingleString ? TypeInfo::String() : TypeInfo::Object();
      }
    }
    if (length < 0 || static_cast<size_t>(length) > limits_.maxArrayLength) {
      Fail("array length " + std::to_string(length) + " out of range");
    }
    const auto n = static_cast<size_t>(length);
    const bool primitive = element.binaryType == BinaryType::Primitive;
    // Refuses a length that the remaining bytes cannot hold before storage is reserved. Other
    // arrays have no such bound per item, since a short null run can stand for many items.
    if (primitive) Need(n * wire::MinRawSize(element.primitive), "array");
    CountValues(n);

    const auto index = static_cast<uint32_t>(graph_.size());
    Register(id, Kind::Node, index);
    graph_.Add(ArrayNode{element, {}});
    nodeIds_.push_back(id);

    std::vector<Value> items;
    items.reserve(n);
    while (items.size() < n) {
      if (primitive) {
        items.emplace_back(Raw(element.primitive));
        continue;
      }
      // Stays 0 for a single value, null included; otherwise it is the number of nulls that the
      // record stands for.
      size_t run = 0;
      Value v = RecordValue(index, static_cast<uint32_t>(items.size()), depth, true, run);
      if (run == 0) {
        items.push_back(std::move(v));
      } else {
        // With a length of 5 and 3 items read, a run of 2 fits and a run of 3 is refused.
        if (run > n - items.size()) Fail("null run past the end of the array");
        // New elements are default-constructed, which for Value means null.
        items.resize(items.size() + run);
      }
    }
    graph_.FindArray(Ref{index})->items = std::move(items);
    return index;
  }

  // One member or item written as a record. `run` is set for a run of nulls (arrays only).
  Value RecordValue(uint32_t node, uint32_t slot, int depth, bool inArray, size_t& run) {
    // Loops because library records may stand in front of a value: each is stored and the next
    // record is read. The other cases return or throw.
    while (true) {
      const uint8_t type = U8("value record");
      switch (type) {
        case wire::BinaryLibrary: Library(); continue;
        case wire::BinaryObjectString: return StringRecord();
        case wire::MemberReference: {
          // Taken before the id is read, so that a later error points at the reference itself.
          const size_t at = pos_;
          const int32_t id = I32("reference");
          if (id <= 0) Fail("bad reference id " + std::to_string(id));
          // Queued even when the id is already known, so backward and forward references take the
          // same path.
          pending_.push_back(Pending{node, slot, id, at});
          return Ref{kUnresolved};
        }
        case wire::ObjectNull: return std::monostate{};
        case wire::ObjectNullMultiple256:
        case wire::ObjectNullMultiple: {
          // A member slot holds exactly one value, so only arrays can take a run.
          if (!inArray) Fail("a null run outside an array");
          const int64_t count = type == wire::ObjectNullMultiple256 ? U8("null run") : I32("null run");
          // Zero must not pass: Array takes a run of 0 to mean a single value.
          if (count <= 0) Fail("empty null run");
          run = static_cast<size_t>(count);
          return std::monostate{};
        }
        // The value brings its own type byte, for instance an Int32 in an Object member. Whether
        // the slot may hold it is decided later in Fits.
        case wire::MemberPrimitiveTyped: {
          const auto primitive = static_cast<PrimitiveType>(U8("primitive"));
          if (!IsValueType(primitive)) Fail("bad primitive type " + std::to_string(static_cast<int>(primitive)));
          return Raw(primitive);
        }
        case wire::ClassWithId:
        case wire::SystemClassWithMembersAndTypes:
        case wire::ClassWithMembersAndTypes: return Ref{Class(type, depth + 1, true)};
        case wire::BinaryArray:
        case wire::ArraySinglePrimitive:
        case wire::ArraySingleObject:
        case wire::ArraySingleString: return Ref{Array(type, depth + 1)};
        default: Unexpected(type, " for a value");
      }
    }
  }

  // Reads a bare value whose type is already known. The fixed-size types differ only in width and
  // cast; Decimal and Char have variable length.
  Primitive Raw(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Boolean: {
        const uint8_t b = U8("Boolean");
        // Only 0 and 1 are accepted, so each Boolean has one encoding.
        if (b > 1) Fail("bad Boolean " + std::to_string(b));
        return b == 1;
      }
      case PrimitiveType::Byte: return U8("Byte");
      case PrimitiveType::SByte: return static_cast<int8_t>(U8("SByte"));
      case PrimitiveType::Char: return Char();
      case PrimitiveType::Decimal: {
        std::string text = Lps("Decimal");
        if (!wire::IsValidDecimal(text)) Fail("bad Decimal");
        return Decimal{std::move(text)};
      }
      // Reinterprets the bits as they are; a static_cast would convert the integer's numeric value
      // instead.
      case PrimitiveType::Double: return std::bit_cast<double>(Bytes(8, "Double"));
      case PrimitiveType::Single: return std::bit_cast<float>(static_cast<uint32_t>(Bytes(4, "Single")));
      case PrimitiveType::Int16: return static_cast<int16_t>(Bytes(2, "Int16"));
      case PrimitiveType::Int32: return static_cast<int32_t>(Bytes(4, "Int32"));
      case PrimitiveType::Int64: return static_cast<int64_t>(Bytes(8, "Int64"));
      case PrimitiveType::UInt16: return static_cast<uint16_t>(Bytes(2, "UInt16"));
      case PrimitiveType::UInt32: return static_cast<uint32_t>(Bytes(4, "UInt32"));
      case PrimitiveType::UInt64: return Bytes(8, "UInt64");
      case PrimitiveType::TimeSpan: return TimeSpan{static_cast<int64_t>(Bytes(8, "TimeSpan"))};
      case PrimitiveType::DateTime: {
        const uint64_t raw = Bytes(8, "DateTime");
        // The top two bits hold the kind and the lower 62 the ticks: 0x4000000000000005 gives kind
        // 1 and 5 ticks.
        const auto kind = static_cast<uint8_t>(raw >> 62);
        const auto ticks = static_cast<int64_t>(raw & ((uint64_t{1} << 62) - 1));
        if (kind > 2) Fail("bad DateTime kind");
        // The mask has cleared the top bits, so ticks cannot be negative and the upper bound is
        // enough.
        if (ticks > DateTime::kMaxTicks) Fail("DateTime ticks out of range");
        return DateTime{ticks, static_cast<DateTimeKind>(kind)};
      }
      default: Fail("bad primitive type");
    }
  }

  // One UTF-16 code unit, written as UTF-8 (1 to 3 bytes; surrogates cannot be written).
  char16_t Char() {
    const uint8_t c = U8("Char");
    if (c < 0x80) return c;
    // Two-byte form: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9. Lead bytes 0xC0 and 0xC1 are left
    // out, as they could only spell values below 0x80.
    if (c >= 0xC2 && c <= 0xDF) {
      const uint8_t c1 = U8("Char");
      if ((c1 & 0xC0) != 0x80) Fail("bad Char");
      return static_cast<char16_t>(((c & 0x1F) << 6) | (c1 & 0x3F));
    }
    if (c >= 0xE0 && c <= 0xEF) {
      const uint8_t c1 = U8("Char");
      const uint8_t c2 = U8("Char");
      if ((c1 & 0xC0) != 0x80 || (c2 & 0xC0) != 0x80) Fail("bad Char");
      const auto v = static_cast<char16_t>(((c & 0x0F) << 12) | ((c1 & 0x3F) << 6) | (c2 & 0x3F));
      // Three-byte form: 0xE2 0x82 0xAC gives 0x20AC. A result below 0x800 has a shorter spelling
      // and is refused.
      if (v < 0x800 || wire::IsSurrogate(v)) Fail("bad Char");
      return v;
    }
    // Reached by stray continuation bytes, 0xC0, 0xC1, and leads from 0xF0 up, whose four-byte
    // forms do not fit one UTF-16 unit.
    Fail("bad Char");
  }

  // --- after the last record ---
  Value& Slot(const Pending& p) {
    // Works only once the records are read, when Class and Array have moved their values into the
    // nodes.
    Node& node = *graph_.Find(Ref{p.node});
    if (auto* cls = std::get_if<ClassNode>(&node)) return cls->values[p.slot];
    return std::get<ArrayNode>(node).items[p.slot];
  }

  void Resolve() {
    for (const Pending& p : pending_) {
      auto it = ids_.find(p.id);
      if (it == ids_.end()) {
        // Brings back the position of the reference, so the log line can name its byte.
        pos_ = p.offset;
        Fail("reference to missing id " + std::to_string(p.id));
      }
      switch (it->second.kind) {
        case Kind::Node: Slot(p) = Ref{it->second.index}; break;
        case Kind::String:
          // Each reference stores its own copy, so each one counts: a 1000-byte string referenced
          // 50 times adds 50,000 bytes to the total.
          CountString(strings_[it->second.index].size());
          Slot(p) = strings_[it->second.index];
          break;
        case Kind::Library:
          pos_ = p.offset;
          Fail("reference to library id " + std::to_string(p.id));
      }
    }
    pos_ = kNoOffset;
  }

  // Decides by the alternative the value holds: null fits all but primitives, a primitive needs
  // its exact type or Object, and a string needs String or Object. For a Ref the target node
  // decides.
  bool Fits(const TypeInfo& type, const Value& value) const {
    switch (value.index()) {
      case 0: return type.binaryType != BinaryType::Primitive;
      case 1:
        return type.binaryType == BinaryType::Object ||
               (type.binaryType == BinaryType::Primitive && TypeOf(std::get<Primitive>(value)) == type.primitive);
      case 2: return type.binaryType == BinaryType::String || type.binaryType == BinaryType::Object;
      default: {
        if (type.binaryType == BinaryType::Primitive || type.binaryType == BinaryType::String) return false;
        return wire::NodeFits(type, *graph_.Find(std::get<Ref>(value)));
      }
    }
  }

  // Must follow Resolve: a String member written as a reference holds a placeholder Ref until then
  // and would be refused.
  void CheckTypes() const {
    for (uint32_t i = 0; i < graph_.size(); ++i) {
      const Node& node = *graph_.Find(Ref{i});
      if (const auto* cls = std::get_if<ClassNode>(&node)) {
        for (size_t m = 0; m < cls->values.size(); ++m) {
          const Member& member = cls->layout->members[m];
          if (!Fits(member.type, cls->values[m])) {
            Fail("member " + cls->layout->name + "." + member.name + " does not hold a " + Describe(member.type));
          }
        }
      } else {
        const auto& array = std::get<ArrayNode>(node);
        for (const Value& item : array.items) {
          if (!Fits(array.element, item)) {
            Fail("array " + std::to_string(nodeIds_[i]) + " holds an item that is not a " + Describe(array.element));
          }
        }
      }
    }
  }

  static const std::vector<Value>& Children(const Node& node) {
    if (const auto* cls = std::get_if<ClassNode>(&node)) return cls->values;
    return std::get<ArrayNode>(node).items;
  }

  // Depth-first from the root, without recursion: finds cycles, unreachable objects and the height.
  void Walk() const {
    const size_t n = graph_.size();
    std::vector<uint8_t> colour(n, 0);  // 0 unseen, 1 on the path, 2 done
    std::vector<size_t> height(n, 0);
    // A frame remembers which child comes next, so a node resumes where it left off after a child
    // is finished.
    struct Frame {
      uint32_t node;
      size_t next;
    };
    std::vector<Frame> path;
    const uint32_t root = graph_.root().index;
    colour[root] = 1;
    path.push_back({root, 0});
    while (!path.empty()) {
      Frame& top = path.back();
      const auto& children = Children(*graph_.Find(Ref{top.node}));
      bool descended = false;
      while (top.next < children.size()) {
        // The index moves on before any descent, so the same child is not visited again on return.
        const Value& v = children[top.next++];
        const Ref* ref = std::get_if<Ref>(&v);
        if (!ref) continue;
        const uint32_t c = ref->index;
        if (colour[c] == 0) {
          colour[c] = 1;
          path.push_back({c, 0});  // invalidates `top`
          descended = true;
          break;
        }
        // The child is still on the path, so this edge closes a cycle. When cycles are allowed the
        // edge is skipped and adds nothing to the height.
        if (colour[c] == 1) {
          if (!options_.allowCycles) Fail("cycle through object id " + std::to_string(nodeIds_[c]));
          continue;
        }
        // A finished child that is shared is not walked again, but its height still counts for
        // this parent.
        height[top.node] = std::max(height[top.node], height[c] + 1);
      }
      if (descended) continue;
      // Copied out because pop_back ends the frame that `top` refers to.
      const uint32_t done = top.node;
      colour[done] = 2;
      // Height is the longest chain of references below a node: for a -> b -> c it is 2, 1 and 0.
      // Depth cannot catch this, since queued references can link records that are not nested.
      if (height[done] > depthLimit_) Fail("object graph deeper than the limit");
      path.pop_back();
      if (!path.empty()) {
        // The finished child is one step below its parent; the inner loop broke off before it
        // could count this edge.
        size_t& parent = height[path.back().node];
        parent = std::max(parent, height[done] + 1);
      }
    }
    // A record that parsed well but hangs on nothing still makes the whole stream fail.
    for (size_t i = 0; i < n; ++i) {
      if (colour[i] == 0) Fail("object id " + std::to_string(nodeIds_[i]) + " is not reachable from the root");
    }
  }

  std::span<const uint8_t> bytes_;
  const ReadOptions& options_;
  const Limits& limits_;
  const size_t depthLimit_;
  size_t pos_ = 0;
  Graph graph_;
  std::unordered_map<int32_t, Entry> ids_;
  std::vector<std::string> strings_;    // by Entry::index
  std::vector<std::string> libraries_;  // by Entry::index
  std::unordered_map<int32_t, std::shared_ptr<const ClassLayout>> metadata_;  // by the id of its object
  std::set<std::string, std::less<>> described_;                               // classes with a layout
  std::vector<int32_t> nodeIds_;  // stream id of each node
  std::vector<Pending> pending_;
  // Running totals for CountValues and CountString; they only grow.
  size_t values_ = 0;
  size_t stringBytes_ = 0;
};

}  // namespace

// Turns a ReadError or a failed allocation into one log line and nullopt. The options are needed
// only during the call.
std::optional<Graph> Read(std::span<const uint8_t> bytes, const ReadOptions& options) {
  try {
    return Parser(bytes, options).Run();
  } catch (const ReadError& e) {
    std::string line = "[Nrbf] refused a stream";
    if (e.offset != kNoOffset) line += " at byte " + std::to_string(e.offset);
    engine::Debug::LogError(line + ": " + e.message);
  } catch (const std::bad_alloc&) {
    engine::Debug::LogError("[Nrbf] refused a stream: out of memory");
  }
  return std::nullopt;
}

}  // namespace platform::nrbf
