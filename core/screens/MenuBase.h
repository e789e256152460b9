#pragma once
// Menus: full screens stacked by their manager. MenuBase<> is the root the managers hold. MenuBase<T>
// holds the single live copy of screen class T: the manager calls Show, Hide and OnClose on the
// template, which forwards to the copy (creating it from the catalogue when there is none). The close
// button and the back key hide the screen. Screens override the lifecycle hooks and call the base version.
#include <any>
#include <string>
#include <string_view>

#include "core/screens/MenuManager.h"
#include "core/screens/MenuType.h"
#include "core/screens/PanelType.h"
#include "core/screens/ScreenBase.h"
#include "core/screens/ScreenForward.h"
#include "engine/core/Component.h"

template <>
class MenuBase<void> : public ScreenRoot<::MenuType::Menu> {
 public:
  void Fields(engine::FieldVisitor& v) override {
    ScreenRoot::Fields(v);
    v("DisableMenusUnderneath", DisableMenusUnderneath);
  }

  virtual void OnMenuBecameVisible() = 0;
  virtual void OnMenuBecameInvisible() = 0;

  bool DisableMenusUnderneath = true;  // opening it deactivates the menus below
};

// How menus differ from dialogs in the shared base.
struct MenuScreenKind {
  static constexpr const char* kNoun = "screen";
  template <class T>
  static T* Create(MenuManager& manager, const std::string& name) {
    return manager.template CreateInstance<T>(name);
  }
  static void Unlist(MenuManager& manager, MenuBase<>* menu) { manager.CloseMenu(menu); }
  static void Dismiss(MenuBase<>& menu) { menu.Hide(); }
};

template <class T>
class MenuBase : public ScreenBase<MenuBase<>, MenuScreenKind, T> {
  using Base = ScreenBase<MenuBase<>, MenuScreenKind, T>;

 public:
  void OnMenuBecameVisible() override { this->gameObject()->SetActive(true); }
  void OnMenuBecameInvisible() override {}

  virtual void OnDestroyed() { this->ForgetInstance(); }

  // Creates or re-activates the live copy, stacks it and plays its open animation.
  void Open() { OpenWith(nullptr); }
  void Open(const std::any& data) { OpenWith(&data); }

 protected:
  void OnDestroy() override { OnDestroyed(); }

 private:
  void OpenWith(const std::any* data) {
    MenuManager* manager = nullptr;
    T* copy = this->CopyForOpen(&manager);
    if (!copy) return;
    if (data) copy->SetData(*data);
    manager->OpenMenu(copy);
    Base::PlayOpen(copy);
  }
};
