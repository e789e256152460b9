/*
 * Opens and closes menus and dialogs for one manager and decides what is visible afterwards. A
 * request by PanelType finds a template, whose class calls back into OpenMenu or OpenDialog with
 * the live copy; closing comes back through CloseMenu or CloseDialog. Each manager keeps its own
 * menu stack and dialog list, while the factory's shared list decides which screen is topmost
 * overall. The two must change together, because a screen that is not the factory's last entry is
 * refused when it tries to close.
 */
#include "core/screens/MenuManager.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "core/Log.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/MenuBase.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/MenuSceneManager.h"
#include "core/screens/PopUpBase.h"
#include "core/screens/SetupSceneManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

ENGINE_REGISTER_COMPONENT(MenuSceneManager, "MenuSceneManager");
ENGINE_REGISTER_COMPONENT(SetupSceneManager, "SetupSceneManager");
ENGINE_REGISTER_COMPONENT(BattleSceneManager, "BattleSceneManager");

namespace {

// Compares names, not identity, so two objects with equal names match. Null matches nothing, not
// even another null.
bool SameName(const engine::GameObject* a, const engine::GameObject* b) { return a && b && a->name == b->name; }

std::string ClassName(const engine::Component& c) {
  const char* name = c.TypeName();
  return name && *name ? name : "MenuBase";
}

}  // namespace

void MenuManager::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("mainMenu", mainMenu);
  v("canvas", canvas);
  v("panelBaseData", panelBaseData);
}

// Accepts null so that callers can pass TopMenu() of an empty stack directly.
engine::Canvas* MenuManager::CanvasOf(const engine::Component* screen) {
  return screen ? screen->GetComponent<engine::Canvas>() : nullptr;
}

// A screen without a canvas is left as it is, and nothing is logged.
void MenuManager::SetSortingOrder(engine::Component* screen, int order) {
  if (engine::Canvas* c = CanvasOf(screen)) {
    // A canvas nested under the manager's canvas draws by its own order only when it overrides sorting.
    c->SetOverrideSorting(true);
    c->SetSortingOrder(order);
  }
}

// Null can also mean that the top entry's object is gone, so it does not prove that the stack is
// empty.
MenuBase<>* MenuManager::TopMenu() const { return menuStack.empty() ? nullptr : menuStack.back().Get(); }

// Entries whose object is gone are left out, so the result can be shorter than MenuCount().
std::vector<MenuBase<>*> MenuManager::Menus() const {
  std::vector<MenuBase<>*> out;
  for (auto& h : menuStack)
    if (MenuBase<>* m = h.Get()) out.push_back(m);
  return out;
}

std::vector<PopUpBase<>*> MenuManager::Dialogs() const {
  std::vector<PopUpBase<>*> out;
  for (auto& h : dialogs)
    if (PopUpBase<>* d = h.Get()) out.push_back(d);
  return out;
}

MenuBase<>* MenuManager::MainMenu() const { return mainMenuTemplate_.Get(); }

void MenuManager::Start() {
  MenuManagerFactory* factory = MenuManagerFactory::Instance();
  // Entries left by destroyed screens go first, since a dead last entry would make Last() null and
  // block closing and the back key.
  if (factory) factory->UpdateMenuPopupStack();
  if (mainMenu < 0) return;
  if (factory) {
    if (SetupSceneManager* setup = SetupSceneManager::Instance()) setup->CloseAll();
  }
  // Stays null for a manager without a main menu, which OpenMenu and CloseMenu use to tell the two
  // kinds of manager apart.
  mainMenuTemplate_ = panelBaseData.FindMenuTemplate(static_cast<::PanelType>(mainMenu));
  if (MenuBase<>* m = mainMenuTemplate_.Get()) {
    m->Show(std::any());
  } else {
    Log::Error("don't find prefab " + PanelTypeName(static_cast<::PanelType>(mainMenu)));
  }
}

void MenuManager::ShowPanel(::PanelType type) {
  MenuManagerFactory* factory = MenuManagerFactory::Instance();
  const double now = engine::Time::realtimeSinceStartup();
  // With a screen shown at 10.0 s, a request at 10.15 s is dropped and one at 10.25 s goes
  // through. Without a factory there is no such limit.
  if (factory && now - factory->TimeShow() < MenuManagerFactory::kShowDebounceSeconds) return;
  // The menu list is asked first, so a type found in both lists opens as a menu.
  if (MenuBase<>* menu = panelBaseData.GetMenuTemplate<MenuBase<>>(type)) {
    menu->Show(std::any());
  } else if (PopUpBase<>* dialog = panelBaseData.GetPopupTemplate<PopUpBase<>>(type)) {
    dialog->Show();
  } else {
    Log::Error("don't find prefab " + PanelTypeName(type));
    return;
  }
  // Reached only when a template was found, so a failed request does not delay the next one.
  if (factory) factory->SetTimeShow(now);
}

// Neither reads nor sets the factory's show time, and a type without a template is ignored without
// a log.
void MenuManager::ShowPanel(::PanelType type, const std::any& data) {
  if (MenuBase<>* menu = panelBaseData.GetMenuTemplate<MenuBase<>>(type)) {
    menu->Show(data);
  } else if (PopUpBase<>* dialog = panelBaseData.GetPopupTemplate<PopUpBase<>>(type)) {
    dialog->Show(data);
  }
}

void MenuManager::HidePanel(::PanelType type, bool force) {
  if (MenuBase<>* menu = panelBaseData.GetMenuTemplate<MenuBase<>>(type)) {
    if (force) menu->OnClose(); else menu->Hide();
  } else if (PopUpBase<>* dialog = panelBaseData.GetPopupTemplate<PopUpBase<>>(type)) {
    if (force) dialog->OnClose(); else dialog->Hide();
  }
}

// Looks the template up once and uses it for both steps. The copy outlasts the call only if
// DestroyWhenClosed is false, as closing destroys the others.
void MenuManager::Init(::PanelType type) {
  MenuBase<>* menu = panelBaseData.GetMenuTemplate<MenuBase<>>(type);
  PopUpBase<>* dialog = menu ? nullptr : panelBaseData.GetPopupTemplate<PopUpBase<>>(type);
  if (menu) {
    menu->Show(std::any());
  } else if (dialog) {
    dialog->Show();
  } else {
    Log::Error("don't find prefab " + PanelTypeName(type));
  }
  if (menu) {
    menu->OnClose();
  } else if (dialog) {
    dialog->OnClose();
  }
}

// With A, B and C from bottom to top, where A and B hide what is below and C does not, C and B are
// activated and A stays inactive.
void MenuManager::ActivateTopMenus() {
  for (size_t i = menuStack.size(); i-- > 0;) {
    MenuBase<>* m = menuStack[i].Get();
    if (!m) continue;
    m->gameObject()->SetActive(true);
    if (m->DisableMenusUnderneath) break;
  }
}

void MenuManager::OpenMenu(MenuBase<>* instance) {
  if (!instance) return;
  MenuManagerFactory* factory = MenuManagerFactory::Instance();
  // A manager without a main menu of its own has the main menus of all present managers hidden
  // when it opens a menu.
  if (!mainMenuTemplate_ && factory) factory->CloseMainMenu();
  // The factory's value spans the present managers; without a factory only this manager's screens
  // count. If the highest open order is 12, the new menu gets 13.
  int order = factory ? factory->MaxSortingOder() : MaxSortingOder();
  if (!menuStack.empty()) {
    if (instance->DisableMenusUnderneath) {
      for (size_t i = menuStack.size(); i-- > 0;) {
        MenuBase<>* m = menuStack[i].Get();
        if (!m) continue;
        m->gameObject()->SetActive(false);
        // Whatever lies below this menu was already deactivated when it opened, so the walk can
        // end here.
        if (m->DisableMenusUnderneath) break;
      }
    }
    if (engine::Canvas* c = CanvasOf(TopMenu()); c && c->sortingOrder() > order) order = c->sortingOrder();
  }
  SetSortingOrder(instance, order + 1);
  if (MenuBase<>* top = TopMenu()) top->OnMenuBecameInvisible();
  // Must follow the deactivation and the call on the old top: a menu opened again may be the very
  // object just switched off, and the base version of this hook activates it.
  instance->OnMenuBecameVisible();
  const engine::Handle<MenuBase<>> handle(instance);
  // A menu already on the stack gets no second entry and keeps its place, both here and in the
  // factory's list.
  if (std::find(menuStack.begin(), menuStack.end(), handle) == menuStack.end()) {
    menuStack.push_back(handle);
    if (factory) factory->Append(instance->gameObject());
  }
}

void MenuManager::CloseMenu(MenuBase<>* menu) {
  if (menuStack.empty()) {
    engine::Debug::LogError((menu ? ClassName(*menu) : std::string("null")) +
                            " cannot be closed because menu stack is empty");
    return;
  }
  // The null test is needed because a top entry whose object is gone also yields null and would
  // otherwise equal a null argument.
  if (TopMenu() != menu || !menu) {
    engine::Debug::LogError((menu ? ClassName(*menu) : std::string("null")) +
                            " cannot be closed because it is not on top of stack");
    return;
  }
  CloseTopMenu();
  // A refused close leaves its entry on the stack, so this runs only once the last menu has really
  // left.
  if (mainMenuTemplate_ && menuStack.empty()) {
    if (MenuManagerFactory* factory = MenuManagerFactory::Instance()) factory->OpenMainMenu();
  }
}

// Returns the last match in opening order, not the highest: with reference 5 and orders 4, 8 and
// 6, the dialog with 6 is chosen. An equal order does not count as above.
PopUpBase<>* MenuManager::DialogAbove(int reference, const PopUpBase<>* skip) const {
  PopUpBase<>* candidate = nullptr;
  for (auto& h : dialogs) {
    PopUpBase<>* d = h.Get();
    if (!d || d == skip) continue;
    if (engine::Canvas* c = CanvasOf(d); c && c->sortingOrder() > reference) candidate = d;
  }
  return candidate;
}

void MenuManager::CloseTopMenu() {
  if (menuStack.empty()) return;
  MenuBase<>* closing = menuStack.back().Get();
  MenuManagerFactory* factory = MenuManagerFactory::Instance();
  // A destroyed top menu gives null here, which Contains rejects, so the code past the check can
  // use the pointer.
  engine::GameObject* closingGo = closing ? closing->gameObject() : nullptr;
  // Only the topmost screen of all managers may close.
  if (!factory || !factory->Contains(closingGo) || !SameName(factory->Last(), closingGo)) return;
  const engine::Handle<engine::GameObject> closingHandle(closingGo);

  // Popped before TopMenu() is asked again, so that call yields the menu underneath.
  menuStack.pop_back();
  if (closing->DestroyWhenClosed) {
    engine::Destroy(closingGo);
  } else {
    closingGo->SetActive(false);
  }

  MenuBase<>* top = TopMenu();
  if (!dialogs.empty()) {
    // The order a dialog must exceed to be shown: that of the new top menu or, with no menu left,
    // of the oldest dialog. Without a canvas there it stays empty and no dialog is chosen.
    std::optional<int> reference;
    if (top) {
      if (engine::Canvas* c = CanvasOf(top)) reference = c->sortingOrder();
    } else if (engine::Canvas* c = CanvasOf(dialogs.front().Get())) {
      reference = c->sortingOrder();
    }
    PopUpBase<>* candidate = reference ? DialogAbove(*reference, nullptr) : nullptr;
    if (candidate) {
      candidate->gameObject()->SetActive(true);
      candidate->OnDialogBecameVisible();
    } else if (top) {
      ActivateTopMenus();
      top->OnMenuBecameVisible();
    }
  } else if (top) {
    top->OnMenuBecameVisible();
    ActivateTopMenus();
  }
  // The handle taken before Destroy still identifies the entry, even if the object is gone by now.
  factory->Remove(closingHandle);
}

void MenuManager::OpenDialog(PopUpBase<>* instance) {
  if (!instance) return;
  MenuManagerFactory* factory = MenuManagerFactory::Instance();
  // Taken while the dialog may still be listed, so one opened again counts with its own order.
  int order = factory ? factory->MaxSortingOder() : MaxSortingOder();
  const engine::Handle<PopUpBase<>> handle(instance);
  // Leaving both lists before being appended again moves a reopened dialog to the end, so it
  // counts as topmost and is never listed twice.
  std::erase(dialogs, handle);
  if (factory) factory->Remove(instance->gameObject());
  if (engine::Canvas* c = CanvasOf(TopMenu()); c && c->sortingOrder() > order) order = c->sortingOrder();
  // A message dialog takes the fixed order whatever is open. While it shows at 201, the next
  // ordinary screen gets 202.
  SetSortingOrder(instance, instance->panelType == ::PanelType::PopupMessage ? kPopupMessageOrder : order + 1);
  dialogs.push_back(handle);
  if (factory) factory->Append(instance->gameObject());
  // The menu is only notified; its object stays active behind the dialog.
  if (MenuBase<>* top = TopMenu()) top->OnMenuBecameInvisible();
  instance->OnDialogBecameVisible();
}

void MenuManager::CloseDialog(PopUpBase<>* instance) {
  MenuManagerFactory* factory = MenuManagerFactory::Instance();
  engine::GameObject* go = instance ? instance->gameObject() : nullptr;
  if (dialogs.empty() || !factory || !factory->Contains(go) || !SameName(factory->Last(), go)) return;
  // Removed before the hooks below run, so they already see the screen underneath as the factory's
  // last entry.
  factory->Remove(go);
  for (size_t i = 0; i < dialogs.size(); ++i) {
    try {
      if (dialogs[i].Get() != instance) continue;
      dialogs.erase(dialogs.begin() + static_cast<std::ptrdiff_t>(i));
      if (instance->DestroyWhenClosed) {
        engine::Destroy(go);
      } else {
        go->SetActive(false);
      }
      MenuBase<>* top = TopMenu();
      // Past this point a missing top menu implies at least one remaining dialog, which the
      // front() call below relies on.
      if (!top && dialogs.empty()) return;
      std::optional<int> reference;
      if (!top) {
        if (engine::Canvas* c = CanvasOf(dialogs.front().Get())) reference = c->sortingOrder();
      } else if (engine::Canvas* c = CanvasOf(top)) {
        reference = c->sortingOrder();
      }
      PopUpBase<>* candidate = reference ? DialogAbove(*reference, instance) : nullptr;
      // Unlike a menu's close, an inactive dialog underneath is not activated.
      if (candidate && candidate->gameObject()->activeSelf()) {
        candidate->OnDialogBecameVisible();
        return;
      }
      if (top) {
        ActivateTopMenus();
        top->OnMenuBecameVisible();
      }
      return;
    } catch (const std::exception& e) {
      // An exception from a hook is logged and the loop goes on, but the dialog's single entry is
      // already erased by then, so nothing is closed twice.
      Log::Exception(e);
    }
  }
}

// False lets the factory ask the next manager. The screen itself decides in OnBackPressed what the
// key does.
bool MenuManager::OnESCKey() {
  MenuManagerFactory* factory = MenuManagerFactory::Instance();
  engine::GameObject* last = factory ? factory->Last() : nullptr;
  if (!last) return false;
  if (MenuBase<>* top = TopMenu(); top && SameName(top->gameObject(), last)) {
    top->OnBackPressed();
    return true;
  }
  for (PopUpBase<>* d : Dialogs()) {
    if (SameName(d->gameObject(), last)) {
      d->OnBackPressed();
      return true;
    }
  }
  return false;
}

int MenuManager::MaxSortingOder() const {
  // Starting at 0 gives the first screen opened the order 1.
  int order = 0;
  for (PopUpBase<>* d : Dialogs())
    if (engine::Canvas* c = CanvasOf(d)) order = std::max(order, c->sortingOrder());
  for (MenuBase<>* m : Menus())
    if (engine::Canvas* c = CanvasOf(m)) order = std::max(order, c->sortingOrder());
  return order;
}

void MenuManager::OpenMainMenu() {
  if (MenuBase<>* m = mainMenuTemplate_.Get()) m->Show(std::any());
}

void MenuManager::CloseMainMenu() {
  if (MenuBase<>* m = mainMenuTemplate_.Get()) m->Hide();
}

void MenuManager::CloseAll() {
  // Immediate closes: an animated close would leave the stack only when its animation ends.
  while (MenuBase<>* top = TopMenu()) {
    // The size shows whether the close took effect. A refused close, or one that brings a main
    // menu back, leaves it unchanged and would otherwise loop forever.
    const size_t before = menuStack.size();
    top->OnClose();
    if (menuStack.size() >= before) break;  // a screen of another manager lies above it
  }
  // Works on a snapshot because each close alters the dialog list. The newest goes first, as only
  // the topmost may close, and the liveness test covers dialogs destroyed along the way.
  std::vector<PopUpBase<>*> open = Dialogs();
  for (size_t i = open.size(); i-- > 0;)
    if (open[i]->IsAlive()) open[i]->OnClose();
}

engine::GameObject* MenuManager::CopyTemplate(engine::GameObject* tmpl, const std::string& name,
                                              const std::string* dialogMenuType) {
  if (!tmpl) {
    Log::Error("[Menu] No template " + name + " in the catalogue");
    return nullptr;
  }
  engine::Transform* parent = canvas.Get();
  if (dialogMenuType && !parent) {
    // A handle that was set but yields null had a canvas that is gone; an unset one was never
    // assigned. Either way the copy is still made, without a parent.
    if (canvas.IsSet()) {
      Log::Error("canvas.transform = null: " + name);
    } else {
      Log::Error("canvas = null: " + name + ", MenuType:" + *dialogMenuType);
    }
  }
  engine::GameObject* copy = engine::Instantiate(tmpl, parent);
  // SameName matches screens by this name, so the copy takes the template's own; the name
  // parameter serves only the log texts.
  if (copy) copy->name = tmpl->name;
  return copy;
}
