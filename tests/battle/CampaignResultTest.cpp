// The campaign result's dialogs and their actions, with the shipped victory, defeat and trial-offer
// templates: the victory's continue returns to the menu, the defeat's again replays, and a second loss
// of a stage in the Spain offer's range offers the set, whose replay lends it for exactly one battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "CampaignFixture.h"
#include "battle/ui/PopupDefeat.h"
#include "battle/ui/PopupVictory.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PopupMessageData.h"
#include "core/screens/SetupSceneManager.h"
#include "core/GameLocalize.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/Prefab.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/PopupTryFullArtifact.h"
#include "tests/support/TempContent.h"

namespace battletest {
namespace {

class CampaignResultTest : public CampaignFixture {
 protected:
  void SetUp() override {
    CampaignFixture::SetUp();
    // The battle fixtures plus the shipped dialogs and an offer of the Spain set on maps 1 to 12.
    UseFixturesWithDialogs("campaign-result", {"PopupVictory", "PopupDefeat", "PopupTryFullArtifact", "PopupMagicBook",
                                               "PopupPause", "PopupSpeedUp", "PopupStageIntro"});
    for (const char* file : {"MagicBookData.json", "Localization/English.json", "Screens/PopupMessage.prefab.json"})
      WriteContent(file, ShippedText(file));
    WriteContent("GamePlayData.json", R"({"tryFullArtifacts": [{"00": 1, "01": 12, "02": 8, "03": 1}]})");
    TryFullArtifactService::Init();
    NewScene();
  }

  void TearDown() override {
    EventDispatcher::Instance().RemoveListener(EventID::CompleteGame, &TryFullArtifactService::Instance(),
                                               &TryFullArtifactService::HandleCompleteGame);
    DataUtility::Unload();
    DropTempContent();
    CampaignFixture::TearDown();
  }

  // A fresh battle scene with the battle's menu manager.
  void NewScene() {
    menus = NewBattleScene({"Level_00", "Battle"}, {{PanelType::PopupVictory, "PopupVictory"},
                                                    {PanelType::PopupDefeat, "PopupDefeat"},
                                                    {PanelType::PopupFullArtifact, "PopupTryFullArtifact"},
                                                    {PanelType::PopupMagicBook, "PopupMagicBook"},
                                                    {PanelType::PopupPause, "PopupPause"},
                                                    {PanelType::PopupSpeedUp, "PopupSpeedUp"},
                                                    {PanelType::PopupStageIntro, "PopupStageIntro"}});
  }

  static std::string ShippedText(const std::string& relativePath) {
    std::ifstream in(std::filesystem::path(MB_SOURCE_DIR) / "resources" / relativePath);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Enough frames for a dialog's open animation.
  void Settle() { Step(40); }

  std::string ActiveScene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
  }

  BattleSceneManager* menus = nullptr;
};

TEST_F(CampaignResultTest, VictoryContinueReturnsToTheMenu) {
  StartCampaign(1);
  Fell(bot->MainCastle());
  Settle();
  PopupVictory* victory = PopupVictory::Instance();
  ASSERT_NE(victory, nullptr);
  EXPECT_TRUE(victory->gameObject()->activeInHierarchy());
  BattlefieldController::VictoryContinue();
  Step(2);
  EXPECT_EQ(ActiveScene(), "Menu");
}

// The result dialogs open on the battle's last frame: their templates come with the battle, and open.
TEST_F(CampaignResultTest, ResultDialogsLoadWithTheBattle) {
  StartCampaign(1);
  const uint64_t before = engine::Paths::ResourceFileLookups();
  for (const char* dialog : {"Battle/PopupVictory", "Battle/PopupDefeat", "Battle/PopupTryFullArtifact"})
    EXPECT_NE(engine::Resources::Load<engine::PrefabAsset>(dialog), nullptr) << dialog;
  EXPECT_EQ(engine::Paths::ResourceFileLookups(), before);
  Fell(bot->MainCastle());
  Settle();
  ASSERT_NE(PopupVictory::Instance(), nullptr);
  EXPECT_TRUE(PopupVictory::Instance()->gameObject()->activeInHierarchy());
}

// So do the dialogs that open mid-battle, the setup screens' message (notices, confirmations) included:
// each shows without reading a file.
TEST_F(CampaignResultTest, InBattleDialogsLoadWithTheBattle) {
  auto* setup =
      NewMenuManager<SetupSceneManager>("SetupSceneManager", "Screens/", {{PanelType::PopupMessage, "PopupMessage"}});
  StartCampaign(1);
  Step(5);
  GameLocalize::Service();  // the game reads its term tables at start-up
  const uint64_t before = engine::Paths::ResourceFileLookups();
  for (::PanelType dialog : BattlefieldController::InBattleDialogs()) {
    const size_t open = menus->Dialogs().size();
    menus->ShowPanel(dialog, std::any());
    Step(2);
    EXPECT_EQ(menus->Dialogs().size(), open + 1) << static_cast<int>(dialog);
    menus->CloseAll();
    Step(2);
  }
  setup->ShowPanel(PanelType::PopupMessage, PopupMessageData(PopupMessageType::Notice, "notice", "x2 speed"));
  Step(2);
  EXPECT_EQ(setup->Dialogs().size(), 1u);
  EXPECT_EQ(engine::Paths::ResourceFileLookups(), before);
}

TEST_F(CampaignResultTest, SecondLossOffersTheSpainSetForOneBattle) {
  // First loss: the plain defeat dialog; its "again" replays the battle.
  StartCampaign(1);
  Fell(player->MainCastle());
  Settle();
  ASSERT_NE(PopupDefeat::Instance(), nullptr);
  EXPECT_TRUE(PopupDefeat::Instance()->gameObject()->activeInHierarchy());
  EXPECT_EQ(PopupTryFullArtifact::Instance(), nullptr);
  BattlefieldController::DefeatAgain();
  Step(2);
  EXPECT_EQ(ActiveScene(), "Battle");

  // Second loss of the same map: the offer instead.
  NewScene();
  StartCampaign(1);
  Fell(player->MainCastle());
  Settle();
  PopupTryFullArtifact* offer = PopupTryFullArtifact::Instance();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->gameObject()->activeInHierarchy());
  EXPECT_EQ(TryFullArtifactService::GetNumberShow(TroopClothSets::Spain), 1);
  EXPECT_EQ(Results(), 1);

  // Its replay lends the set past the reload and records the trial.
  offer->OnAgain();
  Step(2);
  EXPECT_EQ(ActiveScene(), "Battle");
  PlayerRoammingData& save = DataUtility::RoammingData();
  ASSERT_TRUE(save.units.has_value());
  for (const UnitRoammingData& unit : *save.units) EXPECT_EQ(unit.TroopClothTrial(), TroopClothSets::Spain);
  EXPECT_FALSE(save.MapUserRomaingData().CanTrialFullArtifact(TroopClothSets::Spain));

  // The lent battle is lost or won, and leaving it gives the set back.
  NewScene();
  StartCampaign(1);
  Fell(bot->MainCastle());
  NewScene();
  for (const UnitRoammingData& unit : *save.units) EXPECT_EQ(unit.TroopClothTrial(), TroopClothSets::None);
}

}  // namespace
}  // namespace battletest
