/*
 * Opens and closes a panel through its animation and hangs pause, the back key and the open and
 * close events on the panel's activation. SetActive(), which skips the animation, therefore still
 * runs that bookkeeping when it changes the panel's state. PanelOpen and PanelClose keep the panel
 * controller's stack current, and OnEscape() asks that stack whether this panel may close.
 */
#include "core/screens/Panel.h"

#include "core/EventDispatcher.h"
#include "core/Log.h"
#include "core/screens/PanelController.h"
#include "core/screens/ScreenBack.h"

void Panel::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("buttonClose", buttonClose);
  v("animator", animator);
  v("animationType", animationType);
  v("content", content);
  v("overlay", overlay);
  v("setDefaultTimeScale", setDefaultTimeScale);
  v("isPauseGame", isPauseGame);
  v("delayPause", delayPause);
  v("canEscapeKeyClose", canEscapeKeyClose);
}

bool Panel::CanEscapeKeyClose() const { return BackKeyAllowed(canEscapeKeyClose); }

void Panel::Open(const std::any& data) {
  // The data goes in before the animation starts, so it is in place when Show() runs.
  SetData(data);
  animation_.Show(animationType, gameObject(), content.Get(), overlay.Get(),
                  [self = engine::Handle<Panel>(this)] {
                    if (Panel* p = self.Get()) {
                      p->gameObject()->SetActive(true);
                      p->Show();
                    }
                  });
}

void Panel::Close(std::function<void()> callback) {
  // The handle allows for the panel being destroyed during the animation: then neither CbOnClose
  // nor callback runs. Otherwise the panel is deactivated first, so both run after OnDeactivated()
  // has done its work.
  animation_.Hide(animationType, gameObject(), content.Get(), overlay.Get(),
                  [self = engine::Handle<Panel>(this), callback = std::move(callback)] {
                    Panel* p = self.Get();
                    if (!p) return;
                    p->gameObject()->SetActive(false);
                    p->CbOnClose.Invoke();
                    p->Hide();
                    if (callback) callback();
                  });
}

void Panel::SetActive(bool value) { gameObject()->SetActive(value); }

void Panel::StopAnimation() { animation_.Stop(); }

void Panel::OnCreated() {
  if (!IsKnownAnimation(animationType))
    Log::Error("[Menu] Panel " + gameObject()->name + ": animationType " +
               std::to_string(static_cast<int>(animationType)) +
               " is neither NONE nor SCALE; it opens and closes without animation");
  if (engine::Button* button = buttonClose.Get()) {
    button->onClick.AddListener([self = engine::Handle<Panel>(this)] {
      if (Panel* p = self.Get()) p->Close();
    });
  }
}

void Panel::OnActivated() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("idle");
  pause_.Activated(this, PauseSettings());
  // Whether the panel answers the back key is decided as it becomes active.
  if (CanEscapeKeyClose() && !listeningEscape_) {
    // The flag keeps the panel from registering twice and tells later code whether there is a
    // listener to remove.
    EventDispatcher::Instance().RegisterListener(EventID::InputKeyCodeEscape, this, &Panel::OnEscape);
    listeningEscape_ = true;
  }
  EventDispatcher::Instance().PostEvent(this, EventID::PanelOpen);
}

void Panel::OnDeactivated() {
  CbOnDisable.Invoke();
  pause_.Deactivated(this, PauseSettings());
  // Always, even if a guide step started meanwhile: a closed panel must not answer later presses.
  if (listeningEscape_) {
    EventDispatcher::Instance().RemoveListener(EventID::InputKeyCodeEscape, this, &Panel::OnEscape);
    listeningEscape_ = false;
  }
  EventDispatcher::Instance().PostEvent(this, EventID::PanelClose);
}

void Panel::OnDestroy() {
  // Covers destruction while the listener is still registered; after OnDeactivated() the flag is
  // false and nothing is removed.
  if (listeningEscape_) EventDispatcher::Instance().RemoveListener(EventID::InputKeyCodeEscape, this, &Panel::OnEscape);
  listeningEscape_ = false;
}

void Panel::OnEscape(engine::Component*, const std::any&) {
  PanelController* controller = PanelController::Instance();
  // With no controller, or with an empty stack, the press closes this panel. If escapable panels A
  // and B opened in that order, A is refused while B is still stacked.
  if (!controller || controller->IsPanelLastStack(this)) Close();
}
