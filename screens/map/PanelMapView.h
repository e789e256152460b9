#pragma once
// The campaign map: a horizontally scrolled road of stage buttons on pages, joined by road segments,
// with page buttons left and right. It shows each stage's state (locked, next, cleared on which
// difficulty, boss) and starts a campaign battle: through the stage popup once the guide has passed the
// map step, directly on Easy before that. Stage buttons and road dots are copied from one template each
// at creation, at the positions the layout lists ("Stage1" … "Stage53" under the map content).
#include <vector>

#include "battle/DifficultyType.h"
#include "core/screens/SimpleMenuBase.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/map/MapButtonUI.h"
#include "screens/map/MapLine.h"

class GamePlayConfigAsset;

class PanelMapView : public SimpleMenuBase<PanelMapView> {
 public:
  static constexpr double kPageSeconds = 1.3;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Update() override;

  void ChoosenLevel(int lvlIndex);
  static void PlayGame(int lvlIndex, DifficultyType difficultyType);
  void Refresh();
  int UnlockedLevels() const { return unlockedLvls; }
  void SetUnlockedLevels(int value);

  // The page buttons: the content slides one view's width over, to a page boundary.
  void OnClickLeft();
  void OnClickRight();
  // The content x a page button slides to (x the content's position, w the view's width).
  static float PageLeftTarget(float x, float w);
  static float PageRightTarget(float x, float w);
  // The normalised scroll position for stage P over `limit` positions (1 past the end).
  static float ScrollPositionFor(float p, int limit);

  std::vector<engine::Handle<MapButtonUI>> maps;  // button j is stage j + 1
  std::vector<MapLine> mapLines;                  // segment i joins stage i + 1 to stage i + 2
  engine::Color lockColor, unlockColor;
  engine::Handle<engine::Button> btnLeft, btnRight;
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::RectTransform> mapContent;
  engine::Handle<MapButtonUI> stagePrototype;
  engine::Handle<engine::Image> linePrototype;
  std::vector<engine::Vector2> stagePositions;  // stage j + 1's place on the content, from its left middle
  int dotsPerLine = 4;

 private:
  // The stage the view shows first: the one last started here, the first during a guide step, else
  // the highest cleared.
  float ViewStage() const;
  void Slide(float x);
  float ViewWidth() const;

  int unlockedLvls = -1;
  const GamePlayConfigAsset* gamePlayConfig = nullptr;
};
