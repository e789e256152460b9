#pragma once
// A menu manager: owns one catalogue, creates screen copies from it under its canvas, keeps its menus on
// a stack (the top one in use, those underneath hidden) and its dialogs in opening order, gives every
// opened screen a drawing order above all others and lets only the topmost screen of all managers
// close. Callers name a screen by PanelType; the manager calls the template, whose class forwards to
// its single live copy. Each scene has up to three managers, one per MenuType.
#include <any>
#include <string>
#include <vector>

#include "core/screens/MenuType.h"
#include "core/screens/PanelBaseData.h"
#include "core/screens/ScreenForward.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
class Canvas;
}

class MenuManager : public engine::Behaviour {
 public:
  static constexpr int kPopupMessageOrder = 201;
  static constexpr int kOpeningDialogOrder = 10;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  // Opens the screen without payload; ignored within 0.2 s of the previous one that opened.
  void ShowPanel(::PanelType type);
  // Opens the screen and hands it `data`; never ignored.
  void ShowPanel(::PanelType type, const std::any& data);
  // Closes the screen; `force` closes at once, without the hide animation.
  void HidePanel(::PanelType type, bool force);
  // Opens and at once closes the screen, so its copy exists ahead of use.
  void Init(::PanelType type);

  // Called by the screen bases.
  void OpenMenu(MenuBase<>* instance);
  void CloseMenu(MenuBase<>* menu);
  void CloseTopMenu();
  void OpenDialog(PopUpBase<>* instance);
  void CloseDialog(PopUpBase<>* instance);

  // Gives the back key to this manager's topmost screen when it is the topmost of all; true if taken.
  bool OnESCKey();
  // Highest drawing order among this manager's open screens, at least 0.
  int MaxSortingOder() const;
  void OpenMainMenu();
  void CloseMainMenu();
  // Closes this manager's menus and dialogs at once, as far as the screens above them allow.
  void CloseAll();

  template <class T>
  T* CreateInstance(const std::string& name) {
    T* tmpl = GetTemplate<T>(name);
    engine::GameObject* copy = CopyTemplate(tmpl ? tmpl->gameObject() : nullptr, name, nullptr);
    return copy ? copy->template GetComponent<T>() : nullptr;
  }
  template <class T>
  T* CreateDialog(const std::string& name) {
    T* tmpl = GetDialogTemplate<T>(name);
    const std::string menuTypeName = tmpl ? MenuTypeName(tmpl->menuType) : std::string();
    engine::GameObject* copy = CopyTemplate(tmpl ? tmpl->gameObject() : nullptr, name, &menuTypeName);
    return copy ? copy->template GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetTemplate(const std::string& name) {
    return panelBaseData.GetMenuTemplate<T>(name);
  }
  template <class T>
  T* GetDialogTemplate(const std::string& name) {
    return panelBaseData.GetPopupTemplate<T>(name);
  }

  // What is open (copies), for the factory, the screens and tests.
  MenuBase<>* TopMenu() const;
  int MenuCount() const { return static_cast<int>(menuStack.size()); }
  std::vector<MenuBase<>*> Menus() const;  // bottom first
  std::vector<PopUpBase<>*> Dialogs() const;
  // The main menu's template once the manager has started, else null.
  MenuBase<>* MainMenu() const;

  // The canvas on a screen's root object, or null; writing an order also makes the canvas sort itself.
  static engine::Canvas* CanvasOf(const engine::Component* screen);
  static void SetSortingOrder(engine::Component* screen, int order);

  int mainMenu = -1;  // the PanelType of the scene's main menu, or -1 for none
  engine::Handle<engine::Transform> canvas;
  PanelBaseData panelBaseData;

 private:
  // A copy of `tmpl` under the canvas, named `name`. `dialogMenuType` set: a dialog, whose missing
  // canvas is reported with it.
  engine::GameObject* CopyTemplate(engine::GameObject* tmpl, const std::string& name,
                                   const std::string* dialogMenuType);
  // Activates menus from the top down to the first that hides the ones below it.
  void ActivateTopMenus();
  // Another screen above `reference` to show after a close, or null.
  PopUpBase<>* DialogAbove(int reference, const PopUpBase<>* skip) const;

  std::vector<engine::Handle<MenuBase<>>> menuStack;  // bottom first
  std::vector<engine::Handle<PopUpBase<>>> dialogs;   // in opening order
  engine::Handle<MenuBase<>> mainMenuTemplate_;
};

// A manager class with its own scene-wide instance: found in the loaded scenes when first asked for and
// again once the held one is gone; a second live one of the class destroys itself as it wakes.
template <class Self>
class MenuManagerOf : public MenuManager {
 public:
  static Self* Instance() {
    if (Self* held = instance_.Get()) return held;
    instance_ = engine::Engine::HasCurrent() ? engine::FindObjectOfType<Self>() : nullptr;
    return instance_.Get();
  }
  void Awake() override {
    Self* held = instance_.Get();
    if (!held || static_cast<MenuManager*>(held) == this) return;
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
  }

 private:
  static inline engine::Handle<Self> instance_;
};
