// The character view over the shipped screen and the menu's line-up: names and unlock hints, tab memory,
// stepping through the line-up, the skill rows and their upgrades for coins (a double tap pays once),
// talents for experience and their refusals, the artifact lists with buying, equipping and the preview,
// and the horse's skins.
#include <string>
#include <vector>

#include "abilities/TroopClothSet.h"
#include "abilities/kinds/Talent.h"
#include "battle/units/Troop.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PopupMessage.h"
#include "data/ConvertData.h"
#include "data/UnitRoammingData.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "core/PathObjectConstants.h"
#include "engine/core/Prefab.h"
#include "platform/ads/FakeAds.h"
#include "platform/store/FakeStore.h"
#include "services/AdsManager.h"
#include "services/GameIAP.h"
#include "services/PurchaseFulfilment.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/character/AtifactItemToggle.h"
#include "screens/character/PanelCharView.h"
#include "screens/character/PanelCharViewArtifactHourse.h"
#include "screens/character/PanelCharViewDetail.h"
#include "screens/character/UICharacterSkillItem.h"
#include "screens/chests/ChestRules.h"
#include "screens/chests/ChestShared.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

using Tab = PanelHome::CharViewTab;

// Runs the shipped character screen against a real line-up and the fixture's player record.
// Line-up positions and record indices agree: 0 is the horse, 1 the Hunter, 2 the Swordsman. Tests
// change the record, drive the view through its buttons or handlers, then check the widgets, the
// record and the model in the line-up.
class CharacterViewTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // Names, hints and popup captions are compared as English text.
    GameLocalize::Service().SetCurrentLanguage("English");
    // Popups are opened and closed through the menu manager, so it is created before anything that
    // could ask for one.
    engine::GameObject::Create("MenuManagerFactory")->AddComponent<MenuManagerFactory>();
    engine::Instantiate(engine::LoadPrefab("Screens/SetupSceneManager"), nullptr, false);
    lineUp = MakeLineUp();
    // The line-up gets two frames to set itself up before the view over it is created.
    Step(2);
    view = engine::Instantiate(engine::LoadPrefab("Screens/PanelCharView"), nullptr, false)->GetComponent<PanelCharView>();
    Step();
  }

  // The reference goes straight into the player record, so writes through it change the save the
  // view reads. The view does not redraw by itself after such a write; call RefreshDetailsForm or
  // open the page again.
  std::vector<UnitRoammingData>& Units() { return *Record().units; }
  // Works both for a hidden view and for one already open on another unit. The view is activated
  // before it receives its request. Tab::Previour asks for the tab shown last instead of naming
  // one.
  void Open(int pos, Tab tab) {
    if (!view->gameObject()->activeSelf()) view->gameObject()->SetActive(true);
    view->SetData(PanelCharView::OpenRequest{pos, tab});
    Step();
  }
  // What closing does, without a manager to animate it.
  void Close() {
    // Hide comes first, while the object is still active; after this pair the line-up has no
    // highlighted unit.
    view->Hide();
    view->gameObject()->SetActive(false);
    Step();
  }
  // Returns null for a path that does not exist, which lets Shown answer false for it. Text does
  // not check, so its path must exist and carry a Text component.
  engine::GameObject* Find(const std::string& path) const {
    engine::Transform* t = view->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  std::string Text(const std::string& path) const { return Find(path)->GetComponent<engine::Text>()->text(); }
  bool Shown(const std::string& path) const { return Find(path) && Find(path)->activeInHierarchy(); }
  void Tap(const std::string& path) {
    // A button the player could not see must not be tapped. A failed ASSERT leaves just this
    // helper, so the calling test carries on and its later checks may fail as a consequence.
    ASSERT_TRUE(Shown(path)) << path;
    Find(path)->GetComponent<engine::Button>()->onClick.Invoke();
    Step();
  }
  void SwitchTab(Tab tab) {
    // The tab's enum value is the index of its toggle: the talents are toggle 0 and the skills
    // toggle 1.
    view->togglesTab[static_cast<size_t>(tab)]->SetIsOn(true);
    Step();
  }
  // Collects the rows in use: the template named Prototype stays among the children, and rows that
  // are not needed are inactive instead of removed.
  std::vector<engine::GameObject*> TalentRows() const {
    std::vector<engine::GameObject*> rows;
    for (engine::Transform* t : Find("Panel/Groups/Talent/Rows")->transform()->children())
      if (t->gameObject()->name != "Prototype" && t->gameObject()->activeSelf()) rows.push_back(t->gameObject());
    return rows;
  }
  UICharacterSkillItem* Skill(int i) const { return view->skills[static_cast<size_t>(i)].Get(); }
  // A popup object can exist while hidden, so its presence alone does not count as open. Tests use
  // a null result to mean that no popup is showing.
  const PopupMessageData* OpenPopup() const {
    PopupMessage* popup = PopupMessage::Instance();
    return popup && popup->gameObject()->activeInHierarchy() ? popup->Data() : nullptr;
  }
  void ClosePopups() {
    MenuManagerFactory::Instance()->CloseAll();
    // Closing is not immediate, so 40 frames are run to let it finish before the next popup is
    // awaited.
    Step(40);
  }
  GamePlayConfigAsset* GamePlay() {
    // The asset is handed out as const, and the cast lets a test edit the very table the view
    // reads. Whoever changes it must put the value back, because it is no private copy.
    return const_cast<GamePlayConfigAsset*>(
        BaseData::Instance().GetDataFromResources<GamePlayConfigAsset>(PathObjectConstants::GetGamePlayData(), true));
  }
  // Reads the set on the model, not the one in the record, so it also sees previews. None means
  // the default look, and is also the answer for a unit that is no Troop or has no cloth set.
  TroopClothSets WornSet(int pos) {
    auto* troop = dynamic_cast<Troop*>(lineUp->UnitAt(pos));
    return troop && troop->ClothSetInstance() ? troop->ClothSetInstance()->setType : TroopClothSets::None;
  }

  HighlightingCamera* lineUp = nullptr;
  PanelCharView* view = nullptr;
};

TEST_F(CharacterViewTest, EachUnitShowsItsNameAndLockedUnitsTheirGreyNumberedHintWithoutRows) {
  struct Case {
    int pos;
    const char* name;
    int hintNumber;  // 0: unlocked, no hint
  };
  // A new player has the horse, the Hunter and the Swordsman; the others stand as stone.
  const Case cases[] = {{0, "War Horse", 0}, {1, "Hunter", 0},  {2, "Swordsman", 0}, {3, "Bowman", 1},
                        {4, "Hoplite", 4},   {5, "Priest", 6},  {6, "Cyclops", 9}};
  // The view is opened before the loop, so the first case changes unit in an open view, while the
  // later ones open it again after Close.
  Open(1, Tab::Talent);
  for (const Case& c : cases) {
    Open(c.pos, Tab::Skill);
    EXPECT_EQ(Text("Header/Name"), c.name) << c.pos;
    // The whole string is compared, colour tag included; for the Hoplite it names stage 4.
    // Unlocked units expect an empty string.
    const std::string hint = c.hintNumber ? "<color=#808080>Win campaign stage " + std::to_string(c.hintNumber) +
                                                " to free this unit from stone.</color>"
                                          : "";
    EXPECT_EQ(Text("Header/Hint"), hint) << c.pos;
    EXPECT_EQ(Text("RequireUnlock"), hint) << c.pos;
    EXPECT_EQ(Shown("RequireUnlock"), c.hintNumber != 0) << c.pos;
    int skillsShown = 0;
    // Counts the visible skill rows. The horse is unlocked but still expects none, so being
    // unlocked is not enough for a row.
    for (int i = 0; i < 3; ++i) skillsShown += Skill(i)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(skillsShown > 0, c.pos == 1 || c.pos == 2) << "skills of unlocked troops only: " << c.pos;
    SwitchTab(Tab::Talent);
    // Unlike the skills, talents are shown for the horse too.
    EXPECT_EQ(TalentRows().empty(), c.hintNumber != 0) << c.pos;
    SwitchTab(Tab::Atifact);
    EXPECT_EQ(Shown("Panel/Groups/Artifact"), c.pos == 1 || c.pos == 2) << "no troop sets for stone or horse";
    // The horse has its own artifact page, so at most one of the two pages is visible, and neither
    // is for a unit in stone.
    EXPECT_EQ(Shown("Panel/Horse/Group/Lists"), c.pos == 0) << c.pos;
    Close();
  }
  EXPECT_EQ(PanelCharView::UnlockHint(nullptr), "");
}

TEST_F(CharacterViewTest, TheLastTabIsRememberedAndPreviousAndNextWrapThroughTheLineUp) {
  // Nothing has been shown yet, so the request for the last tab has no answer and falls back to
  // toggle 0.
  Open(2, Tab::Previour);
  EXPECT_TRUE(view->togglesTab[0]->isOn()) << "before any tab, the talents";
  EXPECT_TRUE(Shown("Panel/Groups/Talent"));
  SwitchTab(Tab::Skill);
  EXPECT_FALSE(Shown("Panel/Groups/Talent"));
  EXPECT_TRUE(Shown("Panel/Groups/Skill"));
  Close();
  // Closing resets the highlight to -1. Opening the same unit again must therefore select it anew,
  // even though the position has not changed.
  EXPECT_EQ(lineUp->HighlightingUnitIndex(), -1);

  // The same unit again, on the tab shown last: selected afresh since closing cleared the highlight.
  Open(2, Tab::Previour);
  EXPECT_EQ(lineUp->HighlightingUnitIndex(), 2);
  EXPECT_TRUE(view->togglesTab[1]->isOn());
  EXPECT_EQ(Text("Header/Name"), "Swordsman");
  struct Step_ {
    const char* button;
    int index;
    const char* name;
  };
  // Starts from the Swordsman at 2. The line-up has seven units, so Prev from 0 wraps to 6 and
  // Next from 6 wraps back to 0.
  const Step_ steps[] = {{"Prev", 1, "Hunter"}, {"Prev", 0, "War Horse"}, {"Prev", 6, "Cyclops"},
                         {"Next", 0, "War Horse"}, {"Next", 1, "Hunter"}};
  for (const Step_& s : steps) {
    Tap(s.button);
    EXPECT_EQ(lineUp->HighlightingUnitIndex(), s.index) << s.button;
    EXPECT_EQ(Text("Header/Name"), s.name) << s.button;
  }
}

TEST_F(CharacterViewTest, TheSkillRowShowsLevelProgressCostAndMaximum) {
  // The level is enhance / 10 + 1 and the bar shows the remainder: 55 steps give level 6 and a
  // fill of 0.5. At exactly 10 the level becomes 2 and the bar is empty again. At the limit of 60
  // the row shows level 7 and the maximum label.
  struct Case {
    int enhance;
    bool canUpgrade;
    const char* level;
    const char* progress;
    float fill;
    int costShown;  // coins on the first cost icon, 0 when the upgrade group is hidden
    bool max;
  };
  // The Swordsman's first skill: 50 coins a step at level 1, 90 at level 2, and a coin plus experience
  // pair from level 5 on (the table's last entry serves every later level).
  const Case cases[] = {{0, true, "1", "0/60", 0.0f, 50, false},   {9, true, "1", "9/60", 0.9f, 50, false},
                        {10, true, "2", "10/60", 0.0f, 90, false}, {55, true, "6", "55/60", 0.5f, 210, false},
                        {60, true, "7", "60/60", 0.0f, 0, true},   {3, false, "1", "3/60", 0.3f, 0, false}};
  // Held by reference, so the canUpgradeSkill written in the loop reaches the table the view
  // consults. Index 2 is the Swordsman, as in Units.
  UpgradeSkillItem& table = GamePlay()->upgradeSkills[2].upgradeSkills[0];
  Open(2, Tab::Skill);
  for (const Case& c : cases) {
    table.canUpgradeSkill = c.canUpgrade;
    Units()[2].SetEnhanceSkillLevel(0, c.enhance);
    // The page is already open, and a direct write to the record does not redraw it.
    view->RefreshDetailsForm();
    UICharacterSkillItem* row = Skill(0);
    EXPECT_EQ(row->textLevel->text(), c.level) << c.enhance;
    EXPECT_EQ(row->textProcessLevel->text(), c.progress) << c.enhance;
    EXPECT_FLOAT_EQ(row->imageLevelProcess->fillAmount(), c.fill) << c.enhance;
    EXPECT_EQ(row->gameobjectUpgrade->activeSelf(), c.costShown > 0) << c.enhance;
    EXPECT_EQ(row->textProcessLevel->gameObject()->activeSelf(), c.costShown > 0) << c.enhance;
    // The two reasons for a hidden upgrade group look different: the limit shows the maximum
    // label, while a skill switched off in the table shows neither label nor price.
    EXPECT_EQ(row->textMaxLevel->gameObject()->activeSelf(), c.max) << c.enhance;
    if (c.costShown > 0) {
      EXPECT_EQ(Text("Panel/Groups/Skill/Skill0/Upgrade/Button/Costs/Cost0/Quantity"), std::to_string(c.costShown));
      // The second cost icon is for experience, which is asked from level 5 on, and level 5 starts
      // at 4 * 10 = 40 steps.
      EXPECT_EQ(Shown("Panel/Groups/Skill/Skill0/Upgrade/Button/Costs/Cost1"), c.enhance >= 40) << c.enhance;
    }
    EXPECT_EQ(row->textDetails->text().empty(), c.enhance >= 60) << "details only below the cap";
  }
  // Undoes the last case, which left the skill switched off in the shared table.
  table.canUpgradeSkill = true;
  EXPECT_FALSE(Skill(1)->gameObject()->activeSelf()) << "the Swordsman has one skill";
}

TEST_F(CharacterViewTest, EverySkillTextReadsWholeAtTheFirstLevelAndLaterInBothLanguages) {
  // A percentage parameter is an empty text at the first level: no sentence may then show a gap.
  for (const char* language : {"English", "French"}) {
    GameLocalize::Service().SetCurrentLanguage(language);
    // Starts at 1 because the horse at 0 has no skill rows.
    for (int pos = 1; pos < static_cast<int>(Units().size()); ++pos) {
      // Units in stone show no skill rows, so without this their texts would be skipped and never
      // checked.
      Units()[static_cast<size_t>(pos)].isUnlocked = true;
      // The two values stand for level 1, where percentage parameters are empty, and level 4,
      // where they have a value.
      for (int enhance : {0, 30}) {
        for (int i = 0; i < 3; ++i) Units()[static_cast<size_t>(pos)].SetEnhanceSkillLevel(i, enhance);
        Open(pos, Tab::Skill);
        view->RefreshDetailsForm();  // the same page again keeps its texts until refreshed
        for (int i = 0; i < 3; ++i) {
          // Units have different numbers of skills, and the rows left over are hidden.
          if (!Skill(i)->gameObject()->activeSelf()) continue;
          const std::string where = std::string(language) + " unit " + std::to_string(pos) + " skill " +
                                    std::to_string(i) + " enhance " + std::to_string(enhance);
          for (const std::string& text : {Skill(i)->textDescription->text(), Skill(i)->textDetails->text()}) {
            // Each entry is a trace of a parameter that was empty or not replaced: two spaces in a
            // row, a space left before punctuation or a percent sign, or a brace from the
            // placeholder.
            for (const char* gap : {"  ", " .", " ,", "{", "}", " %"})
              EXPECT_EQ(text.find(gap), std::string::npos) << where << ": \"" << text << "\"";
          }
          // The description must always be there. The details may be empty, so they are searched
          // for gaps but not required.
          EXPECT_FALSE(Skill(i)->textDescription->text().empty()) << where;
        }
      }
    }
  }
  GameLocalize::Service().SetCurrentLanguage("English");
}

TEST_F(CharacterViewTest, ASkillStepPaysOnceForADoubleTapAndANewLevelPlaysTheLevelUpEffect) {
  // A step costs 50 at this level, so the two paid steps in this test take the money from 1000 to
  // 950 and then 900.
  Record().SetMoney(1000);
  Units()[2].SetEnhanceSkillLevel(0, 8);
  Open(2, Tab::Skill);
  UICharacterSkillItem* row = Skill(0);
  // No frame runs between the two calls, so the second one arrives while the first is still
  // filling the bar and must neither queue nor pay.
  view->HandleOnClickUpgradeSkill(row);
  view->HandleOnClickUpgradeSkill(row);  // during the fill
  EXPECT_TRUE(view->IsUpgradingSkill());
  // The upgrade ends with its animation, so the level and the money are read after enough frames
  // for the fill to finish.
  Step(20);
  EXPECT_FALSE(view->IsUpgradingSkill());
  EXPECT_EQ(Units()[2].GetEnhanceSkillLevel(0), 9);
  EXPECT_EQ(Record().Money(), 950) << "one step, one payment";

  LogCapture logs;
  view->HandleOnClickUpgradeSkill(row);
  Step(20);
  // The tenth step completes the bar: the row moves to level 2, the fill returns to 0 and the
  // price changes from 50 to 90.
  EXPECT_EQ(Units()[2].GetEnhanceSkillLevel(0), 10);
  EXPECT_EQ(Record().Money(), 900);
  EXPECT_EQ(row->textLevel->text(), "2");
  EXPECT_FLOAT_EQ(row->imageLevelProcess->fillAmount(), 0.0f);
  EXPECT_EQ(Text("Panel/Groups/Skill/Skill0/Upgrade/Button/Costs/Cost0/Quantity"), "90") << "the next level's cost";
  // The effect is looked up by name among the pool's active ones, so it must still be playing 20
  // frames after the tap.
  bool burst = false;
  VisualFXManager::Instance()->VFXPool()->ForEachAllActive(
      [&](VisualFXBehaviour* fx) { burst = burst || fx->gameObject()->name == "TalentLevelUp"; });
  EXPECT_TRUE(burst);

  // At the cap a tap is refused without a charge.
  Units()[2].SetEnhanceSkillLevel(0, 60);
  view->HandleOnClickUpgradeSkill(row);
  Step(20);
  // Neither value may move: the money stays at the 900 left by the second step.
  EXPECT_EQ(Units()[2].GetEnhanceSkillLevel(0), 60);
  EXPECT_EQ(Record().Money(), 900);
}

TEST_F(CharacterViewTest, TooFewCoinsForASkillOrTooLittleExperienceForATalentOpensTheRefusal) {
  // Both amounts are too small: a skill step costs 50 coins, and 99 is one short of the 100
  // experience a talent level takes.
  Record().SetMoney(10);
  Record().SetExp(99);
  Open(2, Tab::Skill);
  view->HandleOnClickUpgradeSkill(Skill(0));
  Step(20);
  ASSERT_NE(OpenPopup(), nullptr);
  EXPECT_EQ(OpenPopup()->Title(), GameLocalize::GetText("NOT_ENOUGHT_COIN"));
  // The refusal must leave the record untouched, with neither a step granted nor coins taken.
  EXPECT_EQ(Units()[2].GetEnhanceSkillLevel(0), 0);
  EXPECT_EQ(Record().Money(), 10);
  // The coin popup has to be gone, or OpenPopup would still find it when the talent refusal is
  // expected.
  ClosePopups();

  struct Case {
    int checkpoint;
    int mapLogs;
  };
  // The two checkpoints lie on either side of a limit: with 21 accepting the popup tries to open
  // the map, with 20 it does not.
  for (const Case c : {Case{21, 1}, Case{20, 0}}) {
    Record().SetTutorialCheckpoint(c.checkpoint);
    Open(2, Tab::Talent);
    const std::string button = "Panel/Groups/Talent/Rows/Talent 1/Button - Upgrade";
    // The button wears its disabled picture but still takes the tap, since the tap is what
    // explains the refusal to the player.
    EXPECT_EQ(Find(button)->GetComponent<engine::Image>()->spritePath(), view->spriteUpgradePlusDispble);
    Tap(button);
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(OpenPopup()->Title(), GameLocalize::GetText("NOT_ENOUGHT_EXP"));
    EXPECT_EQ(OpenPopup()->ButtonYesCap(), "Fight");
    EXPECT_EQ(OpenPopup()->ButtonNoCap(), "Later");
    EXPECT_EQ((*Units()[2].talentLevels)[0], 0);
    // Created after the refusal and anew for each case, so it counts just what the answer to the
    // popup logs.
    LogCapture logs;
    // The first pair of brackets fetches the stored callback and the second runs it, in place of a
    // press on the popup's button.
    OpenPopup()->OnClickYes()();
    Step(40);
    // The campaign map is not in the game yet: its attempt is logged.
    EXPECT_EQ(logs.Count("MapView is not in the game yet"), c.mapLogs) << c.checkpoint;
  }
}

TEST_F(CharacterViewTest, ATalentLevelCostsAHundredExperienceUpToItsCap) {
  // Exactly the price of one level, so the purchase must succeed at equality and leave 0.
  Record().SetExp(100);
  Open(1, Tab::Talent);
  ASSERT_EQ(TalentRows().size(), 1u) << "the Hunter's one talent";
  const std::string row = "Panel/Groups/Talent/Rows/Talent 1/";
  EXPECT_EQ(Text(row + "Text - Name"), "Swift Feet");
  EXPECT_EQ(Text(row + "Text - Exp"), "100");
  // With enough experience the button has its normal picture, the counterpart of the disabled one
  // in the refusal test.
  EXPECT_EQ(Find(row + "Button - Upgrade")->GetComponent<engine::Image>()->spritePath(), view->spriteUpgradePlus);
  EXPECT_EQ(Find(row + "Image - Icon")->GetComponent<engine::Image>()->spritePath(), "TalentIcons/icon_talent_hunter_01");
  Tap(row + "Button - Upgrade");
  EXPECT_EQ(Record().Exp(), 0);
  EXPECT_EQ((*Units()[1].talentLevels)[0], 1);
  EXPECT_EQ(OpenPopup(), nullptr);

  // At the cap neither the button nor its price shows.
  std::vector<Talent*> talents = lineUp->UnitAt(1)->Talents();
  (*Units()[1].talentLevels)[0] = talents[0]->LevelUpgradeableCount() - 1;
  // The level was written straight into the record, so the row has to be redrawn. The cap is one
  // less than LevelUpgradeableCount: a count of 5 would make 4 the highest level.
  view->RefreshDetailsForm();
  EXPECT_FALSE(Shown(row + "Button - Upgrade"));
  EXPECT_FALSE(Shown(row + "Text - Exp"));
}

TEST_F(CharacterViewTest, TheArtifactListsShowOwnedSetsAndLockedOnesWithTheirMarks) {
  // Two sets are owned and one of them is worn, so the lists must tell owned, equipped and locked
  // apart.
  Units()[1].unlockedCostumes = {static_cast<int>(TroopClothSets::Demeter), static_cast<int>(TroopClothSets::China)};
  Units()[1].SetEquipedCostume(static_cast<int>(TroopClothSets::China));
  Open(1, Tab::Atifact);
  std::vector<TroopClothSets> owned;
  // The owned list keeps a toggle for sets that are not owned and hides it. Positions are
  // therefore fixed: China is at index 6 although just three toggles are visible.
  for (auto& t : view->atifactItemTogglesOwned)
    if (t->gameObject()->activeSelf()) owned.push_back(t->Set());
  EXPECT_EQ(owned, (std::vector<TroopClothSets>{TroopClothSets::None, TroopClothSets::Demeter, TroopClothSets::China}));
  struct Case {
    std::vector<engine::Handle<AtifactItemToggle>>* list;
    size_t index;
    TroopClothSets set;
    bool locked, equipped;
  };
  // A set can appear twice, among the owned ones and in the list of its kind. China is in both,
  // and both toggles must carry the equipped mark.
  const Case cases[] = {{&view->atifactItemTogglesOwned, 0, TroopClothSets::None, false, false},
                        {&view->atifactItemTogglesOwned, 6, TroopClothSets::China, false, true},
                        {&view->atifactItemTogglesHuman, 0, TroopClothSets::China, false, true},
                        {&view->atifactItemTogglesHuman, 2, TroopClothSets::Spain, true, false},
                        {&view->atifactItemTogglesHuman, 6, TroopClothSets::Japan, true, false},
                        {&view->atifactItemTogglesGod, 0, TroopClothSets::Demeter, false, false},
                        {&view->atifactItemTogglesGod, 4, TroopClothSets::Hades, true, false},
                        {&view->atifactItemTogglesSpeical, 1, TroopClothSets::Noel, true, false}};
  for (const Case& c : cases) {
    AtifactItemToggle* t = (*c.list)[c.index].Get();
    EXPECT_EQ(t->Set(), c.set) << static_cast<int>(c.set);
    EXPECT_EQ(t->Locked(), c.locked) << static_cast<int>(c.set);
    EXPECT_EQ(t->Equiped(), c.equipped) << static_cast<int>(c.set);
  }
  // The icon depends on the unit as well as on the set, so the Hunter sees his own version of it.
  EXPECT_EQ(view->atifactItemTogglesHuman[0]->iconImg->spritePath(), "Icons/icon_artifacts/icon_artifacts_china_hunter");
}

TEST_F(CharacterViewTest, ASetIsPreviewedBoughtForCoinsEquippedAndTheWornSetReturnsOnLeaving) {
  // The price is read from the definition, so the test holds when the price is changed, as long as
  // the set is sold for coins.
  const int price = PanelCharViewDetail::Definition(static_cast<int>(TroopClothSets::Demeter)).price;
  ASSERT_GT(price, 0);
  // One coin short of the price, the closest amount that must still be refused.
  Record().SetMoney(price - 1);
  Open(1, Tab::Atifact);
  EXPECT_EQ(WornSet(1), TroopClothSets::None);
  view->atifactItemTogglesGod[0]->Button()->onClick.Invoke();  // Demeter
  Step();
  EXPECT_TRUE(Shown("Panel/Groups/Artifact/Detail"));
  // The detail takes the place of the lists. Their toggles can still be fired through onClick, but
  // Tap would refuse them as hidden.
  EXPECT_FALSE(Shown("Panel/Groups/Artifact/Content"));
  EXPECT_EQ(Text("Panel/Groups/Artifact/Detail/Name"), "DEMETER");
  EXPECT_EQ(Text("Panel/Groups/Artifact/Detail/Buttons/Unlock/Text - Coin"), std::to_string(price));
  EXPECT_FALSE(Shown("Panel/Groups/Artifact/Detail/Buttons/Equip"));
  EXPECT_FALSE(Shown("Panel/Groups/Artifact/Detail/Buttons/UnlockIAP")) << "no store sells sets yet";
  // The model already wears the set, while the record does not own it, as the check after the
  // refused purchase confirms.
  EXPECT_EQ(WornSet(1), TroopClothSets::Demeter) << "the preview";

  Tap("Panel/Groups/Artifact/Detail/Buttons/Unlock");
  ASSERT_NE(OpenPopup(), nullptr);
  EXPECT_EQ(OpenPopup()->Title(), GameLocalize::GetText("NOT_ENOUGHT_COIN"));
  EXPECT_FALSE(Units()[1].IsUnclockedCloth(TroopClothSets::Demeter));
  ClosePopups();

  // Stepping away puts the worn set back on the troop left behind.
  Tap("Next");
  EXPECT_EQ(WornSet(1), TroopClothSets::None);
  // Back to the Hunter, so that the purchase below is made for the unit whose model was just
  // restored.
  Tap("Prev");

  // The surplus of 1000 is what must remain, which shows that the full price was taken once.
  Record().SetMoney(price + 1000);
  // Stepping through the line-up left the detail, so the set is chosen again before the Unlock
  // button can be tapped.
  view->atifactItemTogglesGod[0]->Button()->onClick.Invoke();
  Step();
  Tap("Panel/Groups/Artifact/Detail/Buttons/Unlock");
  EXPECT_EQ(Record().Money(), 1000);
  EXPECT_TRUE(Units()[1].IsUnclockedCloth(TroopClothSets::Demeter));
  EXPECT_EQ(Units()[1].EquipedCostumeType(), TroopClothSets::Demeter) << "bought sets are worn at once";
  EXPECT_FALSE(Shown("Panel/Groups/Artifact/Detail")) << "back to the lists with the new marks";
  EXPECT_TRUE(view->atifactItemTogglesGod[0]->Equiped());

  // The default look is owned: its detail offers equipping, which changes the worn set.
  view->atifactItemTogglesOwned[0]->Button()->onClick.Invoke();
  Step();
  // The default look needs no purchase, so the detail has Equip in place of Unlock.
  EXPECT_FALSE(Shown("Panel/Groups/Artifact/Detail/Buttons/Unlock"));
  Tap("Panel/Groups/Artifact/Detail/Buttons/Equip");
  // Equipping changes the record, not just the model. The check after Close then finds the same
  // look, so no preview is left behind.
  EXPECT_EQ(Units()[1].EquipedCostumeType(), TroopClothSets::None);
  Close();
  EXPECT_EQ(WornSet(1), TroopClothSets::None);
}

// A locked set's detail lists the chests whose tables can drop it for this unit; an owned one lists none.
TEST_F(CharacterViewTest, ALockedSetShowsTheChestsThatCanDropItAndAnOwnedOneNone) {
  // The drop tables are asked per unit, because the same set is a different item for another
  // troop.
  const UnitType unit = Units()[1].GetUnitType();
  ChestConfigAsset* config = ChestShared::Config();
  ASSERT_NE(config, nullptr);
  const std::string zone = "Panel/Groups/Artifact/Detail/ChestZone";
  // The order must match the ChestType values 0 to 2, as the loop below uses one number both for
  // the button and for the chest kind.
  const char* kButtons[] = {"/Treasure", "/Pandora", "/Tournament"};
  // Closes and opens the view for each set, so every look starts from the lists and reads the
  // current ownership. The ASSERT in the lambda ends the lambda, not the test.
  auto viewSet = [&](TroopClothSets set) {
    Close();
    Open(1, Tab::Atifact);
    for (const auto& toggle : view->atifactItemTogglesGod)
      if (toggle.Get() && toggle->Set() == set) toggle->Button()->onClick.Invoke();
    Step();
    ASSERT_TRUE(Shown("Panel/Groups/Artifact/Detail")) << static_cast<int>(set);
  };
  // Remembers the first set found in any chest, for the second half of the test.
  TroopClothSets droppable = TroopClothSets::None;
  for (TroopClothSets set : {TroopClothSets::Demeter, TroopClothSets::Achlys, TroopClothSets::Chronos,
                             TroopClothSets::Ares, TroopClothSets::Hades}) {
    viewSet(set);
    bool any = false;
    for (int kind = 0; kind < 3; ++kind) {
      // A chest kind may have no preview table; it then counts as dropping nothing and its button
      // must be hidden.
      const ListListRandomItem* table = ChestRules::PreviewTable(*config, static_cast<ChestType>(kind));
      // The expectation comes from the shipped tables instead of a fixed list, so changing the
      // drops does not break the test.
      const bool drops = table && CharViewChestZone::IsArtfactAvaiableInThisChest(set, unit, *table);
      any = any || drops;
      EXPECT_EQ(Shown(zone + kButtons[kind]), drops) << static_cast<int>(set) << " in chest " << kind;
    }
    // The surrounding zone is shown exactly when at least one chest button is.
    EXPECT_EQ(Shown(zone), any) << static_cast<int>(set);
    if (any && droppable == TroopClothSets::None) droppable = set;
  }
  // Without a droppable set the last part would prove nothing, because a zone that was hidden
  // anyway would pass it.
  ASSERT_NE(droppable, TroopClothSets::None) << "a chest drops one of this unit's god sets";

  // The set is granted directly in the record. It was offered in a chest a moment ago, so
  // ownership is the one thing that can hide the zone now.
  Units()[1].GotCloth(droppable, "test", true);
  viewSet(droppable);
  EXPECT_FALSE(Shown(zone)) << "an owned set is not offered in chests";
}

TEST_F(CharacterViewTest, TheHorseSkinsAreViewedBoughtAndEquipped) {
  // The costume is changed while the view is hidden, so the page meets the new player's record
  // when it is next opened.
  view->gameObject()->SetActive(false);
  Units()[0].SetEquipedCostume(0);  // as a new player's record holds it
  Record().SetMoney(6000);
  Open(0, Tab::Atifact);
  PanelCharViewArtifactHourse* horse = view->panelCharViewArtifactHourse.Get();
  // The record was given 0 above and reads 78 once the page is open, so a costume of 0 ends up as
  // the wooden horse.
  EXPECT_EQ(Units()[0].EquipedCostume(), 78) << "the wooden horse of a new player";
  EXPECT_EQ(horse->ViewingAtifactID(), 78);
  EXPECT_TRUE(horse->atifactItemTogglesOwned[0]->Equiped());
  // A new player owns the wooden horse alone; the toggles for the other owned skins exist but are
  // hidden.
  EXPECT_FALSE(horse->atifactItemTogglesOwned[1]->gameObject()->activeSelf());
  EXPECT_TRUE(horse->atifactItemTogglesHourse[0]->Locked());

  horse->atifactItemTogglesHourse[0]->Button()->onClick.Invoke();  // iron, 5000
  Step();
  EXPECT_TRUE(Shown("Panel/Horse/Group/Details"));
  EXPECT_EQ(Text("Panel/Horse/Group/Details/Name"), "Iron Horse");
  EXPECT_EQ(Text("Panel/Horse/Group/Details/Unlock/Price"), "5000");
  EXPECT_FALSE(Shown("Panel/Horse/Group/Details/Equip"));
  // The preview changes the unit standing at position 0, and the name of its object tells which
  // skin it is. Fetch the unit again with UnitAt after a change instead of keeping the pointer.
  EXPECT_EQ(lineUp->UnitAt(0)->gameObject()->name, "TavrinHorse_iron") << "the preview";
  Tap("Panel/Horse/Group/Details/Unlock");
  // 6000 less the 5000 for iron. The skin is put on at once, so the worn costume goes from 78 to
  // 79.
  EXPECT_EQ(Record().Money(), 1000);
  EXPECT_EQ(Units()[0].EquipedCostume(), 79);
  EXPECT_FALSE(Shown("Panel/Horse/Group/Details"));

  // The wooden horse, with iron worn: equipping offered, no purchase.
  horse->atifactItemTogglesOwned[0]->Button()->onClick.Invoke();
  Step();
  // The wooden horse is owned but no longer worn, the one state in which Equip is offered without
  // a price.
  EXPECT_FALSE(Shown("Panel/Horse/Group/Details/Unlock"));
  EXPECT_TRUE(Shown("Panel/Horse/Group/Details/Equip"));

  // A preview of an unowned skin goes when the view steps away.
  horse->atifactItemTogglesHourse[2]->Button()->onClick.Invoke();
  Step();
  EXPECT_EQ(Text("Panel/Horse/Group/Details/Name"), "Golden Horse");
  // The title and the object's name do not match for this skin: the Golden Horse is the object
  // called TavrinHorse_bronze.
  EXPECT_EQ(lineUp->UnitAt(0)->gameObject()->name, "TavrinHorse_bronze");
  Tap("Next");
  // Both the viewed skin and the model return to iron, the skin worn, and not to the wooden one
  // viewed before.
  EXPECT_EQ(horse->ViewingAtifactID(), 79);
  EXPECT_EQ(lineUp->UnitAt(0)->gameObject()->name, "TavrinHorse_iron");
  // Static lookups by skin number, which need neither the view nor an owned skin.
  EXPECT_EQ(PanelCharViewArtifactHourse::SkinTerm(81), "ui/horse_gold");
  EXPECT_EQ(PanelCharViewArtifactHourse::SkinBurst(77), "PlasmaExplosionPurple");
}

TEST_F(CharacterViewTest, AStoreSetShowsItsPriceAndTheStrikeThroughOneAndIsGrantedByTheStore) {
  auto store = std::make_shared<platform::FakeStore>();
  store->initialized = true;
  // The product is looked up by unit and set. The two ASSERTs that follow make sure it is for sale
  // and has a raised price, as the checks on the labels depend on both.
  const ArtifactIAPItem item = PanelCharViewDetail::StoreItem(UnitType::Hunter, static_cast<int>(TroopClothSets::China));
  ASSERT_TRUE(item.CanPurchase());
  ASSERT_GT(item.FakeIncreasePricePercent(), 0.0f);
  store->AddProduct(item.ProductId(), "SunTzu Hunter");
  // The fake keeps prices under the product's name, not its id, so this key has to equal the
  // second argument of AddProduct.
  store->prices["SunTzu Hunter"] = "4.99";
  // The shop is a single shared instance. It is cleared before the new store is attached, so
  // nothing from an earlier test is carried over.
  GameIAP::Instance().Reset();
  GameIAP::Instance().SetBackend(store);
  PurchaseFulfilment::SetStoreKey(store->signingKey);
  // Replaces the real connection check, so the purchase does not depend on the network of the
  // machine running the test.
  GameIAP::Instance().SetNetworkCheck([] { return true; });

  Open(1, Tab::Atifact);
  view->atifactItemTogglesHuman[0]->Button()->onClick.Invoke();  // China: sold in the store only
  Step();
  const std::string iap = "Panel/Groups/Artifact/Detail/Buttons/UnlockIAP/";
  EXPECT_FALSE(Shown("Panel/Groups/Artifact/Detail/Buttons/Unlock")) << "not for coins";
  EXPECT_EQ(Text(iap + "Text - Price"), "4.99");
  EXPECT_TRUE(Shown(iap + "Text - PreviousPrice"));
  // The struck-through price is worked out from the store's price and the item's percentage, so it
  // follows the price the store reports.
  EXPECT_EQ(Text(iap + "Text - PreviousPrice"), ConvertData::ChangePriceLocal("4.99", item.FakeIncreasePricePercent()));

  // An event of another kind leaves the detail open; the store's grant refreshes the view.
  EventDispatcher::Instance().PostEvent(EventID::InApppPurchased, 7);
  Step();
  EXPECT_TRUE(Shown("Panel/Groups/Artifact/Detail"));
  Tap("Panel/Groups/Artifact/Detail/Buttons/UnlockIAP");
  ASSERT_EQ(store->purchased, std::vector<std::string>{item.ProductId()});
  // The tap just sends the request. Ownership changes after the store has answered and some frames
  // have run.
  EXPECT_FALSE(Units()[1].IsUnclockedCloth(TroopClothSets::China)) << "nothing before the store answers";
  store->Answer(true);
  Step(3);
  EXPECT_TRUE(Units()[1].IsUnclockedCloth(TroopClothSets::China));
  EXPECT_FALSE(Shown("Panel/Groups/Artifact/Detail")) << "the lists show the new set";
  // The toggle in the human list lost its lock without the view being opened again, so the grant
  // itself caused the redraw.
  EXPECT_FALSE(view->atifactItemTogglesHuman[0]->Locked());

  // The shop and the key outlive the test, so the fake is detached here and later tests start
  // without a store.
  GameIAP::Instance().SetBackend(nullptr);
  GameIAP::Instance().Reset();
  PurchaseFulfilment::SetStoreKey({});
}

TEST_F(CharacterViewTest, OnlyTheDemeterSetOffersAnAdvertAndOnlyAWatchedOneGrantsIt) {
  auto ads = std::make_shared<platform::FakeAds>();
  // The advert manager is shared as well; the test takes the fake out again at its end.
  AdsManager::Instance().SetSdk(ads);
  Open(1, Tab::Atifact);
  const std::string adButton = "Panel/Groups/Artifact/Detail/Buttons/UnlockAds";
  struct Case {
    size_t god;  // index in the god list: 0 Demeter, 1 Achlys
    bool ready, shown;
  };
  // The button needs both conditions: an advert must be ready, and the set must be Demeter. Achlys
  // with a ready advert still shows no button.
  for (const Case c : {Case{0, false, false}, Case{0, true, true}, Case{1, true, false}}) {
    // Set before the set is chosen, because the detail decides about the button when it is opened.
    ads->rewardVideoReady = c.ready;
    // From the second case on the lists are hidden behind the open detail, so the toggle is fired
    // directly instead of through Tap.
    view->atifactItemTogglesGod[c.god]->Button()->onClick.Invoke();
    Step();
    EXPECT_EQ(Shown(adButton), c.shown) << c.god << " ready " << c.ready;
  }
  // The last case left Achlys open, so Demeter is chosen again, with an advert still ready from
  // that case.
  view->atifactItemTogglesGod[0]->Button()->onClick.Invoke();
  Step();
  Tap(adButton);
  ASSERT_EQ(ads->shown.size(), 1u);
  ads->Answer(platform::AdOutcome::Skipped);
  Step(3);
  EXPECT_FALSE(Units()[1].IsUnclockedCloth(TroopClothSets::Demeter)) << "a skipped advert grants nothing";

  // The button must still be there after the skipped advert, as Tap fails on a hidden one: a skip
  // can be followed by another try.
  Tap(adButton);
  ads->Answer(platform::AdOutcome::Finished);
  Step(3);
  EXPECT_TRUE(Units()[1].IsUnclockedCloth(TroopClothSets::Demeter));
  // As with a purchase for coins, the set is worn as soon as it is granted.
  EXPECT_EQ(Units()[1].EquipedCostumeType(), TroopClothSets::Demeter);
  ASSERT_NE(OpenPopup(), nullptr);
  EXPECT_EQ(OpenPopup()->PopupMessageType(), PopupMessageType::Reward);
  ASSERT_EQ(OpenPopup()->Items().size(), 1u);
  EXPECT_EQ(OpenPopup()->Items()[0].ItemType(), ItemType::Artifact);
  // The reward is named by an id for set and unit together, so the popup shows the Hunter's
  // version of Demeter.
  EXPECT_EQ(OpenPopup()->Items()[0].Id(), static_cast<int>(ConvertData::GetArtifactType(TroopClothSets::Demeter, UnitType::Hunter)));
  AdsManager::Instance().SetSdk(nullptr);
}

}  // namespace
}  // namespace screenstest
