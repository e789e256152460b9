/*
 * Finds the canvas above its own and reapplies the sorting order every frame, so it follows the
 * group when that moves: a group at 20 with offset 1 gives 21.
 */
#include "screens/chests/ChestLayer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(ChestLayer, "ChestLayer");

void ChestLayer::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("offset", offset);
}

void ChestLayer::Awake() {
  own_ = gameObject()->GetComponent<engine::Canvas>();
  // Starts at the parent, so the object's own canvas is never taken for the group.
  for (engine::Transform* t = transform()->parent(); t && !group_.Get(); t = t->parent())
    if (engine::Canvas* c = t->gameObject()->GetComponent<engine::Canvas>()) group_ = c;
}

void ChestLayer::Apply() {
  if (!own_.Get() && !group_.Get()) Awake();
  engine::Canvas* own = own_.Get();
  const engine::Canvas* group = group_.Get();
  if (!own || !group) return;
  const int order = group->effectiveSortingOrder() + offset;
  if (!own->overrideSorting()) own->SetOverrideSorting(true);
  if (own->sortingOrder() != order) own->SetSortingOrder(order);
}
