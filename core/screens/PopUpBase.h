#pragma once
// Dialogs: popups listed by their manager in opening order and drawn above the menus. PopUpBase<> is the
// root the managers hold. PopUpBase<T> holds the single live copy of dialog class T, created from the
// catalogue on first open. A dialog opened without data draws at order 10 while it animates and is
// registered with its manager (final order, back-key place) when the animation ends; one opened with
// data is registered at once and again when the animation ends. The close button and the back key
// close the dialog with its animation.
#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "core/screens/MenuManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/MenuType.h"
#include "core/screens/PanelType.h"
#include "core/screens/ScreenBase.h"
#include "core/screens/ScreenForward.h"
#include "engine/core/Component.h"

template <>
class PopUpBase<void> : public ScreenRoot<::MenuType::Setup> {
 public:
  void Fields(engine::FieldVisitor& v) override {
    ScreenRoot::Fields(v);
    v("Cancelable", Cancelable);
  }

  virtual void OnDialogBecameVisible() = 0;
  virtual void SetDataShow() {}
  using ScreenRoot::Show;
  virtual void Show() {}

  // PopupMessage always draws at order 201, whatever its panelType.
  std::function<void()> OnBackKey;  // carried with the dialog; the framework does not read it
  bool Cancelable = true;           // carried with the dialog; the framework does not read it
};

// How dialogs differ from menus in the shared base.
struct DialogScreenKind {
  static constexpr const char* kNoun = "dialog";
  template <class T>
  static T* Create(MenuManager& manager, const std::string& name) {
    return manager.template CreateDialog<T>(name);
  }
  static void Unlist(MenuManager& manager, PopUpBase<>* dialog) { manager.CloseDialog(dialog); }
  template <class Screen>
  static void Dismiss(Screen& dialog) {
    dialog.Close();
  }
};

template <class T>
class PopUpBase : public ScreenBase<PopUpBase<>, DialogScreenKind, T> {
  using Base = ScreenBase<PopUpBase<>, DialogScreenKind, T>;

 public:
  void OnDialogBecameVisible() override {}

  using Base::Close;
  // Plays the close animation, then deactivates the copy and runs `callback`. The manager is not told:
  // the dialog stays listed until it is opened again or its scene ends.
  void Close(std::function<void()> callback) {
    T* copy = Base::Instance();
    if (!copy) return;
    copy->gameObject()->SetActive(true);
    copy->HideAnim([self = engine::Handle<T>(copy), callback = std::move(callback)] {
      if (T* c = self.Get()) c->gameObject()->SetActive(false);
      if (callback) callback();
    });
  }
  // Runs when the open animation ends: registers the dialog with its manager.
  void Showed() override { Register(Base::Instance()); }

 protected:
  // Creates or re-activates the live copy at order 10 and registers it when the open animation ends.
  void Open() {
    T* copy = this->CopyForOpen();
    if (!copy) return;
    MenuManager::SetSortingOrder(copy, MenuManager::kOpeningDialogOrder);
    Base::PlayOpen(copy);
  }
  // The same with a payload; registered at once, and again when the animation ends.
  void Open(const std::any& data) {
    T* copy = this->CopyForOpen();
    if (!copy) return;
    copy->SetData(data);
    Register(copy);
    Base::PlayOpen(copy);
  }

 private:
  static void Register(T* copy) {
    if (!copy) return;
    if (MenuManager* manager = MenuManagerFactory::GetMenuManager(copy->menuType)) manager->OpenDialog(copy);
  }
};
