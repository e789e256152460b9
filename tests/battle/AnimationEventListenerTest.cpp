// The troop's relay of clip events: each event name reaches its own callback, by the name's number or, for
// a name without one, by the name itself; other names reach nothing.
#include <cstdio>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/units/AnimationEventListener.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

using namespace battletest;

namespace {

class AnimationEventListenerTest : public BattleFixture {
 protected:
  AnimationEventListener* MakeRelay(engine::GameObject* go) {
    auto* relay = go->AddComponent<AnimationEventListener>();
    relay->CallbackOnActionTrigging = [this] { relayed_.push_back("action"); };
    relay->CallbackOnEffectTrigging = [this] { relayed_.push_back("effect"); };
    relay->CallbackOnStepGrounded = [this](int foot) { relayed_.push_back("step " + std::to_string(foot)); };
    relay->CallbackOnFalldownLanding = [this] { relayed_.push_back("landing"); };
    relay->CallbackChangeStateWeapon = [this](bool show) { relayed_.push_back(show ? "show" : "hide"); };
    return relay;
  }
  std::string TakeRelayed() {
    std::string all;
    for (const std::string& r : relayed_) all += (all.empty() ? "" : ",") + r;
    relayed_.clear();
    return all;
  }
  std::vector<std::string> relayed_;
};

TEST_F(AnimationEventListenerTest, EachNameReachesItsCallbackByNumberOrByName) {
  AnimationEventListener* relay = MakeRelay(engine::GameObject::Create("body"));
  const struct {
    const char* name;
    const char* relayed;
  } cases[] = {
      {"Shoot", "action"}, {"Hit", "action"}, {"ActivateEffect", "action"}, {"ActivateCharacterEffect", "action"},
      {"ActivateCharacterEffect2", "action"}, {"Land", "action"}, {"ActivateAdditionalEffect", "effect"},
      {"FootL", "step 0"}, {"FootR", "step 1"}, {"FalldownLanding", "landing"}, {"ShowWeapon", "show"},
      {"HideWeapon", "hide"},
      // Near misses and names first numbered after the relay's.
      {"hit", ""}, {"Foot", ""}, {"FootLeft", ""}, {"", ""}, {"ARelayNeverHeardOf", ""},
  };
  const std::string none;
  for (const auto& c : cases) {
    const std::string name = c.name;
    for (int id : {engine::AnimationEventId(name), -1}) {
      engine::AnimationEventArgs args{none, 0, 0, nullptr, none, id};
      relay->OnAnimationEvent(name, args);
      EXPECT_EQ(TakeRelayed(), c.relayed) << name << (id < 0 ? " by name" : " by number");
    }
  }
}

// Through the animator: a loaded clip's events carry their numbers, a clip built in code is numbered at
// delivery, and a controller whose clip names the event otherwise is heard as that other event.
TEST_F(AnimationEventListenerTest, PlayedClipsReachTheRelayAndARenamedEventIsHeardAsItsNewName) {
  const char* kWalk = R"({"defaultState": "Walk", "states": [{"name": "Walk"}], "clips": {"Walk":
      {"length": 1, "loop": true, "events": [{"time": 0.25, "name": "FootR"}, {"time": 0.75, "name": "%s"}]}}})";
  const auto controller = [&](const char* second) {
    char text[512];
    std::snprintf(text, sizeof text, kWalk, second);
    return engine::AnimatorController::FromJson(engine::Json::parse(text), second);
  };
  auto walking = controller("FootL");
  auto renamed = controller("ShowWeapon");
  auto unknown = controller("Whistle");
  ASSERT_TRUE(walking && renamed && unknown);

  engine::GameObject* body = engine::GameObject::Create("body");
  MakeRelay(body);
  auto* animator = body->AddComponent<engine::Animator>();
  animator->SetController(walking.get());
  animator->Update(0);
  animator->Update(1.0);
  EXPECT_EQ(TakeRelayed(), "step 1,step 0");
  animator->SetController(renamed.get());
  animator->Update(0);
  animator->Update(1.0);
  EXPECT_EQ(TakeRelayed(), "step 1,show");
  animator->SetController(unknown.get());
  animator->Update(0);
  animator->Update(1.0);
  EXPECT_EQ(TakeRelayed(), "step 1");

  engine::AnimationClip coded;
  coded.length = 1;
  coded.loop = true;
  engine::AnimationEvent hit;
  hit.time = 0.5f;
  hit.name = "Hit";
  coded.events.push_back(hit);
  ASSERT_EQ(coded.events[0].id, -1);
  animator->SetOverride("Walk", &coded);
  animator->Update(1.0);
  EXPECT_EQ(TakeRelayed(), "action");
}

}  // namespace
