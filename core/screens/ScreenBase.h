#pragma once
// What menus and dialogs share. ScreenRoot is the part the managers see (MenuBase<> and PopUpBase<> add
// their own switches); ScreenBase<Root, Kind, T> holds the single live copy of screen class T,
// creates it from the catalogue, plays the open and close animations, holds the game paused while
// shown when asked to, wires the close button and routes the back key. Root is MenuBase<> or
// PopUpBase<>; Kind says how a copy is created, how the manager lets it go and what closes it by hand.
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

template <::MenuType DefaultMenuType>
class ScreenRoot : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("menuType", menuType);
    v("panelType", panelType);
    v("DestroyWhenClosed", DestroyWhenClosed);
  }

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

  ::MenuType menuType = DefaultMenuType;
  ::PanelType panelType = ::PanelType::Loading;
  bool DestroyWhenClosed = true;  // else a closed copy is deactivated and reused
};

template <class Root, class Kind, class T>
class ScreenBase : public Root {
 public:
  static T* Instance() { return instance_.Get(); }

  void Fields(engine::FieldVisitor& v) override {
    Root::Fields(v);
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

  void OnBackPressed() override {
    if (!CanEscapeKeyClose()) return;
    if (T* copy = Instance()) copy->CbOnClose.Invoke();
    Kind::Dismiss(*this);
  }
  // Closes the live copy at once, without the animation.
  void OnClose() override { UnlistCopy(); }
  void CheckTemplate(std::string_view source) const override {
    if (!IsKnownAnimation(animationType))
      Log::Error("[Menu] " + std::string(source) + ": animationType " + std::to_string(static_cast<int>(animationType)) +
                 " is neither NONE nor SCALE; the " + Kind::kNoun + " opens and closes without animation");
  }

  // Lifecycle hooks.
  virtual void OnCreated() {
    instance_ = static_cast<T*>(this);
    if (engine::Button* button = buttonClose.Get()) {
      button->onClick.AddListener([self = engine::Handle<ScreenBase>(this)] {
        if (ScreenBase* s = self.Get()) Kind::Dismiss(*s);
      });
    }
  }
  virtual void OnActivated() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("idle");
    pause_.Activated(this, PauseSettings());
    backKeyListener_ = CbOnClose.AddListener([this] { this->HandleOnBackKey(); });
  }
  virtual void OnDeactivated() {
    CbOnDisable.Invoke();
    pause_.Deactivated(this, PauseSettings());
    CbOnClose.RemoveListener(backKeyListener_);
    backKeyListener_ = 0;
  }
  // The screen reads its payload here.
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
  // Runs when the open animation ends.
  virtual void Showed() {}
  // Runs when the close animation ends.
  virtual void Hided() { UnlistCopy(); }
  void ShowAnim(std::function<void()> callback) {
    animation_.Show(animationType, this->gameObject(), content.Get(), overlay.Get(), std::move(callback));
  }
  void HideAnim(std::function<void()> callback) {
    animation_.Hide(animationType, this->gameObject(), content.Get(), overlay.Get(), std::move(callback));
  }
  bool CanEscapeKeyClose() const { return BackKeyAllowed(canEscapeKeyClose); }
  bool IsHoldingPause() const { return pause_.IsHolding(); }

  engine::Handle<engine::Button> buttonClose;  // optional; a click closes the screen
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

  // The live copy made ready to open: created from the catalogue of this template's manager, or
  // re-activated. `manager` receives that manager.
  T* CopyForOpen(MenuManager** manager = nullptr) {
    MenuManager* owner = MenuManagerFactory::GetMenuManager(this->menuType);
    if (manager) *manager = owner;
    if (!owner || !MenuManagerFactory::Instance()) return nullptr;
    T* copy = Instance();
    if (!copy) {
      copy = Kind::template Create<T>(*owner, this->gameObject()->name);
      if (copy) instance_ = copy;
    } else {
      copy->gameObject()->SetActive(true);
    }
    return copy;
  }
  static void PlayOpen(T* copy) {
    copy->ShowAnim([self = engine::Handle<T>(copy)] {
      if (T* c = self.Get()) c->Showed();
    });
  }
  void ForgetInstance() {
    if (instance_.Get() == this) instance_ = nullptr;
  }

 private:
  ScreenPause::Settings PauseSettings() const { return {isPauseGame, delayPause, setDefaultTimeScale}; }

  // Has the live copy's manager let it go at once.
  static void UnlistCopy() {
    T* copy = Instance();
    if (!copy) return;
    if (MenuManager* manager = MenuManagerFactory::GetMenuManager(copy->menuType)) Kind::Unlist(*manager, copy);
  }

  static inline engine::Handle<T> instance_;
  ScreenAnimation animation_;
  ScreenPause pause_;
  int backKeyListener_ = 0;
};
