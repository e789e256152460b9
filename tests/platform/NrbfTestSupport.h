/*
 * Gives codec tests three tools: a scoped catcher of logged errors, a chainable byte writer for
 * hand-made streams, and a comparison of two graphs. The comparison walks both graphs in step from
 * their roots and pairs node indices as it goes, so graphs with different numbering can still be
 * equal, while a difference in sharing is reported. It stops at the first difference and leaves a
 * text saying where it was.
 */
#pragma once
// Helpers of the MS-NRBF codec tests: log capture, a byte assembler, structural graph comparison.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "platform/nrbf/Graph.h"

namespace nrbf_test {

using namespace platform::nrbf;

// Collects error lines while alive.
class ErrorCapture {
 public:
  // The sink holds a pointer to this object, which is why copying is deleted. While it is
  // installed, messages of other levels are dropped and nothing is passed on to the previous sink.
  ErrorCapture() {
    previous_ = engine::Debug::SetSink([this](engine::LogLevel level, std::string_view msg) {
      if (level == engine::LogLevel::Error) errors.emplace_back(msg);
    });
  }
  // Puts back the sink found at construction, so nested captures must end in the reverse order of
  // their creation.
  ~ErrorCapture() { engine::Debug::SetSink(std::move(previous_)); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  std::vector<std::string> errors;

 private:
  engine::Debug::Sink previous_;
};

// Assembles a stream by hand, little-endian as the format is.
struct Bytes {
  std::vector<uint8_t> v;

  // Takes an int and keeps the low eight bits, so literals need no cast: -1 is written as FF.
  Bytes& u8(int x) {
    v.push_back(static_cast<uint8_t>(x));
    return *this;
  }
  // The wide parameter accepts negative numbers as well as unsigned 32-bit values. The low four
  // bytes are written, lowest first: -2 becomes FE FF FF FF.
  Bytes& i32(int64_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(static_cast<uint64_t>(x) >> (8 * i)));
    return *this;
  }
  Bytes& u64(uint64_t x) {
    for (int i = 0; i < 8; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
    return *this;
  }
  Bytes& raw(std::string_view s) {
    v.insert(v.end(), s.begin(), s.end());
    return *this;
  }
  // LengthPrefixedString with a short (one byte) length.
  Bytes& lps(std::string_view s) { return u8(static_cast<int>(s.size())).raw(s); }
  Bytes& operator+=(const Bytes& other) {
    v.insert(v.end(), other.v.begin(), other.v.end());
    return *this;
  }
};

// The left operand is taken by value, so a stream prefix can be reused in several sums without
// changing.
inline Bytes operator+(Bytes a, const Bytes& b) { return a += b; }

// Structural equality from both roots: same shapes, layouts, values and sharing.
class GraphCompare {
 public:
  // Keeps references, so both graphs must outlive this object. The index pairs stay in the maps
  // after a run, so make a new object for each comparison.
  GraphCompare(const Graph& a, const Graph& b) : a_(a), b_(b) {}

  bool Same(std::string& why) { return Node(a_.root(), b_.root(), why); }

 private:
  bool Node(Ref ra, Ref rb, std::string& why) {
    // A node met before is not walked again, it just has to be paired with the same partner. This
    // also ends the recursion on cycles.
    auto seen = map_.find(ra.index);
    if (seen != map_.end()) {
      if (seen->second != rb.index) return (why = "sharing differs"), false;
      return true;
    }
    // Catches the opposite case: if a has two equal points where b uses one point twice, the
    // second point of a is new here but its partner is already taken.
    if (!reverse_.emplace(rb.index, ra.index).second) return (why = "sharing differs"), false;
    // The pair is recorded before the children are visited, otherwise a node that refers back to
    // itself would recurse without end.
    map_.emplace(ra.index, rb.index);
    const platform::nrbf::Node* na = a_.Find(ra);
    const platform::nrbf::Node* nb = b_.Find(rb);
    // Equal variant indices are what make the unchecked-looking std::get calls below unable to
    // throw.
    if (!na || !nb || na->index() != nb->index()) return (why = "node kinds differ"), false;
    if (const auto* ca = std::get_if<ClassNode>(na)) {
      const auto& cb = std::get<ClassNode>(*nb);
      if (*ca->layout != *cb.layout) return (why = "layouts differ: " + ca->layout->name), false;
      if (ca->valueType != cb.valueType) return (why = "value type flag differs: " + ca->layout->name), false;
      return Values(ca->values, cb.values, ca->layout->name, why);
    }
    const auto& aa = std::get<ArrayNode>(*na);
    const auto& ab = std::get<ArrayNode>(*nb);
    if (aa.element != ab.element) return (why = "array element types differ"), false;
    return Values(aa.items, ab.items, "array", why);
  }

  bool Values(const std::vector<Value>& va, const std::vector<Value>& vb, const std::string& where,
              std::string& why) {
    if (va.size() != vb.size()) return (why = where + ": value counts differ"), false;
    for (size_t i = 0; i < va.size(); ++i) {
      if (va[i].index() != vb[i].index()) return (why = where + ": value kinds differ at " + std::to_string(i)), false;
      if (const Ref* r = std::get_if<Ref>(&va[i])) {
        // References are followed instead of compared, because the index of a node may differ
        // between two equal graphs.
        if (!Node(*r, std::get<Ref>(vb[i]), why)) return false;
      } else if (va[i] != vb[i]) {
        return (why = where + ": values differ at " + std::to_string(i)), false;
      }
    }
    return true;
  }

  const Graph& a_;
  const Graph& b_;
  std::map<uint32_t, uint32_t> map_;
  std::map<uint32_t, uint32_t> reverse_;
};

}  // namespace nrbf_test
