#pragma once
// Shared fixture for the screen-framework tests: the core fixture's engine and temp resources, plus a
// scene holding what every game scene has for its screens: a root object, a guide object (its overlay
// hidden), the manager factory, a Menu and a Setup manager whose catalogues list the test screens
// below, and the shipped message popup template. Test screens record what happens to them.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/screens/MenuManagerFactory.h"
#include "core/screens/MenuSceneManager.h"
#include "core/screens/PanelType.h"
#include "core/screens/SetupSceneManager.h"
#include "core/screens/SimpleMenuBase.h"
#include "core/screens/SimplePopUpBase.h"
#include "engine/input/Input.h"
#include "platform/analytics/FakeAnalytics.h"
#include "tests/core/CoreTestFixture.h"
#include "tutorial/Tutorial.h"

namespace screentest {

// What the test screens saw, in order ("TestMenu0.SetData", ...).
std::vector<std::string>& Journal();

// A menu of the tests; N tells the classes apart, each having its own live copy.
template <int N>
class TestMenu : public SimpleMenuBase<TestMenu<N>> {
 public:
  void SetData(const std::any& data) override;
  void HandleOnBackKey() override;
  std::any data;
  bool stackedAtSetData = false;  // the copy was the top menu when its data arrived
  float contentScaleAtSetData = 0.0f;
};

template <int N>
class TestDialog : public SimplePopUpBase<TestDialog<N>> {
 public:
  void SetData(const std::any& data) override;
  void HandleOnBackKey() override;
  std::any data;
};

extern template class TestMenu<0>;
extern template class TestMenu<1>;
extern template class TestMenu<2>;
extern template class TestMenu<3>;
extern template class TestDialog<0>;
extern template class TestDialog<1>;
extern template class TestDialog<2>;

using MenuA = TestMenu<0>;
using MenuB = TestMenu<1>;
using MenuC = TestMenu<2>;
using MenuD = TestMenu<3>;
using DialogA = TestDialog<0>;
using DialogB = TestDialog<1>;
using SetupDialog = TestDialog<2>;

// Catalogue places of the test screens (any unused values would do).
inline constexpr PanelType kMenuA = PanelType::CharView;
inline constexpr PanelType kMenuB = PanelType::Achievement;
inline constexpr PanelType kMenuC = PanelType::MapView;
inline constexpr PanelType kMenuD = PanelType::Olympus;
inline constexpr PanelType kDialogA = PanelType::Language;
inline constexpr PanelType kDialogB = PanelType::Guide;
inline constexpr PanelType kSetupDialog = PanelType::Shop;

// Enough frames (at dt 1/64) for any open or close animation to end.
inline constexpr int kAnimationFrames = 25;

class ScreenFixture : public coretest::CoreFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A screen template "Screens/<name>" with a canvas, a content and an overlay child; `fields` go on
  // the screen component.
  void WriteScreen(const std::string& name, const nlohmann::json& fields);
  // Writes the test screens' templates and lists them: A-D as Menu menus, dialogs A and B as Menu
  // dialogs, the setup dialog and the message popup as Setup dialogs.
  void WriteCatalogue(const nlohmann::json& menuFields = {}, const nlohmann::json& dialogFields = {});

  void PressEscape() { engine::Input::Queue().PushKey(engine::KeyCode::Escape, engine::KeyAction::Down); Step(); }
  void ReleaseEscape() { engine::Input::Queue().PushKey(engine::KeyCode::Escape, engine::KeyAction::Up); Step(); }
  void TapEscape() {
    PressEscape();
    ReleaseEscape();
  }

  // Sorting order of a screen's canvas (-1 without one).
  static int Order(const engine::Component* screen);
  // Names of the factory's open screens, oldest first.
  std::vector<std::string> OpenScreens() const;

  GameSetup* root = nullptr;
  Tutorial* tutorial = nullptr;
  engine::GameObject* tutorialOverlay = nullptr;
  MenuManagerFactory* factory = nullptr;
  MenuSceneManager* menu = nullptr;
  SetupSceneManager* setup = nullptr;
  std::shared_ptr<platform::FakeAnalytics> analytics;
};

}  // namespace screentest
