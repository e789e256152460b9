// The battle camera: its start, the ends, sliding by drag with inertia and elastic ends, the arrow
// glides, the zone glide, following the controlled troop with the peek drag, the control buttons and
// the shake.
#include <cmath>
#include <vector>

#include "CameraFixture.h"
#include "battle/managers/Castle.h"
#include "abilities/kinds/Ability.h"
#include "engine/ui/Image.h"

namespace battletest {
namespace {

using engine::Vector2;
using engine::Vector3;

class CameraTest : public CameraFixture {
 protected:
  float Norm() const { return sling->NormalizedPosition(); }
  // Canvas units of content per normalised unit (the canvas is at scale 1 at 1920x1080).
  float ScrollSpan() const {
    return sling->scrollRect->content()->rect().width - sling->scrollRect->viewport()->rect().width;
  }
  bool Shown(const engine::Handle<engine::Button>& b) const { return b->gameObject()->activeInHierarchy(); }
  bool ArrowLeft() const { return Shown(sling->buttonScrollLeft); }
  bool ArrowRight() const { return Shown(sling->buttonScrollRight); }
  // Puts a troop somewhere and lets it stand there.
  static void Teleport(Troop* t, Vector3 p) {
    t->transform()->SetPosition(p);
    t->SetMoveDestination(p);
    t->SetLastDestinationReached(p);
  }
};

TEST_F(CameraTest, StartsAtTheLeftEndWithTheGroundEnds) {
  LoadAll();
  ASSERT_NE(sling, nullptr);
  ASSERT_NE(Cam(), nullptr);
  ASSERT_NE(sling->scrollRect.Get(), nullptr);
  EXPECT_EQ(SlingCamera::Instance(), sling);
  EXPECT_EQ(engine::Camera::main(), Cam());
  const engine::Bounds ground = sling->groundCollider->bounds();
  EXPECT_EQ(sling->StartPoint(), ground.min() * 0.8f);
  EXPECT_EQ(sling->EndPoint(), ground.max() * 0.8f);
  // The lane's castles (+-30) are on screen at the ends, and the slide is longer than a screen.
  EXPECT_GT(sling->ScrWOffset(), 10.0f);
  EXPECT_LT(CamXAt(0) - sling->ScrWOffset(), -33.0f);
  EXPECT_GT(CamXAt(1) + sling->ScrWOffset(), 33.0f);
  EXPECT_GT(CamXAt(1) - CamXAt(0), 2.0f * sling->ScrWOffset());
  EXPECT_FLOAT_EQ(Norm(), 0.0f);
  EXPECT_NEAR(CamPos().x, CamXAt(0), 1e-4f);
  EXPECT_GT(ScrollSpan(), 0.0f);
  // Only the right arrow at the left end; no troop controls.
  EXPECT_FALSE(ArrowLeft());
  EXPECT_TRUE(ArrowRight());
  EXPECT_FALSE(Shown(sling->buttonAttack));
  EXPECT_FALSE(sling->joyStickArea->gameObject()->activeInHierarchy());
}

TEST_F(CameraTest, APositivePitchIsKeptAndALevelCameraTiltsOnce) {
  struct Case {
    float pitch, expected;
  };
  for (Case c : {Case{15, 15}, Case{40, 40}, Case{0, 30}, Case{-10, 20}}) {
    SCOPED_TRACE(c.pitch);
    Restart(kSeed);
    BuildBattle(Troops());
    LoadRig([&](SlingCamera& s) { s.Cam()->transform()->SetEulerAngles({c.pitch, 0, 0}); });
    Step(3);
    float pitch = Cam()->transform()->eulerAngles().x;
    if (pitch > 180) pitch -= 360;
    EXPECT_NEAR(pitch, c.expected, 1e-3f);
  }
}

TEST_F(CameraTest, DragSlidesWithInertiaAndElasticEnds) {
  struct Case {
    const char* name;
    float startNorm;
    float dx;       // finger movement, pixels
    int frames;     // frames of movement
    int hold;       // still frames before lifting
    float settled;  // expected position once settled; < -1: "past the release point" (inertia)
  };
  const Case cases[] = {
      {"slow drag left moves the camera right, no glide", 0.0f, -400, 40, 64, -400.0f},
      {"flick glides on", 0.2f, -300, 4, 0, -2.0f},
      {"pull past the left end springs back", 0.0f, 500, 20, 0, 0.0f},
      {"pull past the right end springs back", 1.0f, -500, 20, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(kSeed);
    BuildBattle(Troops());
    LoadAll();
    sling->SetNormalizedPosition(c.startNorm);
    Step();
    const float span = ScrollSpan();
    Drag({960, 600}, {960 + c.dx, 600}, c.frames, c.hold);
    const float atRelease = Norm();
    if (c.startNorm == 0.0f && c.dx > 0) { EXPECT_LT(atRelease, 0.0f); }  // rubber band past the end
    if (c.startNorm == 1.0f && c.dx < 0) { EXPECT_GT(atRelease, 1.0f); }
    Step(192);
    if (c.settled == -400.0f) {
      EXPECT_NEAR(Norm(), c.startNorm + 400.0f / span, 0.01f);
      EXPECT_NEAR(Norm(), atRelease, 1e-3f);
    } else if (c.settled == -2.0f) {
      EXPECT_GT(Norm(), atRelease + 0.02f);
    } else {
      EXPECT_NEAR(Norm(), c.settled, 1e-3f);
    }
    EXPECT_NEAR(CamPos().x, CamXAt(Norm()), 0.01f);
  }
}

TEST_F(CameraTest, ArrowsGlideToTheEndsAndIgnoreASecondPressWhileMoving) {
  LoadAll();
  Tap(Center(sling->buttonScrollRight->gameObject()));
  EXPECT_TRUE(sling->IsMoving());
  Step(8);
  const float early = Norm();
  EXPECT_GT(early, 0.2f);  // out-circ: fast at first
  sling->MoveToLeft();      // ignored while the glide runs
  Step(64);
  EXPECT_FALSE(sling->IsMoving());
  EXPECT_FLOAT_EQ(Norm(), 1.0f);
  EXPECT_NEAR(CamPos().x, CamXAt(1), 1e-3f);
  EXPECT_TRUE(ArrowLeft());
  EXPECT_FALSE(ArrowRight());
  Tap(Center(sling->buttonScrollLeft->gameObject()));
  Step(70);
  EXPECT_FLOAT_EQ(Norm(), 0.0f);
}

TEST_F(CameraTest, ArrowsShowByPositionAndHideWhileATroopIsFocused) {
  LoadAll();
  struct Case {
    float norm;
    bool left, right;
  };
  for (Case c : {Case{0.05f, false, true}, Case{0.09f, false, true}, Case{0.11f, true, true}, Case{0.5f, true, true},
                 Case{0.89f, true, true}, Case{0.91f, true, false},
                 Case{0.95f, true, false}}) {
    SCOPED_TRACE(c.norm);
    sling->SetNormalizedPosition(c.norm);
    Step();
    EXPECT_EQ(ArrowLeft(), c.left);
    EXPECT_EQ(ArrowRight(), c.right);
  }
  Troop* t = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 10));
  sling->SetFocusingTroop(t);
  Step();
  EXPECT_FALSE(ArrowLeft());
  EXPECT_FALSE(ArrowRight());
}

// Letting a followed troop go in mid-field: the view can still move either way, so both arrows
// come back, by the drop button as by the selection being cleared.
TEST_F(CameraTest, ArrowsReturnWhenAFollowedTroopIsLetGo) {
  LoadAll();
  for (bool byButton : {false, true}) {
    SCOPED_TRACE(byButton ? "drop button" : "selection cleared");
    Troop* t = Spawn("SwordMan", 1, {5, 0, 0}, Stats(100, 10));
    input->SetSelectionUnit(t);
    Step(128);
    ASSERT_GT(Norm(), 0.2f);
    ASSERT_LT(Norm(), 0.8f);
    ASSERT_FALSE(ArrowLeft());
    if (byButton) {
      Tap(Center(sling->buttonDropSelection->gameObject()));
    } else {
      input->ClearCurrentSelection();
    }
    Step(4);
    EXPECT_EQ(sling->FocusingTroop(), nullptr);
    EXPECT_TRUE(ArrowLeft());
    EXPECT_TRUE(ArrowRight());
    sling->SetNormalizedPosition(0.0f);
    Step();
  }
}

// With the view at either end, each castle's health bar (and the numbers that rise from it) starts on
// screen, below the row of buttons along the top edge, rather than clipped at the edge.
TEST_F(CameraTest, CastleHealthBarsStartOnScreenBelowTheTopButtons) {
  LoadAll();
  const float screenH = static_cast<float>(engine::Screen::height());
  const float topRow = 160.0f * screenH / 1080.0f;  // the pause, speed and auto-skill buttons
  struct Case {
    const char* castle;
    float x, yaw, norm;
  };
  for (Case c : {Case{"UnitsPrefabs/Castle_Bot", 30, -90, 1}, Case{"UnitsPrefabs/TavrinHorse", -30, 90, 0},
                 Case{"UnitsPrefabs/TavrinHorse_iron", -30, 90, 0}}) {
    SCOPED_TRACE(c.castle);
    sling->SetNormalizedPosition(c.norm);
    Step();
    engine::GameObject* go = FromGameResources(c.castle);
    ASSERT_NE(go, nullptr);
    go->transform()->SetPosition({c.x, 0, 0});
    go->transform()->SetRotation(engine::Quaternion::Euler(0, c.yaw, 0));
    Castle* castle = go->GetComponent<Castle>();
    ASSERT_NE(castle, nullptr);
    const Vector3 bar = Cam()->WorldToScreenPoint(castle->HeadHUDPosition());
    EXPECT_GT(bar.z, 0.0f);
    EXPECT_LT(bar.y, screenH - topRow) << "clipped or under the buttons";
    EXPECT_GT(bar.y, screenH * 0.4f) << "over the castle";
    EXPECT_GT(bar.x, 0.0f);
    EXPECT_LT(bar.x, static_cast<float>(engine::Screen::width()));
    engine::Destroy(go);
  }
}

TEST_F(CameraTest, ZoneGlideNeverOvershootsAndCallsBackOnce) {
  LoadAll();
  int calls = 0;
  sling->MoveCameraToZone(0.6f, [&] { ++calls; });
  float last = Norm();
  for (int i = 0; i < 200 && calls == 0; ++i) {
    Step();
    EXPECT_GE(Norm(), last);
    EXPECT_LE(Norm(), 0.6f);
    last = Norm();
  }
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(Norm(), 0.6f, 0.01f);
  Step(30);
  EXPECT_EQ(calls, 1);
  // Already there: the callback runs at once.
  int now = 0;
  sling->MoveCameraToZone(Norm() + 0.005f, [&] { ++now; });
  EXPECT_EQ(now, 1);
}

TEST_F(CameraTest, ZoneGlideToAWorldPosition) {
  LoadAll();
  struct Case {
    Vector3 position;
    float expected;
  };
  // Without castles: x >= 0 maps to (x + 30) / 60, x < 0 to |x| / 60, clamped.
  for (Case c : {Case{{-15, 0, 0}, 0.25f}, Case{{15, 0, 0}, 0.75f}, Case{{40, 0, 0}, 1.0f}}) {
    SCOPED_TRACE(c.position.x);
    bool arrived = false;
    sling->MoveCameraToZone(c.position, [&] { arrived = true; });
    StepUntil([&] { return arrived; }, 400);
    EXPECT_NEAR(Norm(), c.expected, 0.01f);
  }
  // With both castles: the distance from the player's castle over the castles' distance.
  MakeCastles(0, 0);
  bool arrived = false;
  sling->MoveCameraToZone(Vector3{-15, 0, 0}, [&] { arrived = true; });
  StepUntil([&] { return arrived; }, 400);
  EXPECT_NEAR(Norm(), 0.25f, 0.01f);
}

TEST_F(CameraTest, FollowsTheFocusedTroopAndPeeksByOverlayDrag) {
  LoadAll();
  Troop* t = Spawn("SwordMan", 1, {5, 0, 0}, Stats(100, 10));
  sling->SetFocusingTroop(t);
  Step(128);
  EXPECT_TRUE(sling->overlayPanel->enabled());
  EXPECT_NEAR(CamPos().x, 5.0f, 0.05f);
  // Past the right end of the slide the camera stops at the end.
  Teleport(t, {38, 0, 0});
  Step(192);
  EXPECT_FLOAT_EQ(Norm(), 1.0f);

  Teleport(t, {0, 0, 0});
  Step(192);
  // A 200-pixel drag to the right: the camera peeks 30 (the clamp) to the left, eased.
  Drag({900, 600}, {1100, 600}, 10, 0, false);
  EXPECT_LT(sling->OverlayDeltaX(), 0.0f);
  EXPECT_GT(sling->OverlayDeltaX(), -30.0f);
  Step(128);
  EXPECT_NEAR(sling->OverlayDeltaX(), -30.0f, 0.01f);
  EXPECT_NEAR(CamPos().x, -30.0f, 0.06f);
  EXPECT_NEAR(sling->overlayPanel->DeltaValue().x, 200.0f, 1e-3f);
  Push({1100, 600}, engine::PointerKind::Up);
  Step();
  EXPECT_EQ(sling->overlayPanel->DeltaValue().x, 0.0f);
  const float first = sling->OverlayDeltaX();
  EXPECT_GT(first, -30.0f);
  Step(192);
  EXPECT_NEAR(sling->OverlayDeltaX(), 0.0f, 0.01f);
  EXPECT_NEAR(CamPos().x, 0.0f, 0.06f);

  // Free again: the overlay is off and a drag moves the scroll view.
  sling->SetFocusingTroop(nullptr);
  Step();
  EXPECT_FALSE(sling->overlayPanel->enabled());
}

TEST_F(CameraTest, ControlButtonsShowTheFocusedTroopsActiveAbilities) {
  LoadAll();
  engine::GameObject* tmpl = manager->transform()->Find("SwordMan")->gameObject();
  auto* active = tmpl->AddComponent<Ability>();
  active->iconHUD = "Icons/Strike";
  active->cooldown = 10.0f;
  tmpl->AddComponent<Ability>()->passive = true;
  Troop* t = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 10));
  ASSERT_EQ(t->Abilities().size(), 2u);
  t->Abilities()[0]->SetCooldownCounterdown(4.0f);

  sling->SetFocusingTroop(t);
  EXPECT_TRUE(Shown(sling->buttonAttack));
  EXPECT_TRUE(Shown(sling->buttonDropSelection));
  EXPECT_TRUE(sling->joyStickArea->gameObject()->activeInHierarchy());
  EXPECT_TRUE(sling->miscLayer->activeInHierarchy());
  ASSERT_EQ(sling->buttonCastSpell.size(), 3u);
  EXPECT_TRUE(Shown(sling->buttonCastSpell[0]));
  EXPECT_FALSE(Shown(sling->buttonCastSpell[1]));  // passive
  EXPECT_FALSE(Shown(sling->buttonCastSpell[2]));  // no third ability
  engine::Transform* b0 = sling->buttonCastSpell[0]->transform();
  EXPECT_EQ(b0->GetChild(0)->gameObject()->GetComponent<engine::Image>()->spritePath(), "Icons/Strike");
  EXPECT_NEAR(b0->GetChild(1)->gameObject()->GetComponent<engine::Image>()->fillAmount(), 0.6f, 1e-5f);

  // The attack button commands the troop and marks it as steered.
  sling->buttonAttack->Press();
  EXPECT_TRUE(t->IsSelectedByController());

  sling->SetFocusingTroop(nullptr);
  EXPECT_FALSE(Shown(sling->buttonAttack));
  EXPECT_FALSE(Shown(sling->buttonCastSpell[0]));
  EXPECT_FALSE(sling->joyStickArea->gameObject()->activeInHierarchy());
  EXPECT_FALSE(sling->miscLayer->activeInHierarchy());
}

TEST_F(CameraTest, ShakesEndBackAtTheRestPosition) {
  LoadAll();
  Step(4);
  const Vector3 rest = CamPos();
  struct Case {
    const char* name;
    float secondAt;  // seconds into the first shake when a second starts; < 0: none
  };
  for (Case c : {Case{"one shake", -1.0f}, Case{"a shake over a shake", 0.2f}}) {
    SCOPED_TRACE(c.name);
    sling->Shake(0.5f, 0.5f, 15);
    bool moved = false;
    for (int i = 0; i < 64; ++i) {
      if (c.secondAt >= 0 && i == static_cast<int>(c.secondAt * 64)) sling->Shake(0.5f, 0.5f, 15);
      Step();
      moved = moved || (CamPos() - rest).magnitude() > 1e-3f;
    }
    EXPECT_TRUE(moved);
    Step(2);
    EXPECT_EQ(CamPos(), rest);
  }
}

TEST_F(CameraTest, OnlyVisiblePointsShake) {
  EXPECT_FALSE(SlingCamera::InfiniteCameraCanSeePoint({0, 0, 0}));  // no battle camera
  LoadAll();
  Step(2);
  const Vector3 rest = CamPos();
  struct Case {
    Vector3 point;
    bool visible;
  };
  for (Case c : {Case{{CamXAt(0), 0, 0}, true}, Case{{-30, 0, 0}, true}, Case{{30, 0, 0}, false},
                 Case{{CamXAt(0), 0, -40}, false}, Case{{CamXAt(0), 60, 0}, false}}) {
    SCOPED_TRACE(c.point.x);
    EXPECT_EQ(SlingCamera::InfiniteCameraCanSeePoint(c.point), c.visible);
    SlingCamera::ShakeIfVisible(c.point, 0.25f, 0.25f, 10);
    Step(3);
    EXPECT_EQ(CamPos() != rest, c.visible);
    Step(30);
    EXPECT_EQ(CamPos(), rest);
  }
}

TEST_F(CameraTest, AFallingCastleOnScreenShakesTheCamera) {
  LoadAll();
  MakeCastles(0, 0);
  Step(2);
  const Vector3 rest = CamPos();
  Castle* far = bot->MainCastle();  // off screen at the left end
  far->TakeDamage(nullptr, 1.0e6f, 0, false);
  Step(3);
  EXPECT_EQ(CamPos(), rest);
  player->MainCastle()->TakeDamage(nullptr, 1.0e6f, 0, false);
  Step(3);
  EXPECT_NE(CamPos(), rest);
  Step(40);
  EXPECT_EQ(CamPos(), rest);
}

}  // namespace
}  // namespace battletest
