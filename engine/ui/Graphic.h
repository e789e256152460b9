#pragma once
// Base of everything the UI draws (images, texts): a colour, whether it takes hits, and a tint that
// selectables set for their transitions (multiplied with the colour, not stored in it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
struct UiDrawContext;

class Graphic : public Behaviour {
 public:
  // color, raycastTarget.
  void Fields(FieldVisitor& v) override;
  void Awake() override;

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  void SetAlpha(float a) { color_.a = a; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;

  // Draws with the context's renderer (never null here).
  virtual void Draw(const UiDrawContext&) {}
  // The size it would like for layout along an axis (0 = x, 1 = y); negative when it has none.
  virtual float PreferredSize(int /*axis*/) { return -1.0f; }

 protected:
  Color DrawColor(const UiDrawContext& ctx) const;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace engine
