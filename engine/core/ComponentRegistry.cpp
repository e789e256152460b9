#include "engine/core/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<ComponentType>& Types() {
  static std::vector<ComponentType> types;
  return types;
}

// Copies declared fields by value; references are copied as handles, like a copy constructor would.
// Values are assigned straight from the source object (which outlives the copy); only a value that
// cannot be assigned goes through its JSON form.
class CopyVisitor : public FieldVisitor {
 public:
  explicit CopyVisitor(bool collect) : collect_(collect) {}
  struct Value {
    const void* from;
    void (*copy)(const void*, void*);  // also tells the field's type: a differing field is not assigned
    Json json;                          // only where the value has no assignment
  };
  std::vector<Value> values;
  std::vector<HandleBase> refs;
  std::vector<std::vector<HandleBase>> lists;
  size_t vi = 0, ri = 0, li = 0;

 protected:
  void VisitValue(const char*, void* value, const ValueOps& ops) override {
    if (collect_) {
      values.push_back({value, ops.copy, ops.copy ? Json() : ops.toJson(value)});
    } else if (vi < values.size()) {
      try {
        if (values[vi].copy) {
          if (ops.copy == values[vi].copy) ops.copy(values[vi].from, value);
        } else {
          ops.fromJson(values[vi].json, value);
        }
      } catch (...) {
      }
      ++vi;
    }
  }
  void VisitRef(const char*, HandleBase& ref, const RefTarget&) override {
    if (collect_) {
      refs.push_back(ref);
    } else if (ri < refs.size()) {
      ref = refs[ri++];
    }
  }
  void VisitRefList(const char*, const RefListOps& list, const RefTarget&) override {
    if (collect_) {
      std::vector<HandleBase> v;
      for (size_t i = 0; i < list.size(list.vec); ++i) v.push_back(*list.at(list.vec, i));
      lists.push_back(std::move(v));
    } else if (li < lists.size()) {
      auto& v = lists[li++];
      list.resize(list.vec, v.size());
      for (size_t i = 0; i < v.size(); ++i) *list.at(list.vec, i) = v[i];
    }
  }

 private:
  bool collect_;
};
}  // namespace

bool ComponentRegistry::Register(ComponentType type) {
  for (auto& t : Types()) {
    if (t.name == type.name) {
      Debug::LogError("[Engine] component type registered twice: " + type.name);
      return false;
    }
  }
  Types().push_back(std::move(type));
  return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  for (auto& t : Types())
    if (t.name == name) return &t;
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  for (auto& t : Types())
    if (t.type == type) return &t;
  return nullptr;
}

const std::vector<ComponentType>& ComponentRegistry::All() { return Types(); }

void CopyDeclaredFields(Component& src, Component& dst) {
  CopyVisitor collect(true);
  src.Fields(collect);
  CopyVisitor apply(false);
  apply.values = std::move(collect.values);
  apply.refs = std::move(collect.refs);
  apply.lists = std::move(collect.lists);
  dst.Fields(apply);
}

std::unique_ptr<Component> CloneComponent(const Component& src) {
  const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(src)));
  if (!type) {
    Debug::LogError(std::string("[Engine] cannot copy unregistered component type ") + typeid(src).name());
    return nullptr;
  }
  if (type->clone) return type->clone(src);
  if (!type->create) return nullptr;
  std::unique_ptr<Component> copy = type->create();
  CopyDeclaredFields(const_cast<Component&>(src), *copy);
  return copy;
}

}  // namespace engine
