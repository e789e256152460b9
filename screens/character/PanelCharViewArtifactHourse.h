#pragma once
// The horse's skins on the character view's Artifact tab: owned and purchasable lists, a preview on the
// 3-D horse with a burst, coin purchases and equipping. Skins are artifact ids 78 (wooden) to 81.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "screens/chests/CharViewChestZone.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class AtifactItemToggle;
class DynamicUnit;
class PanelCharView;
class UnitRoammingData;

class PanelCharViewArtifactHourse : public engine::Behaviour {
 public:
  static constexpr int kHorseNone = 78;
  static constexpr int kHorseLast = 81;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Refresh();
  void OnReset();
  void HandleSelectUnit(DynamicUnit* unit);
  void ReturnSelectedUnitArtifactEquip();
  void ChooseSkin(int id);
  void Buy();
  void EquipSkin();
  int ViewingAtifactID() const { return viewingAtifactID; }

  // The name term and the burst effect of a skin.
  static std::string SkinTerm(int id);
  static std::string SkinBurst(int id);
  // The worn skin, 0 read as the wooden horse.
  static int EquipedSkin(const UnitRoammingData& horse);

  std::vector<engine::Handle<AtifactItemToggle>> atifactItemTogglesOwned, atifactItemTogglesHourse;
  engine::Handle<engine::GameObject> goAtifactsHorse, goDetails, goGroub;
  engine::Handle<engine::Button> buttonUnlock, buttonClose, buttonEquip;
  engine::Handle<engine::Text> textContent;
  engine::Handle<PanelCharView> panelCharView;
  engine::Handle<CharViewChestZone> chestZone;

 private:
  UnitRoammingData* Horse() const;
  DynamicUnit* HighlightingUnit() const;
  void ShowLists(bool lists);
  int viewingAtifactID = kHorseNone;
};
