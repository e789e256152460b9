// Writing and reading MS-NRBF streams: round trips, exact bytes, typed access, collections.
#include <gtest/gtest.h>

#include <functional>

#include "platform/nrbf/Collections.h"
#include "platform/nrbf/ObjectBuilder.h"
#include "platform/nrbf/ObjectReader.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "tests/platform/NrbfSamples.h"
#include "tests/platform/NrbfTestSupport.h"

using namespace platform::nrbf;
using nrbf_test::Bytes;
using nrbf_test::ErrorCapture;

namespace {

// Uses EXPECT because ASSERT cannot return from a function that yields a value. On a failed read
// the test is marked failed and gets an empty Graph, so the caller goes on without dereferencing
// an empty optional.
Graph ReadOrFail(const std::vector<uint8_t>& bytes, const ReadOptions& options) {
  auto graph = Read(bytes, options);
  EXPECT_TRUE(graph.has_value());
  return graph ? std::move(*graph) : Graph{};
}

}  // namespace

TEST(NrbfCodec, FullGraphRoundTripsToTheSameGraphAndBytes) {
  ErrorCapture capture;
  const Graph original = nrbf_samples::FullGraph();
  // Write reports failure by returning no bytes, hence the check for an empty vector before
  // anything is read back.
  const std::vector<uint8_t> bytes = Write(original);
  ASSERT_FALSE(bytes.empty());

  // The whole allow-list and limits for the sample come from FullOptions, because the reader
  // refuses classes it was not told about.
  auto read = Read(bytes, nrbf_samples::FullOptions());
  ASSERT_TRUE(read.has_value());
  std::string why;
  // Comparing graphs and comparing bytes catch different faults: a value that is lost on both
  // writes would leave the bytes equal, and a changed record choice would leave the graphs equal.
  EXPECT_TRUE(nrbf_test::GraphCompare(original, *read).Same(why)) << why;
  // Ids, layouts, shared strings and null runs come out as they went in.
  EXPECT_EQ(Write(*read), bytes);
  // A second graph built from scratch must give the same bytes, so the output may not depend on
  // addresses or on hash order.
  EXPECT_EQ(Write(nrbf_samples::FullGraph()), bytes);
  EXPECT_TRUE(capture.errors.empty());
}

TEST(NrbfCodec, WritesTheDocumentedLayoutByteForByte) {
  Graph g;
  const Ref a = ObjectBuilder(g, "Demo.Point", "Lib").Int32("x", 1).String("name", "p").Add();
  const Ref b = ObjectBuilder(g, "Demo.Point", "Lib").Int32("x", -2).String("name", "p").Add();
  g.SetRoot(ObjectBuilder(g, "Demo.Line", "Lib").Object("a", a).Object("b", b).NullString("tag").Add());

  Bytes e;
  // The expected stream is put together by hand and not with the writer, so a mistake shared by
  // writer and reader cannot hide here.
  e.u8(0).i32(1).i32(-1).i32(1).i32(0);  // header: root id 1, header id -1, version 1.0
  e.u8(12).i32(2).lps("Lib");             // BinaryLibrary, id 2
  e.u8(5).i32(1).lps("Demo.Line").i32(3).lps("a").lps("b").lps("tag");  // ClassWithMembersAndTypes
  e.u8(4).u8(4).u8(1);                                                  // Class, Class, String
  e.lps("Demo.Point").i32(2).lps("Demo.Point").i32(2);                  // their ClassTypeInfo
  e.i32(2);                                                             // library id
  e.u8(9).i32(3).u8(9).i32(4).u8(10);  // a and b by MemberReference, tag ObjectNull
  // Members x and name have binary types 0 (Primitive) and 1 (String). Only the primitive carries
  // extra type information, the 8 for Int32, and the record closes with library id 2.
  e.u8(5).i32(3).lps("Demo.Point").i32(2).lps("x").lps("name").u8(0).u8(1).u8(8).i32(2);
  e.i32(1).u8(6).i32(5).lps("p");       // x raw, name a BinaryObjectString
  e.u8(1).i32(4).i32(3).i32(-2).u8(9).i32(5);  // ClassWithId reusing 3's layout; the string by reference
  e.u8(11);                                     // MessageEnd

  // Point b has the same class and members as a, so its names and types must not be written again;
  // a full second class record would make the bytes differ.
  EXPECT_EQ(Write(g), e.v);

  ReadOptions options;
  // Both classes have to be listed, the root's as well as the one its members refer to.
  options.allowedClasses = {"Demo.Point", "Demo.Line"};
  const Graph read = ReadOrFail(e.v, options);
  ObjectReader line(read, read.root(), "Demo.Line");
  EXPECT_EQ(line.Object("a", "Demo.Point").Int32("x"), 1);
  EXPECT_EQ(line.Object("b", "Demo.Point").Int32("x"), -2);
  EXPECT_EQ(line.Object("b").String("name"), "p");
  // String would give an empty text for a null, so the nullable form is needed to tell null from
  // "".
  EXPECT_FALSE(line.NullableString("tag").has_value());
  EXPECT_TRUE(line.ok());
}

TEST(NrbfCodec, NullRunsTakeTheShortestRecordAndReadBack) {
  struct Case {
    std::vector<Value> items;
    Bytes expected;  // the array's items as written
  };
  // A monostate value stands for null, so this makes an array's items out of n nulls.
  auto nulls = [](size_t n) { return std::vector<Value>(n, std::monostate{}); };
  std::vector<Case> cases;
  cases.push_back({nulls(1), Bytes().u8(10)});
  // A single null costs one byte as record 10, while a run record would cost two. From 2 to 255
  // the count fits one byte (record 13, two bytes in total), and from 256 it needs four (record
  // 14, five bytes). The cases at 255 and 256 sit on both sides of that switch.
  cases.push_back({nulls(2), Bytes().u8(13).u8(2)});
  cases.push_back({nulls(255), Bytes().u8(13).u8(255)});
  cases.push_back({nulls(256), Bytes().u8(14).i32(256)});
  cases.push_back({nulls(70000), Bytes().u8(14).i32(70000)});
  // A run ends at the first item that is not null, so this gives one null, the string, then a run
  // of two. The string gets id 2 because the array itself is id 1.
  cases.push_back({{std::monostate{}, std::string("s"), std::monostate{}, std::monostate{}},
                   Bytes().u8(10).u8(6).i32(2).lps("s").u8(13).u8(2)});

  ReadOptions options;
  // Has to admit the 70000-item case, whose length is checked although its items take five bytes
  // in the stream.
  options.limits.maxArrayLength = 100000;
  for (const Case& c : cases) {
    Graph g;
    g.SetRoot(AddArray(g, TypeInfo::Object(), c.items));
    // The length written after the array's id counts items and not records: the mixed case says 4
    // but is followed by three records.
    const Bytes expected =
        Bytes().u8(0).i32(1).i32(-1).i32(1).i32(0).u8(16).i32(1).i32(static_cast<int64_t>(c.items.size())) +
        c.expected + Bytes().u8(11);
    EXPECT_EQ(Write(g), expected.v) << c.items.size() << " items";
    const Graph read = ReadOrFail(expected.v, options);
    // ASSERT stops here on a null pointer, which the next line would dereference.
    ASSERT_NE(read.FindArray(read.root()), nullptr);
    EXPECT_EQ(read.FindArray(read.root())->items, c.items);
  }
}

TEST(NrbfCodec, CyclesAreWrittenAndReadOnlyWhenAllowed) {
  Graph g;
  // The refs are written down before their nodes exist, which works because nodes are numbered
  // from 0 in the order they are added. Swapping the two builders below would make the root the
  // link with i = 2.
  const Ref a{0}, b{1};  // a → b → a
  // The member type is given as Object by hand, since node b has not been added yet and no class
  // can be taken from it.
  ObjectBuilder(g, "Game.Link", "Lib").Int32("i", 1).Member("next", TypeInfo::Object(), b).Add();
  ObjectBuilder(g, "Game.Link", "Lib").Int32("i", 2).Member("next", TypeInfo::Object(), a).Add();
  g.SetRoot(a);
  // The writer accepts a cycle without any option; allowing or refusing one is the reader's
  // choice.
  const auto bytes = Write(g);
  ASSERT_FALSE(bytes.empty());

  ReadOptions options;
  options.allowedClasses = {"Game.Link"};
  {
    // Limited to this block, so the error expected here is counted apart from the second read.
    ErrorCapture capture;
    EXPECT_FALSE(Read(bytes, options).has_value());
    ASSERT_EQ(capture.errors.size(), 1u);
    EXPECT_NE(capture.errors[0].find("cycle"), std::string::npos) << capture.errors[0];
  }
  options.allowCycles = true;
  const Graph read = ReadOrFail(bytes, options);
  ObjectReader first(read, read.root());
  ObjectReader second = first.Object("next");
  EXPECT_EQ(first.Int32("i"), 1);
  EXPECT_EQ(second.Int32("i"), 2);
  // Two steps along next lead back to the first link, which shows the back reference was resolved
  // and not cut to null.
  EXPECT_EQ(second.Object("next").Int32("i"), 1);
  EXPECT_TRUE(first.ok());
}

TEST(NrbfWriter, RefusesGraphsItCannotWriteFaithfully) {
  struct Case {
    const char* name;
    // Gets an empty graph and sets its root; the empty-graph case leaves the root unset because
    // that is the fault under test.
    std::function<void(Graph&)> build;  // sets the root
    const char* error;
  };
  // Wraps a single value in a class T with one member m. The declared type and the value are
  // passed separately, so a case can make them disagree, such as an Int32 member that holds the
  // string "7".
  const auto one = [](TypeInfo type, Value value) {
    return [type, value](Graph& g) { g.SetRoot(ObjectBuilder(g, "T", "L").Member("m", type, value).Add()); };
  };
  // The error column is a fragment that must occur in the logged message. It ties each case to its
  // own check, so a graph refused for some other reason still fails the test.
  const std::vector<Case> cases = {
      {"empty graph", [](Graph&) {}, "root"},
      {"dangling reference", one(TypeInfo::Object(), Ref{99}), "missing node"},
      {"string in an Int32", one(TypeInfo::Of(PrimitiveType::Int32), std::string("7")), "Int32"},
      {"null in an Int32", one(TypeInfo::Of(PrimitiveType::Int32), std::monostate{}), "Int32"},
      {"Int64 in an Int32", one(TypeInfo::Of(PrimitiveType::Int32), Primitive{int64_t{7}}), "Int32"},
      {"string in a class member", one(nrbf_samples::PointType(), std::string("x")), "a string where"},
      {"primitive in a String", one(TypeInfo::String(), Primitive{true}), "a primitive where"},
      {"invalid UTF-8", one(TypeInfo::String(), std::string("\xC3\x28")), "UTF-8"},
      {"bad decimal", one(TypeInfo::Of(PrimitiveType::Decimal), Primitive{Decimal{"1e5"}}), "decimal"},
      {"lone surrogate", one(TypeInfo::Of(PrimitiveType::Char), Primitive{char16_t{0xD800}}), "surrogate"},
      {"date past year 9999",
       one(TypeInfo::Of(PrimitiveType::DateTime), Primitive{DateTime{DateTime::kMaxTicks + 1, DateTimeKind::Utc}}),
       "out of range"},
      {"not a value type", one(TypeInfo::Of(PrimitiveType::String), Primitive{int32_t{1}}),
       "not a primitive value type"},
      {"class type without library", one(TypeInfo::Class("X", ""), std::monostate{}), "library"},
      {"array of another type",
       [](Graph& g) {
         // An empty array is enough: the clash is between its Int32 item type and the String[] the
         // member declares, not between any values.
         const Ref ints = AddArray(g, TypeInfo::Of(PrimitiveType::Int32), {});
         g.SetRoot(ObjectBuilder(g, "T", "L").Member("m", TypeInfo::StringArray(), ints).Add());
       },
       "does not fit"},
      {"wrong item in a primitive array",
       [](Graph& g) { g.SetRoot(AddArray(g, TypeInfo::Of(PrimitiveType::Int32), {Primitive{int64_t{1}}})); },
       "Int32"},
      {"member named twice",
       [](Graph& g) { g.SetRoot(ObjectBuilder(g, "T", "L").Int32("m", 1).Int32("m", 2).Add()); }, "twice"},
      {"two layouts of one class",
       [](Graph& g) {
         // Both nodes are named P in library L, but x is Int32 in one and Int64 in the other. One
         // class name stands for one layout in a stream, so the writer has to refuse the pair.
         const Ref a = ObjectBuilder(g, "P", "L").Int32("x", 1).Add();
         const Ref b = ObjectBuilder(g, "P", "L").Int64("x", 1).Add();
         g.SetRoot(ObjectBuilder(g, "T", "L").Object("a", a).Object("b", b).Add());
       },
       "two different layouts"},
      {"values missing",
       [](Graph& g) { g.SetRoot(g.Add(ClassNode{g.Intern({"T", "L", {{"m", TypeInfo::String()}}}), {}})); },
       "values for"},
  };
  for (const Case& c : cases) {
    ErrorCapture capture;
    Graph g;
    c.build(g);
    // A refusal is an empty result plus exactly one error. Partial output or a second message for
    // the same fault would fail here.
    EXPECT_TRUE(Write(g).empty()) << c.name;
    ASSERT_EQ(capture.errors.size(), 1u) << c.name;
    EXPECT_NE(capture.errors[0].find("[Nrbf]"), std::string::npos) << c.name;
    EXPECT_NE(capture.errors[0].find(c.error), std::string::npos) << c.name << ": " << capture.errors[0];
  }
}

class NrbfObjectReader : public ::testing::Test {
 protected:
  // The graph under test has been through the writer and the reader, so these tests see decoded
  // values and not the ones the sample was built from. A failed ASSERT in SetUp keeps the test
  // body from running on an empty graph.
  void SetUp() override {
    bytes_ = Write(nrbf_samples::FullGraph());
    auto read = Read(bytes_, nrbf_samples::FullOptions());
    ASSERT_TRUE(read.has_value());
    graph_ = std::move(*read);
  }
  std::vector<uint8_t> bytes_;
  Graph graph_;
};

TEST_F(NrbfObjectReader, ReadsEveryKindBack) {
  ErrorCapture capture;
  // Naming the class makes the constructor check it; a mismatch would put the reader in its failed
  // state, as the misread test shows with Game.Point.
  ObjectReader r(graph_, graph_.root(), "Game.Sample");
  EXPECT_TRUE(r.Bool("flag"));
  EXPECT_EQ(r.Byte("u8"), 200);
  EXPECT_EQ(r.SByte("i8"), -5);
  EXPECT_EQ(r.Char("ascii"), u'A');
  EXPECT_EQ(r.Char("latin"), u'\u00E9');
  EXPECT_EQ(r.Char("euro"), u'\u20AC');
  // The decimal is compared as text, so the trailing zero of -12.50 has to survive; a conversion
  // to a number would lose it.
  EXPECT_EQ(r.Decimal("money").text, "-12.50");
  // 3.25, like 1.5, -0.25 and 2.0 below, has an exact binary form, so plain equality is right and
  // needs no tolerance.
  EXPECT_EQ(r.Double("d"), 3.25);
  EXPECT_EQ(r.Int16("i16"), -1234);
  EXPECT_EQ(r.Int32("i32"), -7);
  EXPECT_EQ(r.Int64("i64"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(r.Single("f"), 1.5f);
  EXPECT_EQ(r.TimeSpan("span").ticks, -100);
  EXPECT_EQ(r.DateTime("when"), (DateTime{637000000000000000, DateTimeKind::Utc}));
  EXPECT_EQ(r.DateTime("latest"), (DateTime{DateTime::kMaxTicks, DateTimeKind::Local}));
  EXPECT_EQ(r.UInt16("u16"), 65535);
  EXPECT_EQ(r.UInt32("u32"), 4000000000u);
  EXPECT_EQ(r.UInt64("u64"), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(r.String("empty"), "");
  EXPECT_EQ(r.String("unicode"), nrbf_samples::kUnicode);
  EXPECT_EQ(r.String("again"), nrbf_samples::kUnicode);
  EXPECT_EQ(r.NullableString("emptyAgain"), std::optional<std::string>(""));
  // For the same null member, String gives "" without failing and NullableString gives no value.
  // The emptyAgain check above is the opposite case: a real empty string is a value and not null.
  EXPECT_EQ(r.String("none"), "");
  EXPECT_FALSE(r.NullableString("none").has_value());
  // Find returns a pointer to the raw Value, and As then checks its type. This is the way to read
  // members declared as Object, whose type is known only from the value.
  EXPECT_EQ(r.As<int32_t>(*r.Find("boxed"), "boxed"), 42);
  EXPECT_EQ(r.As<std::string>(*r.Find("anyText"), "anyText"), "child");

  EXPECT_EQ(r.Object("child", "Game.Point").String("label"), "child");
  EXPECT_EQ(r.Object("holder", "Game.Holder").Object("point").Int32("y"), 2);
  EXPECT_EQ(r.Object("shared2").String("label"), nrbf_samples::kUnicode);
  // Reading a null reference is not an error: it gives a reader whose isNull is true, and r stays
  // ok.
  EXPECT_TRUE(r.Object("missing").isNull());
  EXPECT_EQ(r.Object("pos", "Game.Vec").Single("y"), -0.25f);
  EXPECT_EQ(r.Object("vel").Single("x"), 2.0f);

  const auto ints = r.Array("ints");
  ASSERT_EQ(ints.size(), 3u);
  EXPECT_EQ(r.As<int32_t>(ints[1], "ints[1]"), -2);
  EXPECT_EQ(r.Array("bytes").size(), 256u);
  EXPECT_TRUE(r.Array("noDoubles").empty());
  const auto names = r.Array("names");
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(r.As<std::string>(names[2], "names[2]"), "a");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(names[1]));
  const auto objects = r.Array("objects");
  ASSERT_EQ(objects.size(), 308u);
  EXPECT_EQ(r.As<bool>(objects[2], "objects[2]"), true);
  EXPECT_EQ(r.AsObject(objects[6], "objects[6]", "Game.Point").Int32("x"), -3);
  EXPECT_EQ(r.As<Decimal>(objects[307], "objects[307]").text, "0.5");
  const auto points = r.Array("points");
  ASSERT_EQ(points.size(), 3u);
  // AsObject follows the same rule for items: a null gives a null reader and no error.
  EXPECT_TRUE(r.AsObject(points[1], "points[1]").isNull());
  const auto jagged = r.Array("jagged");
  ASSERT_EQ(jagged.size(), 2u);
  // The outer array holds Refs to its inner arrays, so they are looked up in the graph. std::get
  // throws if the item is anything but a Ref.
  EXPECT_EQ(graph_.FindArray(std::get<Ref>(jagged[0]))->items.size(), 2u);
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(capture.errors.empty());
}

TEST_F(NrbfObjectReader, SharedObjectsStayShared) {
  ObjectReader r(graph_, graph_.root());
  // Compares Refs and not contents: two equal copies of one object would pass a comparison by
  // value but fail this one.
  EXPECT_EQ(std::get<Ref>(*r.Find("shared1")), std::get<Ref>(*r.Find("shared2")));
  EXPECT_NE(std::get<Ref>(*r.Find("shared1")), std::get<Ref>(*r.Find("child")));
  const auto points = r.Array("points");
  EXPECT_EQ(std::get<Ref>(points[0]), std::get<Ref>(*r.Find("child")));
  EXPECT_EQ(std::get<Ref>(points[2]), std::get<Ref>(*r.Find("shared1")));
}

TEST_F(NrbfObjectReader, EachMisreadFailsOnceAndNamesTheMember) {
  struct Case {
    const char* name;
    std::function<void(ObjectReader&)> read;
    const char* error;
  };
  // Every lambda makes one wrong read. The null-object case first gets a null reader, which is
  // allowed, and fails on the Int32 taken from it. The child case fails inside the reader for
  // Game.Point, and the message names that class, yet the parent r must stop being ok as well.
  const std::vector<Case> cases = {
      {"wrong primitive type", [](ObjectReader& r) { r.Int64("i32"); }, "Game.Sample.i32: expected Int64, found Int32"},
      {"no such member", [](ObjectReader& r) { r.Int32("nope"); }, "Game.Sample.nope: no such member"},
      {"string read as number", [](ObjectReader& r) { r.Int32("unicode"); }, "found a string"},
      {"number read as string", [](ObjectReader& r) { r.String("i32"); }, "expected a string, found Int32"},
      {"wrong class", [](ObjectReader& r) { r.Object("child", "Game.Vec"); }, "expected class Game.Vec"},
      {"array read as object", [](ObjectReader& r) { r.Object("ints"); }, "found an array"},
      {"object read as list", [](ObjectReader& r) { r.List("child"); }, "child: not a list"},
      {"number read as list", [](ObjectReader& r) { r.List("i32"); }, "expected a list, found Int32"},
      {"list read as dictionary", [](ObjectReader& r) { r.Dictionary("intList"); }, "intList: not a dictionary"},
      {"member of a null object", [](ObjectReader& r) { r.Object("missing").Int32("x"); }, "null object"},
      {"child failure", [](ObjectReader& r) { r.Object("child").Bool("x"); }, "Game.Point.x: expected Boolean"},
      {"caller's own check", [](ObjectReader& r) { r.Fail("gold out of range"); }, "gold out of range"},
  };
  for (const Case& c : cases) {
    ErrorCapture capture;
    // A reader stays failed once a read goes wrong, so every case starts with a new one over the
    // same graph.
    ObjectReader r(graph_, graph_.root());
    c.read(r);
    EXPECT_FALSE(r.ok()) << c.name;
    ASSERT_EQ(capture.errors.size(), 1u) << c.name;
    EXPECT_NE(capture.errors[0].find(c.error), std::string::npos) << c.name << ": " << capture.errors[0];
  }
  ErrorCapture capture;
  // The root is a Game.Sample, so the constructor alone fails the reader. Reads after that give
  // the zero value, which lets callers read a whole object and test ok once at the end.
  ObjectReader wrongRoot(graph_, graph_.root(), "Game.Point");
  EXPECT_FALSE(wrongRoot.ok());
  EXPECT_EQ(wrongRoot.Int32("x"), 0);
}

TEST_F(NrbfObjectReader, ListsAndDictionariesReadBackInOrder) {
  ErrorCapture capture;
  ObjectReader r(graph_, graph_.root());
  const auto ints = r.List("intList");
  ASSERT_EQ(ints.size(), 3u);
  EXPECT_EQ(r.As<int32_t>(ints[0], "intList[0]"), 4);
  EXPECT_EQ(r.As<int32_t>(ints[2], "intList[2]"), 6);
  const auto names = r.List("nameList");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(r.As<std::string>(names[0], "nameList[0]"), "child");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(names[1]));
  const auto points = r.List("pointList");
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(r.AsObject(points[0], "pointList[0]", "Game.Point").Int32("x"), -3);
  EXPECT_EQ(r.AsObject(points[1], "pointList[1]", "Game.Point").Int32("x"), 1);
  EXPECT_TRUE(r.List("emptyList").empty());

  const auto scores = r.Dictionary("scores");
  ASSERT_EQ(scores.size(), 2u);
  // Entries hold pointers to key and value, hence the dereference. They come in insertion order,
  // so a is at index 0 and b at index 1.
  EXPECT_EQ(r.As<std::string>(*scores[0].key, "key"), "a");
  EXPECT_EQ(r.As<int32_t>(*scores[0].value, "value"), 1);
  EXPECT_EQ(r.As<std::string>(*scores[1].key, "key"), "b");
  EXPECT_EQ(r.As<int32_t>(*scores[1].value, "value"), 2);
  const auto byId = r.Dictionary("byId");
  ASSERT_EQ(byId.size(), 2u);
  EXPECT_EQ(r.As<int32_t>(*byId[1].key, "key"), 2);
  EXPECT_EQ(r.AsObject(*byId[0].value, "value").String("label"), "child");
  // A null is allowed as a dictionary value, though not as a key; the refusal test at the end
  // covers keys.
  EXPECT_TRUE(r.AsObject(*byId[1].value, "value").isNull());
  EXPECT_TRUE(r.Dictionary("emptyMap").empty());
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(capture.errors.empty());
}

TEST(NrbfCollections, NamesFollowTheAssemblyQualifiedForm) {
  const std::string int32 =
      "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  // The outer brackets enclose the list of type arguments and the inner ones each argument, so
  // List has one pair inside and KeyValuePair has two, split by a comma with no space.
  EXPECT_EQ(ListClassName(TypeInfo::Of(PrimitiveType::Int32)), "System.Collections.Generic.List`1[[" + int32 + "]]");
  EXPECT_EQ(KeyValuePairClassName(TypeInfo::Of(PrimitiveType::Int32), TypeInfo::Class("Game.Unit", "Game")),
            "System.Collections.Generic.KeyValuePair`2[[" + int32 + "],[Game.Unit, Game]]");
  // The suffix [] belongs to the class name and not to the library. For a generic name it goes
  // after the closing brackets, as the next check shows.
  EXPECT_EQ(ArrayTypeOf(TypeInfo::Class("Game.Unit", "Game")), TypeInfo::Class("Game.Unit[]", "Game"));
  EXPECT_EQ(ArrayTypeOf(TypeInfo::SystemClass(KeyValuePairClassName(TypeInfo::String(), TypeInfo::String()))),
            TypeInfo::SystemClass(KeyValuePairClassName(TypeInfo::String(), TypeInfo::String()) + "[]"));
}

TEST(NrbfCollections, ListReadsOnlyItsSizeOfALongerArray) {
  const TypeInfo int32 = TypeInfo::Of(PrimitiveType::Int32);
  auto list = [&](int32_t size) {
    Graph g;
    // The backing array has three slots whatever _size says. With size 2 the items are 1 and 2,
    // and the trailing 0 is spare capacity that must not show up as an item.
    const Ref items = AddArray(g, int32, {Primitive{int32_t{1}}, Primitive{int32_t{2}}, Primitive{int32_t{0}}});
    g.SetRoot(ObjectBuilder(g, ListClassName(int32))
                  .Object("_items", items)
                  .Int32("_size", size)
                  .Int32("_version", 3)
                  .Add());
    return g;
  };
  const Graph two = list(2);
  auto items = ListItems(two, two.root());
  ASSERT_TRUE(items.has_value());
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[1], Value(Primitive{int32_t{2}}));

  // 4 is one more than the array's three slots and -1 is below zero; both would read outside the
  // array if _size were taken at its word.
  for (int32_t bad : {4, -1}) {
    ErrorCapture capture;
    const Graph g = list(bad);
    EXPECT_FALSE(ListItems(g, g.root()).has_value()) << bad;
    EXPECT_EQ(capture.errors.size(), 1u) << bad;
  }
}

TEST(NrbfCollections, DictionaryRefusesRepeatedOrNullKeys) {
  const TypeInfo str = TypeInfo::String();
  for (const auto& entries : std::vector<std::vector<std::pair<Value, Value>>>{
           {{std::string("a"), std::string("1")}, {std::string("a"), std::string("2")}},
           {{std::monostate{}, std::string("1")}}}) {
    ErrorCapture capture;
    Graph g;
    // Adding the entries does not reject them; the check sits in DictionaryEntries. Since the
    // capture covers both calls, the count of one also shows that AddDictionary logged nothing.
    g.SetRoot(AddDictionary(g, str, str, entries));
    EXPECT_FALSE(DictionaryEntries(g, g.root()).has_value());
    EXPECT_EQ(capture.errors.size(), 1u);
  }
}
