/*
 * Switches the battle between normal and fast time from one button and keeps the icon in step with
 * the player's setting. A press flips the setting and Load then applies it, so Load is the one
 * place here that touches the icon and the time scale. Load also runs a frame after the button is
 * enabled and when the purchase event names the speed-up product.
 */
#include "battle/ui/ButtonSpeedUp.h"

#include "battle/BattlefieldController.h"
#include "battle/GameModeType.h"
#include "core/EventDispatcher.h"
#include "core/GameSetup.h"
#include "core/screens/BattleSceneManager.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/GameIAP.h"

ENGINE_REGISTER_COMPONENT(ButtonSpeedUp, "ButtonSpeedUp");

void ButtonSpeedUp::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("speedUpBtn", speedUpBtn);
  v("icon", icon);
  v("spriteX2", spriteX2);
  v("spriteX1", spriteX1);
  v("spriteLock", spriteLock);
}

void ButtonSpeedUp::Awake() {
  // The listener holds a handle, not a bare pointer, so a press after this component is gone does
  // nothing.
  if (engine::Button* b = speedUpBtn.Get())
    b->onClick.AddListener([self = engine::Handle<ButtonSpeedUp>(this)] {
      if (ButtonSpeedUp* s = self.Get()) s->OnClick();
    });
}

void ButtonSpeedUp::OnEnable() {
  // Leaves before registering or loading anything; listening_ stays false, so OnDisable has no
  // listener to remove.
  if (BattlefieldController::ModeIndex == static_cast<int>(GameModeType::Tournament)) {
    gameObject()->SetActive(false);
    return;
  }
  EventDispatcher::Instance().RegisterListener(EventID::InApppPurchased, this, &ButtonSpeedUp::OnPurchased);
  listening_ = true;
  StartCoroutine(LoadNextFrame());
}

void ButtonSpeedUp::OnDisable() {
  if (listening_) EventDispatcher::Instance().RemoveListener(EventID::InApppPurchased, this, &ButtonSpeedUp::OnPurchased);
  listening_ = false;
}

engine::Routine ButtonSpeedUp::LoadNextFrame() {
  co_await engine::NextFrame{};
  Load();
}

void ButtonSpeedUp::Load() {
  const SettingUserRoammingData& setting = DataUtility::RoammingData().Setting();
  engine::Image* image = icon.Get();
  // While locked, only the icon changes: the return comes before the time scale, which keeps its
  // current value.
  if (!setting.CanSpeedUpBattle()) {
    if (image) image->SetSprite(spriteLock);
    return;
  }
  const bool fast = setting.SpeedUpBattle();
  if (image) image->SetSprite(fast ? spriteX2 : spriteX1);
  if (GameSetup* setup = GameSetup::Instance())
    setup->SetTimeScale(fast ? ConfigConstants::SpeedUpTimeScale : ConfigConstants::DefaultTimeScale);
}

void ButtonSpeedUp::OnClick() {
  SettingUserRoammingData& setting = DataUtility::RoammingData().Setting();
  if (!setting.CanSpeedUpBattle()) {
    if (BattleSceneManager* m = BattleSceneManager::Instance()) m->ShowPanel(PanelType::PopupSpeedUp);
    return;
  }
  // The flip has to come before Load, which reads the setting again to choose sprite and scale.
  setting.SetSpeedUpBattle(!setting.SpeedUpBattle());
  Load();
}

void ButtonSpeedUp::OnPurchased(engine::Component*, const std::any& param) {
  // The pointer form of any_cast gives null for another type, so an unexpected payload is ignored
  // instead of throwing.
  const std::string* product = std::any_cast<std::string>(&param);
  if (product && *product == GameIAP::kProductSpeedUp) Load();
}
