#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class UiEventTest : public uitest::UiFixture {};
using Strs = std::vector<std::string>;

TEST_F(UiEventTest, HitTestOrderFollowsCanvasOrderThenSiblings) {
  GameObject* low = MakeCanvas("Low", 1);
  GameObject* high = MakeCanvas("High", 5);
  MakeBox("LowBox", low, {0, 0, 400, 400});
  MakeBox("First", high, {100, 100, 400, 400});
  MakeBox("Second", high, {200, 200, 400, 400});
  GameObject* hidden = MakeBox("Hidden", high, {0, 0, 800, 800});
  hidden->SetActive(false);
  GameObject* passive = MakeBox("Passive", high, {0, 0, 800, 800});
  passive->GetComponent<Image>()->SetRaycastTarget(false);
  const Vector2 p{300, 300};

  EXPECT_EQ(Names(EventSystem::RaycastAll(p)), (Strs{"Second", "First", "LowBox"}));

  low->GetComponent<Canvas>()->SetSortingOrder(9);
  EXPECT_EQ(Names(EventSystem::RaycastAll(p)), (Strs{"LowBox", "Second", "First"}));

  // Equal orders: the later root in the hierarchy is on top; a nested canvas that overrides sorting
  // joins the order of the roots.
  low->GetComponent<Canvas>()->SetSortingOrder(5);
  EXPECT_EQ(Names(EventSystem::RaycastAll(p)), (Strs{"Second", "First", "LowBox"}));
  GameObject* popup = MakeBox("Popup", low, {250, 250, 100, 100});
  auto* popupCanvas = popup->AddComponent<Canvas>();
  popupCanvas->SetOverrideSorting(true);
  popupCanvas->SetSortingOrder(20);
  EXPECT_EQ(Names(EventSystem::RaycastAll(p)), (Strs{"Popup", "Second", "First", "LowBox"}));
  RT(high->transform()->GetChild(0)->gameObject())->SetAsLastSibling();
  EXPECT_EQ(Names(EventSystem::RaycastAll(p)), (Strs{"Popup", "First", "Second", "LowBox"}));
  EXPECT_TRUE(EventSystem::RaycastAll({1500, 900}).empty());
}

TEST_F(UiEventTest, TapClicksAButtonAndADragFromItScrollsItsScrollRectInstead) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* view = MakeBox("View", canvas, {100, 100, 400, 300});
  auto* scroll = view->AddComponent<ScrollRect>();
  view->AddComponent<RectMask>();
  GameObject* content = MakeBox("Content", view, {0, 0, 1200, 300}, false);
  scroll->SetContent(RT(content));
  scroll->vertical = false;
  scroll->inertia = false;
  GameObject* buttonGo = MakeBox("Button", content, {50, 50, 200, 100});
  auto* button = buttonGo->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Tap({250, 200});  // the button's centre on screen
  EXPECT_EQ(clicks, 1);

  // Inside the threshold it is still a tap.
  Down({250, 200});
  Frame();
  MoveTo({256, 200});
  Frame();
  Up({256, 200});
  Frame();
  EXPECT_EQ(clicks, 2);

  // Past it, the drag reaches the ScrollRect up the chain and the click is cancelled. The drag starts
  // where the threshold was passed (the first 20 px step), so the content follows the other 180 px.
  Drag({250, 200}, {50, 200});
  EXPECT_EQ(clicks, 2);
  EXPECT_NEAR(RT(content)->anchoredPosition().x, -180.0f, 0.01f);
  EXPECT_FALSE(button->IsPressed());

  // A non-interactable button takes the press but does not click.
  Tap({150, 200});
  EXPECT_EQ(clicks, 3);
  button->SetInteractable(false);
  Tap({150, 200});
  EXPECT_EQ(clicks, 3);
}

TEST_F(UiEventTest, OnlyOnePointerDrivesTheUi) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  auto* a = MakeBox("A", canvas, {0, 0, 100, 100})->AddComponent<Button>();
  auto* b = MakeBox("B", canvas, {200, 0, 100, 100})->AddComponent<Button>();
  int ca = 0, cb = 0;
  a->onClick.AddListener([&] { ++ca; });
  b->onClick.AddListener([&] { ++cb; });
  Down({50, 50}, 0);
  Frame();
  Down({250, 50}, 1);  // a second finger while the first is down
  Frame();
  Up({250, 50}, 1);
  Frame();
  Up({50, 50}, 0);
  Frame();
  EXPECT_EQ(ca, 1);
  EXPECT_EQ(cb, 0);
}

TEST_F(UiEventTest, CanvasGroupsBlockAndPassInput) {
  GameObject* back = MakeCanvas("Back", 0);
  auto* button = MakeBox("Button", back, {0, 0, 200, 200})->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  GameObject* front = MakeCanvas("Front", 1);
  GameObject* cover = MakeBox("Cover", front, {0, 0, 400, 400});
  auto* group = cover->AddComponent<CanvasGroup>();

  Tap({100, 100});
  EXPECT_EQ(clicks, 0);  // the cover takes the hit

  group->blocksRaycasts = false;
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);  // hits pass through to the button behind
  EXPECT_EQ(EventSystem::RaycastAll({100, 100}).size(), 1u);

  // A non-interactable group above the button keeps it from clicking, and fades what is below it.
  auto* own = button->gameObject()->AddComponent<CanvasGroup>();
  own->interactable = false;
  own->SetAlpha(0.5f);
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  bool found = false;
  for (const UiDrawItem& item : EventSystem::Current().BuildDrawList()) {
    if (item.graphic->gameObject() == button->gameObject()) {
      EXPECT_FLOAT_EQ(item.alpha, 0.5f);
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

// The canvas groups above a widget decide whether it can be used, as they come, change and go.
TEST_F(UiEventTest, InteractableFollowsTheCanvasGroupsAbove) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* panel = MakeBox("Panel", canvas, {0, 0, 400, 400});
  GameObject* other = MakeBox("Other", canvas, {0, 0, 400, 400});
  auto* button = MakeBox("Button", panel, {0, 0, 200, 200})->AddComponent<Button>();
  EXPECT_TRUE(button->IsInteractable());
  auto* group = panel->AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());  // added after a first answer
  group->SetEnabled(false);
  EXPECT_TRUE(button->IsInteractable());
  group->SetEnabled(true);
  auto* own = button->gameObject()->AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_TRUE(button->IsInteractable());  // its own group ends the walk
  own->ignoreParentGroups = false;
  EXPECT_FALSE(button->IsInteractable());
  button->transform()->SetParent(other->transform(), false);
  EXPECT_TRUE(button->IsInteractable());  // moved out from under the group
  button->transform()->SetParent(panel->transform(), false);
  EXPECT_FALSE(button->IsInteractable());
  Destroy(group);
  EXPECT_TRUE(button->IsInteractable());

  // A group on a plain object above the canvas counts as well, whenever it comes.
  GameObject* holder = GameObject::Create("Holder");
  canvas->transform()->SetParent(holder->transform(), false);
  EXPECT_TRUE(button->IsInteractable());
  holder->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
}

TEST_F(UiEventTest, ToggleGroupKeepsOneOn) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = MakeBox(std::string(1, static_cast<char>('A' + i)), canvas, {i * 200.0f, 0, 100, 100});
    GameObject* check = MakeBox("Check", go, {25, 25, 50, 50});
    auto* t = go->AddComponent<Toggle>();
    t->SetIsOn(i == 0);
    t->SetGraphic(check->GetComponent<Image>());
    t->SetGroup(group);
    t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  Tap({250, 50});
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_FALSE(toggles[0]->graphic()->enabled());
  EXPECT_TRUE(toggles[1]->graphic()->enabled());
  EXPECT_FALSE(toggles[2]->graphic()->enabled());

  Tap({250, 50});  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(group->ActiveToggles().size(), 1u);

  group->allowSwitchOff = true;
  Tap({250, 50});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiEventTest, SliderFollowsTheFingerAlongItsTrack) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* track = MakeBox("Slider", canvas, {100, 100, 400, 40});
  GameObject* fill = MakeBox("Fill", track, {0, 0, 0, 0});
  RT(fill)->Stretch();
  auto* slider = track->AddComponent<Slider>();
  slider->SetFillRect(RT(fill));
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  Drag({200, 120}, {400, 120}, 2);
  EXPECT_EQ(values, (std::vector<float>{3, 5, 8}));
  Frame();
  EXPECT_NEAR(RT(fill)->ScreenRect().width, 320.0f, 0.01f);
}

}  // namespace
