/*
 * Fills one preview icon from a reward entry: the picture comes straight from the entry, the badge
 * by way of the artifact's cloth set.
 */
#include "screens/chests/ChestInsidePeekUnit.h"

#include "abilities/ArtifactType.h"
#include "abilities/TroopClothSets.h"
#include "core/PathObjectConstants.h"
#include "data/ConvertData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/Sprite.h"

ENGINE_REGISTER_COMPONENT(ChestInsidePeekUnit, "ChestInsidePeekUnit");

void ChestInsidePeekUnit::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("unitIcon", unitIcon);
  v("classIcon", classIcon);
}

void ChestInsidePeekUnit::Setup(const RandomItem& randomItem) {
  if (engine::Image* icon = unitIcon.Get()) icon->SetSprite(PathObjectConstants::Icon(randomItem));
  engine::Image* badge = classIcon.Get();
  if (!badge) return;
  // The badge follows the id read as an artifact whatever the entry's type, as the table is authored.
  const TroopClothSets set = ConvertData::GetTroopsClothSetsArtifact(static_cast<ArtifactType>(randomItem.id));
  const std::string path = PathObjectConstants::IconArtifactClassType(static_cast<int>(set));
  // The path is tested for a real sprite first, since a set may have no badge picture.
  const bool found = !path.empty() && engine::Resources::Exists<engine::Sprite>(path);
  if (found) badge->SetSprite(path);
  // Switched both ways, so a unit set up again regains a badge hidden by an earlier entry.
  badge->gameObject()->SetActive(found);
}
