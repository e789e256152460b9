/*
 * Builds .NET lists and dictionaries as nodes of a Graph and reads them back. The class names come
 * from one set of functions, used for the objects added as well as for the names put on a
 * whitelist, so the two agree. Building runs from the inside out: the items' array goes into the
 * graph first, because the collection object needs its Ref as a member. Reading goes the other
 * way, checking class name, members and array in turn and stopping at the first mismatch. The
 * results point into the graph's own values, so they must not outlive it.
 */
#include "platform/nrbf/Collections.h"

#include "engine/core/Log.h"
#include "platform/nrbf/ObjectBuilder.h"

namespace platform::nrbf {
namespace {

// Each prefix ends in "[[", just where the type arguments begin, so one constant serves to build a
// full name and to recognise a collection of any element type with starts_with.
constexpr std::string_view kList = "System.Collections.Generic.List`1[[";
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2[[";
constexpr std::string_view kComparer = "System.Collections.Generic.GenericEqualityComparer`1[[";
constexpr std::string_view kPair = "System.Collections.Generic.KeyValuePair`2[[";

std::string System(std::string_view name) { return std::string(name) + ", " + std::string(kSystemLibrary); }

// The .NET name of a type, without its library.
std::string PlainName(const TypeInfo& type) {
  // An array type gets its element's name plus "[]", so a PrimitiveArray of Int32 becomes
  // "System.Int32[]". Class names are returned as stored, which lets a generic name nest inside
  // another one.
  switch (type.binaryType) {
    case BinaryType::Primitive: return std::string(SystemTypeName(type.primitive));
    case BinaryType::String: return "System.String";
    case BinaryType::Object: return "System.Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return type.className;
    case BinaryType::ObjectArray: return "System.Object[]";
    case BinaryType::StringArray: return "System.String[]";
    case BinaryType::PrimitiveArray: return std::string(SystemTypeName(type.primitive)) + "[]";
  }
  return "System.Object";
}

// Reports to `out` when the caller asked for the reason, else to the log.
std::nullopt_t Refuse(std::string* out, std::string_view what, std::string_view why) {
  // A typical line is "not a list: _items is not an array".
  std::string line = "not a " + std::string(what) + ": " + std::string(why);
  if (out) {
    *out = std::move(line);
  } else {
    engine::Debug::LogError("[Nrbf] " + line);
  }
  // nullopt converts to an optional of any type, so both readers can leave with a single "return
  // Refuse(...)".
  return std::nullopt;
}

// Relies on a node holding one value per layout member in the same order: the index found in the
// layout is used directly on the values. A missing member gives nullptr, while a null member gives
// a pointer to a monostate.
const Value* MemberOf(const ClassNode& node, std::string_view name) {
  const int i = node.layout->IndexOf(name);
  return i < 0 ? nullptr : &node.values[static_cast<size_t>(i)];
}

}  // namespace

// Only a Class carries its own library; everything else is named as part of the system library.
std::string TypeArgument(const TypeInfo& type) {
  if (type.binaryType == BinaryType::Class) return type.className + ", " + type.libraryName;
  return System(PlainName(type));
}

TypeInfo ArrayTypeOf(const TypeInfo& element) {
  switch (element.binaryType) {
    case BinaryType::Primitive: return TypeInfo::PrimitiveArray(element.primitive);
    case BinaryType::String: return TypeInfo::StringArray();
    case BinaryType::Object: return TypeInfo::ObjectArray();
    case BinaryType::Class: return TypeInfo::Class(element.className + "[]", element.libraryName);
    // Reached by system classes and by elements that are arrays themselves: a PrimitiveArray of
    // Int32 becomes the system class "System.Int32[][]".
    default: return TypeInfo::SystemClass(PlainName(element) + "[]");
  }
}

std::string ListClassName(const TypeInfo& element) {
  return std::string(kList) + TypeArgument(element) + "]]";
}
std::string DictionaryClassName(const TypeInfo& key, const TypeInfo& value) {
  // "],[" closes the key's bracket and opens the value's; the final "]]" closes the value's and
  // the outer one.
  return std::string(kDictionary) + TypeArgument(key) + "],[" + TypeArgument(value) + "]]";
}
std::string ComparerClassName(const TypeInfo& key) { return std::string(kComparer) + TypeArgument(key) + "]]"; }
std::string KeyValuePairClassName(const TypeInfo& key, const TypeInfo& value) {
  return std::string(kPair) + TypeArgument(key) + "],[" + TypeArgument(value) + "]]";
}

// Adds this one name only. For a list of lists the inner list type needs its own call.
void AllowList(std::set<std::string, std::less<>>& allowed, const TypeInfo& element) {
  allowed.insert(ListClassName(element));
}
void AllowDictionary(std::set<std::string, std::less<>>& allowed, const TypeInfo& key, const TypeInfo& value) {
  allowed.insert(DictionaryClassName(key, value));
  allowed.insert(ComparerClassName(key));
  allowed.insert(KeyValuePairClassName(key, value));
}

Ref AddArray(Graph& graph, TypeInfo element, std::vector<Value> items) {
  return graph.Add(ArrayNode{std::move(element), std::move(items)});
}

Ref AddList(Graph& graph, const TypeInfo& element, std::vector<Value> items) {
  // The count is taken before the items are moved away on the next line.
  const auto size = static_cast<int32_t>(items.size());
  const Ref array = AddArray(graph, element, std::move(items));
  return ObjectBuilder(graph, ListClassName(element))
      .Member("_items", ArrayTypeOf(element), array)
      .Int32("_size", size)
      .Int32("_version", 0)
      .Add();
}

// Keys are not checked here, but DictionaryEntries refuses null and repeated ones, so the caller
// must pass distinct, non-null keys.
Ref AddDictionary(Graph& graph, const TypeInfo& key, const TypeInfo& value,
                  std::vector<std::pair<Value, Value>> entries) {
  const std::string pairClass = KeyValuePairClassName(key, value);
  std::vector<Value> pairs;
  pairs.reserve(entries.size());
  // Bound by reference so that keys and values are moved out of the entries, not copied.
  for (auto& [k, v] : entries) {
    pairs.emplace_back(ObjectBuilder(graph, pairClass)
                           .Member("key", key, std::move(k))
                           .Member("value", value, std::move(v))
                           .ValueType()
                           .Add());
  }
  // Again counted before the move into the array below.
  const auto count = static_cast<int32_t>(pairs.size());
  const Ref comparer = ObjectBuilder(graph, ComparerClassName(key)).Add();
  const Ref array = AddArray(graph, TypeInfo::SystemClass(pairClass), std::move(pairs));
  return ObjectBuilder(graph, DictionaryClassName(key, value))
      .Int32("Version", 0)
      .Object("Comparer", comparer)
      .Int32("HashSize", count)
      .Object("KeyValuePairs", array)
      .Add();
}

std::optional<std::span<const Value>> ListItems(const Graph& graph, Ref list, std::string* why) {
  const ClassNode* node = graph.FindClass(list);
  // Only the prefix is compared, so a list of any element type passes.
  if (!node || !node->layout->isSystem() || !node->layout->name.starts_with(kList)) {
    return Refuse(why, "list", "not a List`1 object");
  }
  const Value* items = MemberOf(*node, "_items");
  const Value* size = MemberOf(*node, "_size");
  const Primitive* count = size ? std::get_if<Primitive>(size) : nullptr;
  // The size must be exactly an int32_t; another integer type is refused, not converted.
  if (!items || !count || !std::holds_alternative<int32_t>(*count)) {
    return Refuse(why, "list", "_items or an Int32 _size missing");
  }
  const int32_t n = std::get<int32_t>(*count);
  if (std::holds_alternative<std::monostate>(*items)) {
    if (n != 0) return Refuse(why, "list", "no _items for a size of " + std::to_string(n));
    // An empty span inside the optional means a valid empty list, distinct from nullopt.
    return std::span<const Value>{};
  }
  const Ref* ref = std::get_if<Ref>(items);
  const ArrayNode* array = ref ? graph.FindArray(*ref) : nullptr;
  if (!array) return Refuse(why, "list", "_items is not an array");
  // The sign is tested first, as a negative number cast to size_t would turn huge. With 4 items a
  // _size of 3 yields the first three, and a _size of 5 is refused.
  if (n < 0 || static_cast<size_t>(n) > array->items.size()) {
    return Refuse(why, "list", "_size " + std::to_string(n) + " outside its items");
  }
  return std::span<const Value>(array->items.data(), static_cast<size_t>(n));
}

std::optional<std::vector<DictionaryEntry>> DictionaryEntries(const Graph& graph, Ref dictionary,
                                                              std::string* why) {
  const ClassNode* node = graph.FindClass(dictionary);
  if (!node || !node->layout->isSystem() || !node->layout->name.starts_with(kDictionary)) {
    return Refuse(why, "dictionary", "not a Dictionary`2 object");
  }
  const Value* pairs = MemberOf(*node, "KeyValuePairs");
  const Ref* ref = pairs ? std::get_if<Ref>(pairs) : nullptr;
  const ArrayNode* array = ref ? graph.FindArray(*ref) : nullptr;
  if (!array) return Refuse(why, "dictionary", "KeyValuePairs is not an array");
  std::vector<DictionaryEntry> entries;
  entries.reserve(array->items.size());
  // Holds pointers but orders them by the values behind them, so equal keys are found without
  // copying. Keys that are Refs compare by node index: two separate objects with equal content
  // count as different keys.
  std::set<const Value*, bool (*)(const Value*, const Value*)> keys(
      [](const Value* a, const Value* b) { return *a < *b; });
  for (const Value& item : array->items) {
    const Ref* pairRef = std::get_if<Ref>(&item);
    const ClassNode* pair = pairRef ? graph.FindClass(*pairRef) : nullptr;
    if (!pair || !pair->layout->name.starts_with(kPair)) {
      return Refuse(why, "dictionary", "an entry is not a KeyValuePair");
    }
    const Value* key = MemberOf(*pair, "key");
    const Value* value = MemberOf(*pair, "value");
    if (!key || !value) return Refuse(why, "dictionary", "an entry without key or value");
    if (std::holds_alternative<std::monostate>(*key)) return Refuse(why, "dictionary", "a null key");
    // insert reports false when an equal key is already in the set.
    if (!keys.insert(key).second) return Refuse(why, "dictionary", "a repeated key");
    entries.push_back({key, value});
  }
  return entries;
}

}  // namespace platform::nrbf
