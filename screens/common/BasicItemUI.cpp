/*
 * Fills the icon, quantity label and class badge from one BaseItem. SetData stores a copy and sets
 * all three parts, handing the badge of an artifact to SetClassType. The TourV2 methods then
 * adjust the look on top of that, so they belong after SetData, which sets the sprite and
 * visibility anew.
 */
#include "screens/common/BasicItemUI.h"

#include <string>

#include "core/PathObjectConstants.h"
#include "data/ConvertData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/Sprite.h"

ENGINE_REGISTER_COMPONENT(BasicItemUI, "BasicItemUI");

void BasicItemUI::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("quantityLb", quantityLb);
  v("icon", icon);
  v("imageClassType", imageClassType);
}

void BasicItemUI::SetData(const BaseItem& value) {
  item = value;
  const ItemType type = item.ItemType();
  // A first guess by type only; for an artifact SetClassType below decides again and may hide the
  // badge.
  if (engine::Image* badge = imageClassType.Get()) badge->gameObject()->SetActive(type == ItemType::Artifact);
  const bool noQuantity = type == ItemType::Artifact || type == ItemType::RemoveAds || type == ItemType::SpeedUpBattle;
  if (engine::Text* text = quantityLb.Get()) text->SetText(noQuantity ? std::string() : std::to_string(item.Quantity()));
  if (type == ItemType::Artifact) SetClassType(item.Id());
  if (engine::Image* image = icon.Get()) image->SetSprite(PathObjectConstants::Icon(item));
  SetActiveQuantity(item.Quantity() > 0);
}

void BasicItemUI::SetClassType(int artifactType) {
  engine::Image* badge = imageClassType.Get();
  if (!badge) return;
  const TroopClothSets set = ConvertData::GetTroopsClothSetsArtifact(static_cast<ArtifactType>(artifactType));
  const std::string path = PathObjectConstants::IconArtifactClassType(static_cast<int>(set));
  // The path is tested before use, so a set without an icon hides the badge instead of showing a
  // missing sprite or the previous item's.
  const bool found = !path.empty() && engine::Resources::Exists<engine::Sprite>(path);
  if (found) badge->SetSprite(path);
  badge->gameObject()->SetActive(found);
}

void BasicItemUI::SetActiveQuantity(bool isActive) {
  if (engine::Text* text = quantityLb.Get()) text->gameObject()->SetActive(isActive);
}

void BasicItemUI::SetActive(bool v) { gameObject()->SetActive(v); }

void BasicItemUI::TourV2SetAlpha(engine::Image* image, float alpha) {
  if (image) image->SetAlpha(alpha);
}

void BasicItemUI::TourV2RefreshFade() {
  // Any quantity other than 0 gives full opacity; exactly 0 gives a quarter.
  const float alpha = item.Quantity() != 0 ? 1.0f : 0.25f;
  TourV2SetAlpha(icon.Get(), alpha);
  TourV2SetAlpha(imageClassType.Get(), alpha);
}

// Only the visuals change: Item() still returns the stored item, and the next SetData brings its
// icon and label back.
void BasicItemUI::TourV2SetAnonymous() {
  if (engine::Image* badge = imageClassType.Get()) badge->gameObject()->SetActive(false);
  SetActiveQuantity(false);
  if (engine::Image* image = icon.Get()) image->SetSprite("Icons/icon_artifacts_random");
}
