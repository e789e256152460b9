/*
 * Looks up members of one ClassNode by name and converts each value to the type asked for.
 * Failures go through Refuse, which logs a line and sets a flag held in a shared_ptr. Child
 * readers copy that pointer, so a failure deep in a nested object also turns ok() false on the
 * reader it came from. Reads take two steps: Require checks that the member exists, then the
 * value's type is checked.
 */
#include "platform/nrbf/ObjectReader.h"

#include "engine/core/Log.h"

namespace platform::nrbf {
namespace {

// The case numbers follow the order of the alternatives in Value, so the two must change together.
std::string Found(const Value& value) {
  switch (value.index()) {
    case 0: return "null";
    case 1: return std::string(Name(TypeOf(std::get<Primitive>(value))));
    case 2: return "a string";
    default: return "an object";
  }
}

}  // namespace

ObjectReader::ObjectReader(const Graph& graph, Ref object, std::string_view expectedClass)
    : graph_(&graph), failed_(std::make_shared<bool>(false)) {
  Bind(object, expectedClass, "object");
}

ObjectReader::ObjectReader(const Graph& graph, std::shared_ptr<bool> failed)
    : graph_(&graph), failed_(std::move(failed)) {}

void ObjectReader::Bind(Ref object, std::string_view expectedClass, std::string_view what) {
  node_ = graph_->FindClass(object);
  if (!node_) {
    Refuse(what, "not a class object");
  } else if (!expectedClass.empty() && node_->layout->name != expectedClass) {
    // Refuse runs while node_ is still set, so the log line names the class that was found.
    // Clearing node_ afterwards makes later member reads fail too.
    Refuse(what, "expected class " + std::string(expectedClass) + ", found " + node_->layout->name);
    node_ = nullptr;
  }
}

std::string_view ObjectReader::className() const { return node_ ? std::string_view(node_->layout->name) : ""; }

// An index in the layout is also the index in the node's values. The pointer refers into the
// graph, so it must not outlive it.
const Value* ObjectReader::Find(std::string_view member) const {
  if (!node_) return nullptr;
  const int i = node_->layout->IndexOf(member);
  return i < 0 ? nullptr : &node_->values[static_cast<size_t>(i)];
}

bool ObjectReader::IsNull(std::string_view member) const {
  const Value* v = Find(member);
  // False for a missing member as well as for one that holds a value.
  return v && std::holds_alternative<std::monostate>(*v);
}

void ObjectReader::Refuse(std::string_view what, std::string_view why) {
  *failed_ = true;
  // Gives lines such as "[Nrbf] Game.Point.x: no such member"; an empty `what` drops the dot too.
  // Without a node the class shows as "?".
  const std::string_view cls = node_ ? std::string_view(node_->layout->name) : std::string_view("?");
  std::string line = "[Nrbf] ";
  line.append(cls);
  if (!what.empty()) line.append(".").append(what);
  line.append(": ").append(why);
  engine::Debug::LogError(line);
}

void ObjectReader::Fail(std::string_view why) { Refuse("", why); }

const Value* ObjectReader::Require(std::string_view member) {
  if (!node_) {
    // null_ tells a reader made from a null member apart from one whose lookup failed. Reading a
    // member of either sets the flag.
    Refuse(member, null_ ? "read from a null object" : "read from a missing object");
    return nullptr;
  }
  const Value* v = Find(member);
  if (!v) Refuse(member, "no such member");
  return v;
}

const Primitive* ObjectReader::AsPrimitive(const Value& value, PrimitiveType type, std::string_view what) {
  const Primitive* p = std::get_if<Primitive>(&value);
  // The type must match exactly: an Int16 is refused where Int32 is asked for, although its value
  // would fit.
  if (!p || TypeOf(*p) != type) {
    Refuse(what, "expected " + std::string(Name(type)) + ", found " + Found(value));
    return nullptr;
  }
  return p;
}

std::string ObjectReader::AsString(const Value& value, std::string_view what) {
  if (std::holds_alternative<std::monostate>(value)) return {};
  const std::string* s = std::get_if<std::string>(&value);
  if (!s) {
    Refuse(what, "expected a string, found " + Found(value));
    return {};
  }
  return *s;
}

std::optional<std::string> ObjectReader::NullableString(std::string_view m) {
  const Value* v = Require(m);
  if (!v || std::holds_alternative<std::monostate>(*v)) return std::nullopt;
  // A value of the wrong type comes back as an empty string, not as nullopt; only the flag marks
  // the failure.
  return AsString(*v, m);
}

ObjectReader ObjectReader::AsObject(const Value& value, std::string_view what, std::string_view expectedClass) {
  ObjectReader child(*graph_, failed_);
  if (std::holds_alternative<std::monostate>(value)) {
    child.null_ = true;
    return child;
  }
  const Ref* ref = std::get_if<Ref>(&value);
  if (!ref) {
    Refuse(what, "expected an object, found " + Found(value));
    return child;
  }
  child.node_ = graph_->FindClass(*ref);
  if (!child.node_) {
    Refuse(what, "expected a class object, found an array");
  } else if (!expectedClass.empty() && child.node_->layout->name != expectedClass) {
    // Logged through this reader, so the line names the parent's class and member rather than the
    // child.
    Refuse(what, "expected class " + std::string(expectedClass) + ", found " + child.node_->layout->name);
    child.node_ = nullptr;
  }
  return child;
}

ObjectReader ObjectReader::Object(std::string_view m, std::string_view expectedClass) {
  const Value* v = Require(m);
  if (!v) return ObjectReader(*graph_, failed_);
  return AsObject(*v, m, expectedClass);
}

std::span<const Value> ObjectReader::Array(std::string_view m) {
  const Value* v = Require(m);
  if (!v || std::holds_alternative<std::monostate>(*v)) return {};
  const Ref* ref = std::get_if<Ref>(v);
  const ArrayNode* array = ref ? graph_->FindArray(*ref) : nullptr;
  if (!array) {
    Refuse(m, "expected an array, found " + Found(*v));
    return {};
  }
  return array->items;
}

std::span<const Value> ObjectReader::List(std::string_view m) {
  const Value* v = Require(m);
  if (!v || std::holds_alternative<std::monostate>(*v)) return {};
  const Ref* ref = std::get_if<Ref>(v);
  // This wording covers a value that is no Ref at all. For a Ref, ListItems gets a pointer to the
  // string and can put its own reason there.
  std::string why = "expected a list, found " + Found(*v);
  auto items = ref ? ListItems(*graph_, *ref, &why) : std::nullopt;
  if (!items) {
    Refuse(m, why);
    return {};
  }
  return *items;
}

std::vector<DictionaryEntry> ObjectReader::Dictionary(std::string_view m) {
  const Value* v = Require(m);
  if (!v || std::holds_alternative<std::monostate>(*v)) return {};
  const Ref* ref = std::get_if<Ref>(v);
  std::string why = "expected a dictionary, found " + Found(*v);
  auto entries = ref ? DictionaryEntries(*graph_, *ref, &why) : std::nullopt;
  if (!entries) {
    Refuse(m, why);
    return {};
  }
  return std::move(*entries);
}

}  // namespace platform::nrbf
