/*
 * Connects two volume sliders to the audio manager. OnEnable fills and hooks them, and a change
 * that differs from the playing volume starts a routine which waits for the release and then
 * applies the slider's value. OnDisable unhooks both sliders and forgets the routine.
 */
#include "screens/settings/MusicSetting.h"

#include "core/GameAudioManager.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(MusicSetting, "MusicSetting");

void MusicSetting::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("musicSlider", musicSlider);
  v("soundSlider", soundSlider);
}

void MusicSetting::UpdateUI() {
  if (!DataUtility::IsValidRoamingData()) return;
  const SettingUserRoammingData& settings = DataUtility::RoammingData().Setting();
  if (engine::Slider* s = musicSlider.Get()) s->SetValue(settings.MusicValue(), false);
  if (engine::Slider* s = soundSlider.Get()) s->SetValue(settings.SoundValue(), false);
}

void MusicSetting::OnEnable() {
  // Comes before the listeners are added, so filling the sliders cannot reach the change handlers.
  UpdateUI();
  if (engine::Slider* s = musicSlider.Get())
    musicListener_ = s->onValueChanged.AddListener([this](float v) { OnValueMusicChange(v); });
  if (engine::Slider* s = soundSlider.Get())
    soundListener_ = s->onValueChanged.AddListener([this](float v) { OnValueSoundChange(v); });
}

void MusicSetting::OnDisable() {
  if (engine::Slider* s = musicSlider.Get()) s->onValueChanged.RemoveListener(musicListener_);
  if (engine::Slider* s = soundSlider.Get()) s->onValueChanged.RemoveListener(soundListener_);
  // The ids belong to this enable only; the next OnEnable gets new ones.
  musicListener_ = soundListener_ = 0;
  pending_ = {};
}

void MusicSetting::OnValueMusicChange(float value) {
  GameAudioManager* audio = GameAudioManager::Current();
  if (audio && value != audio->BgMusicVolume()) Restart(true);
}

void MusicSetting::OnValueSoundChange(float value) {
  GameAudioManager* audio = GameAudioManager::Current();
  if (audio && value != audio->SoundFxVolume()) Restart(false);
}

void MusicSetting::Restart(bool music) {
  // Every change during a drag replaces the waiting routine, so a long drag ends in one apply.
  if (pending_) StopCoroutine(pending_);
  pending_ = StartCoroutine(ApplyOnRelease(music));
}

engine::Routine MusicSetting::ApplyOnRelease(bool music) {
  co_await engine::WaitUntil([] { return !engine::Input::GetMouseButton(0); });
  // Cleared on waking, so a later Restart does not try to stop a routine that has already passed
  // its wait.
  pending_ = {};
  GameAudioManager* audio = GameAudioManager::Current();
  if (!audio) co_return;
  if (music) {
    // Reads the slider now, not at the time the routine started, so the final position counts.
    if (engine::Slider* s = musicSlider.Get()) audio->SetBgMusicVolume(s->value());
  } else if (engine::Slider* s = soundSlider.Get()) {
    audio->SetSoundFxVolume(s->value());
  }
}
