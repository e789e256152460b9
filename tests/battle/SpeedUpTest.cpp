// The battle speed switch and the speed-up dialog: the lock and its dialog (which holds the units
// still), buying "Speed Up" with the scripted store, toggling the kept choice, and tournament battles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/managers/UnitManager.h"
#include "battle/ui/ButtonSpeedUp.h"
#include "battle/ui/PopupSpeedUp.h"
#include "core/GameLocalize.h"
#include "core/screens/PopupMessage.h"
#include "platform/localisation/TermTable.h"
#include "tests/battle/BattleMenuFixture.h"

namespace {

using battletest::BattleMenuFixture;
using battletest::MenuEventCounter;

class SpeedUpTest : public BattleMenuFixture {
 protected:
  void SetUp() override {
    BattleMenuFixture::SetUp();
    BuildScreens();
    StartBattle(0);
    button = MenuPart<ButtonSpeedUp>("SpeedUp");
    ASSERT_NE(button, nullptr);
  }
  SettingUserRoammingData& Setting() { return DataUtility::RoammingData().Setting(); }
  std::string Icon() const { return button->icon->spritePath(); }
  PopupSpeedUp* OpenPopup() {
    button->speedUpBtn->Press();
    Step(30);
    PopupSpeedUp* popup = PopupSpeedUp::Instance();
    return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
  }
  void SellSpeedUp() {
    store->initialized = true;
    store->AddProduct("Speed Up");
    store->prices["Speed Up"] = "0,99 €";
  }
  ButtonSpeedUp* button = nullptr;
};

TEST_F(SpeedUpTest, LockedTheButtonOpensTheDialogAndTheBattleStandsStillMeanwhile) {
  EXPECT_EQ(Icon(), button->spriteLock);
  EXPECT_FLOAT_EQ(setupRoot->TimeScale(), 1.0f);
  PopupSpeedUp* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(UnitManager::Instance()->Pause());
  EXPECT_EQ(popup->textDescription->text(), "Double speed unlocks at stage 20.");
  // The interim store is not initialised: nothing to buy.
  EXPECT_FALSE(popup->purchaseBtn->gameObject()->activeSelf());
  EXPECT_FALSE(popup->textState->gameObject()->activeSelf());
  popup->buttonClose->Press();
  Step(30);
  PopupSpeedUp* left = PopupSpeedUp::Instance();  // a closed dialog is destroyed
  EXPECT_TRUE(!left || !left->gameObject()->activeInHierarchy());
  EXPECT_FALSE(UnitManager::Instance()->Pause());
  EXPECT_FALSE(Setting().CanSpeedUpBattle());
}

// With the shipped texts, in each language: the dialog asks nothing that its buttons cannot answer.
// Without a store only the close button shows, so the description only tells when speed unlocks; the
// offer to buy is the state line above the purchase button, shown with it.
TEST_F(SpeedUpTest, TheShippedTextsAskNothingTheButtonsCannotAnswer) {
  for (const char* language : {"English", "French"}) {
    SCOPED_TRACE(language);
    std::ifstream in(std::filesystem::path(MB_SOURCE_DIR) / "resources/Localization" / (std::string(language) + ".json"));
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    std::optional<platform::TermTable> table = platform::TermTable::FromJson(j, language);
    ASSERT_TRUE(table);
    GameLocalize::Service().Clear();
    GameLocalize::Service().AddTable(std::move(*table));
    for (bool storeReady : {false, true}) {
      SCOPED_TRACE(storeReady ? "store ready" : "no store");
      store->initialized = storeReady;
      if (storeReady) SellSpeedUp();
      PopupSpeedUp* popup = OpenPopup();
      ASSERT_NE(popup, nullptr);
      const std::string description = popup->textDescription->text();
      EXPECT_NE(description.find("20"), std::string::npos) << description;
      EXPECT_EQ(description.find('?'), std::string::npos) << description;
      EXPECT_EQ(popup->purchaseBtn->gameObject()->activeSelf(), storeReady);
      EXPECT_EQ(popup->textState->gameObject()->activeSelf(), storeReady);
      if (storeReady) {
        EXPECT_FALSE(popup->textState->text().empty());
      }
      popup->buttonClose->Press();
      Step(30);
    }
  }
  ReloadTerms();
}

TEST_F(SpeedUpTest, BuyingSpeedUpUnlocksAtOnceAndTheButtonTurnsToNormalSpeed) {
  SellSpeedUp();
  PopupSpeedUp* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->purchaseBtn->gameObject()->activeSelf());
  EXPECT_EQ(popup->textPrice->text(), "0,99 €");
  EXPECT_EQ(popup->textState->text(), "Unlock now");
  MenuEventCounter purchased(EventID::InApppPurchased);
  popup->purchaseBtn->Press();
  ASSERT_EQ(store->purchased, std::vector<std::string>{"Speed Up"});
  EXPECT_FALSE(Setting().CanSpeedUpBattle());  // nothing before the store answers
  store->Answer(true);
  EXPECT_EQ(purchased.count, 1);
  EXPECT_TRUE(Setting().CanSpeedUpBattle());
  EXPECT_FALSE(Setting().SpeedUpBattle());
  EXPECT_EQ(popup->textState->text(), "Unlocked");
  EXPECT_FALSE(popup->purchaseBtn->gameObject()->activeSelf());
  EXPECT_EQ(Icon(), button->spriteX1);
  popup->buttonClose->Press();
  Step(30);
  // Now the button switches speed; twice returns to normal.
  button->speedUpBtn->Press();
  EXPECT_TRUE(Setting().SpeedUpBattle());
  EXPECT_EQ(Icon(), button->spriteX2);
  EXPECT_FLOAT_EQ(setupRoot->TimeScale(), 1.75f);
  button->speedUpBtn->Press();
  EXPECT_FALSE(Setting().SpeedUpBattle());
  EXPECT_EQ(Icon(), button->spriteX1);
  EXPECT_FLOAT_EQ(setupRoot->TimeScale(), 1.0f);
}

TEST_F(SpeedUpTest, AFailedPurchaseLeavesTheLockAndOtherProductsAreIgnored) {
  SellSpeedUp();
  PopupSpeedUp* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  MenuEventCounter failed(EventID::InAppPurchaseFail);
  popup->purchaseBtn->Press();
  store->Answer(false, "cancelled");
  // The failure asks whether to contact support; the app hears of it once the player answered.
  PopupMessage* message = PopupMessage::Instance();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(failed.count, 0);
  Step(30);
  message->multiButtons[1]->Press();
  EXPECT_EQ(failed.count, 1);
  EXPECT_FALSE(Setting().CanSpeedUpBattle());
  EXPECT_TRUE(popup->purchaseBtn->gameObject()->activeSelf());
  EventDispatcher::Instance().PostEvent(EventID::InApppPurchased, std::string("piggy_wood"));
  EXPECT_EQ(popup->textState->text(), "Unlock now");
  EXPECT_EQ(Icon(), button->spriteLock);
}

TEST_F(SpeedUpTest, TheKeptChoiceAppliesOneFrameAfterTheButtonAppears) {
  Setting().SetCanSpeedUpBattle(true);
  Setting().SetSpeedUpBattle(true);
  button->gameObject()->SetActive(false);
  button->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(setupRoot->TimeScale(), 1.0f);
  Step(2);
  EXPECT_FLOAT_EQ(setupRoot->TimeScale(), 1.75f);
  EXPECT_EQ(Icon(), button->spriteX2);
}

TEST_F(SpeedUpTest, ATournamentBattleHasNoSpeedSwitch) {
  Setting().SetCanSpeedUpBattle(true);
  Setting().SetSpeedUpBattle(true);
  BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Tournament);
  button->gameObject()->SetActive(false);
  button->gameObject()->SetActive(true);
  Step(2);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(setupRoot->TimeScale(), 1.0f);
}

}  // namespace
