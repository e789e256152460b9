#pragma once
// The standard view of one reward item: its large icon, its quantity and, for artifacts, the class badge
// of the artifact's set. Keeps the last item given until the next SetData.
#include "data/BaseItem.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BasicItemUI : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // Artifacts, ad removal and the battle speed-up show an empty quantity; the label shows only for a
  // quantity above 0.
  void SetData(const BaseItem& item);
  // The badge of the artifact's set, hidden when the set has none.
  void SetClassType(int artifactType);
  void SetActiveQuantity(bool isActive);
  void SetActive(bool v);
  // Dims icon and badge when the item shown is one the player has none of.
  void TourV2RefreshFade();
  static void TourV2SetAlpha(engine::Image* image, float alpha);
  // Shows the view as an unknown artifact.
  void TourV2SetAnonymous();

  const BaseItem& Item() const { return item; }

  engine::Handle<engine::Text> quantityLb;
  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Image> imageClassType;  // optional

 private:
  BaseItem item;
};
