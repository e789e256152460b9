#pragma once
// The artifact detail block of the character view: the chosen set's name, effects and full-set line,
// and the ways to get it (coins, an advert for the Demeter set, the store) or to equip it.
#include <string>

#include "abilities/TroopClothSets.h"
#include "battle/units/UnitType.h"
#include "data/assets/GodEquipmentAsset.h"
#include "data/assets/IAPConfigAsset.h"
#include "engine/core/Component.h"
#include "screens/chests/CharViewChestZone.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PanelCharView;
class UnitRoammingData;

class PanelCharViewDetail : public engine::Behaviour {
 public:
  static constexpr const char* kSource = "character_view";

  void Fields(engine::FieldVisitor& v) override;

  // The full-set line and the per-unit images.
  void SetData(TroopClothSets troopClothSets);
  void RefreshAtifactDetails(int viewingAtifactId, UnitRoammingData* record);
  static bool IsOwned(UnitType unitType, TroopClothSets troopClothSets);
  static std::string GetArtifactDescription(const GodEquipmentItemByType& def);
  static std::string GetArtifactFullEquipDescription(const GodEquipmentItemByType& def);
  static GodEquipmentItemByType Definition(int set);
  // The store entry selling the set for that class; one without a product when none does.
  static ArtifactIAPItem StoreItem(UnitType unitType, int set);

  void BuyWithCoins();
  void WatchAd();
  void BuyInStore();
  void Equip();

  engine::Handle<engine::Image> imageHunter, imageSwordMan, imageBowman, imageHoplite, imagePriest, imageCyclops;
  engine::Color colorDefault{1, 1, 1, 1}, colorOwened{1, 1, 1, 1};
  engine::Handle<engine::Image> imageLockSpecial, specialImg;
  engine::Handle<engine::Text> textFullArtifact, nameTxt, descriptionTxt, specialTxt;
  engine::Handle<PanelCharView> panelCharView;
  engine::Handle<engine::Button> equipBtn, unlockBtn, unlockAdsBtn, unlockIAPBtn;
  engine::Handle<CharViewChestZone> chestZone;
  engine::Color colorBackWhite{0.5f, 0.5f, 0.5f, 1};  // the full-set image until six units wear the set

 private:
  UnitRoammingData* Record() const;
  int viewing = -1;
};
