// The menu's line-up: the army built in its current sets standing still, locked classes as stone, a
// class freed by the last victory released with its effect and a save, the highlight's clamp and wrap,
// the camera's glide, and re-dressing a troop; and the home screen's tap on a unit.
#include <cmath>
#include <string>
#include <vector>

#include "battle/managers/Castle.h"
#include "battle/units/Troop.h"
#include "data/AutoSaveData.h"
#include "data/DataSaveConstants.h"
#include "data/UnitRoammingData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/home/PanelHome.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

// Steps the menu's line-up frame by frame and checks what it does with the player's record, the
// highlight and the camera. Each test first edits the record where it needs to, then calls the
// fixture's MakeLineUp and steps two frames so that the units get spawned. That order matters,
// because costumes, unlocks and pending releases have to be in place before the line-up starts.
// Position 0 holds a Castle and positions 1 to 6 hold troops, in the order of the record's unit
// list. The tap test puts a home screen over the same line-up and asks which unit a press and
// release would pick.
class LineUpTest : public ScreensFixture {
 protected:
  std::vector<UnitRoammingData>& Units() { return *Record().units; }
  // Gives null for position 0, whose unit is a Castle and not a Troop, so callers start at 1 and
  // assert the result before using it.
  Troop* TroopAt(HighlightingCamera* lineUp, int i) { return dynamic_cast<Troop*>(lineUp->UnitAt(i)); }
  bool EffectLive(const std::string& name) {
    bool found = false;
    // The pool's visitor cannot be stopped early, so the result is gathered with an "or": one live
    // effect of that name is enough, however many others follow it.
    VisualFXManager::Instance()->VFXPool()->ForEachAllActive(
        [&](VisualFXBehaviour* fx) { found = found || fx->gameObject()->name == name; });
    return found;
  }
};

TEST_F(LineUpTest, TheArmyStandsInLineInItsSetsAndLockedClassesAreStoneForEver) {
  engine::GameObject::Create("AutoSaveData")->AddComponent<AutoSaveData>();
  Units()[2].SetEquipedCostume(static_cast<int>(TroopClothSets::China));
  HighlightingCamera* lineUp = MakeLineUp();
  Step(2);
  ASSERT_EQ(lineUp->UnitCount(), 7);
  ASSERT_NE(dynamic_cast<Castle*>(lineUp->UnitAt(0)), nullptr) << "position 0 is the horse";
  // The starting places are kept so that the check after 20 s measures drift from where each unit
  // really stood, not from the ideal position.
  std::vector<engine::Vector3> start;
  for (int i = 0; i < 7; ++i) {
    DynamicUnit* unit = lineUp->UnitAt(i);
    ASSERT_NE(unit, nullptr) << i;
    EXPECT_EQ(lineUp->IndexOfUnit(unit), i);
    EXPECT_LT((unit->Position() - lineUp->unitPositions[static_cast<size_t>(i)]->position()).magnitude(), 0.05f) << i;
    start.push_back(unit->Position());
    // The horse is left out because it is a Castle. Each troop must carry the prefab name its own
    // record gives, which ties position i to unit i.
    if (i > 0) { EXPECT_EQ(unit->gameObject()->name, Units()[static_cast<size_t>(i)].PrefabName()) << i; }
  }
  // rfind with a start of 0 can only match at the beginning, so this is a "starts with" test for
  // the costume set before the line-up was built.
  EXPECT_EQ(lineUp->UnitAt(2)->gameObject()->name.rfind("China_", 0), 0u) << lineUp->UnitAt(2)->gameObject()->name;

  // 20 s is 1280 frames, long enough for a troop that still had orders to walk away, or for stone
  // that wears off to do so.
  Step(20 * kFramesPerSecond);
  for (int i = 1; i < 7; ++i) {
    Troop* troop = TroopAt(lineUp, i);
    ASSERT_NE(troop, nullptr);
    EXPECT_LT((troop->Position() - start[static_cast<size_t>(i)]).magnitude(), 0.05f) << "no march: " << i;
    const bool locked = !Units()[static_cast<size_t>(i)].isUnlocked;
    // Compared as an equality so that both directions are checked: a locked class must be stone
    // and an unlocked one must not be.
    EXPECT_EQ(troop->TakenStatus() == TroopStatus::Stoned, locked) << i;
  }
  EXPECT_FALSE(panels->CanShowEffectUnlockTroop());
  EXPECT_FALSE(EffectLive("ReleaseStonnedTroop"));
  EXPECT_FALSE(EffectLive("PolygonSnowGroundGusts")) << "no snow outside the Christmas event";
}

TEST_F(LineUpTest, AClassFreedByTheLastVictoryIsReleasedFromStoneWithItsEffectAndASave) {
  engine::GameObject::Create("AutoSaveData")->AddComponent<AutoSaveData>();
  Units()[4].isUnlocked = true;
  // The class is both unlocked and listed as just released. The unlock alone would leave it
  // standing as a normal troop; the list is what starts the stone-then-release sequence checked
  // below.
  Record().lastUnitsReleased = std::vector<int>{4};
  HighlightingCamera* lineUp = MakeLineUp();
  // Set up before the first frames, since the release is logged while the line-up starts and would
  // otherwise be missed.
  LogCapture logs;
  Step(2);
  EXPECT_EQ(logs.Count("Delayed release Hoplite"), 1);
  Troop* troop = TroopAt(lineUp, 4);
  ASSERT_NE(troop, nullptr);
  EXPECT_TRUE(panels->CanShowEffectUnlockTroop()) << "the home screen holds its pop-ups back";
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(troop->TakenStatus(), TroopStatus::Stoned);

  // Two frames have already run, so this brings the total to 2 + 124 = 126, two short of the 128
  // frames that make 2 s. The next four frames carry the total to 130, past the burst.
  Step(2 * kFramesPerSecond - 4);  // just before 2 s
  EXPECT_FALSE(EffectLive("ReleaseStonnedTroop"));
  EXPECT_EQ(troop->TakenStatus(), TroopStatus::Stoned);
  Step(4);  // 2 s: the stone bursts
  EXPECT_TRUE(EffectLive("ReleaseStonnedTroop"));
  // Ten more frames make 140 in all. 2.125 s is frame 136, which leaves a few frames of slack for
  // the start-up.
  Step(kFramesPerSecond / 8 + 2);  // past 2.125 s: free
  EXPECT_NE(troop->TakenStatus(), TroopStatus::Stoned);
  EXPECT_EQ(Record().lastUnitsReleased->size(), 1u) << "still listed until 1 s after the burst";
  int frames = 0;
  // Stepping one frame at a time stops the loop in the very frame the list empties, so the pending
  // save can be checked there. The bound of 128 frames turns a list that never empties into a
  // failure instead of a hang.
  while (!Record().lastUnitsReleased->empty() && frames < 2 * kFramesPerSecond) {
    Step();
    ++frames;
  }
  // Ten frames of the second after the burst were already used above, so 64 - 8 - 2 = 54 remain,
  // give or take two.
  EXPECT_NEAR(frames, kFramesPerSecond - kFramesPerSecond / 8 - 2, 2) << "1 s after the burst";
  EXPECT_TRUE(Record().lastUnitsReleased->empty());
  EXPECT_TRUE(AutoSaveData::IsPending(DataSaveConstants::UserData)) << "a save is asked for in that frame";
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(LineUpTest, TheHighlightIsClampedWrapsAroundAndCallsBackOnlyOnAChange) {
  HighlightingCamera* lineUp = MakeLineUp();
  Step(2);
  std::vector<int> calls;
  // Records the index of the unit handed to the callback, so the list shows both how often it was
  // called and with which unit.
  lineUp->CbOnChangedHighlightUnit = [&](DynamicUnit* unit) { calls.push_back(lineUp->IndexOfUnit(unit)); };

  // The steps build on each other, and value is ignored for "next" and "prev". With seven units,
  // 99 is clamped to 6, next from 6 wraps to 0 and prev from 0 wraps to 6. Anything below zero
  // becomes -1, no highlight, from which prev goes to 6 and next to 0.
  const struct {
    const char* action;
    int value, expected;
  } steps[] = {{"set", 3, 3},   {"set", 3, 3},  {"set", 99, 6}, {"next", 0, 0}, {"prev", 0, 6},
               {"set", -9, -1}, {"prev", 0, 6}, {"set", -1, -1}, {"next", 0, 0}, {"set", 2, 2}};
  for (const auto& s : steps) {
    const std::string a = s.action;
    if (a == "set") lineUp->SetHighlightingUnitIndex(s.value);
    else if (a == "next") lineUp->Next();
    else lineUp->Prev();
    EXPECT_EQ(lineUp->HighlightingUnitIndex(), s.expected) << a << " " << s.value;
  }
  // Ten steps give seven calls: the repeated 3 changes nothing, and the two moves to -1 have no
  // unit to report.
  EXPECT_EQ(calls, (std::vector<int>{3, 6, 0, 6, 6, 0, 2})) << "no call for an unchanged index or for -1";

  EXPECT_EQ(lineUp->HighlightingUnit(), lineUp->UnitAt(2));
  // A null unit clears the highlight just as index -1 does.
  lineUp->SetHighlightingUnit(nullptr);
  EXPECT_EQ(lineUp->HighlightingUnitIndex(), -1);
  lineUp->SetHighlightingUnit(lineUp->UnitAt(5));
  EXPECT_EQ(lineUp->HighlightingUnitIndex(), 5);
  EXPECT_EQ(calls.back(), 5);
}

TEST_F(LineUpTest, TheCameraGlidesToTheViewpointWithoutOvershootAndBack) {
  HighlightingCamera* lineUp = MakeLineUp();
  Step(2);
  engine::Camera* cam = lineUp->Camera();
  // Taken before any highlight, as the place and field of view the camera has to come back to at
  // the end.
  const engine::Vector3 overview = cam->transform()->position();
  const float overviewFov = cam->fieldOfView;
  // Child 0 of a position is its "View" object from MakeLineUp, 1.3 above and 8.5 in front of the
  // unit's place.
  const engine::Vector3 view = lineUp->unitPositions[3]->GetChild(0)->position();

  lineUp->SetHighlightingUnitIndex(3);
  float last = (cam->transform()->position() - view).magnitude(), lastFov = cam->fieldOfView;
  for (int i = 0; i < 3 * kFramesPerSecond; ++i) {
    Step();
    const float d = (cam->transform()->position() - view).magnitude();
    // The distance may never grow from one frame to the next, which rules out overshoot and
    // swinging back. The small margins here and below only absorb float rounding.
    EXPECT_LE(d, last + 1e-5f);
    EXPECT_LE(cam->fieldOfView, lastFov + 1e-4f);
    EXPECT_GE(cam->fieldOfView, HighlightingCamera::kHighlightFieldOfView - 1e-4f);
    last = d;
    lastFov = cam->fieldOfView;
  }
  EXPECT_LT(last, 0.01f);
  // The literal pins the value itself; the loop above compares with the constant and would follow
  // it if it changed.
  EXPECT_NEAR(cam->fieldOfView, 20.0f, 0.01f);

  lineUp->SetHighlightingUnitIndex(-1);
  Step(3 * kFramesPerSecond);
  EXPECT_LT((cam->transform()->position() - overview).magnitude(), 0.01f);
  EXPECT_NEAR(cam->fieldOfView, overviewFov, 0.01f);
}

TEST_F(LineUpTest, RedressingKeepsATroopWhoseTemplateFitsAndReplacesOneWhoseDoesNot) {
  HighlightingCamera* lineUp = MakeLineUp();
  Step(2);
  Troop* troop = TroopAt(lineUp, 1);
  ASSERT_NE(troop, nullptr);
  // The set the troop already wears must give back the same object, so nothing is respawned. The
  // China set after it needs another template, which holds as long as a new player's unit 1 does
  // not wear China.
  const TroopClothSets worn = Units()[1].EquipedCostumeType();
  EXPECT_EQ(lineUp->RefreshSpawnUnit(troop, worn), troop);
  Troop* other = lineUp->RefreshSpawnUnit(troop, TroopClothSets::China);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, troop);
  // The replacement takes over the old troop's position, and the old one is no longer found in the
  // line-up.
  EXPECT_EQ(lineUp->IndexOfUnit(other), 1);
  EXPECT_EQ(lineUp->IndexOfUnit(troop), -1);
  EXPECT_EQ(lineUp->RefreshSpawnUnit(nullptr, TroopClothSets::China), nullptr);

  DynamicUnit* horse = lineUp->UnitAt(0);
  DynamicUnit* armoured = lineUp->RefreshSpawnUnitHourse(horse, 80);
  ASSERT_NE(armoured, nullptr);
  EXPECT_NE(armoured, horse);
  EXPECT_EQ(lineUp->UnitAt(0), armoured);
  // The replaced horse is switched off rather than left standing beside the new one.
  EXPECT_FALSE(horse->gameObject()->activeSelf());
}

// Adds no members; it gives the tap test its own suite name while keeping the line-up helpers.
class HomeTapTest : public LineUpTest {};

TEST_F(HomeTapTest, ATapOnAUnitSelectsItUnlessItDraggedOrLandedOnAButton) {
  HighlightingCamera* lineUp = MakeLineUp();
  engine::GameObject* canvas = engine::GameObject::Create("Home");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* areaGo = Child(canvas, "ClickableArea");
  auto* areaRect = areaGo->AddComponent<engine::RectTransform>();
  // Anchors at 0 and 1 with no size delta stretch the area over its whole parent. The image is
  // fully transparent but is still what the home screen takes taps on.
  areaRect->SetAnchorMin({0, 0});
  areaRect->SetAnchorMax({1, 1});
  areaRect->SetSizeDelta({0, 0});
  engine::Image* area = areaGo->AddComponent<engine::Image>();
  area->SetColor(engine::Color(0, 0, 0, 0));
  PanelHome* home = Child(nullptr, "PanelHomeLogic")->AddComponent<PanelHome>();
  home->clickableArea = area;
  Step(2);

  engine::Camera* cam = lineUp->Camera();
  auto screenOf = [&](int i) {
    // Aims 0.9 above the unit's position, at the body rather than at the point where it meets the
    // floor.
    const engine::Vector3 p = cam->WorldToScreenPoint(lineUp->UnitAt(i)->Position() + engine::Vector3(0, 0.9f, 0));
    return engine::Vector2(p.x, p.y);
  };
  const engine::Vector2 at = screenOf(3);
  // The offset is applied to y, whatever the field's name suggests. The limit is exclusive: 49
  // still counts as a tap on unit 3, while 50 is a drag and picks nothing.
  const struct {
    float dx;
    int expected;
  } drags[] = {{0, 3}, {30, 3}, {49, 3}, {50, -1}, {120, -1}};
  for (const auto& d : drags)
    EXPECT_EQ(home->PickUnit(at, at + engine::Vector2(0, d.dx)), d.expected) << "a drag of " << d.dx;
  EXPECT_EQ(home->PickUnit(screenOf(0) , screenOf(0)), 0) << "the horse";
  EXPECT_EQ(home->PickUnit({960, 1040}, {960, 1040}), -1) << "the sky holds no unit";

  // A button above the line-up takes the tap.
  engine::GameObject* buttonGo = Child(canvas, "Button");
  auto* rect = buttonGo->AddComponent<engine::RectTransform>();
  // With both anchors in the parent's corner, the anchored position can be given in the same
  // coordinates as the tap, so the 200 by 200 button lies over it.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetSizeDelta({200, 200});
  rect->SetAnchoredPosition(at);
  buttonGo->AddComponent<engine::Image>();
  buttonGo->AddComponent<engine::Button>();
  Step();
  EXPECT_EQ(home->PickUnit(at, at), -1);
  buttonGo->SetActive(false);
  // Picked again without a step in between, so a button that is switched off stops taking taps at
  // once.
  EXPECT_EQ(home->PickUnit(at, at), 3);

  // Summoned clubmen are never picked.
  lineUp->UnitAt(3)->gameObject()->name = "Greek_Clubman";
  // The unit and its place are unchanged and only the name differs, so the pick must read the name
  // at the time of the tap.
  EXPECT_EQ(home->PickUnit(at, at), -1);
}

}  // namespace
}  // namespace screenstest
