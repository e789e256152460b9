// Each battle dialog drawn offscreen at 1920×1080 from its shipped template, in the state a player
// sees it, to popup-<name>.png beside the test binary's build folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/ui/PopupDefeatData.h"
#include "battle/ui/PopupVictoryData.h"
#include "core/GameLocalize.h"
#include "core/GamePlayUtility.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "services/StageRankingService.h"
#include "tests/battle/PopupFixture.h"
#include "tests/engine/UiRenderSupport.h"

namespace {

using namespace popuptest;

// Answers inside the call itself, so the rank is already there when the dialog has finished
// opening and no frame has to pass before the picture. The answer is the sent item itself, marked
// as the player's own entry and stripped of its token.
struct AnsweringRanking : StageRankingService {
  void UpdateStageRanking(bool, int, const StageRankingItem& item, UpdateCallback callback) override {
    StageRankingItem mine = item;
    mine.authToken.clear();
    mine.isOwner = true;
    // Ranks count from zero: 11 is drawn as "Rank #12", and against the stored rank of 14 the
    // arrow's change is 14 - 11 = 3.
    mine.Rank = 11;
    callback(GameClientCode::SUCCESS, {mine});
  }
};

class PopupShotsTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    engine::Screen::SetResolution(1920, 1080);
    std::error_code ec;
    // copy makes the Icons folder but not its missing parents, so Art has to exist first.
    std::filesystem::create_directories(ResourcesRoot() / "Art", ec);
    std::filesystem::copy(std::string(MB_SOURCE_DIR) + "/resources/Art/Icons", ResourcesRoot() / "Art/Icons",
                          std::filesystem::copy_options::recursive, ec);
    // The reference size equals the screen size, so the scale is 1 and one canvas unit covers one
    // pixel of the picture.
    for (MenuManager* m : std::initializer_list<MenuManager*>{setup, battle}) {
      auto* scaler = m->gameObject()->AddComponent<engine::CanvasScaler>();
      scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
      scaler->referenceResolution = {1920, 1080};
      scaler->matchWidthOrHeight = 0.5f;
    }
  }
  void TearDown() override {
    StageRankingService::Uninstall();
    PopupFixture::TearDown();
  }
  // A failed ASSERT here ends this helper and not the test, so the remaining dialogs are still
  // drawn.
  void Shoot(const std::string& name) {
    Seconds(0.5);  // past the open animation
    uitest::OffscreenTarget target(1920, 1080);
    ASSERT_TRUE(target.ok()) << SDL_GetError();
    target.Render({46, 74, 52, 255});  // a battlefield green under the dim overlay
    // The first parent_path drops the binary's name and the second its folder: build/tests/run
    // gives build/popup-pause.png.
    const std::filesystem::path out =
        std::filesystem::path(MB_BINARY).parent_path().parent_path() / ("popup-" + name + ".png");
    EXPECT_TRUE(target.Save(out.string())) << out;
    // The dialog's body covers the centre; the overlay dims the edges.
    EXPECT_FALSE(uitest::Near(target.At(20, 20), {46, 74, 52, 255}, 3)) << "the overlay dims the battle";
  }
};

TEST_F(PopupShotsTest, EachDialogDrawsLegibly) {
  WriteResource("Localization/English.json", R"({"language": "English", "code": "en", "terms": {
    "ui/best_time_format": "Best time: {0}", "ui/rank_current_format": "Rank #{0}", "BEST_SCORE": "Best score",
    "ui/try_artifact_elcid": "Lead your army in the full Spain set for one battle and win this stage!"}})");
  ASSERT_TRUE(GameLocalize::Service().LoadFolder("Localization"));

  battle->ShowPanel(PanelType::PopupPause);
  Shoot("pause");
  PopupPause::Instance()->OnClose();

  // The service, the token, the stored record and the ready ad all come before ShowPanel, because
  // the dialog sends its ranking update while it opens and sends none without a token.
  StageRankingService::Install(std::make_shared<AnsweringRanking>());
  Record().SetAuthToken("token-1");
  const int key = GamePlayUtility::GetStageKey(GameModeType::Campaign, 5, DifficultyType::NORMAL);
  Record().MapUserRomaingData().SetStageRankingData(key, 14, 110, 0);
  ads->rewardVideoReady = true;
  battle->ShowPanel(PanelType::PopupVictory,
                    PopupVictoryData(240, 60, GameModeType::Campaign, 5, DifficultyType::NORMAL, 125, 0, {}));
  Shoot("victory");
  PopupVictory::Instance()->OnClose();

  battle->ShowPanel(PanelType::PopupDefeat,
                    PopupDefeatData(false, "Hunters bring food: order more of them early to afford an army.", {},
                                    {}, 0, false, "", ""));
  Shoot("defeat");
  // The defeat dialog is still open from the shot before; this call gives it the second set of
  // data.
  battle->ShowPanel(PanelType::PopupDefeat, PopupDefeatData(true, "", {}, {}, 4, false, "night", "nights"));
  Shoot("defeat-hell");
  PopupDefeat::Instance()->OnClose();

  Seconds(0.3);
  battle->ShowPanel(PanelType::PopupFullArtifact);
  // The offer is not passed with ShowPanel but set on the instance, so the panel gets a frame to
  // come up first. The empty callbacks are enough because no button is pressed.
  Step();
  FullArtifactItem offer;
  offer.troopClothType = TroopClothSets::Spain;
  PopupTryFullArtifact::Instance()->SetInfo(offer, {}, {});
  Shoot("try-artifact");
}

}  // namespace
