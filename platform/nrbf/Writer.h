#pragma once
// Writes an object graph as one MS-NRBF stream, laid out as .NET's binary formatter lays it out:
//   header (root id 1), the root object, then every object it refers to in first-use order, MessageEnd.
// Ids come from one counter in first-use order (libraries included), so equal graphs give equal bytes.
// Objects and arrays are written once and referenced (MemberReference); value-type objects are written in
// place at their first use. Equal strings are written once and referenced after. The first object of each
// class carries its layout; later ones point at it (ClassWithId). Runs of nulls in arrays are collapsed.
#include <cstdint>
#include <vector>

#include "platform/nrbf/Graph.h"

namespace platform::nrbf {

// The stream, or empty (one "[Nrbf]" error logged) when the graph is not writable: a dangling Ref, a value
// that does not match its member's type, two layouts for one class, invalid UTF-8, a bad decimal or date.
std::vector<uint8_t> Write(const Graph& graph);

}  // namespace platform::nrbf
