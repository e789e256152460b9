#pragma once
// Dialogs: popups listed by their manager in opening order and drawn above the menus. PopUpBase<> is the
// root the managers hold. PopUpBase<T> holds the single live copy of dialog class T, created from the
// catalogue on first open. A dialog opened without data draws at order 10 while it animates and is
// registered with its manager (final order, back-key place) when the animation ends; one opened with
// data is registered at once and again when the animation ends.
#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "core/screens/MenuManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/MenuType.h"
#include "core/screens/PanelAnimationType.h"
#include "core/screens/PanelType.h"
#include "core/screens/ScreenAnimation.h"
#include "core/screens/ScreenBack.h"
#include "core/screens/ScreenForward.h"
#include "core/screens/ScreenPause.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

template <>
class PopUpBase<void> : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("menuType", menuType);
    v("panelType", panelType);
    v("DestroyWhenClosed", DestroyWhenClosed);
    v("Cancelable", Cancelable);
  }

  virtual void OnDialogBecameVisible() = 0;
  virtual void OnBackPressed() = 0;
  virtual void OnClose() = 0;
  virtual void SetDataShow() {}
  virtual void Show() {}
  virtual void Hide() {}
  virtual void Show(const std::any& /*data*/) {}
  // The dialog's own reaction when the back key closes it.
  virtual void HandleOnBackKey() {}
  // Reports template settings the dialog cannot honour; `source` names the template.
  virtual void CheckTemplate(std::string_view /*source*/) const {}

  ::MenuType MenuType() const { return menuType; }
  ::PanelType PanelType() const { return panelType; }

  ::MenuType menuType = ::MenuType::Setup;
  ::PanelType panelType = ::PanelType::Loading;  // PopupMessage always draws at order 201
  std::function<void()> OnBackKey;                // carried with the dialog; the framework does not read it
  bool DestroyWhenClosed = true;
  bool Cancelable = true;  // carried with the dialog; the framework does not read it
};

template <class T>
class PopUpBase : public PopUpBase<> {
 public:
  static T* Instance() { return instance_.Get(); }

  void Fields(engine::FieldVisitor& v) override {
    PopUpBase<>::Fields(v);
    v("buttonClose", buttonClose);
    v("animator", animator);
    v("animationType", animationType);
    v("content", content);
    v("overlay", overlay);
    v("isPauseGame", isPauseGame);
    v("delayPause", delayPause);
    v("setDefaultTimeScale", setDefaultTimeScale);
    v("canEscapeKeyClose", canEscapeKeyClose);
  }

  void OnDialogBecameVisible() override {}
  void OnBackPressed() override {
    if (!CanEscapeKeyClose()) return;
    if (T* copy = Instance()) copy->CbOnClose.Invoke();
    Close();
  }
  // Closes the live copy at once, without the animation.
  void OnClose() override {
    T* copy = Instance();
    if (!copy) return;
    if (MenuManager* manager = MenuManagerFactory::GetMenuManager(copy->menuType)) manager->CloseDialog(copy);
  }
  void CheckTemplate(std::string_view source) const override {
    if (!IsKnownAnimation(animationType))
      Log::Error("[Menu] " + std::string(source) + ": animationType " + std::to_string(static_cast<int>(animationType)) +
                 " is neither NONE nor SCALE; the dialog opens and closes without animation");
  }

  // Lifecycle hooks.
  virtual void OnCreated() {
    instance_ = static_cast<T*>(this);
    if (engine::Button* button = buttonClose.Get()) {
      button->onClick.AddListener([self = engine::Handle<PopUpBase>(this)] {
        if (PopUpBase* s = self.Get()) s->Close();
      });
    }
  }
  virtual void OnActivated() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("idle");
    pause_.Activated(this, PauseSettings());
    backKeyListener_ = CbOnClose.AddListener([this] { HandleOnBackKey(); });
  }
  virtual void OnDeactivated() {
    CbOnDisable.Invoke();
    pause_.Deactivated(this, PauseSettings());
    CbOnClose.RemoveListener(backKeyListener_);
    backKeyListener_ = 0;
  }
  // The dialog reads its payload here.
  virtual void SetData(const std::any& /*data*/) {}

  // Plays the close animation of the live copy, then has the manager close it.
  void Close() {
    T* copy = Instance();
    if (!copy) return;
    copy->gameObject()->SetActive(true);
    copy->HideAnim([self = engine::Handle<T>(copy)] {
      if (T* c = self.Get()) c->Hided();
    });
  }
  // Plays the close animation, then deactivates the copy and runs `callback`. The manager is not told:
  // the dialog stays listed until it is opened again or its scene ends.
  void Close(std::function<void()> callback) {
    T* copy = Instance();
    if (!copy) return;
    copy->gameObject()->SetActive(true);
    copy->HideAnim([self = engine::Handle<T>(copy), callback = std::move(callback)] {
      if (T* c = self.Get()) c->gameObject()->SetActive(false);
      if (callback) callback();
    });
  }
  // Runs when the open animation ends: registers the dialog with its manager.
  virtual void Showed() {
    T* copy = Instance();
    if (!copy) return;
    if (MenuManager* manager = MenuManagerFactory::GetMenuManager(copy->menuType)) manager->OpenDialog(copy);
  }
  // Runs when the close animation ends.
  virtual void Hided() {
    T* copy = Instance();
    if (!copy) return;
    if (MenuManager* manager = MenuManagerFactory::GetMenuManager(copy->menuType)) manager->CloseDialog(copy);
  }
  void ShowAnim(std::function<void()> callback) {
    animation_.Show(animationType, gameObject(), content.Get(), overlay.Get(), std::move(callback));
  }
  void HideAnim(std::function<void()> callback) {
    animation_.Hide(animationType, gameObject(), content.Get(), overlay.Get(), std::move(callback));
  }
  bool CanEscapeKeyClose() const { return BackKeyAllowed(canEscapeKeyClose); }
  bool IsHoldingPause() const { return pause_.IsHolding(); }

  engine::Handle<engine::Button> buttonClose;  // optional; a click closes the dialog
  engine::Handle<engine::Animator> animator;   // optional; gets "idle" whenever the dialog becomes active
  PanelAnimationType animationType = PanelAnimationType::NONE;
  engine::Handle<engine::Transform> content;
  engine::Handle<engine::Image> overlay;
  bool isPauseGame = false;
  float delayPause = 0.0f;  // seconds of game time before the pause; 0 never pauses
  bool setDefaultTimeScale = false;
  bool canEscapeKeyClose = true;
  engine::UiEvent<> CbOnClose;    // run when the back key closes the dialog
  engine::UiEvent<> CbOnDisable;  // run whenever the dialog becomes inactive

 protected:
  void Awake() override { OnCreated(); }
  void OnEnable() override { OnActivated(); }
  void OnDisable() override { OnDeactivated(); }

  // Creates or re-activates the live copy at order 10 and registers it when the open animation ends.
  void Open() {
    T* copy = CopyForOpen();
    if (!copy) return;
    MenuManager::SetSortingOrder(copy, MenuManager::kOpeningDialogOrder);
    copy->ShowAnim([self = engine::Handle<T>(copy)] {
      if (T* c = self.Get()) c->Showed();
    });
  }
  // The same with a payload; registered at once, and again when the animation ends.
  void Open(const std::any& data) {
    T* copy = CopyForOpen();
    if (!copy) return;
    copy->SetData(data);
    if (MenuManager* manager = MenuManagerFactory::GetMenuManager(copy->menuType)) manager->OpenDialog(copy);
    copy->ShowAnim([self = engine::Handle<T>(copy)] {
      if (T* c = self.Get()) c->Showed();
    });
  }

 private:
  ScreenPause::Settings PauseSettings() const { return {isPauseGame, delayPause, setDefaultTimeScale}; }

  T* CopyForOpen() {
    MenuManager* manager = MenuManagerFactory::GetMenuManager(menuType);
    if (!manager || !MenuManagerFactory::Instance()) return nullptr;
    T* copy = Instance();
    if (!copy) {
      copy = manager->template CreateDialog<T>(gameObject()->name);
      if (copy) instance_ = copy;
    } else {
      copy->gameObject()->SetActive(true);
    }
    return copy;
  }

  static inline engine::Handle<T> instance_;
  ScreenAnimation animation_;
  ScreenPause pause_;
  int backKeyListener_ = 0;
};
