#pragma once
// .NET generic collections inside a stream, in one fixed layout (the one .NET Framework's own List<T> and
// Dictionary<K,V> serialise to, made exact):
//
//   List<T>  system class "System.Collections.Generic.List`1[[<T>]]", members in this order:
//     _items    T[]    the items; declared PrimitiveArray(T) / StringArray / ObjectArray, or for a class T
//                      as Class "<T>[]" (SystemClass for a system class) and then a BinaryArray of T
//     _size     Int32  the count; _items may be longer (a .NET list's spare capacity): we write it exact
//     _version  Int32  written 0, ignored when read
//
//   Dictionary<K,V>  system class "System.Collections.Generic.Dictionary`2[[<K>],[<V>]]", members:
//     Version   Int32  written 0, ignored
//     Comparer  SystemClass "System.Collections.Generic.GenericEqualityComparer`1[[<K>]]", an object of
//               that class with no members
//     HashSize  Int32  written as the count, ignored
//     KeyValuePairs  SystemClass "System.Collections.Generic.KeyValuePair`2[[<K>],[<V>]][]": a BinaryArray of
//               value-type objects (written in place) of system class
//               "System.Collections.Generic.KeyValuePair`2[[<K>],[<V>]]" with members key (K) and value (V),
//               in insertion order; always present, empty for an empty dictionary; keys never null or repeated
//
//   <T> is the type's assembly-qualified name: "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral,
//   PublicKeyToken=b77a5c561934e089" for primitives, strings, Object and system classes; "<name>, <library>"
//   for a class.
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/nrbf/Graph.h"

namespace platform::nrbf {

inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string TypeArgument(const TypeInfo& type);
// The declared type of a member holding an array of `element`.
TypeInfo ArrayTypeOf(const TypeInfo& element);

std::string ListClassName(const TypeInfo& element);
std::string DictionaryClassName(const TypeInfo& key, const TypeInfo& value);
std::string ComparerClassName(const TypeInfo& key);
std::string KeyValuePairClassName(const TypeInfo& key, const TypeInfo& value);
// Adds the system classes of one list or dictionary type to a reader's whitelist.
void AllowList(std::set<std::string, std::less<>>& allowed, const TypeInfo& element);
void AllowDictionary(std::set<std::string, std::less<>>& allowed, const TypeInfo& key, const TypeInfo& value);

// Each adds the collection to the graph and returns it, ready for ObjectBuilder::Object.
Ref AddArray(Graph& graph, TypeInfo element, std::vector<Value> items);
Ref AddList(Graph& graph, const TypeInfo& element, std::vector<Value> items);
Ref AddDictionary(Graph& graph, const TypeInfo& key, const TypeInfo& value,
                  std::vector<std::pair<Value, Value>> entries);

// The first _size items of a list, or nullopt when `list` is not a list in the layout above: the reason
// goes to `why` when given, else to the log ("[Nrbf]"). The items' own types are the caller's to check.
std::optional<std::span<const Value>> ListItems(const Graph& graph, Ref list, std::string* why = nullptr);

struct DictionaryEntry {
  const Value* key;
  const Value* value;
};
// The entries in order, or nullopt (reason as for ListItems) when `dictionary` is not in the layout above,
// has a null key or repeats a key.
std::optional<std::vector<DictionaryEntry>> DictionaryEntries(const Graph& graph, Ref dictionary,
                                                              std::string* why = nullptr);

}  // namespace platform::nrbf
