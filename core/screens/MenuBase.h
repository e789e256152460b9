#pragma once
// Menus: full screens stacked by their manager. MenuBase<> is the root the managers hold. MenuBase<T>
// holds the single live copy of screen class T: the manager calls Show, Hide and OnClose on the
// template, which forwards to the copy (creating it from the catalogue when there is none). It plays
// the open and close animations, holds the game paused while shown when asked to, wires the close
// button and routes the back key. Screens override the lifecycle hooks and call the base version.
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
class MenuBase<void> : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("menuType", menuType);
    v("panelType", panelType);
    v("DestroyWhenClosed", DestroyWhenClosed);
    v("DisableMenusUnderneath", DisableMenusUnderneath);
  }

  virtual void OnMenuBecameVisible() = 0;
  virtual void OnMenuBecameInvisible() = 0;
  virtual void OnBackPressed() = 0;
  virtual void OnClose() = 0;
  virtual void Hide() {}
  virtual void Show(const std::any& /*data*/) {}
  // The screen's own reaction when the back key closes it.
  virtual void HandleOnBackKey() {}
  // Reports template settings the screen cannot honour; `source` names the template.
  virtual void CheckTemplate(std::string_view /*source*/) const {}

  ::MenuType MenuType() const { return menuType; }
  ::PanelType PanelType() const { return panelType; }

  ::MenuType menuType = ::MenuType::Menu;
  ::PanelType panelType = ::PanelType::Loading;
  bool DestroyWhenClosed = true;       // else a closed copy is deactivated and reused
  bool DisableMenusUnderneath = true;  // opening it deactivates the menus below
};

template <class T>
class MenuBase : public MenuBase<> {
 public:
  static T* Instance() { return instance_.Get(); }

  void Fields(engine::FieldVisitor& v) override {
    MenuBase<>::Fields(v);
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

  void OnMenuBecameVisible() override { gameObject()->SetActive(true); }
  void OnMenuBecameInvisible() override {}
  void OnBackPressed() override {
    if (!CanEscapeKeyClose()) return;
    if (T* copy = Instance()) copy->CbOnClose.Invoke();
    Hide();
  }
  // Closes the live copy at once, without the animation.
  void OnClose() override {
    T* copy = Instance();
    if (!copy) return;
    if (MenuManager* manager = MenuManagerFactory::GetMenuManager(copy->menuType)) manager->CloseMenu(copy);
  }
  void CheckTemplate(std::string_view source) const override {
    if (!IsKnownAnimation(animationType))
      Log::Error("[Menu] " + std::string(source) + ": animationType " + std::to_string(static_cast<int>(animationType)) +
                 " is neither NONE nor SCALE; the screen opens and closes without animation");
  }

  // Lifecycle hooks.
  virtual void OnCreated() {
    instance_ = static_cast<T*>(this);
    if (engine::Button* button = buttonClose.Get()) {
      button->onClick.AddListener([self = engine::Handle<MenuBase>(this)] {
        if (MenuBase* s = self.Get()) s->Hide();
      });
    }
  }
  virtual void OnDestroyed() {
    if (instance_.Get() == this) instance_ = nullptr;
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
  // The screen reads its payload here.
  virtual void SetData(const std::any& /*data*/) {}

  // Creates or re-activates the live copy, stacks it and plays its open animation.
  void Open() { OpenWith(nullptr); }
  void Open(const std::any& data) { OpenWith(&data); }
  // Plays the close animation of the live copy, then has the manager close it.
  void Close() {
    T* copy = Instance();
    if (!copy) return;
    copy->gameObject()->SetActive(true);
    copy->HideAnim([self = engine::Handle<T>(copy)] {
      if (T* c = self.Get()) c->Hided();
    });
  }
  // Runs when the open animation ends.
  virtual void Showed() {}
  // Runs when the close animation ends.
  virtual void Hided() {
    T* copy = Instance();
    if (!copy) return;
    if (MenuManager* manager = MenuManagerFactory::GetMenuManager(copy->menuType)) manager->CloseMenu(copy);
  }
  void ShowAnim(std::function<void()> callback) {
    animation_.Show(animationType, gameObject(), content.Get(), overlay.Get(), std::move(callback));
  }
  void HideAnim(std::function<void()> callback) {
    animation_.Hide(animationType, gameObject(), content.Get(), overlay.Get(), std::move(callback));
  }
  bool CanEscapeKeyClose() const { return BackKeyAllowed(canEscapeKeyClose); }
  bool IsHoldingPause() const { return pause_.IsHolding(); }

  engine::Handle<engine::Button> buttonClose;  // optional; a click hides the screen
  engine::Handle<engine::Animator> animator;   // optional; gets "idle" whenever the screen becomes active
  PanelAnimationType animationType = PanelAnimationType::NONE;
  engine::Handle<engine::Transform> content;  // the body the SCALE animation pops
  engine::Handle<engine::Image> overlay;      // the dim background the SCALE animation fades
  bool isPauseGame = false;
  float delayPause = 0.0f;  // seconds of game time before the pause; 0 never pauses
  bool setDefaultTimeScale = false;
  bool canEscapeKeyClose = true;
  // Run when the back key closes the screen; holds the screen's HandleOnBackKey while it is active.
  engine::UiEvent<> CbOnClose;
  // Run whenever the screen becomes inactive.
  engine::UiEvent<> CbOnDisable;

 protected:
  void Awake() override { OnCreated(); }
  void OnEnable() override { OnActivated(); }
  void OnDisable() override { OnDeactivated(); }
  void OnDestroy() override { OnDestroyed(); }

 private:
  ScreenPause::Settings PauseSettings() const { return {isPauseGame, delayPause, setDefaultTimeScale}; }

  void OpenWith(const std::any* data) {
    MenuManager* manager = MenuManagerFactory::GetMenuManager(menuType);
    if (!manager || !MenuManagerFactory::Instance()) return;
    T* copy = Instance();
    if (!copy) {
      copy = manager->template CreateInstance<T>(gameObject()->name);
      if (!copy) return;
      instance_ = copy;
    } else {
      copy->gameObject()->SetActive(true);
    }
    if (data) copy->SetData(*data);
    manager->OpenMenu(copy);
    copy->ShowAnim([self = engine::Handle<T>(copy)] {
      if (T* c = self.Get()) c->Showed();
    });
  }

  static inline engine::Handle<T> instance_;
  ScreenAnimation animation_;
  ScreenPause pause_;
  int backKeyListener_ = 0;
};
