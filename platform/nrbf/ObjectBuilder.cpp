/*
 * Collects one object's member descriptions and values in two parallel vectors, then hands both to
 * the graph as a single ClassNode. The typed setters end in Member, which appends to both vectors,
 * so entry i of the layout describes value i. The order of the calls is the order of the members,
 * and Add comes last because it moves the collected state out.
 */
#include "platform/nrbf/ObjectBuilder.h"

#include "platform/nrbf/Collections.h"

namespace platform::nrbf {

ObjectBuilder::ObjectBuilder(Graph& graph, std::string className, std::string libraryName) : graph_(graph) {
  layout_.name = std::move(className);
  layout_.libraryName = std::move(libraryName);
}

ObjectBuilder& ObjectBuilder::String(std::string name, std::string value) {
  return Member(std::move(name), TypeInfo::String(), std::move(value));
}

ObjectBuilder& ObjectBuilder::NullString(std::string name) {
  return Member(std::move(name), TypeInfo::String(), std::monostate{});
}

ObjectBuilder& ObjectBuilder::Object(std::string name, Ref target) {
  TypeInfo type = TypeInfo::Object();  // a dangling target is reported by the writer
  // The declared type is taken from the target's own node, so add the target to the graph before
  // this call. A ref that finds neither a class nor an array keeps type Object.
  if (const ClassNode* cls = graph_.FindClass(target); cls && cls->layout) {
    type = cls->layout->isSystem() ? TypeInfo::SystemClass(cls->layout->name)
                                   : TypeInfo::Class(cls->layout->name, cls->layout->libraryName);
  } else if (const ArrayNode* array = graph_.FindArray(target)) {
    type = ArrayTypeOf(array->element);
  }
  return Member(std::move(name), std::move(type), target);
}

ObjectBuilder& ObjectBuilder::Null(std::string name, TypeInfo type) {
  return Member(std::move(name), std::move(type), std::monostate{});
}

ObjectBuilder& ObjectBuilder::Member(std::string name, TypeInfo type, Value value) {
  layout_.members.push_back({std::move(name), std::move(type)});
  values_.push_back(std::move(value));
  return *this;
}

ObjectBuilder& ObjectBuilder::ValueType(bool valueType) {
  valueType_ = valueType;
  return *this;
}

Ref ObjectBuilder::Add() {
  return graph_.Add(ClassNode{graph_.Intern(std::move(layout_)), std::move(values_), valueType_});
}

}  // namespace platform::nrbf
