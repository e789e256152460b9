/*
 * Shows one artifact set of a unit and keeps no lock or equipped flag of its own: the active state
 * of the mark objects is the state, written by the setters and read back by Locked and Equiped.
 */
#include "screens/character/AtifactItemToggle.h"

#include "core/GameLocalize.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(AtifactItemToggle, "AtifactItemToggle");

namespace {
void Show(engine::Component* c, bool shown) {
  // Touches the object only when its state really changes; an unset handle is skipped.
  if (c && c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
}
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
}  // namespace

void AtifactItemToggle::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("imageLock", imageLock);
  v("imageUnlocked", imageUnlocked);
  v("iconImg", iconImg);
  v("artifactIcons", artifactIcons);
  v("textClassType", textClassType);
  v("imageSelect", imageSelect);
}

bool AtifactItemToggle::Locked() const { return Shown(imageLock.Get()); }

void AtifactItemToggle::SetLocked(bool value) {
  Show(imageLock.Get(), value);
  Show(imageUnlocked.Get(), !value);
}

bool AtifactItemToggle::Equiped() const { return Shown(imageUnlocked.Get()); }
void AtifactItemToggle::SetEquiped(bool value) { Show(imageUnlocked.Get(), value); }

void AtifactItemToggle::SetData(UnitType unitType, TroopClothSets type, bool isLocked, bool isEquiped) {
  set = type;
  if (engine::Text* t = textClassType.Get()) t->SetText(GameLocalize::GetClassTypeDescription(type));
  const int u = static_cast<int>(unitType);
  // The unit type's number is the index, so a negative or too large one leaves the icon's previous
  // sprite.
  if (engine::Image* icon = iconImg.Get(); icon && u >= 0 && static_cast<size_t>(u) < artifactIcons.size())
    icon->SetSprite(artifactIcons[static_cast<size_t>(u)]);
  // Set one by one, since an unlocked set that is not worn shows neither mark, while
  // SetLocked(false) would light the equipped one.
  Show(imageLock.Get(), isLocked);
  Show(imageUnlocked.Get(), isEquiped);
}

void AtifactItemToggle::IsSelect(bool selected) { Show(imageSelect.Get(), selected); }
