// The test screens of ScreenTestFixture.h and the fixture's set-up.
#include <fstream>
#include <sstream>

#include "core/screens/MenuBase.h"
#include "data/AutoSaveData.h"
#include "data/DataUtility.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "services/analytics/GameAnalytics.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "tests/core/ScreenTestFixture.h"

namespace screentest {

// The list is created on first use and lives as long as the process, so entries would carry over
// between tests if ResetProcessState did not clear it. It is returned by reference because the
// screens append to it directly.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Takes its notes while the manager is still opening the menu, so the fields hold the state at
// that moment and not the final one. Inherited members need `this->` here because the base class
// depends on N.
template <int N>
void TestMenu<N>::SetData(const std::any& d) {
  data = d;
  MenuManager* manager = MenuManagerFactory::GetMenuManager(this->menuType);
  stackedAtSetData = manager && manager->TopMenu() == this;
  // A template may leave out its content; the recorded scale then stays at 0.
  if (engine::Transform* c = this->content.Get()) contentScaleAtSetData = c->localScale().x;
  Journal().push_back(this->gameObject()->name + ".SetData");
}

// Only records the call. A test can thus tell whether a screen's own reaction ran, separately from
// the manager closing it.
template <int N>
void TestMenu<N>::HandleOnBackKey() {
  Journal().push_back(this->gameObject()->name + ".HandleOnBackKey");
}

template <int N>
void TestDialog<N>::SetData(const std::any& d) {
  data = d;
  Journal().push_back(this->gameObject()->name + ".SetData");
}

template <int N>
void TestDialog<N>::HandleOnBackKey() {
  Journal().push_back(this->gameObject()->name + ".HandleOnBackKey");
}

// The header declares these as extern templates and the member definitions exist only in this
// file. Another N therefore needs a line here and one in the header, or it will not link.
template class TestMenu<0>;
template class TestMenu<1>;
template class TestMenu<2>;
template class TestMenu<3>;
template class TestDialog<0>;
template class TestDialog<1>;
template class TestDialog<2>;

// The registered name must equal the "type" that WriteScreen puts into the template, which is the
// screen's own name. A new test screen needs the same string in both places.
ENGINE_REGISTER_COMPONENT(MenuA, "TestMenuA");
ENGINE_REGISTER_COMPONENT(MenuB, "TestMenuB");
ENGINE_REGISTER_COMPONENT(MenuC, "TestMenuC");
ENGINE_REGISTER_COMPONENT(MenuD, "TestMenuD");
ENGINE_REGISTER_COMPONENT(DialogA, "TestDialogA");
ENGINE_REGISTER_COMPONENT(DialogB, "TestDialogB");
ENGINE_REGISTER_COMPONENT(SetupDialog, "TestSetupDialog");

namespace {

// Clears what outlives the scene. It runs before and after each test, so neither an earlier test
// of another fixture nor this one leaves data behind.
void ResetProcessState() {
  DataUtility::Unload();
  AutoSaveData::ClearStack();
  GameRemoteConfig::Instance().Reset();
  Journal().clear();
}

engine::GameObject* CanvasObject(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<engine::Canvas>();
  return go;
}

}  // namespace

void ScreenFixture::SetUp() {
  CoreFixture::SetUp();
  ResetProcessState();
  analytics = std::make_shared<platform::FakeAnalytics>();
  GameAnalytics::Instance().SetService(analytics);
  GameAnalytics::Instance().Init(true);

  std::ifstream shipped(std::string(MB_SOURCE_DIR) + "/resources/Screens/PopupMessage.prefab.json");
  std::stringstream text;
  text << shipped.rdbuf();
  WriteResource("Screens/PopupMessage.prefab.json", text.str());

  root = MakeSetup();
  engine::GameObject* guide = engine::GameObject::Create("Tutorial");
  tutorialOverlay = engine::GameObject::Create("Overlay");
  tutorialOverlay->transform()->SetParent(guide->transform(), false);
  tutorialOverlay->SetActive(false);
  tutorial = guide->AddComponent<Tutorial>();
  tutorial->overlay = tutorialOverlay;
  factory = engine::GameObject::Create("MenuManagerFactory")->AddComponent<MenuManagerFactory>();
  engine::GameObject* menuCanvas = CanvasObject("MenuSceneManager");
  menu = menuCanvas->AddComponent<MenuSceneManager>();
  menu->canvas = menuCanvas->transform();
  // Catalogue entries hold only the template's name. This prefix completes it to "Screens/<name>",
  // where WriteScreen puts its files.
  menu->panelBaseData.path = "Screens/";
  engine::GameObject* setupCanvas = CanvasObject("SetupSceneManager");
  setup = setupCanvas->AddComponent<SetupSceneManager>();
  setup->canvas = setupCanvas->transform();
  setup->panelBaseData.path = "Screens/";
  // The message popup is listed here and not in WriteCatalogue, so a test that shows only messages
  // needs no catalogue.
  setup->panelBaseData.dialogTemplates.push_back({PanelType::PopupMessage, "PopupMessage"});
  // The shipped settings switch logging off; these tests read the log.
  Log::SetMode(true);
  // Cleared last, so the log counts in a test do not include anything written during set-up.
  logs.Clear();
}

// The base goes first, so whatever the scene still writes or records while it is taken down is
// cleared by the reset that follows.
void ScreenFixture::TearDown() {
  CoreFixture::TearDown();
  GameAnalytics::Instance().SetService(nullptr);
  ResetProcessState();
}

void ScreenFixture::WriteScreen(const std::string& name, const nlohmann::json& fields) {
  nlohmann::json component = fields;
  // Set after the copy, so the screen's name wins over any "type" in the given fields.
  component["type"] = name;
  const nlohmann::json node = {
      {"name", name},
      {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}, component}},
      {"children",
       {{{"name", "Content"}, {"components", {{{"type", "RectTransform"}}}}},
        {{"name", "Overlay"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}, {"color", "#000000"}}}}}}}};
  WriteResource("Screens/" + name + ".prefab.json", node.dump());
}

// The same fields go to each screen of a kind; a test that needs one screen to differ rewrites
// that template afterwards. Entries are appended to the managers' lists, so a second call would
// list the screens twice.
void ScreenFixture::WriteCatalogue(const nlohmann::json& menuFields, const nlohmann::json& dialogFields) {
  struct Row {
    const char* name;
    PanelType type;
    bool isMenu;
    MenuManager* manager;
  };
  const Row rows[] = {{"TestMenuA", kMenuA, true, menu},        {"TestMenuB", kMenuB, true, menu},
                      {"TestMenuC", kMenuC, true, menu},        {"TestMenuD", kMenuD, true, menu},
                      {"TestDialogA", kDialogA, false, menu},   {"TestDialogB", kDialogB, false, menu},
                      {"TestSetupDialog", kSetupDialog, false, setup}};
  for (const Row& r : rows) {
    nlohmann::json fields = r.isMenu ? menuFields : dialogFields;
    // An omitted argument arrives as a null value and is turned into an empty object before keys
    // are added.
    if (fields.is_null()) fields = nlohmann::json::object();
    // The number must agree with the manager that lists the screen, because the screens find their
    // manager through it: 0 for Menu, 1 for Setup. Like panelType it overrides the caller's value,
    // while content and overlay are only defaults.
    fields["menuType"] = r.manager == menu ? 0 : 1;
    fields["panelType"] = static_cast<int>(r.type);
    if (!fields.contains("content")) fields["content"] = "Content";
    if (!fields.contains("overlay")) fields["overlay"] = "Overlay";
    WriteScreen(r.name, fields);
    // Must be a reference: a copy would take the new entry and leave the manager's list as it was.
    auto& list = r.isMenu ? r.manager->panelBaseData.menuTemplates : r.manager->panelBaseData.dialogTemplates;
    list.push_back({r.type, r.name});
  }
}

int ScreenFixture::Order(const engine::Component* screen) {
  const engine::Canvas* c = MenuManager::CanvasOf(screen);
  return c ? c->sortingOrder() : -1;
}

std::vector<std::string> ScreenFixture::OpenScreens() const {
  std::vector<std::string> names;
  // A stack entry whose object has been destroyed is kept as "<gone>", so a stale entry shows up
  // in a comparison instead of being skipped or dereferenced.
  for (auto& h : factory->MenuPopupStack()) names.push_back(h ? h->name : std::string("<gone>"));
  return names;
}

}  // namespace screentest
