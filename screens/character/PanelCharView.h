#pragma once
// The character view: one unit of the home screen's line-up at a time, with its name, unlock hint and
// three tabs (talents paid with experience, skills paid with the game-play costs, artifact sets or, for
// the horse, its skins). Previous and next step through the line-up; the 3-D unit wears the set being
// looked at until the view leaves it.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "abilities/TroopClothSets.h"
#include "battle/units/UnitType.h"
#include "core/screens/SimpleMenuBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/home/PanelHome.h"

class AtifactItemToggle;
class DynamicUnit;
class PanelCharViewArtifactHourse;
class PanelCharViewDetail;
class Troop;
class UICharacterSkillItem;
class UnitRoammingData;

class PanelCharView : public SimpleMenuBase<PanelCharView> {
 public:
  using CharViewTab = PanelHome::CharViewTab;
  // What the menu manager hands the screen when it opens.
  struct OpenRequest {
    int posIndex = 0;
    CharViewTab tab = CharViewTab::Previour;
  };
  static constexpr int kTalentExpCost = 100;
  static constexpr int kSkillStepsPerLevel = 10;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void SetData(const std::any& data) override;
  void Hide() override;

  // Opens the screen on a line-up position and tab (Previour: the tab shown last).
  static void ShowMenu(int posIndex, CharViewTab tab);
  void RefreshDetailsForm();
  void RequestRefreshDetailsForm() { RefreshDetailsForm(); }
  void HandleSelectUnit(DynamicUnit* unit);
  void HandleInAppPurchased(engine::Component* sender, const std::any& param);
  void ActivePanelCharViewDetail(bool isActive);
  bool IsActiveGroubArtifact() const;
  static bool IsTroopClothSetGods(int set) { return set >= 1 && set <= 5; }
  static bool IsTroopClothSetSpeicals(int set) { return set == 11 || set == 12; }
  void ReturnSelectedUnitArtifactEquip();
  void RequestUpdateSelectedTroopAndChangeCloth();

  // Talent and skill upgrades.
  void HandleOnClickUpgradeTalent(int index);
  void HandleOnClickUpgradeSkill(UICharacterSkillItem* item);
  bool IsUpgradingSkill() const { return upgradingSkill; }
  std::string GetSkillDescription(Troop* troop, int i, int skillLevel) const;
  std::string GetSkillDetails(Troop* troop, int i, int skillLevel) const;
  void CheatUpdateSkill(int level);
  void CheatUpdateMaxTalent();

  // The pictures of a class's skill and talent rows (index from 0).
  static std::string SkillIconPath(UnitType type, int index);
  static std::string TalentIconPath(UnitType type, int index);
  // The unlock-hint number of a troop name; none for a name without one.
  static const std::map<std::string, int>& UnlockConstant();
  // The hint shown for a troop: grey and numbered while it is stone, else empty.
  static std::string UnlockHint(const Troop* troop);

  // The choice of a set from one of the lists.
  void ChooseArtifact(int set);

  int ViewingAtifactId() const { return viewingAtifactId; }
  void SetViewingAtifactId(int value) { viewingAtifactId = value; }
  int TabPreviour() const { return tabPreviour; }
  DynamicUnit* SelectedUnit() const;
  Troop* SelectedTroop() const;
  UnitRoammingData* CurrentUnitRoammingData() const;

  engine::Handle<engine::Text> textCharName, textCharDesc, textRequireUnlock;
  engine::Handle<engine::Button> buttonPrev, buttonNext, buttonCloseDetails;
  std::vector<engine::Handle<engine::Toggle>> togglesTab;   // by CharViewTab
  std::vector<engine::Handle<engine::GameObject>> groupsTab;  // by CharViewTab
  engine::Handle<engine::Transform> prototypeTalent;
  std::vector<engine::Handle<AtifactItemToggle>> atifactItemTogglesOwned, atifactItemTogglesHuman,
      atifactItemTogglesGod, atifactItemTogglesSpeical;
  engine::Handle<PanelCharViewDetail> panelCharViewDetail;
  engine::Handle<engine::Transform> atifactDetailsGroup;
  engine::Handle<engine::GameObject> contentArtifact;
  std::vector<engine::Handle<UICharacterSkillItem>> skills;  // in skill-index order
  std::string spriteUpgradePlus, spriteUpgradePlusDispble;
  engine::Handle<PanelCharViewArtifactHourse> panelCharViewArtifactHourse;

 private:
  void Wire();
  void Step(bool next);
  void OnTabChanged(int index, bool on);
  void RefreshTalents(UnitRoammingData& record);
  void RefreshSkills(UnitRoammingData& record);
  void FillArtifactLists(UnitRoammingData& record);
  void BindToggle(AtifactItemToggle* toggle, int set);
  // Dresses the selected troop in a set, replacing it when the set needs another template.
  void DressSelectedTroop(TroopClothSets set);
  void ShowRefusalExp();

  int viewingAtifactId = -1;
  engine::Handle<DynamicUnit> selectedUnit;
  engine::Handle<Troop> selectedTroop;
  int tabPreviour = 0;
  bool isUpgradeTalent = false;
  int indexUpgradeTalent = 0;
  bool isInited = false;
  bool upgradingSkill = false;  // a skill fill animation is running; taps wait for it
  int popupClosedListener = -1;
};
