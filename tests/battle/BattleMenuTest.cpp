// The battle screen: spawn buttons (shown troops, food gate, queue, preparation, cancel with refund, the
// Demeter discount), the army-state and pause buttons, the auto-skill switch, the cast-all button, the
// magic-book dialog with its three summoning books, and the magic book offered for an ad.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/managers/Castle.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/PopupMagicBook.h"
#include "data/ConfigConstants.h"
#include "battle/ui/SlingCamera.h"
#include "battle/ui/UIButtonAutoSkill.h"
#include "core/PathObjectConstants.h"
#include "battle/ui/UIButtonSkillAll.h"
#include "core/ButtonSoundFx.h"
#include "core/GameLocalize.h"
#include "data/UnitRoammingData.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "data/GameDataUtility.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "tests/battle/BattleMenuFixture.h"

namespace battletest {
ENGINE_REGISTER_COMPONENT(BattleMenuTestPause, "BattleMenuTestPause");
ENGINE_REGISTER_COMPONENT(BattleMenuTestAbility, "BattleMenuTestAbility");
}  // namespace battletest

namespace {

using battletest::BattleMenuFixture;
using battletest::LogCapture;
using battletest::MenuEventCounter;
using battletest::Stats;

constexpr int kHunter = 0, kSwordMan = 1, kBowman = 2;

class BattleMenuTest : public BattleMenuFixture {
 protected:
  void SetUp() override {
    BattleMenuFixture::SetUp();
    BuildScreens();
  }
  SpawnUIGroup* Group() const { return ui->SpawnGroup(); }
  SpawnButton* ButtonOf(int troop) const { return Group()->Button(troop); }
  Castle* PlayerCastle() const { return player->MainCastle(); }
  static std::string CostText(SpawnButton* b) { return b->textCost.Get()->text(); }
  static bool BadgeShown(SpawnButton* b) { return b->textOrders->transform()->parent()->gameObject()->activeSelf(); }
  // Active troops of a team, arriving gods included.
  std::vector<Troop*> ActiveTroops(int team) const {
    std::vector<Troop*> out;
    manager->GetTroopPool()->ForEachAllActive([&](Troop* t) {
      if (t->TeamIndex() == team) out.push_back(t);
    });
    return out;
  }
};

TEST_F(BattleMenuTest, OnlyTroopsUnlockedInTheSaveAndNotLockedByTheStageGetAButton) {
  // A new save unlocks the hunter and the swordsman; the stage locks the hunter.
  StageScenarioAsset stage;
  stage.lockTroops = {UnitType::Hunter};
  BattlefieldController::SetStageData(&stage);
  StartBattle(100);
  ASSERT_NE(ButtonOf(kSwordMan), nullptr);
  EXPECT_TRUE(Group()->IsShown(kSwordMan));
  EXPECT_TRUE(ButtonOf(kSwordMan)->gameObject()->activeSelf());
  EXPECT_EQ(ButtonOf(kSwordMan)->gameObject()->name, "SpawnButtonSwordMan");
  for (int troop : {kHunter, kBowman, 3, 4, 5}) {
    EXPECT_FALSE(Group()->IsShown(troop)) << troop;
    ASSERT_NE(ButtonOf(troop), nullptr);
    EXPECT_FALSE(ButtonOf(troop)->gameObject()->activeSelf()) << troop;
  }
  EXPECT_EQ(Group()->prototypeButton->gameObject()->activeSelf(), false);
  EXPECT_EQ(ButtonOf(kSwordMan)->textName->text(), "SwordMan");
  EXPECT_EQ(CostText(ButtonOf(kSwordMan)), "20");
  // The counters: food and population over the castle's limit.
  EXPECT_EQ(MenuPart<engine::Text>("FoodPanel/Foods")->text(), "100");
  EXPECT_EQ(MenuPart<engine::Text>("FoodPanel/Populations")->text(),
            "0/" + std::to_string(PlayerCastle()->LimitPopulation()));
  BattlefieldController::SetStageData(nullptr);
}

// The shipped swordsman sheet names its kind by a term, so the button reads as a player would write it,
// in the chosen language; a name that is no term is shown as written (the test above).
class SpawnButtonNameTest : public BattleMenuTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(SpawnButtonNameTest, ShowsTheShippedDisplayNameInThePlayersLanguage) {
  std::ifstream shippedIn(std::filesystem::path(MB_SOURCE_DIR) / "resources/Units/SwordMan.json");
  const nlohmann::json shipped = nlohmann::json::parse(shippedIn, nullptr, false);
  ASSERT_TRUE(shipped.contains("hudStats"));
  const std::filesystem::path sheetFile = engine::Paths::ResourcesRoot() / "Units/SwordMan.json";
  std::ifstream fixtureIn(sheetFile);
  nlohmann::json sheet = nlohmann::json::parse(fixtureIn, nullptr, false);
  fixtureIn.close();
  sheet["hudStats"]["name"] = shipped["hudStats"]["name"];
  WriteFile(sheetFile, sheet.dump());
  engine::Resources::Unload("Units/SwordMan");
  GameDataUtility::ClearCache();
  ASSERT_TRUE(GameLocalize::Service().SetCurrentLanguage(GetParam().first));
  StartBattle(100);
  ASSERT_NE(ButtonOf(kSwordMan), nullptr);
  EXPECT_EQ(ButtonOf(kSwordMan)->textName->text(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Languages, SpawnButtonNameTest,
                         ::testing::Values(std::pair<const char*, const char*>{"English", "Swordsman"},
                                           std::pair<const char*, const char*>{"French", "Épéiste"}));

// Captions and numbers drawn straight over the battlefield are light; over the Olympus marble or a
// bright sky they would vanish, so each carries a dark outline.
TEST_F(BattleMenuTest, LightTextsOverTheBattlefieldCarryAnOutline) {
  StartBattle(100);
  for (const char* path : {"CommandGroup/Entrench/Caption", "CommandGroup/Defense/Caption", "CommandGroup/Attack/Caption",
                           "FoodPanel/Foods", "FoodPanel/Populations", "TimeRemain/Label", "PickedGolds"}) {
    SCOPED_TRACE(path);
    const engine::Text* text = MenuPart<engine::Text>(path);
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->outlineWidth(), 1.5f);
    const engine::Color o = text->outlineColor();
    EXPECT_LT(o.r + o.g + o.b, 0.6f) << "a dark rim";
    EXPECT_GT(o.a, 0.7f);
  }
}

TEST_F(BattleMenuTest, ASpawnButtonGoesFromTooLittleFoodToQueuedPreparingAndCancelledWithRefund) {
  StartBattle(15);
  SpawnButton* b = ButtonOf(kSwordMan);
  ASSERT_NE(b, nullptr);
  // 15 food for a 20-food troop: not clickable, nothing queued.
  EXPECT_FALSE(b->Enable());
  b->button->Press();
  Step();
  EXPECT_EQ(PlayerCastle()->SpawnOrderCounts(AllTroopName::SwordMan), 0);
  // At exactly the cost it becomes clickable.
  PlayerCastle()->SetManufacturedFoods(20);
  Step();
  EXPECT_TRUE(b->Enable());
  EXPECT_FALSE(b->IsCancelable());
  b->button->Press();
  Step();
  EXPECT_EQ(PlayerCastle()->ManufacturedFoods(), 0);
  EXPECT_EQ(b->Order(), 1);
  EXPECT_TRUE(BadgeShown(b));
  EXPECT_EQ(b->textOrders->text(), "1");
  EXPECT_TRUE(b->IsCancelable());
  EXPECT_FALSE(b->Enable());
  // Preparing: the fill follows the castle's preparation (2 s for the swordsman).
  Step(64);
  EXPECT_GT(b->Value(), 0.3f);
  EXPECT_LT(b->Value(), 0.7f);
  EXPECT_FLOAT_EQ(b->Value(), PlayerCastle()->SpawnOrderPreps(AllTroopName::SwordMan));
  // Cancel: food back, badge and cancel gone.
  b->buttonCancel->Press();
  Step(2);
  EXPECT_EQ(PlayerCastle()->ManufacturedFoods(), 20);
  EXPECT_EQ(b->Order(), 0);
  EXPECT_FALSE(BadgeShown(b));
  EXPECT_FALSE(b->IsCancelable());
  EXPECT_FLOAT_EQ(b->Value(), 0.0f);
  // Ordered again and left to finish: a swordsman comes out and the queue is empty.
  b->button->Press();
  StepUntil([&] { return PlayerCastle()->SpawnedCounts(AllTroopName::SwordMan) > 0; }, 64 * 4);
  Step(2);
  EXPECT_EQ(PlayerCastle()->SpawnedCounts(AllTroopName::SwordMan), 1);
  EXPECT_EQ(b->Order(), 0);
  EXPECT_FALSE(b->IsCancelable());
  EXPECT_EQ(MenuPart<engine::Text>("FoodPanel/Populations")->text(),
            "1/" + std::to_string(PlayerCastle()->LimitPopulation()));
}

TEST_F(BattleMenuTest, TheDemeterSetCutsCostAndPreparationAndColoursTheCost) {
  std::vector<UnitRoammingData> records = DataUtility::RoammingData().CloneUnits();
  for (UnitRoammingData& r : records)
    if (r.prefabName == "SwordMan") r.SetEquipedCostume(static_cast<int>(TroopClothSets::Demeter));
  player->InitializeUnitsData(records);
  StartBattle(17);
  SpawnButton* b = ButtonOf(kSwordMan);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->gameObject()->name.find(SpawnUIGroup::kDemeterTag), std::string::npos);
  EXPECT_EQ(CostText(b), "18");  // round(20 × 0.9)
  EXPECT_EQ(b->textCost->color(), SpawnButton::kDemeterCostColor);
  EXPECT_EQ(ButtonOf(kHunter)->textCost->color(), engine::Color::black());
  EXPECT_FALSE(b->Enable());
  PlayerCastle()->SetManufacturedFoods(18);
  Step();
  EXPECT_TRUE(b->Enable());
  b->button->Press();
  Step();
  EXPECT_EQ(PlayerCastle()->ManufacturedFoods(), 0);
  // 2 s × 0.8: out after 1.6 s, not before 1.5 s.
  Step(96);
  EXPECT_EQ(PlayerCastle()->SpawnedCounts(AllTroopName::SwordMan), 0);
  Step(12);
  EXPECT_EQ(PlayerCastle()->SpawnedCounts(AllTroopName::SwordMan), 1);
}

TEST_F(BattleMenuTest, WithoutACastleThereAreNoButtonsAndNoCounters) {
  ui->SetTargetTeam(player);
  Step(2);
  EXPECT_EQ(ButtonOf(kSwordMan), nullptr);
  EXPECT_FALSE(MenuPart<engine::Text>("FoodPanel/Foods")->gameObject()->activeSelf());
  EXPECT_FALSE(MenuPart<engine::Text>("FoodPanel/Populations")->gameObject()->activeSelf());
}

TEST_F(BattleMenuTest, ArmyStateButtonsCommandTheTeamAndShowTheSelectedState) {
  CommandButtonGroup* group = ui->CommandGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->CurrentArmyState(), ArmyState::Defense);  // no team yet
  group->OnClickAttackBtn();                                   // ignored without a team
  StartBattle(0);
  auto sprite = [&](int i) { return group->strategyButtons[static_cast<size_t>(i)]->GetComponent<engine::Image>()->spritePath(); };
  EXPECT_EQ(sprite(1), group->buttonMaskOn[1]);
  EXPECT_EQ(sprite(0), group->MaskOff(0));
  MenuEventCounter changes(EventID::BehaviorChange);
  struct Case {
    int press;
    ArmyState expected;
  };
  for (const Case& c : {Case{2, ArmyState::Attack}, Case{0, ArmyState::Entrench}, Case{1, ArmyState::Defense}}) {
    group->strategyButtons[static_cast<size_t>(c.press)]->Press();
    EXPECT_EQ(player->CurrentArmyState(), c.expected);
    EXPECT_EQ(group->CurrentArmyState(), c.expected);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(sprite(i), i == c.press ? group->buttonMaskOn[static_cast<size_t>(i)] : group->MaskOff(i)) << c.press << i;
  }
  EXPECT_EQ(changes.count, 3);
  group->OnClickAttackBtn();
  EXPECT_EQ(player->CurrentArmyState(), ArmyState::Attack);
  EXPECT_EQ(sprite(2), group->buttonMaskOn[2]);
}

TEST_F(BattleMenuTest, ThePauseButtonOpensThePauseDialogAndEscapeNeverClosesTheMenu) {
  StartBattle(0);
  MenuPart<engine::Button>("Pause")->Press();
  Step(30);
  ASSERT_NE(battletest::BattleMenuTestPause::Instance(), nullptr);
  EXPECT_TRUE(battletest::BattleMenuTestPause::Instance()->gameObject()->activeInHierarchy());
  // The back key closes the dialog, then does nothing to the battle screen.
  for (int i = 0; i < 2; ++i) {
    engine::Input::Queue().PushKey(engine::KeyCode::Escape, engine::KeyAction::Down);
    Step();
    engine::Input::Queue().PushKey(engine::KeyCode::Escape, engine::KeyAction::Up);
    Step(30);
  }
  EXPECT_FALSE(battletest::BattleMenuTestPause::Instance() &&
               battletest::BattleMenuTestPause::Instance()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(mainMenu->gameObject()->activeInHierarchy());
  EXPECT_EQ(battleMenus->TopMenu(), mainMenu);
}

TEST_F(BattleMenuTest, AutoSkillNeedsItsUnlockThenTogglesTheWarriorsSpellChance) {
  StartBattle(0);
  Troop* warrior = Spawn("SwordMan", 1, {-20, 0, 0}, Stats(100, 1));
  Troop* hunter = Spawn("Hunter", 1, {-21, 0, 0}, Stats(100, 1));
  hunter->SetSpellCastChance(7.0f);
  auto* button = MenuPart<UIButtonAutoSkill>("AutoSkill");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(UIButtonAutoSkill::CanOpen());  // the remote configuration is not ready
  EXPECT_TRUE(button->gameObject()->activeSelf());
  SettingUserRoammingData& setting = DataUtility::RoammingData().Setting();
  // Locked: a notice with the unlock stage, the setting untouched.
  setting.SetCanAutoSkill(false);
  button->btn->Press();
  Step(30);
  EXPECT_EQ(OpenMessage(), "Auto skill unlocks at stage 3.");
  EXPECT_FALSE(setting.AutoSkillEnable());
  // Unlocked: each press flips the setting, the icon and the warriors' chance (not the hunter's).
  setting.SetCanAutoSkill(true);
  button->btn->Press();
  EXPECT_TRUE(setting.AutoSkillEnable());
  EXPECT_EQ(button->icon->spritePath(), button->spriteEnable);
  EXPECT_GT(warrior->SpellCastChance(), 0.0f);
  EXPECT_FLOAT_EQ(warrior->SpellCastChance(), BattlefieldController::GetAllySpellChance());
  button->btn->Press();
  EXPECT_FALSE(setting.AutoSkillEnable());
  EXPECT_EQ(button->icon->spritePath(), button->spriteDisable);
  EXPECT_FLOAT_EQ(warrior->SpellCastChance(), 0.0f);
  EXPECT_FLOAT_EQ(hunter->SpellCastChance(), 7.0f);
  // Another screen switching it: the button follows the event.
  setting.SetAutoSkillEnable(true);
  EventDispatcher::Instance().PostEvent(EventID::AutoSkillEnable, true);
  EXPECT_EQ(button->icon->spritePath(), button->spriteEnable);
}

TEST_F(BattleMenuTest, CastAllCastsOnceForTwoQuickPressesAndWaitsTheShortestCooldown) {
  StartBattle(0);
  Troop* a = Spawn("SwordMan", 1, {0, 0, 0}, Stats(1000, 1));
  Troop* b = Spawn("SwordMan", 1, {0, 0, 3}, Stats(1000, 1));
  Troop* enemy = Spawn("SwordMan", 2, {1.2f, 0, 1.5f}, Stats(1000, 1));
  enemy->SetSpellCastChance(-1);
  a->SetSpellCastChance(-1);  // only the button casts
  b->SetSpellCastChance(-1);
  Step(64);  // a tenth of the cool-down since the start, so the skills can be cast
  auto* button = MenuPart<UIButtonSkillAll>("SkillAll");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->CanSkill());
  EXPECT_FLOAT_EQ(button->fillAmount->fillAmount(), 0.0f);
  button->btn->Press();
  button->btn->Press();
  auto starts = [](Troop* t) { return t->GetComponent<battletest::BattleMenuTestAbility>()->starts; };
  Step(2);
  // The two share the skill's team cool-down: the first cast holds the other back.
  EXPECT_EQ(starts(a) + starts(b), 1);
  EXPECT_EQ(starts(enemy), 0);
  EXPECT_FALSE(button->CanSkill());
  EXPECT_EQ(button->icon->spritePath(), button->spriteDisable);
  // The abilities' 4 s cool-down, shorter than the default 10 s.
  Step(64 * 2);
  EXPECT_GT(button->fillAmount->fillAmount(), 0.3f);
  EXPECT_LT(button->fillAmount->fillAmount(), 0.7f);
  button->btn->Press();
  Step(64 * 2 + 4);
  EXPECT_TRUE(button->CanSkill());
  EXPECT_EQ(button->icon->spritePath(), button->spriteEnable);
  EXPECT_FLOAT_EQ(button->fillAmount->fillAmount(), 0.0f);
  EXPECT_EQ(starts(a) + starts(b), 1);
}

TEST_F(BattleMenuTest, TheSummoningBooksCallTheirGodsForTheirDurationAndOnlyStoryBooksCast) {
  StartBattle(0);
  MenuEventCounter used(EventID::UseMagicBook);
  Log::SetMode(true);
  LogCapture logs;
  struct Case {
    MagicBookType book;
    const char* god;
  };
  for (const Case& c : {Case{MagicBookType::HermesSummon, "Hermes"}, Case{MagicBookType::AchillesSummon, "Achiles"},
                        Case{MagicBookType::TheAuraOfZeus, "Zeus"}}) {
    const int before = used.count;
    PopupMagicBook::ImplementBook(c.book, 1, {5, 10, -20}, 0);
    EXPECT_EQ(used.count, before + 1) << c.god;
    EXPECT_EQ(std::any_cast<MagicBookType>(used.last), c.book);
    std::vector<Troop*> gods;
    for (Troop* t : ActiveTroops(1))
      if (t->gameObject()->name.find(c.god) == 0) gods.push_back(t);
    ASSERT_EQ(gods.size(), 1u) << c.god;
    EXPECT_NEAR(gods[0]->transform()->position().x, 5.0f, 1.01f);
    EXPECT_NEAR(gods[0]->transform()->position().z, 0.0f, 1.01f);
  }
  // The bot's casts count for nobody.
  PopupMagicBook::ImplementBook(MagicBookType::HermesSummon, 2, {0, 0, 0}, 0);
  EXPECT_EQ(used.count, 3);
  EXPECT_EQ(ActiveTroops(2).size(), 1u);
  // A full-set book is no story book: refused, logged, not counted.
  PopupMagicBook::ImplementBook(MagicBookType::FullDemeter, 1, {0, 0, 0}, 0);
  EXPECT_EQ(used.count, 3);
  EXPECT_EQ(logs.Count("[MagicBook] MagicBook not implement: FullDemeter"), 1);
  // After the books' 20 s every god has gone.
  Step(64 * 20 - 8);
  EXPECT_EQ(ActiveTroops(1).size(), 3u);
  Step(16);
  EXPECT_TRUE(ActiveTroops(1).empty());
  EXPECT_TRUE(ActiveTroops(2).empty());
}

TEST_F(BattleMenuTest, TheMagicBookDialogShowsOwnedBooksAndATapSpendsOneAndCasts) {
  StartBattle(0);
  PlayerRoammingData& record = DataUtility::RoammingData();
  record.SetTutorialCheckpoint(ConfigConstants::SelectMap1CheckPoint);
  record.AddMagicBook(MagicBookType::AchillesSummon, 2);
  MenuEventCounter used(EventID::UseMagicBook);
  MenuPart<engine::Button>("MagicBook")->Press();
  Step(64 * 5);  // every book's first cool-down
  PopupMagicBook* popup = PopupMagicBook::Instance();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->gameObject()->activeInHierarchy());
  // A new player's books 0, 1 and 2, and the two Achilles.
  for (int i = 0; i < PopupMagicBook::kStoryBooks; ++i) {
    const bool owned = i <= 2 || i == static_cast<int>(MagicBookType::AchillesSummon);
    EXPECT_EQ(popup->BookButton(i)->gameObject()->activeSelf(), owned) << i;
  }
  // Bound once by the dialog, beside the click sound of its template.
  const int clickSound = popup->BookButton(6)->GetComponent<ButtonSoundFx>() ? 1 : 0;
  EXPECT_EQ(clickSound, 1);
  EXPECT_EQ(popup->BookButton(6)->onClick.listenerCount(), 1 + clickSound);
  popup->BookButton(6)->Press();
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::AchillesSummon), 1);
  EXPECT_EQ(used.count, 1);
  EXPECT_EQ(ActiveTroops(1).size(), 1u);
  EXPECT_FALSE(popup->IsReady(MagicBookType::AchillesSummon));
  Step(30);
  EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
  // Opened again, the same dialog: the book cools down, so a tap does nothing.
  MenuPart<engine::Button>("MagicBook")->Press();
  Step(30);
  ASSERT_EQ(PopupMagicBook::Instance(), popup);
  ASSERT_TRUE(popup->gameObject()->activeInHierarchy());
  EXPECT_GT(popup->BookButton(6)->transform()->Find("Cooldown")->gameObject()->GetComponent<engine::Image>()->fillAmount(), 0.9f);
  popup->BookButton(6)->Press();
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::AchillesSummon), 1);
  EXPECT_EQ(used.count, 1);
}

TEST_F(BattleMenuTest, AnOfferedBookWithoutAReadyAdOnlyTellsSoAndAFinishedAdCastsIt) {
  StartBattle(0);
  DataUtility::RoammingData().AdUserRoammingData().SetNumberWatchAdCampaighMagicbook(1);
  mainMenu->Item() = BaseItem(static_cast<int>(MagicBookType::TheAuraOfZeus), 1, ItemType::MagicBook);
  ads->loads.clear();  // the root object's requests at wake
  // No ad ready: the notice, nothing else.
  mainMenu->OnClickMagicBookAds();
  Step(30);
  EXPECT_EQ(OpenMessage(), "No video is ready. Try again later.");
  EXPECT_TRUE(ads->shown.empty());
  // A ready ad: the game stands still while it plays; a finished one casts the book once.
  ads->rewardVideoReady = true;
  MenuEventCounter used(EventID::UseMagicBook);
  mainMenu->OnClickMagicBookAds();
  ASSERT_EQ(ads->shown.size(), 1u);
  EXPECT_FLOAT_EQ(setupRoot->TimeScale(), 0.0f);
  ads->Answer(platform::AdOutcome::Finished);
  EXPECT_FLOAT_EQ(setupRoot->TimeScale(), 1.0f);
  EXPECT_EQ(used.count, 1);
  EXPECT_EQ(DataUtility::RoammingData().AdUserRoammingData().NumberWatchAdCampaighMagicbook(), 0);
  EXPECT_EQ(analytics->Of("event", "magic_book_ads_use").size(), 1u);
  EXPECT_EQ(analytics->Of("event", "ads_complete").size(), 1u);
  EXPECT_TRUE(ads->loads.empty()) << "rewarded videos load by themselves";
  // A skipped ad grants nothing.
  mainMenu->OnClickMagicBookAds();
  ads->Answer(platform::AdOutcome::Skipped);
  EXPECT_EQ(used.count, 1);
  EXPECT_FALSE(mainMenu->IsShowingAds());
}

TEST_F(BattleMenuTest, ABookIsOfferedOnceForTenSecondsAndHidesWhileATroopIsSteered) {
  StartBattle(0);
  // The deer-horn book's hint: a defeat before, a minute played, a few hunters.
  PanelController::Instance()->SetSumCompleteGameLose(1);
  BattlefieldController::timeElapsed = 61.0f;
  Troop* hunter = Spawn("Hunter", 1, {-20, 0, 0}, Stats(100, 1));
  player->RegisterTroop(hunter);
  DataUtility::RoammingData().AdUserRoammingData().SetNumberWatchAdCampaighMagicbook(1);
  auto* offer = MenuPart<engine::Button>("MagicBookAds");
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  EventDispatcher::Instance().PostEvent(EventID::ClosePopupIntro);
  Step(8);
  ASSERT_TRUE(offer->gameObject()->activeSelf());
  EXPECT_TRUE(mainMenu->IsShowingAds());
  EXPECT_TRUE(mainMenu->IsOffered(MagicBookType::DeerhornsArtemis));
  EXPECT_EQ(mainMenu->Item().Id(), static_cast<int>(MagicBookType::DeerhornsArtemis));
  EXPECT_EQ(offer->GetComponent<engine::Image>()->spritePath(), PathObjectConstants::SmallIcon(mainMenu->Item()));
  EXPECT_FALSE(mainMenu->ChangeIcon());  // the icon is already the book's
  EXPECT_EQ(analytics->Of("event", "magic_book_ads_showed").size(), 1u);
  // Steering a troop hides it; the time keeps running.
  auto* camera = engine::GameObject::Create("SlingCamera")->AddComponent<SlingCamera>();
  camera->SetFocusingTroop(hunter);
  Step(64 * 3);
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  EXPECT_TRUE(mainMenu->IsShowingAds());
  camera->SetFocusingTroop(nullptr);
  Step(8);
  EXPECT_TRUE(offer->gameObject()->activeSelf());
  EXPECT_EQ(MenuPart<engine::Text>("MagicBookAds/CountBack/CountDown")->text(), std::to_string(static_cast<int>(mainMenu->TimeCountDown())));
  // Ten seconds after it appeared it is gone for good.
  Step(64 * 7 - 40);
  EXPECT_TRUE(offer->gameObject()->activeSelf());
  Step(48);
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  EXPECT_FALSE(mainMenu->IsShowingAds());
  Step(64);
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  EXPECT_EQ(analytics->Of("event", "magic_book_ads_showed").size(), 1u);
}

TEST_F(BattleMenuTest, WithNoAdUseLeftAHintedBookIsMarkedOfferedButNotShown) {
  StartBattle(0);
  PanelController::Instance()->SetSumCompleteGameLose(1);
  BattlefieldController::timeElapsed = 61.0f;
  player->RegisterTroop(Spawn("Hunter", 1, {-20, 0, 0}, Stats(100, 1)));
  DataUtility::RoammingData().AdUserRoammingData().SetNumberWatchAdCampaighMagicbook(0);
  mainMenu->CheckOffer();
  EXPECT_TRUE(mainMenu->IsOffered(MagicBookType::DeerhornsArtemis));
  EXPECT_FALSE(mainMenu->IsShowingAds());
  EXPECT_FALSE(MenuPart<engine::Button>("MagicBookAds")->gameObject()->activeSelf());
}

TEST_F(BattleMenuTest, CampaignResultsCountDefeatsInARowAndStopTheOfferLoop) {
  StartBattle(0);
  PanelController* panels = PanelController::Instance();
  ASSERT_NE(panels, nullptr);
  EventDispatcher::Instance().PostEvent(EventID::ClosePopupIntro);
  EXPECT_TRUE(mainMenu->IsOfferLoopRunning());
  EventDispatcher::Instance().PostEvent(EventID::CompleteGame, false);
  EventDispatcher::Instance().PostEvent(EventID::CompleteGame, false);
  EXPECT_EQ(panels->SumCompleteGameLose(), 2);
  EXPECT_FALSE(mainMenu->IsOfferLoopRunning());
  EventDispatcher::Instance().PostEvent(EventID::CompleteGame, true);
  EXPECT_EQ(panels->SumCompleteGameLose(), 0);
  // Other modes neither count nor offer.
  BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Olympus);
  EventDispatcher::Instance().PostEvent(EventID::ClosePopupIntro);
  EXPECT_FALSE(mainMenu->IsOfferLoopRunning());
  EventDispatcher::Instance().PostEvent(EventID::CompleteGame, false);
  EXPECT_EQ(panels->SumCompleteGameLose(), 0);
  // The magic-book button follows its event.
  EventDispatcher::Instance().PostEvent(EventID::UpdateActiveButtonMagicBook, false);
  EXPECT_FALSE(MenuPart<engine::Button>("MagicBook")->gameObject()->activeSelf());
}

}  // namespace
