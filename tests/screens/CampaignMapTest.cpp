// The campaign map as shipped: every stage's picture, stars and boss strip from the cleared lists, the
// road tinted up to the highest cleared stage, locked stages ignoring clicks, the scroll position kept
// for the next showing and the page buttons' targets.
#include <string>

#include "battle/BattlefieldController.h"
#include "core/GameLocalize.h"
#include "data/MapUserRomaingData.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/map/PanelMapView.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

// Builds the shipped map prefab over the fixture's player record. Tests normally fill the cleared
// lists first and call Build afterwards, so the view's first drawing already shows them.
class CampaignMapTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // The tests compare whole English texts such as "STAGE 4", so the language must not depend on
    // what ran earlier.
    GameLocalize::Service().SetCurrentLanguage("English");
  }
  PanelMapView* Build() {
    engine::GameObject* prefab = engine::LoadPrefab("Screens/PanelMapView");
    // An EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a pointer.
    EXPECT_NE(prefab, nullptr);
    engine::GameObject* go = engine::Instantiate(prefab, nullptr, false);
    go->SetActive(true);
    Step();
    return go->GetComponent<PanelMapView>();
  }
  // Asks for the state in the hierarchy, so a star that is active itself but sits under a hidden
  // parent counts as not shown. A null component counts as hidden too.
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static int StarsLit(const UIStarStage* strip) {
    int n = 0;
    for (const auto& s : strip->stars) n += Shown(s.Get()) ? 1 : 0;
    return n;
  }
};

TEST_F(CampaignMapTest, StagesShowTheirStateFromTheClearedLists) {
  // Stage 1 is cleared on easy, 2 also on normal, and 3 on easy and hard but not normal. Stage 3
  // still expects three stars, so the stars follow the highest difficulty cleared, not the number
  // of clears.
  MapUserRomaingData& map = Record().MapUserRomaingData();
  for (int s : {1, 2, 3}) map.UnlockMap(DifficultyType::EASY, s);
  map.UnlockMap(DifficultyType::NORMAL, 2);
  map.UnlockMap(DifficultyType::HARD, 3);
  PanelMapView* view = Build();
  ASSERT_EQ(view->maps.size(), 53u);
  // One road segment lies between two neighbouring stages, hence one fewer than the 53 stages.
  ASSERT_EQ(view->mapLines.size(), 52u);
  EXPECT_EQ(view->UnlockedLevels(), 3);
  // With stage 3 the highest cleared, stage 4 is the current one: it has no stars yet but shows
  // the empty slots. From stage 5 on the slots are hidden as well.
  const struct {
    int stage;
    const char* sprite;
    int stars;
    bool slots;
  } cases[] = {
      {1, "Icons/map/stage_easy", 1, true},     {2, "Icons/map/stage_normal", 2, true},
      {3, "Icons/map/stage_hard", 3, true},     {4, "Icons/map/stage_current", 0, true},
      {5, "Icons/map/stage_locked", 0, false}, {53, "Icons/map/stage_locked", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    MapButtonUI* b = view->maps[static_cast<size_t>(c.stage - 1)].Get();
    EXPECT_EQ(b->gameObject()->name, "Stage" + std::to_string(c.stage));
    EXPECT_EQ(b->img->spritePath(), c.sprite);
    // A button carries both strips and shows one, so the checks below read whichever is visible.
    // The cast gives both branches the same pointer type.
    const UIStarStage* strip = Shown(b->bossStage.Get()) ? static_cast<UIStarStage*>(b->bossStage.Get())
                                                          : b->normalStage.Get();
    EXPECT_EQ(StarsLit(strip), c.stars);
    EXPECT_EQ(strip->stars[0]->transform()->parent()->gameObject()->activeSelf(), c.slots);
    EXPECT_EQ(strip->stageLb->text(), "STAGE " + std::to_string(c.stage));
  }
  // Road segment i joins stage i + 1 to i + 2: lit up to the highest cleared stage.
  for (size_t i : {0u, 2u, 3u, 51u})
    EXPECT_EQ(view->mapLines[i].lines[0]->color(), i < 3 ? view->unlockColor : view->lockColor) << i;
}

TEST_F(CampaignMapTest, BossStagesShowTheBossStripDimmedWhileLocked) {
  // Clearing stage 9 alone is enough to make stage 10 playable, as progress is taken from the
  // highest cleared stage. Stage 20 remains locked, which gives one boss strip in each state.
  Record().MapUserRomaingData().UnlockMap(DifficultyType::EASY, 9);
  PanelMapView* view = Build();
  for (int stage : {10, 20}) {
    SCOPED_TRACE(stage);
    MapButtonUI* b = view->maps[static_cast<size_t>(stage - 1)].Get();
    EXPECT_TRUE(Shown(b->bossStage.Get()));
    EXPECT_FALSE(Shown(b->normalStage.Get()));
    const bool playable = stage == 10;
    EXPECT_EQ(b->bossStage->imageBgStage->spritePath(),
              playable ? b->bossStage->spriteBgStageEnable : b->bossStage->spriteBgStageDisable);
    for (const auto& sword : b->bossStage->imageSwords)
      EXPECT_EQ(sword->spritePath(), playable ? b->bossStage->spriteSwordEnable : b->bossStage->spriteSwordDisable);
  }
  EXPECT_FALSE(Shown(view->maps[8]->bossStage.Get())) << "stage 9 is a plain stage";
}

TEST_F(CampaignMapTest, ALockedStageIgnoresClicksAndTheMapRedrawsOnlyOnChange) {
  PanelMapView* view = Build();
  // The index is static and -7 stands for no stage, so any click that got through would overwrite
  // it visibly.
  BattlefieldController::StageIndex = -7;
  // Fires the listeners directly, so the refusal has to come from the click handling itself and
  // not from the button being unable to receive input.
  view->maps[1]->btn->onClick.Invoke();
  EXPECT_EQ(BattlefieldController::StageIndex, -7) << "stage 2 is locked on a fresh start";
  EXPECT_EQ(view->maps[1]->img->spritePath(), "Icons/map/stage_locked");
  // A stage cleared while the map is hidden shows on its next showing.
  view->gameObject()->SetActive(false);
  // The record changes while the view is inactive, so the new state can appear only through the
  // redraw on its next showing.
  Record().MapUserRomaingData().UnlockMap(DifficultyType::EASY, 1);
  view->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(view->UnlockedLevels(), 1);
  EXPECT_EQ(view->maps[1]->img->spritePath(), "Icons/map/stage_current");
  EXPECT_TRUE(view->maps[1]->CanPlay());
}

TEST_F(CampaignMapTest, ScrollPositionsAndPageTargets) {
  EXPECT_FLOAT_EQ(PanelMapView::ScrollPositionFor(0, 53), 0.0f);
  // The position is the stage divided by the count, limited to 1: stage 60 of 53 would otherwise
  // give about 1.13.
  EXPECT_FLOAT_EQ(PanelMapView::ScrollPositionFor(10, 53), 10.0f / 53.0f);
  EXPECT_FLOAT_EQ(PanelMapView::ScrollPositionFor(53, 53), 1.0f);
  EXPECT_FLOAT_EQ(PanelMapView::ScrollPositionFor(60, 53), 1.0f) << "past the end";
  // The targets are one page width either side of the nearest page boundary. For x = -1900 that
  // boundary is -1920, giving 0 and -3840; for -3830 it is -3840, giving -1920 and -5760. The
  // functions do not stop at the first page: the left target there is 1920.
  const struct {
    float x, left, right;
  } pages[] = {
      {0.0f, 1920.0f, -1920.0f},            // the first page
      {-10.0f, 1920.0f, -1920.0f},          // a little dragged: the boundary it is nearest
      {-1920.0f, 0.0f, -3840.0f},           // on the second page
      {-1900.0f, 0.0f, -3840.0f},           //
      {-3830.0f, -1920.0f, -3840.0f - 1920.0f},
  };
  for (const auto& p : pages) {
    EXPECT_FLOAT_EQ(PanelMapView::PageLeftTarget(p.x, 1920.0f), p.left) << p.x;
    EXPECT_FLOAT_EQ(PanelMapView::PageRightTarget(p.x, 1920.0f), p.right) << p.x;
  }
}

}  // namespace
}  // namespace screenstest
