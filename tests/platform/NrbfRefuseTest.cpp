// The MS-NRBF reader refuses every malformed or hostile stream with one logged error.
#include <gtest/gtest.h>

#include <functional>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "tests/platform/NrbfSamples.h"
#include "tests/platform/NrbfTestSupport.h"

using namespace platform::nrbf;
using nrbf_test::Bytes;
using nrbf_test::ErrorCapture;

namespace {

// Record 0, then the root id, header id -1 and version 1.0. The root can be set so that cases may
// name id 0, a missing id 5 or the id of a string.
Bytes Header(int64_t root = 1) { return Bytes().u8(0).i32(root).i32(-1).i32(1).i32(0); }
// Some cases leave this out on purpose: either its absence is the fault, or the reader must stop
// before it would get there.
Bytes End() { return Bytes().u8(11); }
Bytes Null() { return Bytes().u8(10); }
// Objects, strings, arrays and libraries share one set of ids. A reference may come before the
// object it names, but the id has to exist by the end of the stream and must not be a library's.
Bytes RefTo(int64_t id) { return Bytes().u8(9).i32(id); }
// lps writes a correct length prefix, so the bad-length cases spell theirs out by hand. Each byte
// holds seven bits, low bits first: FF FF FF FF 07 is 0x7FFFFFFF, while 08 as the fifth byte would
// set bit 31 and overflow a signed 32-bit length. 81 00 is the length 1 in two bytes where one
// would do, hence overlong.
Bytes Str(int64_t id, std::string_view s) { return Bytes().u8(6).i32(id).lps(s); }
// System class T: one Object-typed member "o", whose value record follows.
Bytes T(int64_t id, const Bytes& value) { return Bytes().u8(4).i32(id).lps("T").i32(1).lps("o").u8(2) + value; }
// Another T, pointing at the layout carried by object `meta`.
Bytes TAgain(int64_t id, int64_t meta, const Bytes& value) { return Bytes().u8(1).i32(id).i32(meta) + value; }
// System class P: one primitive member "p" of the given primitive type, whose raw value follows.
Bytes P(int primitive, const Bytes& raw) {
  // Binary type 0 marks a primitive member, so its type code comes next and then the bare value
  // with no record byte in front. The code is not checked here, which lets cases pass 4, 17 or 18
  // for the reader to refuse. The id is fixed at 1, so this object is the root.
  return Bytes().u8(4).i32(1).lps("P").i32(1).lps("p").u8(0).u8(primitive) + raw;
}
// System class S: one String member "s".
Bytes S(int64_t id, const Bytes& value) { return Bytes().u8(4).i32(id).lps("S").i32(1).lps("s").u8(1) + value; }

// The smallest stream that is accepted: a header, one object with a null member, and the end.
// Cases built from it differ by a single fault.
Bytes Valid() { return Header() + T(1, Null()) + End(); }

// Nests whole records inside one another, built from the innermost outwards. DeepInline(3) is
// object 1 holding 2 holding 3 holding null. Object 1 carries the layout and the others point to
// it, since describing T again would be refused as a duplicate before the depth is reached.
Bytes DeepInline(int levels) {
  Bytes inner = Null();
  for (int id = levels; id >= 2; --id) inner = TAgain(id, 1, inner);
  return Header() + T(1, inner) + End();
}

// Builds a flat list of objects linked by reference: DeepChain(3) is 1 to 2, 2 to 3, and 3 to
// null. The records are not nested, so the inline limit cannot catch a long chain and the check on
// the finished graph must. The length has to be at least 2, because object 1 refers to object 2
// regardless.
Bytes DeepChain(int length) {
  Bytes b = Header() + T(1, RefTo(2));
  for (int id = 2; id < length; ++id) b += TAgain(id, 1, RefTo(id + 1));
  return b + TAgain(length, 1, Null()) + End();
}

// Limits keep their defaults, and cases that need others change them through tune. Evil is left
// out of the list because one case relies on it being refused.
ReadOptions BaseOptions() {
  ReadOptions options;
  options.allowedClasses = {"T", "S", "P", "A"};
  return options;
}

// One refusal: the stream, a fragment of the message it must produce, and an optional change to
// the options.
struct Case {
  const char* name;
  Bytes bytes;
  const char* error;
  // Cases that run under the base limits leave this empty. An empty std::function tests false, so
  // the loop skips the call.
  std::function<void(ReadOptions&)> tune = {};
};

}  // namespace

TEST(NrbfReader, AcceptsTheBaselineOfTheRefusalTable) {
  ErrorCapture capture;
  // If the plain stream were refused, the cases in the table could fail for a reason that has
  // nothing to do with their fault.
  EXPECT_TRUE(Read(Valid().v, BaseOptions()).has_value());
  // 32 records inside one another are still accepted; the table has the same stream with 33, which
  // must fail.
  EXPECT_TRUE(Read(DeepInline(32).v, BaseOptions()).has_value());
  // 33 objects make 32 links, and the graph's depth is counted in links. The table's chain of 34
  // is one link too deep.
  EXPECT_TRUE(Read(DeepChain(33).v, BaseOptions()).has_value());
  EXPECT_TRUE(capture.errors.empty());
}

TEST(NrbfReader, RefusesEachMalformedStreamWithOneError) {
  // Made unsigned because a DateTime is written as 64 raw bits with the kind in the top two. That
  // is why kind 3 appears in the table as 3 << 62, and why maxTicks + 1 changes the ticks and
  // leaves the kind at 0.
  const uint64_t maxTicks = static_cast<uint64_t>(DateTime::kMaxTicks);
  // An array of five references to five arrays, each filled by one run of 60000 nulls. The 122
  // bytes of input ask for 300000 null values, so a limit on input size or on one array's length
  // would not catch it; the total over all arrays has to be counted.
  Bytes manyNulls = Header().u8(16).i32(1).i32(5);
  for (int id = 2; id <= 6; ++id) manyNulls += RefTo(id);
  for (int id = 2; id <= 6; ++id) manyNulls += Bytes().u8(16).i32(id).i32(60000).u8(14).i32(60000);
  manyNulls += End();
  // One 100-byte string and 49 references to it. The stream holds the text once, but 50 separate
  // copies would take 5000 bytes, past the 1000 that the case allows.
  Bytes manyCopies = Header().u8(16).i32(1).i32(50) + Str(2, std::string(100, 'x'));
  // Starts at 1 because the string record itself fills the first of the 50 slots.
  for (int i = 1; i < 50; ++i) manyCopies += RefTo(2);
  manyCopies += End();

  // The bytes of a case are meant to be well formed up to its fault, so that the check named by
  // the error fragment is the first to object. When editing a case, keep ids unique, objects
  // reachable from the root and class names in BaseOptions, unless that is the fault being tested;
  // otherwise another check may answer first and the fragment will not match.
  const std::vector<Case> cases = {
      // framing
      {"empty input", Bytes(), "truncated header"},
      {"no header", Bytes().u8(1).i32(1).i32(1) + Null() + End(), "no header"},
      {"version 2.0", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0) + T(1, Null()) + End(), "unsupported version"},
      {"root id 0", Header(0) + T(1, Null()) + End(), "bad root id"},
      {"root id of no object", Header(5) + T(1, Null()) + End(), "root id 5"},
      {"root id of a string", Header(2) + T(1, Null()) + Str(2, "x") + End(), "root id 2"},
      {"no MessageEnd", Header() + T(1, Null()), "truncated record type"},
      {"trailing garbage", Valid() + Bytes().u8(0), "trailing bytes"},
      // record types
      {"reference at top level", Header() + RefTo(1) + End(), "record type 9 at top level"},
      {"null at top level", Header() + Null() + End(), "record type 10 at top level"},
      {"unknown record type", Header() + Bytes().u8(99) + End(), "record type 99"},
      {"method call record", Header() + Bytes().u8(21) + End(), "record type 21"},
      {"class without member types", Header() + Bytes().u8(3).i32(1).lps("T").i32(0).i32(2) + End(),
       "without member types"},
      {"header as a value", Header() + T(1, Header()) + End(), "record type 0 for a value"},
      {"MessageEnd as a value", Header() + T(1, End()), "record type 11 for a value"},
      // strings
      {"huge string length", Header() + T(1, Bytes().u8(6).i32(2).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07)) + End(),
       "exceeds the limit"},
      {"string past the end", Header() + T(1, Bytes().u8(6).i32(2).u8(100).raw("abc")), "truncated string"},
      {"fifth length byte too big", Header() + T(1, Bytes().u8(6).i32(2).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x08)),
       "bad length"},
      {"overlong length", Header() + T(1, Bytes().u8(6).i32(2).u8(0x81).u8(0x00).raw("a")) + End(), "overlong"},
      {"invalid UTF-8", Header() + T(1, Str(2, "\xC3\x28")) + End(), "not valid UTF-8"},
      {"UTF-8 surrogate", Header() + T(1, Str(2, "\xED\xA0\x80")) + End(), "not valid UTF-8"},
      {"empty class name", Header() + Bytes().u8(4).i32(1).lps("").i32(0) + End(), "empty class name"},
      // class records
      {"huge member count", Header() + Bytes().u8(4).i32(1).lps("T").i32(0x7FFFFFFF) + End(), "member count"},
      {"negative member count", Header() + Bytes().u8(4).i32(1).lps("T").i32(-1) + End(), "member count"},
      {"member count past the end", Header() + Bytes().u8(4).i32(1).lps("T").i32(100).lps("o") + End(),
       "truncated member list"},
      {"member named twice",
       Header() + Bytes().u8(4).i32(1).lps("T").i32(2).lps("o").lps("o").u8(2).u8(2) + Null() + Null() + End(),
       "named twice"},
      {"bad binary type", Header() + Bytes().u8(4).i32(1).lps("T").i32(1).lps("o").u8(9) + Null() + End(),
       "bad binary type 9"},
      {"Null as a primitive type", Header() + P(17, Bytes()) + End(), "bad primitive type 17"},
      {"String as a primitive type", Header() + P(18, Bytes().lps("x")) + End(), "bad primitive type 18"},
      {"unused primitive type 4", Header() + P(4, Bytes().u8(0)) + End(), "bad primitive type 4"},
      {"undefined library", Header() + Bytes().u8(5).i32(1).lps("T").i32(0).i32(9) + End(), "library id 9"},
      {"unknown class metadata", Header() + T(1, TAgain(2, 9, Null())) + End(), "unknown class metadata 9"},
      {"metadata of a string", Header() + T(1, Str(2, "x")) + TAgain(3, 2, Null()) + End(),
       "unknown class metadata 2"},
      {"class not allowed", Header() + Bytes().u8(4).i32(1).lps("Evil").i32(0) + End(), "class 'Evil' is not allowed"},
      {"class described twice", Header() + T(1, T(2, Null())) + End(), "described twice"},
      // primitive values
      {"Boolean 2", Header() + P(1, Bytes().u8(2)) + End(), "bad Boolean"},
      {"DateTime kind 3", Header() + P(13, Bytes().u64(uint64_t{3} << 62)) + End(), "DateTime kind"},
      {"DateTime past 9999", Header() + P(13, Bytes().u64(maxTicks + 1)) + End(), "out of range"},
      {"bad Decimal", Header() + P(5, Bytes().lps("1.2.3")) + End(), "bad Decimal"},
      {"Decimal of 30 digits", Header() + P(5, Bytes().lps(std::string(30, '9'))) + End(), "bad Decimal"},
      {"surrogate Char", Header() + P(3, Bytes().u8(0xED).u8(0xA0).u8(0x80)) + End(), "bad Char"},
      {"overlong Char", Header() + P(3, Bytes().u8(0xC0).u8(0x80)) + End(), "bad Char"},
      {"four-byte Char", Header() + P(3, Bytes().u8(0xF0).u8(0x9F).u8(0x8C).u8(0xA9)) + End(), "bad Char"},
      {"truncated Int64", Header() + P(9, Bytes().u8(1).u8(2)), "truncated Int64"},
      {"boxed Null", Header() + T(1, Bytes().u8(8).u8(17)) + End(), "bad primitive type 17"},
      // arrays
      {"huge array length", Header() + T(1, RefTo(2)) + Bytes().u8(15).i32(2).i32(0x7FFFFFFF).u8(8) + End(),
       "array length"},
      {"negative array length", Header() + T(1, RefTo(2)) + Bytes().u8(16).i32(2).i32(-1) + End(), "array length"},
      {"array longer than its bytes", Header() + T(1, RefTo(2)) + Bytes().u8(15).i32(2).i32(1000).u8(8).i32(1) + End(),
       "truncated array"},
      {"null run past the end", Header() + T(1, RefTo(2)) + Bytes().u8(16).i32(2).i32(2).u8(14).i32(0x7FFFFFFF) + End(),
       "null run past the end"},
      {"empty null run", Header() + T(1, RefTo(2)) + Bytes().u8(16).i32(2).i32(2).u8(13).u8(0) + End(),
       "empty null run"},
      {"null run for a member", Header() + T(1, Bytes().u8(13).u8(2)) + End(), "outside an array"},
      {"rectangular array", Header() + T(1, RefTo(2)) + Bytes().u8(7).i32(2).u8(2).i32(2).i32(1).i32(1).u8(2) + End(),
       "array shape 2"},
      {"rank 2", Header() + T(1, RefTo(2)) + Bytes().u8(7).i32(2).u8(0).i32(2).i32(1).i32(1).u8(2) + End(), "rank 2"},
      // ids and references
      {"reference to a missing id", Header() + T(1, RefTo(7)) + End(), "reference to missing id 7"},
      {"reference id 0", Header() + T(1, RefTo(0)) + End(), "bad reference id"},
      {"object id 0", Header() + T(1, Str(0, "x")) + End(), "bad id 0"},
      {"duplicate id", Header() + T(1, Str(1, "x")) + End(), "duplicate id 1"},
      {"duplicate library id", Header() + Bytes().u8(12).i32(2).lps("L").u8(12).i32(2).lps("M") + T(1, Null()) + End(),
       "duplicate id 2"},
      {"reference to a library", Header() + Bytes().u8(12).i32(2).lps("L") + T(1, RefTo(2)) + End(),
       "reference to library id 2"},
      {"cycle of two", Header() + T(1, RefTo(2)) + TAgain(2, 1, RefTo(1)) + End(), "cycle through object id"},
      {"self reference", Header() + T(1, RefTo(1)) + End(), "cycle through object id 1"},
      {"unreachable object", Header() + T(1, Null()) + TAgain(2, 1, Null()) + End(), "id 2 is not reachable"},
      // declared types
      {"object in a String member", Header() + S(1, RefTo(2)) + T(2, Null()) + End(), "does not hold a String"},
      {"boxed value in a String member", Header() + S(1, Bytes().u8(8).u8(8).i32(5)) + End(), "does not hold a String"},
      {"Int32 array in a String[] member",
       Header() + Bytes().u8(4).i32(1).lps("A").i32(1).lps("a").u8(6) + RefTo(2) + Bytes().u8(15).i32(2).i32(0).u8(8) +
           End(),
       "does not hold a String[]"},
      {"object in a string array",
       Header() + T(1, RefTo(2)) + Bytes().u8(17).i32(2).i32(1) + RefTo(1) + End(), "not a String"},
      // depth and size limits
      {"inline nesting too deep", DeepInline(33), "nested deeper"},
      {"reference chain too deep", DeepChain(34), "object graph deeper"},
      {"more objects than allowed", Header() + T(1, Str(2, "a")) + Str(3, "b") + End(), "more objects",
       [](ReadOptions& o) { o.limits.maxObjects = 2; }},
      {"input over the limit", Valid(), "exceeds the limit", [](ReadOptions& o) { o.limits.maxInputBytes = 10; }},
      {"string over the limit", Header() + T(1, Str(2, "abc")) + End(), "exceeds the limit",
       [](ReadOptions& o) { o.limits.maxStringBytes = 2; }},
      {"string copied past the budget", manyCopies, "more string bytes",
       [](ReadOptions& o) { o.limits.maxTotalStringBytes = 1000; }},
      {"null runs past the value budget", manyNulls, "more values"},
      {"members past the limit", Header() + Bytes().u8(4).i32(1).lps("T").i32(3) + Bytes().lps("a").lps("b").lps("c"),
       "member count", [](ReadOptions& o) { o.limits.maxMembers = 2; }},
      {"cycle limit still checks depth", DeepChain(34), "object graph deeper",
       [](ReadOptions& o) { o.allowCycles = true; }},
  };
  for (const Case& c : cases) {
    // A new copy for every case, so a limit lowered by one tune does not carry over to the next.
    // The case that turns on allowCycles uses a chain without a cycle, to show that the depth
    // check still runs in that mode.
    ReadOptions options = BaseOptions();
    if (c.tune) c.tune(options);
    ErrorCapture capture;
    EXPECT_FALSE(Read(c.bytes.v, options).has_value()) << c.name;
    // Stops the test at once on a wrong count, since the lines below read errors[0]. More than one
    // message for a single fault is also a failure.
    ASSERT_EQ(capture.errors.size(), 1u) << c.name;
    EXPECT_NE(capture.errors[0].find("[Nrbf]"), std::string::npos) << c.name;
    EXPECT_NE(capture.errors[0].find(c.error), std::string::npos) << c.name << ": " << capture.errors[0];
  }
}

TEST(NrbfReader, RefusesEveryTruncationOfAFullStream) {
  const std::vector<uint8_t> bytes = Write(nrbf_samples::FullGraph());
  // Write returns no bytes on failure, and then the loop below would run zero times and pass
  // without testing anything.
  ASSERT_GT(bytes.size(), 100u);
  const ReadOptions options = nrbf_samples::FullOptions();
  ErrorCapture capture;
  // The full stream has to be accepted first; otherwise the refusals below would say nothing about
  // truncation.
  ASSERT_TRUE(Read(bytes, options).has_value());
  // Runs through every proper prefix, from zero bytes up to one byte short of the whole, so a cut
  // falls inside each kind of record and value in the sample.
  for (size_t n = 0; n < bytes.size(); ++n) {
    // The same capture serves all the lengths, so it is emptied to count the errors of one read at
    // a time.
    capture.errors.clear();
    // The span covers the first n bytes without a copy. Memory past n still holds the rest of the
    // stream, so a reader that ran over the end would find plausible data there and could wrongly
    // accept the prefix.
    EXPECT_FALSE(Read(std::span(bytes.data(), n), options).has_value()) << n << " bytes";
    EXPECT_EQ(capture.errors.size(), 1u) << n << " bytes";
  }
}

TEST(NrbfReader, RefusesAClassMissingFromTheWhitelist) {
  const std::vector<uint8_t> bytes = Write(nrbf_samples::FullGraph());
  ReadOptions options = nrbf_samples::FullOptions();
  // The sample uses this class, so taking out its one name has to refuse the whole stream and not
  // merely drop the objects of that class.
  options.allowedClasses.erase("Game.Vec");
  ErrorCapture capture;
  EXPECT_FALSE(Read(bytes, options).has_value());
  ASSERT_EQ(capture.errors.size(), 1u);
  EXPECT_NE(capture.errors[0].find("'Game.Vec' is not allowed"), std::string::npos) << capture.errors[0];
  // Default options list no classes, so the sample is refused outright: a caller has to name what
  // it expects.
  EXPECT_FALSE(Read(bytes, ReadOptions{}).has_value());
}

TEST(NrbfReader, GraphHeightLimitIsInclusive) {
  ReadOptions options;
  options.allowedClasses = {"Game.Link"};
  // Height counts links and not objects: 9 objects have height 8, which equals the limit and
  // passes, while 10 objects have height 9 and fail.
  options.limits.maxDepth = 8;
  ErrorCapture capture;
  EXPECT_TRUE(Read(Write(nrbf_samples::ChainGraph(9)), options).has_value());  // height 8
  EXPECT_FALSE(Read(Write(nrbf_samples::ChainGraph(10)), options).has_value());
  // The capture spans both writes and both reads, so a count of one also shows that the accepted
  // chain logged nothing.
  EXPECT_EQ(capture.errors.size(), 1u);
}
