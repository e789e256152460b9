#pragma once
// One skill row of the character view: icon, level, texts, the enhance progress toward the next level,
// the cost icons and the upgrade button (inside gameobjectUpgrade, hidden at the cap).
#include <functional>
#include <string>
#include <vector>

#include "data/BaseItem.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UISmallIcon;

class UICharacterSkillItem : public engine::Behaviour {
 public:
  static constexpr double kFillDuration = 0.15;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  int SkillIndex() const { return skillIndex; }
  void SetData(bool canUpgradeSkill, int skillIndex, const std::string& sprite, const std::string& name, int level,
               int enhanceLevel, int maxEnhanceLevel, const std::vector<BaseItem>& spentItems,
               const std::string& description, const std::string& details,
               std::function<void(UICharacterSkillItem*)> onClickUpgrade);
  // Fills the progress toward the new enhance level (full on a new skill level), then calls onComplete.
  void PlayEffectUpgrade(int enhanceLevel, std::function<void()> onComplete);
  void SetActive(bool shown);

  engine::Handle<engine::Image> imageSkill, imageLevelProcess;
  engine::Handle<engine::Text> textLevel, textName, textDescription, textDetails, textProcessLevel, textMaxLevel;
  std::vector<engine::Handle<UISmallIcon>> uiSpentItems;
  engine::Handle<engine::GameObject> gameobjectUpgrade;
  engine::Handle<engine::Button> btn;
  std::string spriteUpgrade, spriteUpgradeDisable;

  std::function<void(UICharacterSkillItem*)> onClickUpgrade;

 private:
  int skillIndex = 0;
};
