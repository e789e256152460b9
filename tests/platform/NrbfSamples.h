/*
 * Builds object graphs in memory and hands them out with the reader settings that go with them.
 * FullGraph adds the leaf objects first, keeps the Ref each one returns, and passes those Refs to
 * the objects that contain them, so the root is added last and then set on the graph. Using one
 * Ref in several members is what makes an object shared. FullOptions has to name the classes
 * FullGraph uses, so the two change together. ChainGraph builds nesting of a chosen depth the same
 * way, from the innermost object outwards.
 */
#pragma once
// Sample graphs for the MS-NRBF codec tests; also the seeds of the fuzz corpus.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/nrbf/Collections.h"
#include "platform/nrbf/Graph.h"
#include "platform/nrbf/ObjectBuilder.h"
#include "platform/nrbf/Reader.h"

namespace nrbf_samples {

using namespace platform::nrbf;

inline const std::string kLib = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The escaped characters take three and four bytes in UTF-8, and the last one needs a surrogate
// pair in UTF-16, so byte, code unit and character counts all differ for this string.
inline const std::string kUnicode = "Ζεύς \xE2\x9A\xA1 雷 \xF0\x9F\x8C\xA9";  // Greek, BMP symbol, CJK, astral

inline TypeInfo PointType() { return TypeInfo::Class("Game.Point", kLib); }

// Two calls with equal arguments give two separate objects. To get a shared object, call once and
// reuse the Ref.
inline Ref Point(Graph& g, int32_t x, int32_t y, std::string label) {
  return ObjectBuilder(g, "Game.Point", kLib).Int32("x", x).Int32("y", y).String("label", std::move(label)).Add();
}

// ValueType sets a flag that GraphCompare checks apart from the layout, so a codec that loses it
// fails the comparison even when both floats survive.
inline Ref Vec(Graph& g, float x, float y) {
  return ObjectBuilder(g, "Game.Vec", kLib).Single("x", x).Single("y", y).ValueType().Add();
}

// Every primitive kind, strings (empty, unicode, repeated, null), boxed values, nested, shared and
// value-type objects, null runs of every length class, each array kind, lists and dictionaries.
inline Graph FullGraph() {
  Graph g;
  const Ref child = Point(g, 1, 2, "child");
  const Ref shared = Point(g, -3, 4, kUnicode);
  // Holder puts child one level deeper, while the root and the points array also refer to child
  // directly, so the same object is reached by several paths.
  const Ref nested = ObjectBuilder(g, "Game.Holder", kLib).Object("point", child).NullString("note").Add();

  std::vector<Value> objects = {Primitive{int32_t{42}}, std::string("x"), Primitive{true}};
  // Runs of different lengths are deliberate: the format has one record for a single null, one
  // whose count fits a byte, and one with a 32-bit count. Three nulls fit the byte form, the 300
  // below do not, and single nulls occur in names and points. The finished vector has 3 + 3 + 1 +
  // 300 + 1 = 308 items.
  objects.insert(objects.end(), 3, std::monostate{});
  objects.push_back(shared);
  objects.insert(objects.end(), 300, std::monostate{});
  objects.push_back(Primitive{Decimal{"0.5"}});
  const Ref intRow = AddArray(g, TypeInfo::Of(PrimitiveType::Int32), {Primitive{int32_t{7}}, Primitive{int32_t{8}}});

  std::vector<Value> bytes;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int i = 0; i < 256; ++i) bytes.emplace_back(Primitive{static_cast<uint8_t>(i)});

  // The nested Vec, AddArray, AddList and AddDictionary calls add their own nodes to g while this
  // chain is being built, ahead of the closing Add. Several strings repeat on purpose: "child" is
  // a label, an Object-typed member and a list item, and kUnicode is both a label and two members.
  const Ref root =
      ObjectBuilder(g, "Game.Sample", kLib)
          .Bool("flag", true)
          .Byte("u8", 200)
          .SByte("i8", -5)
          .Char("ascii", u'A')
          .Char("latin", u'\u00E9')
          .Char("euro", u'\u20AC')
          .Decimal("money", Decimal{"-12.50"})
          .Double("d", 3.25)
          .Int16("i16", -1234)
          .Int32("i32", -7)
          .Int64("i64", std::numeric_limits<int64_t>::min())
          .Single("f", 1.5f)
          .TimeSpan("span", TimeSpan{-100})
          .DateTime("when", DateTime{637000000000000000, DateTimeKind::Utc})
          .DateTime("latest", DateTime{DateTime::kMaxTicks, DateTimeKind::Local})
          .UInt16("u16", 65535)
          .UInt32("u32", 4000000000u)
          .UInt64("u64", std::numeric_limits<uint64_t>::max())
          .String("empty", "")
          .String("unicode", kUnicode)
          .String("again", kUnicode)
          .String("emptyAgain", "")
          .NullString("none")
          .Member("boxed", TypeInfo::Object(), Primitive{int32_t{42}})
          .Member("anyText", TypeInfo::Object(), std::string("child"))
          .Object("child", child)
          .Object("holder", nested)
          .Object("shared1", shared)
          .Object("shared2", shared)
          .Null("missing", PointType())
          .Object("pos", Vec(g, 0.5f, -0.25f))
          .Object("vel", Vec(g, 2.0f, 3.0f))
          .Object("ints", AddArray(g, TypeInfo::Of(PrimitiveType::Int32),
                                   {Primitive{int32_t{1}}, Primitive{int32_t{-2}}, Primitive{int32_t{3}}}))
          .Object("bytes", AddArray(g, TypeInfo::Of(PrimitiveType::Byte), bytes))
          .Object("noDoubles", AddArray(g, TypeInfo::Of(PrimitiveType::Double), {}))
          .Object("names", AddArray(g, TypeInfo::String(),
                                    {std::string("a"), std::monostate{}, std::string("a"), std::string("")}))
          .Object("objects", AddArray(g, TypeInfo::Object(), objects))
          .Object("points", AddArray(g, PointType(), {child, std::monostate{}, shared}))
          .Object("jagged", AddArray(g, TypeInfo::PrimitiveArray(PrimitiveType::Int32), {intRow, std::monostate{}}))
          .Object("intList", AddList(g, TypeInfo::Of(PrimitiveType::Int32),
                                     {Primitive{int32_t{4}}, Primitive{int32_t{5}}, Primitive{int32_t{6}}}))
          .Object("nameList", AddList(g, TypeInfo::String(), {std::string("child"), std::monostate{}}))
          .Object("pointList", AddList(g, PointType(), {shared, child}))
          .Object("emptyList", AddList(g, TypeInfo::Of(PrimitiveType::Int64), {}))
          .Object("scores", AddDictionary(g, TypeInfo::String(), TypeInfo::Of(PrimitiveType::Int32),
                                          {{std::string("a"), Primitive{int32_t{1}}},
                                           {std::string("b"), Primitive{int32_t{2}}}}))
          .Object("byId", AddDictionary(g, TypeInfo::Of(PrimitiveType::Int32), PointType(),
                                        {{Primitive{int32_t{1}}, child}, {Primitive{int32_t{2}}, std::monostate{}}}))
          .Object("emptyMap", AddDictionary(g, TypeInfo::String(), TypeInfo::String(), {}))
          .Add();
  // The root can be named only now, since its Ref comes from the Add that ends the chain.
  g.SetRoot(root);
  return g;
}

// The classes FullGraph holds, as a reader whitelist.
inline ReadOptions FullOptions() {
  ReadOptions options;
  // This assignment replaces the whole set, so it has to come before the AllowList and
  // AllowDictionary calls that extend it.
  options.allowedClasses = {"Game.Sample", "Game.Point", "Game.Holder", "Game.Vec"};
  AllowList(options.allowedClasses, TypeInfo::Of(PrimitiveType::Int32));
  AllowList(options.allowedClasses, TypeInfo::String());
  AllowList(options.allowedClasses, PointType());
  // The empty collections are listed as well: Int64 is the element type of emptyList, and the
  // String to String dictionary further down is emptyMap.
  AllowList(options.allowedClasses, TypeInfo::Of(PrimitiveType::Int64));
  AllowDictionary(options.allowedClasses, TypeInfo::String(), TypeInfo::Of(PrimitiveType::Int32));
  AllowDictionary(options.allowedClasses, TypeInfo::Of(PrimitiveType::Int32), PointType());
  AllowDictionary(options.allowedClasses, TypeInfo::String(), TypeInfo::String());
  return options;
}

// A linked chain of `length` points through an Object-typed member (for depth limits).
inline Graph ChainGraph(int length) {
  // The length must be at least 1: with 0, next still holds no Ref and std::get throws. A length
  // of 3 gives objects with i = 0, 1 and 2, where 2 is the root, 2 points to 1, 1 points to 0, and
  // 0 ends the chain with null.
  Graph g;
  Value next = std::monostate{};
  for (int i = 0; i < length; ++i) {
    next = ObjectBuilder(g, "Game.Link", kLib).Int32("i", i).Member("next", TypeInfo::Object(), next).Add();
  }
  g.SetRoot(std::get<Ref>(next));
  return g;
}

}  // namespace nrbf_samples
