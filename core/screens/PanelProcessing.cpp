/*
 * Saves the overlay's sibling index in Show() and gives it back in Close(), with hasMovedToLast
 * linking the two.
 */
#include "core/screens/PanelProcessing.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(PanelProcessing, "PanelProcessing");

void PanelProcessing::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("siblingIndex", siblingIndex);
  v("hasMovedToLast", hasMovedToLast);
}

void PanelProcessing::Show() {
  gameObject()->SetActive(true);
  // Must be read before the move below, which changes it.
  siblingIndex = transform()->GetSiblingIndex();
  hasMovedToLast = true;
  transform()->SetAsLastSibling();
}

void PanelProcessing::Close() {
  // A Close() without a Show() leaves the order alone.
  if (hasMovedToLast) transform()->SetSiblingIndex(siblingIndex);
  gameObject()->SetActive(false);
  hasMovedToLast = false;
}
