/*
 * Joins the managers of a scene into one whole: it routes by MenuType, combines their drawing
 * orders and passes the back key on. The managers add and remove entries in the shared list as
 * screens open and close, and they read its last entry to decide who may close. The managers are
 * looked up anew for each operation, so one that is missing is simply passed over.
 */
#include "core/screens/MenuManagerFactory.h"

#include <algorithm>

#include "core/Log.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/MenuBase.h"
#include "core/screens/MenuSceneManager.h"
#include "core/screens/PopUpBase.h"
#include "core/screens/SetupSceneManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(MenuManagerFactory, "MenuManagerFactory");

namespace {

// The managers present, in the order the back key asks them.
std::vector<MenuManager*> PresentManagers() {
  std::vector<MenuManager*> out;
  if (MenuManager* m = MenuSceneManager::Instance()) out.push_back(m);
  if (MenuManager* m = SetupSceneManager::Instance()) out.push_back(m);
  if (MenuManager* m = BattleSceneManager::Instance()) out.push_back(m);
  return out;
}

}  // namespace

void MenuManagerFactory::Fields(engine::FieldVisitor& v) {
  UnloadableSingleton::Fields(v);
  v("menuPopupStack", menuPopupStack);
}

MenuManager* MenuManagerFactory::GetMenuManager(MenuType menuType) {
  switch (menuType) {
    case MenuType::Menu: return MenuSceneManager::Instance();
    case MenuType::Setup: return SetupSceneManager::Instance();
    case MenuType::Battle: return BattleSceneManager::Instance();
  }
  Log::Error("[Menu] Not implement: " + MenuTypeName(menuType));
  return nullptr;
}

void MenuManagerFactory::Update() {
  if (!engine::Input::GetKeyUp(engine::KeyCode::Escape) || menuPopupStack.empty()) return;
  // Stops at the first manager that takes the key; going on could let one release close a second
  // screen that has just become the topmost.
  for (MenuManager* m : PresentManagers())
    if (m->OnESCKey()) return;
}

int MenuManagerFactory::MaxSortingOder() const {
  int order = 0;
  for (MenuManager* m : PresentManagers()) order = std::max(order, m->MaxSortingOder());
  return order;
}

// Later managers draw above earlier ones, since each opened menu gets an order above those already
// open.
void MenuManagerFactory::OpenMainMenu() {
  if (MenuManager* m = MenuSceneManager::Instance()) m->OpenMainMenu();
  if (MenuManager* m = SetupSceneManager::Instance(); m && m->MainMenu()) m->OpenMainMenu();
  if (MenuManager* m = BattleSceneManager::Instance(); m && m->MainMenu()) m->OpenMainMenu();
}

void MenuManagerFactory::CloseMainMenu() {
  // Goes through Hide, so a main menu with a closing animation may still be listed when this
  // returns.
  for (MenuManager* m : PresentManagers()) m->CloseMainMenu();
}

int MenuManagerFactory::OpenScreenCount() const {
  int n = 0;
  for (MenuManager* m : PresentManagers()) n += m->MenuCount() + static_cast<int>(m->Dialogs().size());
  return n;
}

void MenuManagerFactory::CloseAll() {
  // Only the topmost screen of all managers can close, so one manager may have to wait for another:
  // pass over them until a pass closes nothing.
  for (int before = OpenScreenCount(); before > 0;) {
    // With a menu below a dialog of the same manager, the first pass closes only the dialog and
    // the second the menu: the count goes 2, 1, 0.
    for (MenuManager* m : PresentManagers()) m->CloseAll();
    const int after = OpenScreenCount();
    if (after >= before) break;
    before = after;
  }
}

void MenuManagerFactory::UpdateMenuPopupStack() {
  // Runs backwards so that erasing an entry does not shift those still to be checked.
  for (size_t i = menuPopupStack.size(); i-- > 0;)
    if (!menuPopupStack[i]) menuPopupStack.erase(menuPopupStack.begin() + static_cast<std::ptrdiff_t>(i));
}

bool MenuManagerFactory::Contains(const engine::Handle<engine::GameObject>& screen) const {
  return screen.IsSet() && std::find(menuPopupStack.begin(), menuPopupStack.end(), screen) != menuPopupStack.end();
}

// A dead last entry gives null rather than the next live screen.
engine::GameObject* MenuManagerFactory::Last() const {
  return menuPopupStack.empty() ? nullptr : menuPopupStack.back().Get();
}

// Does not look for duplicates: OpenMenu appends only menus new to its stack, and OpenDialog
// removes the old entry first.
void MenuManagerFactory::Append(engine::GameObject* screen) {
  if (screen) menuPopupStack.emplace_back(screen);
}

// A screen that is not listed is ignored, which OpenDialog relies on for dialogs opened the first
// time.
void MenuManagerFactory::Remove(const engine::Handle<engine::GameObject>& screen) {
  for (size_t i = menuPopupStack.size(); i-- > 0;) {
    if (menuPopupStack[i] == screen) {
      menuPopupStack.erase(menuPopupStack.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}
