/*
 * Plays a sound whenever the button on the same object is clicked. Awake adds a listener to the
 * button and keeps its id, and OnDestroy uses that id to take it off again. The sound is picked at
 * click time, so a changed clip list takes effect at once.
 */
#include "core/ButtonSoundFx.h"

#include "core/GameAudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(ButtonSoundFx, "ButtonSoundFx");

void ButtonSoundFx::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("soundFx", soundFx);
}

void ButtonSoundFx::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  // The button holds the callback, so it captures a handle rather than a bare pointer and does
  // nothing once this component is gone.
  engine::Handle<ButtonSoundFx> self = this;
  listener_ = button->onClick.AddListener([self] {
    if (ButtonSoundFx* fx = self.Get()) fx->PlayClickSound();
  });
}

void ButtonSoundFx::OnDestroy() {
  // The id stays -1 when Awake found no button, and then there is nothing to remove.
  if (auto* button = GetComponent<engine::Button>(); button && listener_ >= 0) button->onClick.RemoveListener(listener_);
}

void ButtonSoundFx::PlayClickSound() const {
  GameAudioManager* audio = GameAudioManager::Current();
  if (!audio) return;
  if (!soundFx.empty()) {
    // Own clips play at the button's position; the default pair is played without one.
    audio->PlayRandomSFX(soundFx, transform()->position());
  } else {
    audio->PlayRandomSFX(kDefaultClips);
  }
}
