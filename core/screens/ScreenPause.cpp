#include "core/screens/ScreenPause.h"

#include "core/GameSetup.h"
#include "data/ConfigConstants.h"

void ScreenPause::Activated(engine::Behaviour* owner, const Settings& s) {
  if (s.isPauseGame && s.delayPause > 0.0f) {
    owner->CancelInvoke(kInvokeTag);
    // Delayed calls end with their behaviour, so `this` (a member of it) outlives the call.
    owner->Invoke(kInvokeTag, [this] { Take(); }, s.delayPause);
  } else if (s.setDefaultTimeScale) {
    if (GameSetup* setup = GameSetup::Instance()) setup->SetTimeScale(ConfigConstants::DefaultTimeScale);
  }
}

void ScreenPause::Deactivated(engine::Behaviour* owner, const Settings& s) {
  if (!s.isPauseGame || s.delayPause <= 0.0f) return;
  owner->CancelInvoke(kInvokeTag);
  Release();
}

void ScreenPause::Take() {
  Release();
  // Without a root object the battle's unit manager would be paused instead; it does not exist yet.
  if (GameSetup* setup = GameSetup::Instance()) {
    hold_ = setup->HoldPause();
    holder_ = setup;
  }
}

void ScreenPause::Release() {
  if (GameSetup* setup = holder_.Get(); setup && hold_ != 0) setup->ReleasePause(hold_);
  hold_ = 0;
  holder_ = nullptr;
}
