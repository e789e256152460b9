// The guide's step routine over the shipped overlay template and small step lists: where it resumes, what it
// waits for, which actions finish a step, what it stores, and its restart after a cloud restore.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "abilities/MagicBookType.h"
#include "core/PathObjectConstants.h"
#include "data/assets/MagicBookAsset.h"
#include "data/AutoSaveData.h"
#include "data/DataSaveConstants.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/screens/ScreensFixture.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialAsset.h"

namespace {

using nlohmann::json;
using screenstest::kFramesPerSecond;

class TutorialTest : public screenstest::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // The scenes' save queue: requests wait in it until a flush writes them.
    engine::GameObject::Create("AutoSaveData")->AddComponent<AutoSaveData>();
    engine::GameObject* prefab = engine::LoadPrefab("Tutorial/Tutorial");
    ASSERT_NE(prefab, nullptr);
    guide = engine::Instantiate(prefab, nullptr)->GetComponent<Tutorial>();
    ASSERT_NE(guide, nullptr);
    Step();
  }

  // Starts the routine over these steps (each a JSON object of step fields).
  void Run(const std::vector<json>& steps) {
    asset = TutorialAsset::FromJson(json{{"steps", steps}}, "TestSteps");
    ASSERT_NE(asset, nullptr);
    guide->SetTutData(asset.get());
    guide->ReloadTutorial();
    Step(2);
  }

  static void Press(engine::Vector2 at) {
    engine::Input::Queue().PushPointer(0, at, engine::PointerKind::Down);
  }
  static void Release(engine::Vector2 at) {
    engine::Input::Queue().PushPointer(0, at, engine::PointerKind::Up);
  }
  void Tap(engine::Vector2 at = {960, 540}) {
    Press(at);
    Step();
    Release(at);
    Step();
  }
  // Past the step's appearing: the 0.25 s wait and the frame's pop.
  void Settle() { Step(kFramesPerSecond / 2); }

  // A button in a canvas of its own at that screen point.
  engine::Button* MakeButton(const char* name, engine::Vector2 at, int* clicks) {
    engine::GameObject* canvas = engine::GameObject::Create(std::string(name) + "Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = Child(canvas, name);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({200, 100});
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }

  // What the save file holds (−1 when it cannot be read).
  json SavedRecord() const {
    AutoSaveData::Flush();
    auto text = engine::Paths::ReadFile(engine::Paths::DataDir() / "PlayerRoammingData.json");
    return text ? json::parse(*text, nullptr, false) : json();
  }
  int SavedCheckpoint() const {
    const json j = SavedRecord();
    return j.is_object() ? j.value("tutorialCheckpoint", -1) : -1;
  }
  int SavedBooks() const {
    const json j = SavedRecord();
    return j.is_object() && j.contains("magicBookQtt") && j["magicBookQtt"].is_array() && !j["magicBookQtt"].empty()
               ? j["magicBookQtt"][0].get<int>()
               : -1;
  }

  Tutorial* guide = nullptr;
  std::unique_ptr<TutorialAsset> asset;
};

json Anywhere(bool checkpoint = true) { return {{"targetButton", "ANYWHERE"}, {"isCheckpoint", checkpoint}}; }

TEST_F(TutorialTest, ResumesAtTheSavedCheckpointAndShowsNothingAtOrPastTheEnd) {
  const struct {
    int checkpoint;
    int shown;  // −1: nothing
  } cases[] = {{0, 0}, {2, 2}, {3, -1}, {9, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.checkpoint);
    Record().SetTutorialCheckpoint(c.checkpoint);
    Run({Anywhere(), Anywhere(), Anywhere()});
    Settle();
    EXPECT_EQ(guide->IsDoing(), c.shown >= 0);
    if (c.shown >= 0) {
      EXPECT_EQ(guide->CurrentStepIndex(), c.shown);
    }
  }
}

TEST_F(TutorialTest, CountedReleasesFinishAStepAndPressesOrEarlyTapsDoNot) {
  Record().SetTutorialCheckpoint(0);
  Run({{{"targetButton", "ANYWHERE"}, {"requiredClickTarget", 3}}});
  Settle();
  Press({900, 500});
  Step(4);
  EXPECT_TRUE(guide->IsDoing()) << "a press alone counts nothing";
  Release({900, 500});
  Step();
  Tap();
  Step();
  EXPECT_TRUE(guide->IsDoing()) << "two of three";
  Tap();
  Step();
  EXPECT_FALSE(guide->IsDoing());
  EXPECT_EQ(Record().TutorialCheckpoint(), 1);
  EXPECT_TRUE(AutoSaveData::IsPending(DataSaveConstants::UserData)) << "a save is queued";
  EXPECT_EQ(SavedCheckpoint(), 1);

  // A frame still popping up ignores taps.
  int clicks = 0;
  MakeButton("Target", {400, 300}, &clicks);
  Record().SetTutorialCheckpoint(0);
  Run({{{"targetButton", "Target"}}});
  Step(kFramesPerSecond / 8);  // the frame pops for 0.3 s from the step's start
  const engine::Rect popping = static_cast<engine::RectTransform*>(guide->background->transform())->ScreenRect();
  Tap({popping.x + popping.width / 2, popping.y + popping.height / 2});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(guide->IsDoing());
  Settle();
  const engine::Rect frame = static_cast<engine::RectTransform*>(guide->background->transform())->ScreenRect();
  Tap({frame.x + frame.width / 2, frame.y + frame.height / 2});
  Step();
  EXPECT_EQ(clicks, 1) << "the tap reaches the target through the frame";
  EXPECT_FALSE(guide->IsDoing());
}

TEST_F(TutorialTest, ASwipeCountsOnlyWhenItEndsMoreThan150PixelsLeftOfItsPress) {
  for (const auto& [left, done] : {std::pair{150.0f, false}, std::pair{151.0f, true}, std::pair{-300.0f, false}}) {
    SCOPED_TRACE(left);
    Record().SetTutorialCheckpoint(0);
    Run({{{"targetButton", "SWIPE_SCREEN_SIDEWAYS"}}});
    Settle();
    Press({1200, 500});
    Step();
    Release({1200 - left, 500});
    Step(2);
    EXPECT_EQ(guide->IsDoing(), !done);
  }
}

TEST_F(TutorialTest, AStepWithoutACheckpointIsShownAgainAfterTheMenuStartsTheGuideAgain) {
  Record().SetTutorialCheckpoint(0);
  Run({Anywhere(false), Anywhere()});
  Settle();
  Tap();
  Settle();
  EXPECT_EQ(guide->CurrentStepIndex(), 1) << "the run goes on";
  EXPECT_EQ(Record().TutorialCheckpoint(), 0);
  guide->ReloadTutorial();
  Step(2);
  Settle();
  EXPECT_EQ(guide->CurrentStepIndex(), 0);
  EXPECT_TRUE(guide->IsDoing());
}

TEST_F(TutorialTest, WaitsForItsConditionItsPriorityObjectAndItsDelays) {
  // No home screen: the home condition holds the step back.
  Record().SetTutorialCheckpoint(0);
  Run({{{"targetButton", "ANYWHERE"}, {"awakeCondition", "PANEL_HOME_IS_ACTIVE"}}});
  Step(kFramesPerSecond * 2);
  EXPECT_FALSE(guide->IsDoing());

  // A name no condition has does not wait.
  Run({{{"targetButton", "ANYWHERE"}, {"awakeCondition", "NO_SUCH_CONDITION"}}});
  Settle();
  EXPECT_TRUE(guide->IsDoing());

  // The priority object must be seen active, then inactive; going away counts as hiding.
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy);
    engine::GameObject* blocker = engine::GameObject::Create("Blocker");
    blocker->SetActive(false);
    Run({{{"targetButton", "ANYWHERE"}, {"waitPriorityObj", "Blocker"}}});
    Step(10);
    EXPECT_FALSE(guide->IsDoing()) << "not seen yet";
    blocker->SetActive(true);
    Step(10);
    EXPECT_FALSE(guide->IsDoing()) << "still shown";
    if (destroy) engine::Destroy(blocker);
    else blocker->SetActive(false);
    Step(3);
    EXPECT_TRUE(guide->IsDoing());
    if (!destroy) engine::Destroy(blocker);
  }

  // delayedAwake before the checks; delayedAppear between the overlay and the step's text.
  Run({{{"targetButton", "ANYWHERE"}, {"delayedAwake", 1.0}, {"delayedAppear", 0.5}}});
  Step(kFramesPerSecond * 15 / 16 - 2);
  EXPECT_FALSE(guide->IsDoing());
  Step(kFramesPerSecond / 8);
  EXPECT_TRUE(guide->IsDoing()) << "the overlay goes up before the appear delay";
  EXPECT_FALSE(guide->bodyPart->activeSelf());
  Step(kFramesPerSecond);
  EXPECT_TRUE(guide->bodyPart->activeSelf());
}

TEST_F(TutorialTest, TheBookStepGivesOneBookOnlyToAPlayerWithout) {
  for (const auto& [have, after] : {std::pair{0, 1}, std::pair{2, 2}}) {
    SCOPED_TRACE(have);
    const auto book = static_cast<MagicBookType>(0);
    Record().AddMagicBook(book, have - Record().GetQuantityMagicBook(book));
    AutoSaveData::Flush();
    Record().SetTutorialCheckpoint(0);
    Run({{{"targetButton", "ANYWHERE"}, {"awakeCondition", "GIVE_1_BOOK_IF_NEEDED"}}});
    EXPECT_EQ(AutoSaveData::IsPending(DataSaveConstants::UserData), have == 0) << "a save only when one was given";
    EXPECT_EQ(Record().GetQuantityMagicBook(book), after);
    if (have == 0) {
      EXPECT_EQ(SavedBooks(), 1);
    }
  }
}

TEST_F(TutorialTest, RestartHidesTheGuideAndStartsItAgainFromTheRestoredCheckpointASecondLater) {
  Record().SetTutorialCheckpoint(0);
  Run({Anywhere(), Anywhere(), Anywhere()});
  Settle();
  ASSERT_TRUE(guide->IsDoing());
  guide->Restart();
  Record().SetTutorialCheckpoint(2);  // the restored save
  Step();
  EXPECT_FALSE(guide->IsDoing());
  EXPECT_FALSE(guide->gameObject()->activeSelf());
  guide->ReloadTutorial();  // the menu that loads next finds the guide hidden
  Step(kFramesPerSecond - 4);
  EXPECT_FALSE(guide->gameObject()->activeSelf());
  Step(8);
  Settle();
  EXPECT_TRUE(guide->IsDoing());
  EXPECT_EQ(guide->CurrentStepIndex(), 2);
}

TEST_F(TutorialTest, AStepListThatBreaksItsLimitsIsRefused) {
  const json bad[] = {
      {{"steps", {{{"requiredClickTarget", 0}}}}},
      {{"steps", {{{"delayedAwake", -1}}}}},
      {{"steps", {{{"arrowStyle", 2}}}}},
      {{"steps", {{{"isPauseGame", "yes"}}}}},
      {{"steps", {{{"targetButon", "ANYWHERE"}}}}},
  };
  for (const json& j : bad) EXPECT_EQ(TutorialAsset::FromJson(j, "Bad"), nullptr) << j.dump();
  json many = {{"steps", json::array()}};
  for (size_t i = 0; i <= TutorialAsset::kMaxSteps; ++i) many["steps"].push_back(json::object());
  EXPECT_EQ(TutorialAsset::FromJson(many, "Many"), nullptr);
}

// A cooling book ignores the click the guide forwards, so a step that points at a book in the battle's book
// dialog must not show before that book's first cool-down could have passed.
TEST_F(TutorialTest, TheShippedGuidePointsAtABookOnlyOnceItCanBeCast) {
  const auto* steps = engine::Resources::Load<TutorialAsset>(TutorialAsset::kResource);
  const auto* books = engine::Resources::Load<MagicBookAsset>(std::string(PathObjectConstants::GetMagicBookData()));
  ASSERT_NE(steps, nullptr);
  ASSERT_NE(books, nullptr);
  const std::string prefix = "PopupMagicBook/Content/Books/Book";
  int bookSteps = 0;
  for (const TutorialStep& step : steps->steps) {
    const size_t at = step.targetButton.find(prefix);
    if (at == std::string::npos) continue;
    ++bookSteps;
    SCOPED_TRACE(step.description);
    const int book = std::stoi(step.targetButton.substr(at + prefix.size()));
    const float firstCooldown = books->GetItem(book).firstCooldown;
    EXPECT_GT(firstCooldown, 0.0f) << "a shipped book";
    EXPECT_GE(step.delayedAwake, firstCooldown);
  }
  EXPECT_GE(bookSteps, 1) << "the guide shows a book being cast";
}

}  // namespace
