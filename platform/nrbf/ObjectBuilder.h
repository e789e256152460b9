#pragma once
// Describes one class object member by member and adds it to a graph:
//   Ref p = ObjectBuilder(graph, "Game.Point", "Game").Int32("x", 3).String("name", "a").Add();
// Objects of one class must list the same members with the same types in the same order (the writer keeps
// one layout per class). An empty library name makes a system class.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrbf/Graph.h"

namespace platform::nrbf {

class ObjectBuilder {
 public:
  ObjectBuilder(Graph& graph, std::string className, std::string libraryName = {});

  ObjectBuilder& Bool(std::string name, bool value) { return Prim(std::move(name), value); }
  ObjectBuilder& Byte(std::string name, uint8_t value) { return Prim(std::move(name), value); }
  ObjectBuilder& SByte(std::string name, int8_t value) { return Prim(std::move(name), value); }
  ObjectBuilder& Char(std::string name, char16_t value) { return Prim(std::move(name), value); }
  ObjectBuilder& Int16(std::string name, int16_t value) { return Prim(std::move(name), value); }
  ObjectBuilder& Int32(std::string name, int32_t value) { return Prim(std::move(name), value); }
  ObjectBuilder& Int64(std::string name, int64_t value) { return Prim(std::move(name), value); }
  ObjectBuilder& UInt16(std::string name, uint16_t value) { return Prim(std::move(name), value); }
  ObjectBuilder& UInt32(std::string name, uint32_t value) { return Prim(std::move(name), value); }
  ObjectBuilder& UInt64(std::string name, uint64_t value) { return Prim(std::move(name), value); }
  ObjectBuilder& Single(std::string name, float value) { return Prim(std::move(name), value); }
  ObjectBuilder& Double(std::string name, double value) { return Prim(std::move(name), value); }
  ObjectBuilder& Decimal(std::string name, nrbf::Decimal value) { return Prim(std::move(name), std::move(value)); }
  ObjectBuilder& TimeSpan(std::string name, nrbf::TimeSpan value) { return Prim(std::move(name), value); }
  ObjectBuilder& DateTime(std::string name, nrbf::DateTime value) { return Prim(std::move(name), value); }

  ObjectBuilder& String(std::string name, std::string value);
  ObjectBuilder& NullString(std::string name);
  // A reference to an object or array of the graph, declared as the target's class or array type.
  ObjectBuilder& Object(std::string name, Ref target);
  // A null of a reference type (class, array, string, Object).
  ObjectBuilder& Null(std::string name, TypeInfo type);
  // Any other member, e.g. an Object-typed member holding a primitive.
  ObjectBuilder& Member(std::string name, TypeInfo type, Value value);
  // A .NET struct: written in place where it is used.
  ObjectBuilder& ValueType(bool valueType = true);

  // Adds the object to the graph. Call once.
  Ref Add();

 private:
  template <class T>
  ObjectBuilder& Prim(std::string name, T value) {
    return Member(std::move(name), TypeInfo::Of(PrimitiveTypeOf<T>), Primitive{std::move(value)});
  }

  Graph& graph_;
  ClassLayout layout_;
  std::vector<Value> values_;
  bool valueType_ = false;
};

}  // namespace platform::nrbf
