/*
 * Keeps one saved setting, the switch's icon and the warriors' spell chance in agreement. A press
 * changes the setting and calls Load, and the AutoSkillEnable event calls Load as well, so Load is
 * the single place where the setting takes effect. Listeners are added in OnEnable and taken off
 * in OnDisable.
 */
#include "battle/ui/UIButtonAutoSkill.h"

#include "battle/BattlefieldController.h"
#include "battle/managers/UnitManager.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopWarrior.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/screens/MenuManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelType.h"
#include "core/screens/PopupMessageData.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/remoteconfig/GameRemoteConfig.h"

ENGINE_REGISTER_COMPONENT(UIButtonAutoSkill, "UIButtonAutoSkill");

void UIButtonAutoSkill::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("btn", btn);
  v("icon", icon);
  v("spriteEnable", spriteEnable);
  v("spriteDisable", spriteDisable);
}

bool UIButtonAutoSkill::CanOpen() {
  GameRemoteConfig& remote = GameRemoteConfig::Instance();
  // Until the remote data is synced the switch counts as available; after that a chance of exactly
  // 0 hides it.
  return !remote.IsSyncData() || remote.GetCampaignAllySpellChange(0.0f) > 0.0f;
}

void UIButtonAutoSkill::OnEnable() {
  if (engine::Button* b = btn.Get())
    clickListener_ = b->onClick.AddListener([self = engine::Handle<UIButtonAutoSkill>(this)] {
      if (UIButtonAutoSkill* s = self.Get()) s->OnClick();
    });
  // The object switches itself off before loading or registering for the event, so a hidden switch
  // does not touch the warriors' chances.
  if (!CanOpen()) {
    gameObject()->SetActive(false);
    return;
  }
  Load();
  EventDispatcher::Instance().RegisterListener(EventID::AutoSkillEnable, this, &UIButtonAutoSkill::OnAutoSkillEnable);
}

void UIButtonAutoSkill::OnDisable() {
  // An id of 0 means no click listener was added, for instance because the button handle was
  // empty.
  if (engine::Button* b = btn.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
  EventDispatcher::Instance().RemoveListener(EventID::AutoSkillEnable, this, &UIButtonAutoSkill::OnAutoSkillEnable);
}

void UIButtonAutoSkill::OnAutoSkillEnable(engine::Component*, const std::any&) { Load(); }

void UIButtonAutoSkill::Load() {
  const bool on = DataUtility::RoammingData().Setting().AutoSkillEnable();
  if (engine::Image* i = icon.Get()) i->SetSprite(on ? spriteEnable : spriteDisable);
  UnitManager* units = UnitManager::Instance();
  if (!units) return;
  // Switching off writes a chance of 0, which replaces the one set earlier. The loop reaches only
  // the troops found at this moment, so it has to run again to cover later ones.
  const float chance = on ? BattlefieldController::GetAllySpellChance() : 0.0f;
  for (Troop* troop : units->FindTroopsAll(BattlefieldController::PLAYER_TEAM))
    if (dynamic_cast<TroopWarrior*>(troop)) troop->SetSpellCastChance(chance);
}

void UIButtonAutoSkill::OnClick() {
  SettingUserRoammingData& setting = DataUtility::RoammingData().Setting();
  // The setting can be toggled only once auto skill is unlocked; otherwise it stays unchanged and
  // a notice names the unlock stage.
  if (setting.CanAutoSkill()) {
    setting.SetAutoSkillEnable(!setting.AutoSkillEnable());
    Load();
    return;
  }
  if (MenuManager* setup = MenuManagerFactory::GetMenuManager(MenuType::Setup)) {
    setup->ShowPanel(PanelType::PopupMessage,
                     PopupMessageData(PopupMessageType::Notice, GameLocalize::GetText("ui/notice"),
                                      GameLocalize::GetTextFormat("ui/unlock_auto_skill_description",
                                                                  ConfigConstants::StageUnlockAutoSkill)));
  }
}
