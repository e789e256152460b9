#pragma once
// Reads one MS-NRBF stream into an object graph, strictly: only the records the writer produces (header,
// BinaryLibrary, the *WithMembersAndTypes class records, ClassWithId, BinaryObjectString, MemberReference,
// the null records, MemberPrimitiveTyped, single-dimension arrays, MessageEnd), only whitelisted classes,
// and bounded by Limits. Anything else refuses the whole stream.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "platform/nrbf/Graph.h"

namespace platform::nrbf {

// Every count in a stream is checked against these and against the bytes left before anything is sized
// by it, so a hostile stream costs at most about maxValues values and maxTotalStringBytes of text.
struct Limits {
  size_t maxInputBytes = 4u << 20;
  size_t maxStringBytes = 64u << 10;        // one string, name or library name
  size_t maxTotalStringBytes = 16u << 20;   // all string values, each reference counted again
  size_t maxArrayLength = 1u << 16;
  size_t maxMembers = 256;                  // members of one class
  size_t maxObjects = 1u << 16;             // records with an id: objects, strings, libraries
  size_t maxValues = 1u << 18;              // members and array items in all
  size_t maxDepth = 32;                     // nesting of records, and height of the graph from its root
};

struct ReadOptions {
  // Names of the classes (system classes included) the stream may hold; any other class refuses it.
  std::set<std::string, std::less<>> allowedClasses;
  Limits limits;
  // Off: an object that reaches itself through references refuses the stream.
  bool allowCycles = false;
};

// The graph (root set, every reference resolved, every node reachable from the root, every value of its
// declared type), or nullopt with one "[Nrbf]" error logged. Objects read in place (value types) come
// back with valueType set, so writing the graph again gives the same bytes.
std::optional<Graph> Read(std::span<const uint8_t> bytes, const ReadOptions& options);

}  // namespace platform::nrbf
