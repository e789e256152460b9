// The guide's stick step on a real battle rig: it ends on the way the player's stick moves the selected
// troop, never on the way the troop walks by itself before the stick takes him, at any frame step.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataUtility.h"
#include "engine/ui/Image.h"
#include "tests/battle/CameraFixture.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialAsset.h"

namespace battletest {
namespace {

using engine::Vector2;
using engine::Vector3;

class TutorialJoystickTest : public CameraFixture, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    engine_->SetFixedDeltaTime(GetParam());
    if (!DataUtility::IsValidRoamingData()) DataUtility::SyncRoammingData(DataUtility::CreatePlayerData());
    LoadAll();
    engine::GameObject* go = engine::GameObject::Create("Tutorial");
    engine::GameObject* overlay = Child(go, "Overlay");
    overlay->SetActive(false);
    guide = go->AddComponent<Tutorial>();
    guide->overlay = overlay;
    Step();
  }

  int Frames(double seconds) const { return static_cast<int>(seconds / GetParam() + 0.5); }

  // A troop of the player that walks toward a far enemy on his own, selected, and the stick step shown.
  Troop* SelectAWalkerAndShowTheStep() {
    Troop* walker = Spawn("SwordMan", 1, {-20, 0, 0}, Stats(1000, 1), TroopBehaviours::Attack);
    Spawn("SwordMan", 2, {20, 0, 0}, Stats(1000, 1), TroopBehaviours::Passive);
    const nlohmann::json step{{"targetButton", std::string(Tutorial::kJoystick)}, {"isCheckpoint", false}};
    asset = TutorialAsset::FromJson(nlohmann::json{{"steps", nlohmann::json::array({step})}}, "StickStep");
    guide->SetTutData(asset.get());
    guide->ReloadTutorial();
    Step();
    input->SetSelectionUnit(walker);
    Step();
    return walker;
  }

  // Holds the stick to the right for that long, then lets it go.
  void Steer(double seconds) {
    const Vector2 origin = Center(sling->joyStickArea->joystickOuter->gameObject());
    Drag(origin, origin + Vector2(100, 0), 2, Frames(seconds));
    Step(Frames(0.2));
  }

  Tutorial* guide = nullptr;
  std::unique_ptr<TutorialAsset> asset;
};

TEST_P(TutorialJoystickTest, TheStepWaitsForThePlayersStickNotForTheTroopsOwnWalk) {
  Troop* walker = SelectAWalkerAndShowTheStep();
  ASSERT_NE(walker, nullptr);
  ASSERT_TRUE(guide->IsDoing());
  const Vector3 before = walker->Position();
  Step(Frames(3.0));
  ASSERT_GT(Vector3::Distance(walker->Position(), before), 2.0f * Tutorial::kJoystickDistance)
      << "the troop walks while nobody steers him";
  EXPECT_TRUE(guide->IsDoing()) << "his own walk does not finish the step";
  EXPECT_FALSE(walker->IsSelectedByController());

  // A nudge shorter than the distance asked: the step stays.
  const float speed = walker->MovementSpeed();
  ASSERT_GT(speed, 0.0f);
  Steer(0.1 * Tutorial::kJoystickDistance / speed);
  EXPECT_TRUE(walker->IsSelectedByController());
  EXPECT_TRUE(guide->IsDoing()) << "a small part of the way";

  Steer(1.5 * Tutorial::kJoystickDistance / speed);
  EXPECT_FALSE(guide->IsDoing()) << "the player moved him far enough";
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, TutorialJoystickTest, ::testing::Values(1.0 / 64.0, 1.0 / 20.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return info.param < 0.03 ? std::string("Dt64") : std::string("Dt20");
                         });

}  // namespace
}  // namespace battletest
