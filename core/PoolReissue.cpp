/*
 * Reissues a pooled object so that outside handles to it go false, while declared references
 * between objects of its own tree keep working. Those references are recorded first, then the
 * object is reissued, then each is pointed at its old target again.
 */
#include "core/PoolReissue.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace {

// Gathers the object, its components and all descendants, inactive ones included if the child list
// holds them.
void CollectTree(engine::GameObject* go, std::unordered_set<const engine::Object*>& objects,
                 std::vector<engine::Component*>& components) {
  objects.insert(go);
  for (auto& c : go->components()) {
    objects.insert(c.get());
    components.push_back(c.get());
  }
  for (engine::Transform* child : go->transform()->children()) CollectTree(child->gameObject(), objects, components);
}

// Records every declared reference that resolves to an object of the tree.
class InnerReferences final : public engine::FieldVisitor {
 public:
  explicit InnerReferences(const std::unordered_set<const engine::Object*>& tree) : tree_(tree) {}

  void Restore() {
    for (auto& [ref, target] : found_) ref->ResetTo(target);
  }

 protected:
  void VisitValue(const char*, void*, const ValueOps&) override {}
  void VisitRef(const char*, engine::HandleBase& ref, const engine::RefTarget&) override { Note(ref); }
  void VisitRefList(const char*, const RefListOps& list, const engine::RefTarget&) override {
    for (size_t i = 0; i < list.size(list.vec); ++i) Note(*list.at(list.vec, i));
  }

 private:
  // Null references and those leading outside the tree are skipped, so Restore leaves them
  // untouched.
  void Note(engine::HandleBase& ref) {
    engine::Object* target = ref.GetObject();
    if (target && tree_.count(target)) found_.emplace_back(&ref, target);
  }

  const std::unordered_set<const engine::Object*>& tree_;
  // Holds addresses of the handles themselves, so the fields and lists visited must not move
  // before Restore.
  std::vector<std::pair<engine::HandleBase*, engine::Object*>> found_;
};

}  // namespace

void PoolReissue(engine::GameObject* root) {
  if (!root) return;
  std::unordered_set<const engine::Object*> objects;
  std::vector<engine::Component*> components;
  CollectTree(root, objects, components);
  InnerReferences inner(objects);
  for (engine::Component* c : components) c->Fields(inner);
  root->Reissue();
  inner.Restore();
}
