// The chest stage: its camera films the stage at the inverse of its pose (nearer is larger, a tilt
// squashes), the stage draws on a layer over the menu with the result and buttons over it, and the
// shipped treasure menu's opening swings the lid open about its hinge, closes the camera in on the
// darkened stage, pops the rewards up one by one and fades everything back after Claim.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "screens/chests/ChestCamera.h"
#include "screens/chests/ChestContext.h"
#include "screens/chests/PanelTreasureChest.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using screenstest::ScreensFixture;

class ChestStageTest : public ScreensFixture {};

// Where a unit step up the transform's local y lands on screen, relative to its origin.
engine::Vector3 UpOnScreen(const engine::Transform* t) {
  // Subtracting the transformed origin cancels the position and leaves direction and scale. A y of
  // 1 is upright at full size, 0 is edge-on and a negative value is turned over.
  return t->TransformPoint({0, 1, 0}) - t->TransformPoint({0, 0, 0});
}

// There is no real projection here: the camera's pose is turned into a position, rotation and
// scale on the world root, so the test moves the camera and reads the world.
TEST_F(ChestStageTest, TheCameraFilmsTheWorldAtTheInverseOfItsPose) {
  engine::GameObject* stage = engine::GameObject::Create("Stage");
  engine::GameObject* world = Child(stage, "World", {10, 60, 0});
  ChestCamera* cam = Child(stage, "Camera")->AddComponent<ChestCamera>();
  cam->world = world->transform();
  cam->focalDistance = 1000;
  // Awake and Apply are called by hand, so the result depends on no frame step or update order.
  cam->Awake();
  struct Case {
    engine::Vector3 lens;
    float zoom;
    engine::Vector2 at;  // the world root's local position
  };
  // Zoom is the focal distance over the distance left to the picture: 1000 / (1000 - 500) = 2, and
  // 1000 / (1000 + 1000) = 0.5. A sideways move is reversed and scaled, so a lens at (100, -50)
  // with zoom 2 shifts the world by (-200, 100) from its rest place (10, 60). At z = 5000 the
  // distance is held at 1, giving 1000.
  const Case cases[] = {
      {{0, 0, 0}, 1.0f, {10, 60}},
      {{0, 0, 500}, 2.0f, {10, 60}},
      {{100, -50, 500}, 2.0f, {10 - 200, 60 + 100}},
      {{0, 0, 5000}, 1000.0f, {10, 60}},  // past the picture: held at the nearest distance
      {{0, 0, -1000}, 0.5f, {10, 60}},
  };
  // The cases run on one camera, and the expected positions all start from the same rest place, so
  // a shift that added up from one Apply to the next would fail.
  for (const Case& c : cases) {
    cam->transform()->SetLocalPosition(c.lens);
    cam->Apply();
    EXPECT_FLOAT_EQ(cam->Zoom(), c.zoom);
    EXPECT_FLOAT_EQ(world->transform()->localScale().x, c.zoom);
    EXPECT_NEAR(world->transform()->localPosition().x, c.at.x, 1e-3f);
    EXPECT_NEAR(world->transform()->localPosition().y, c.at.y, 1e-3f);
  }
  // A camera tilted 60 degrees about x sees the picture at half its height.
  cam->transform()->SetLocalPosition({0, 0, 0});
  cam->transform()->SetLocalEulerAngles({60, 0, 0});
  cam->Apply();
  // The height shrinks by the cosine of the tilt, and cos 60 is 0.5; x staying at 0 shows that the
  // tilt brings in no sideways lean.
  EXPECT_NEAR(UpOnScreen(world->transform()).y, 0.5f, 1e-4f);
  EXPECT_NEAR(UpOnScreen(world->transform()).x, 0.0f, 1e-4f);
}

TEST_F(ChestStageTest, TheShippedOpeningSwingsTheLidClosesInDarkensPopsTheRewardsAndFadesBack) {
  Record().SetTreasureChest(2);
  engine::GameObject* go = engine::Instantiate(engine::LoadPrefab("Screens/PanelTreasureChest"), nullptr, false);
  ASSERT_NE(go, nullptr);
  PanelTreasureChest* menu = go->GetComponent<PanelTreasureChest>();
  ASSERT_NE(menu, nullptr);
  // The menu gets a fixed order of 40 so that the layers above it can be checked as exact numbers:
  // stage 41, button and rewards 42.
  go->GetComponent<engine::Canvas>()->SetOverrideSorting(true);
  go->GetComponent<engine::Canvas>()->SetSortingOrder(40);
  Step(2);
  // Passing true also finds inactive objects, which is why the stage's active state is asserted
  // separately.
  ChestContext* stage = go->GetComponentInChildren<ChestContext>(true);
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(stage->gameObject()->activeInHierarchy());
  EXPECT_EQ(stage->GetComponent<engine::Canvas>()->effectiveSortingOrder(), 41) << "the stage over the menu";
  EXPECT_EQ(menu->buttonOpen->GetComponent<engine::Canvas>()->effectiveSortingOrder(), 42) << "Open over the stage";

  engine::Transform* cam = stage->contextCam.Get();
  engine::Transform* lid = stage->Lid(1);
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(lid, nullptr);
  // The pose is saved before anything moves, because it is the reference for the return after
  // Claim.
  const engine::Vector3 idlePose = cam->localPosition();
  const float closedUp = UpOnScreen(lid).y;
  // The tolerance used during the punch is 15 percent of this height, so it must be positive to
  // mean anything.
  ASSERT_GT(closedUp, 0.0f);

  menu->OnClickOpen();
  Step(static_cast<int>(0.5 / screenstest::kDt));
  EXPECT_FALSE(menu->IsResultShown()) << "the chest is still punching";
  EXPECT_NEAR(UpOnScreen(lid).y, closedUp, 0.15f * closedUp) << "the lid stays shut during the punch";
  EXPECT_FLOAT_EQ(stage->BackgroundAlpha(), 0.0f);

  // The swing: shorter and shorter toward its hinge, then turned over above it.
  Step(static_cast<int>(0.25 / screenstest::kDt) + 2);
  // The lowest height is tracked frame by frame while the camera may be moving too. Height falls
  // to 0 at 90 degrees and is negative beyond; seen straight on, 120 degrees gives cos 120 = -0.5.
  float lowest = UpOnScreen(lid).y;
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    lowest = std::min(lowest, UpOnScreen(lid).y);
  }
  EXPECT_LT(lowest, 0.0f) << "the lid turned past upright";
  // The angle is compared in the lid's local space, so the camera's own movement cannot disturb
  // it.
  EXPECT_NEAR(engine::Quaternion::Angle(lid->localRotation(), engine::Quaternion::Euler(-120, 0, 0)), 0.0f, 0.5f)
      << "120 degrees open about the hinge";

  // The frame limit turns a result that never appears into a failed assertion rather than an
  // endless loop.
  for (int frame = 0; frame < 200 && !menu->IsResultShown(); ++frame) Step();
  ASSERT_TRUE(menu->IsResultShown());
  Step();
  EXPECT_EQ(menu->itemsGroup->GetComponent<engine::Canvas>()->effectiveSortingOrder(), 42) << "the rewards over the stage";
  EXPECT_LE((cam->localPosition() - menu->activeCamPos).magnitude(), 1.0f) << "filled as the camera arrives";
  EXPECT_GT(stage->BackgroundAlpha(), 0.9f);
  EXPECT_EQ(Record().TreasureChest(), 1);
  // The scales are read just after the fill, while the pop-ups are still running; a second later
  // they have all reached 1 and the order could no longer be seen.
  std::vector<float> scales;
  for (const auto& view : menu->itemsUI) scales.push_back(view->transform()->localScale().x);
  ASSERT_EQ(scales.size(), 3u);
  EXPECT_GT(scales[0], scales[2]) << "the first reward pops up before the last";
  Step(static_cast<int>(1.0 / screenstest::kDt));
  for (const auto& view : menu->itemsUI) EXPECT_NEAR(view->transform()->localScale().x, 1.0f, 1e-3f);
  EXPECT_LE((cam->localPosition() - menu->activeCamPos).magnitude(), 0.01f);
  EXPECT_GT(stage->GetComponentInChildren<ChestCamera>(true)->Zoom(), 1.2f) << "closed in";
  EXPECT_TRUE(menu->buttonClaim->gameObject()->activeSelf());
  EXPECT_GT(stage->chestObject->localScale().x, 1.001f) << "the opened chest sways while it waits";

  menu->OnClickClaim();
  // Three frames is early enough to catch the fade halfway, with the alpha strictly between 0 and
  // 1.
  Step(3);
  const float fading = stage->BackgroundAlpha();
  EXPECT_LT(fading, 1.0f);
  EXPECT_GT(fading, 0.0f) << "the dark fades out over several frames";
  EXPECT_TRUE(menu->IsResultShown()) << "the rewards stay while the dark fades";
  Step(static_cast<int>(0.5 / screenstest::kDt));
  EXPECT_FLOAT_EQ(stage->BackgroundAlpha(), 0.0f);
  EXPECT_FALSE(menu->IsResultShown());
  EXPECT_LE((cam->localPosition() - idlePose).magnitude(), 1e-4f) << "back at the idle pose";
  EXPECT_NEAR(engine::Quaternion::Angle(lid->localRotation(), engine::Quaternion::identity()), 0.0f, 1e-3f)
      << "the lid shut again";
  EXPECT_FALSE(menu->buttonClaim->gameObject()->activeSelf());
}

// Claim is never clicked here, so hiding and showing the menu must by itself undo the darkening,
// the camera move, the open lid and the button states.
TEST_F(ChestStageTest, AMenuClosedDuringAnOpeningComesBackToTheIdleStage) {
  Record().SetTreasureChest(3);
  engine::GameObject* go = engine::Instantiate(engine::LoadPrefab("Screens/PanelTreasureChest"), nullptr, false);
  PanelTreasureChest* menu = go->GetComponent<PanelTreasureChest>();
  Step(2);
  ChestContext* stage = go->GetComponentInChildren<ChestContext>(true);
  engine::Transform* cam = stage->contextCam.Get();
  const engine::Vector3 idlePose = cam->localPosition();
  menu->OnClickOpen();
  // Waiting for the Claim button interrupts the opening at its latest point: the chest is spent
  // and the rewards are filled, but the stage is still dark and closed in.
  for (int frame = 0; frame < 400 && !menu->buttonClaim->gameObject()->activeSelf(); ++frame) Step();
  ASSERT_TRUE(menu->buttonClaim->gameObject()->activeSelf()) << "the result waits";
  ASSERT_GT(stage->BackgroundAlpha(), 0.9f);

  go->SetActive(false);
  Step();
  go->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(stage->BackgroundAlpha(), 0.0f);
  EXPECT_LE((cam->localPosition() - idlePose).magnitude(), 1e-4f);
  EXPECT_NEAR(engine::Quaternion::Angle(stage->Lid(1)->localRotation(), engine::Quaternion::identity()), 0.0f, 1e-3f);
  EXPECT_FALSE(menu->IsResultShown());
  EXPECT_FALSE(menu->buttonClaim->gameObject()->activeSelf());
  EXPECT_TRUE(menu->buttonClose->gameObject()->activeSelf()) << "the menu can be left again";
  EXPECT_TRUE(menu->buttonOpen->gameObject()->activeSelf());
  EXPECT_TRUE(menu->buttonOpen->interactable());
  EXPECT_TRUE(stage->psGodRay->activeSelf());
  // Going from 3 to 2 shows that the reset neither gives the chest back nor takes a second one.
  EXPECT_EQ(Record().TreasureChest(), 2) << "the opening that was shown stays granted";
}

}  // namespace

