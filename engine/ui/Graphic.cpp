/*
 * Stores a graphic's colour and hit flag, ensures its object has a RectTransform, and computes the
 * final drawing colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine {

void Graphic::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("color", color_);
  v("raycastTarget", raycastTarget_);
}

void Graphic::Awake() {
  if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
  Color c = color_ * tint_;
  // Applied to a copy, so the stored colour survives: 0.8 under a group at 0.5 draws at 0.4.
  c.a *= ctx.alpha;
  return c;
}

}  // namespace engine
