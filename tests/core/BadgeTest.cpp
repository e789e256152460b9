/*
 * Sends badge events through the shared EventDispatcher and checks whether a BadgeUI shows or
 * hides its dot. The fixture builds a parent object with a hidden dot child and posts from a live
 * sender component. Further tests compare listener counts over the badge's lifetime and step 20 s
 * at a time to watch the dot's scale.
 */
#include "core/BadgeUI.h"

#include <gtest/gtest.h>

#include <any>

#include "core/BadgeData.h"
#include "core/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;

class BadgeTest : public CoreFixture {
 protected:
  // Built inactive so that the dot and type are set before the badge wakes. Passing false for
  // awake leaves it that way, as a badge that has never woken.
  BadgeUI* MakeBadge(BadgeType type, bool awake = true) {
    engine::GameObject* go = engine::GameObject::Create("Button");
    go->SetActive(false);
    engine::GameObject* dot = engine::GameObject::Create("Dot");
    dot->transform()->SetParent(go->transform(), false);
    dot->SetActive(false);
    auto* badge = go->AddComponent<BadgeUI>();
    badge->badgeGo = dot;
    badge->Type = type;
    if (awake) go->SetActive(true);
    return badge;
  }
  // Posts from a live sender, as the screens do.
  void Update(BadgeType type, bool active) {
    EventDispatcher::Instance().UpdateBadge(sender(), type, active);
  }
  engine::Component* sender() {
    // Created on first use and kept for the rest of the test. GoogleTest builds a new fixture for
    // each test, so the pointer is not carried over.
    if (!sender_) sender_ = engine::GameObject::Create("Sender")->AddComponent<engine::Behaviour>();
    return sender_;
  }

  engine::Component* sender_ = nullptr;
};

TEST_F(BadgeTest, FollowsOnlyItsOwnType) {
  BadgeUI* badge = MakeBadge(BadgeType::PiggyAds);
  Update(BadgeType::BattleEvent, true);
  EXPECT_FALSE(badge->IsActive());
  Update(BadgeType::PiggyAds, true);
  EXPECT_TRUE(badge->IsActive());
  EventDispatcher::Instance().PostEvent(sender(), EventID::UpdateBadge, BadgeData(BadgeType::PiggyAds, 3));
  EXPECT_TRUE(badge->IsActive());
  EventDispatcher::Instance().PostEvent(sender(), EventID::UpdateBadge, std::any(42));  // not a badge record
  EXPECT_TRUE(badge->IsActive());
  Update(BadgeType::PiggyAds, false);
  EXPECT_FALSE(badge->IsActive());
  badge->SetActive(true);
  EXPECT_TRUE(badge->IsActive());
}

TEST_F(BadgeTest, ListensFromWakingUntilDestroyed) {
  // The dispatcher is shared, so the count is compared with this starting value and not with zero.
  // The sleeping badge must add nothing to it.
  int before = EventDispatcher::Instance().ListenerCount(EventID::UpdateBadge);
  BadgeUI* sleeping = MakeBadge(BadgeType::Achievement, false);
  BadgeUI* woken = MakeBadge(BadgeType::Achievement);
  woken->gameObject()->SetActive(false);  // hidden after waking: still follows
  Update(BadgeType::Achievement, true);
  // Reads the dot's own flag, since its parent has been switched off.
  EXPECT_TRUE(woken->badgeGo->activeSelf());
  EXPECT_FALSE(sleeping->badgeGo->activeSelf());
  EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::UpdateBadge), before + 1);
  engine::Destroy(woken->gameObject());
  Step();
  EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::UpdateBadge), before);
}

TEST_F(BadgeTest, VisibleDotPulsesNowAndThenAndSettlesBackToItsScale) {
  // A fixed seed makes the random waits between pulses repeat from run to run.
  engine::Random::InitState(7);
  BadgeUI* badge = MakeBadge(BadgeType::SevenDayReward);
  badge->SetActive(true);
  engine::Transform* dot = badge->badgeGo->transform();
  int pulsedFrames = 0;
  for (int i = 0; i < 64 * 20; ++i) {
    Step();
    if (!(dot->localScale() == engine::Vector3(1, 1, 1))) ++pulsedFrames;
  }
  // At least two pulses of half a second in 20 s (at most 9 s apart).
  EXPECT_GE(pulsedFrames, 2 * 28);
  // Between pulses the dot is back at scale 1.
  EXPECT_LT(pulsedFrames, 64 * 20 / 2);

  // Hidden or disabled: no pulse.
  badge->SetActive(false);
  for (int i = 0; i < 64 * 20; ++i) {
    Step();
    // Checked from the first frame on, so hiding must restore the scale at once. ASSERT ends the
    // test at the first bad frame.
    ASSERT_TRUE(dot->localScale() == engine::Vector3(1, 1, 1));
  }
  badge->SetActive(true);
  badge->SetEnabled(false);
  for (int i = 0; i < 64 * 20; ++i) {
    Step();
    ASSERT_TRUE(dot->localScale() == engine::Vector3(1, 1, 1));
  }
}

}  // namespace
