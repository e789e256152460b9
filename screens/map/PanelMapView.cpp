/*
 * Builds the campaign road at creation, redraws it from saved progress and turns a chosen stage
 * into a battle. OnCreated copies the dots and buttons that Refresh later colours and fills;
 * SetUnlockedLevels calls Refresh when the saved count changes. A click goes from a stage button
 * to ChoosenLevel and then, directly or through the popup, to PlayGame. PanelController holds the
 * stage last started, which ViewStage reads to place the scroll.
 */
#include "screens/map/PanelMapView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattlefieldController.h"
#include "battle/GameModeType.h"
#include "core/GameSetup.h"
#include "core/SceneNameConstants.h"
#include "core/screens/MenuManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "core/screens/PanelLoading.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/tween/Tweens.h"
#include "screens/PopupStageMapData.h"
#include "tutorial/Tutorial.h"

ENGINE_REGISTER_COMPONENT(PanelMapView, "PanelMapView");

namespace {
constexpr const char* kScrollTag = "MapScroll";

// The result is at least 1, because OnActivated divides by it without a check.
int LimitCampaignMap() {
  const GameSetup* setup = GameSetup::Instance();
  return setup && setup->LimitCampaignMap() > 0 ? setup->LimitCampaignMap() : 1;
}

bool GuideShowing() {
  const Tutorial* guide = Tutorial::Instance();
  return guide && guide->IsDoing();
}

void Place(engine::GameObject* go, engine::Vector2 at) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) rect->SetAnchoredPosition(at);
}
}  // namespace

void PanelMapView::Fields(engine::FieldVisitor& v) {
  SimpleMenuBase::Fields(v);
  v("lockColor", lockColor);
  v("unlockColor", unlockColor);
  v("btnLeft", btnLeft);
  v("btnRight", btnRight);
  v("scrollRect", scrollRect);
  v("mapContent", mapContent);
  v("stagePrototype", stagePrototype);
  v("linePrototype", linePrototype);
  v("stagePositions", stagePositions);
  v("dotsPerLine", dotsPerLine);
}

void PanelMapView::OnCreated() {
  SimpleMenuBase::OnCreated();
  if (engine::Button* b = btnLeft.Get())
    b->onClick.AddListener([self = engine::Handle<PanelMapView>(this)] {
      if (PanelMapView* p = self.Get()) p->OnClickLeft();
    });
  if (engine::Button* b = btnRight.Get())
    b->onClick.AddListener([self = engine::Handle<PanelMapView>(this)] {
      if (PanelMapView* p = self.Get()) p->OnClickRight();
    });
  maps.clear();
  mapLines.clear();
  engine::Image* dot = linePrototype.Get();
  if (dot) dot->gameObject()->SetActive(false);
  // Road first, so the stage buttons draw over it.
  for (size_t i = 0; dot && i + 1 < stagePositions.size(); ++i) {
    // N positions give N - 1 segments. The loop tests i + 1 < size because size - 1 would wrap
    // round on an empty list.
    MapLine line;
    const engine::Vector2 a = stagePositions[i], b = stagePositions[i + 1];
    for (int k = 1; k <= dotsPerLine; ++k) {
      // Dividing by dotsPerLine + 1 keeps the dots off both stages: with 4 dots, t is 0.2, 0.4,
      // 0.6 and 0.8, so between x 0 and x 100 they stand at 20, 40, 60 and 80.
      const float t = static_cast<float>(k) / static_cast<float>(dotsPerLine + 1);
      engine::GameObject* copy = engine::Instantiate(dot->gameObject(), dot->transform()->parent(), false);
      copy->name = "Line" + std::to_string(i + 1) + "_" + std::to_string(k);
      Place(copy, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
      copy->SetActive(true);
      line.AddMapLine(copy->GetComponent<engine::Image>());
    }
    mapLines.push_back(std::move(line));
  }
  MapButtonUI* proto = stagePrototype.Get();
  // Without a stage template maps stays empty, and Refresh only colours the road.
  if (!proto) return;
  proto->gameObject()->SetActive(false);
  for (size_t j = 0; j < stagePositions.size(); ++j) {
    engine::GameObject* copy = engine::Instantiate(proto->gameObject(), proto->transform()->parent(), false);
    copy->name = "Stage" + std::to_string(j + 1);
    Place(copy, stagePositions[j]);
    copy->SetActive(true);
    // Refresh takes the stage number from the index in maps, so the entries must stay in the order
    // of stagePositions, with none left out.
    maps.emplace_back(copy->GetComponent<MapButtonUI>());
  }
}

void PanelMapView::OnActivated() {
  SimpleMenuBase::OnActivated();
  SetUnlockedLevels(DataUtility::RoammingData().MapUserRomaingData().MapUnlockedCurrent());
  // After the layout has settled, the view turns to the stage it should show first.
  Invoke(kScrollTag, [self = engine::Handle<PanelMapView>(this)] {
    // The panel may be gone by the time the delay ends, so the handle is resolved again here.
    PanelMapView* p = self.Get();
    if (!p) return;
    if (engine::ScrollRect* scroll = p->scrollRect.Get())
      scroll->SetHorizontalNormalizedPosition(p->ViewStage() / static_cast<float>(LimitCampaignMap()));
  }, 0.2);
}

void PanelMapView::OnDeactivated() {
  engine::ScrollRect* scroll = scrollRect.Get();
  // Puts the scroll at ViewStage's place as the panel goes away. Without a PanelController it
  // stays where the player left it.
  if (scroll && PanelController::Instance())
    scroll->SetHorizontalNormalizedPosition(ScrollPositionFor(ViewStage(), LimitCampaignMap()));
  SimpleMenuBase::OnDeactivated();
}

float PanelMapView::ViewStage() const {
  const PanelController* panels = PanelController::Instance();
  // A selection of 0 means that no stage was picked, which can't clash with a real stage because
  // they count from 1. With nothing selected and 12 unlocked, the view goes to 12, or to 0 while
  // the guide runs.
  const float selected = panels ? panels->BattleMapSelected() : 0.0f;
  if (selected != 0.0f) return selected;
  return GuideShowing() ? 0.0f : static_cast<float>(unlockedLvls);
}

float PanelMapView::ScrollPositionFor(float p, int limit) {
  // This test keeps the division below away from zero. With a limit of 40, stage 10 gives 0.25 and
  // stage 45 gives 1.
  if (limit <= 0) return 1.0f;
  return p > static_cast<float>(limit) ? 1.0f : p / static_cast<float>(limit);
}

void PanelMapView::Update() {
  engine::ScrollRect* scroll = scrollRect.Get();
  if (!scroll) return;
  // Read on each update, since drags and page slides both move the content. At 0.05 only the right
  // button shows, at 0.5 both, at 0.95 only the left.
  const float at = scroll->horizontalNormalizedPosition();
  if (engine::Button* b = btnLeft.Get()) b->gameObject()->SetActive(at > 0.1f);
  if (engine::Button* b = btnRight.Get()) b->gameObject()->SetActive(at < 0.9f);
}

void PanelMapView::SetUnlockedLevels(int value) {
  // unlockedLvls starts at -1, so a first count of 0 still passes this test and draws the map.
  if (value == unlockedLvls) return;
  unlockedLvls = value;
  Refresh();
}

void PanelMapView::Refresh() {
  // Segment i leads out of stage i + 1, so it takes unlockColor once that stage is cleared: with
  // unlockedLvls 3, segments 0 to 2 are coloured and the open road ends at stage 4.
  for (size_t i = 0; i < mapLines.size(); ++i)
    mapLines[i].SetColor(static_cast<int>(i) < unlockedLvls ? unlockColor : lockColor);
  // Loaded on first use and kept. If the load gives null, no stage counts as a boss and the next
  // Refresh tries again.
  if (!gamePlayConfig) gamePlayConfig = engine::Resources::Load<GamePlayConfigAsset>("GamePlayData");
  MapUserRomaingData& map = DataUtility::RoammingData().MapUserRomaingData();
  const int highest = map.MapUnlockedCurrent();
  for (size_t j = 0; j < maps.size(); ++j) {
    MapButtonUI* button = maps[j].Get();
    if (!button) continue;
    const int stage = static_cast<int>(j) + 1;
    const int typeCurrent = static_cast<int>(map.GetDifficultyCurrent(stage));
    // A difficulty of -1 stands for a stage not yet completed. The stage after the highest one is
    // playable too: with highest 3, stages 1 to 4 can be started and 5 is locked.
    button->SetData(typeCurrent, stage, typeCurrent != -1, highest + 1 >= stage,
                    gamePlayConfig && gamePlayConfig->IsHardStage(stage),
                    [self = engine::Handle<PanelMapView>(this)](int level) {
                      if (PanelMapView* p = self.Get()) p->ChoosenLevel(level);
                    });
  }
}

void PanelMapView::ChoosenLevel(int lvlIndex) {
  PopupStageMapData data;
  data.Level = lvlIndex;
  // Captures just the stage number and calls a static method, so the popup can start the battle
  // without this panel. The ad click is given the same action.
  data.OnClickPlay = [lvlIndex](DifficultyType d) { PlayGame(lvlIndex, d); };
  data.OnClickPlayAds = data.OnClickPlay;
  if (DataUtility::RoammingData().TutorialCheckpoint() >= ConfigConstants::SelectMap1CheckPoint) {
    if (MenuManager* menu = MenuManagerFactory::GetMenuManager(MenuType::Menu))
      menu->ShowPanel(PanelType::StageMap, data);
  } else {
    PlayGame(lvlIndex, DifficultyType::EASY);
  }
}

void PanelMapView::PlayGame(int lvlIndex, DifficultyType difficultyType) {
  PanelController* panels = PanelController::Instance();
  // Stored so that ViewStage turns to this stage when the map is shown again.
  if (panels) panels->SetBattleMapSelected(static_cast<float>(lvlIndex));
  // These static fields carry the choice into the battle scene, so they are set before LoadScene.
  BattlefieldController::StageIndex = lvlIndex;
  BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Campaign);
  BattlefieldController::DifficultyIndex = static_cast<int>(difficultyType);
  if (PanelLoading* loading = panels ? panels->PanelLoading() : nullptr) {
    loading->Open(0.0f);
    loading->SetProgressValue(0.0f);
  }
  engine::SceneManager::LoadScene(SceneNameConstants::Battle);
}

// The page is the view's width in canvas units, the units the content moves in.
float PanelMapView::ViewWidth() const {
  engine::ScrollRect* scroll = scrollRect.Get();
  auto* rect = scroll ? dynamic_cast<engine::RectTransform*>(scroll->transform()) : nullptr;
  // A width of 0 means that none could be read. Both click handlers test for it, because the page
  // targets divide by the width.
  return rect ? rect->size().x : 0.0f;
}

// Content x falls from 0 as the view moves right. The 50 units count a position just past a
// boundary as being on it: with w 1000, x -1030 goes to 0, while x -1500 goes to -1000.
float PanelMapView::PageLeftTarget(float x, float w) { return w * std::floor((x + 50.0f) / w) + w; }
// trunc rounds towards zero, which suits an x of 0 or less: with w 1000, x 0 goes to -1000, and x
// -970 counts as page -1000 and goes to -2000.
float PanelMapView::PageRightTarget(float x, float w) { return w * std::trunc((x - 50.0f) / w) - w; }

void PanelMapView::Slide(float x) {
  engine::RectTransform* content = mapContent.Get();
  engine::ScrollRect* scroll = scrollRect.Get();
  if (!content) return;
  // Kept inside the road: a page past either end would only spring back.
  const float lowest = std::min(0.0f, ViewWidth() - content->size().x);
  // lowest is at most 0, so the bounds stay in order, as std::clamp requires, even for content
  // narrower than the view. With a view of 1000 and content of 5300, a target of -5000 becomes
  // -4300.
  x = std::clamp(x, lowest, 0.0f);
  // Momentum left from a drag would otherwise work against the tween.
  if (scroll) scroll->StopMovement();
  engine::Tweens::AnchorPos(content, {x, 0.0f}, kPageSeconds).SetEase(engine::Ease::OutQuart).SetTarget(this);
}

void PanelMapView::OnClickLeft() {
  engine::RectTransform* content = mapContent.Get();
  const float w = ViewWidth();
  if (content && w > 0.0f) Slide(PageLeftTarget(content->anchoredPosition().x, w));
}

void PanelMapView::OnClickRight() {
  engine::RectTransform* content = mapContent.Get();
  const float w = ViewWidth();
  if (content && w > 0.0f) Slide(PageRightTarget(content->anchoredPosition().x, w));
}
