/*
 * Fills one skill row from values the caller has worked out and passes upgrade clicks back to it.
 * SetData writes the whole row and replaces the click callback. PlayEffectUpgrade only animates
 * the bar; the texts and costs change at the next SetData.
 */
#include "screens/character/UICharacterSkillItem.h"

#include "data/DataUtility.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "screens/common/UISmallIcon.h"

ENGINE_REGISTER_COMPONENT(UICharacterSkillItem, "UICharacterSkillItem");

namespace {
void Show(engine::Component* c, bool shown) {
  if (c && c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
}
}  // namespace

void UICharacterSkillItem::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("imageSkill", imageSkill);
  v("textLevel", textLevel);
  v("textName", textName);
  v("textDescription", textDescription);
  v("textDetails", textDetails);
  v("textProcessLevel", textProcessLevel);
  v("uiSpentItems", uiSpentItems);
  v("textMaxLevel", textMaxLevel);
  v("gameobjectUpgrade", gameobjectUpgrade);
  v("btn", btn);
  v("imageLevelProcess", imageLevelProcess);
  v("spriteUpgrade", spriteUpgrade);
  v("spriteUpgradeDisable", spriteUpgradeDisable);
  v("SkillIndex", skillIndex);
}

void UICharacterSkillItem::Start() {
  // Added once; the callback is read at click time, so SetData can swap it without binding again.
  if (engine::Button* b = btn.Get()) b->onClick.AddListener([this] {
      if (onClickUpgrade) onClickUpgrade(this);
    });
}

void UICharacterSkillItem::SetData(bool canUpgradeSkill, int index, const std::string& sprite, const std::string& name,
                                   int level, int enhanceLevel, int maxEnhanceLevel,
                                   const std::vector<BaseItem>& spentItems, const std::string& description,
                                   const std::string& details, std::function<void(UICharacterSkillItem*)> onClick) {
  onClickUpgrade = std::move(onClick);
  skillIndex = index;
  if (engine::Image* i = imageSkill.Get()) i->SetSprite(sprite);
  if (engine::Text* t = textName.Get()) t->SetText(name);
  if (engine::Text* t = textDescription.Get()) t->SetText(description);
  if (engine::Text* t = textDetails.Get()) t->SetText(details);
  // Levels count from 0 in the data and from 1 on screen.
  if (engine::Text* t = textLevel.Get()) t->SetText(std::to_string(level + 1));
  if (engine::Text* t = textProcessLevel.Get())
    t->SetText(std::to_string(enhanceLevel) + "/" + std::to_string(maxEnhanceLevel));
  if (engine::Image* fill = imageLevelProcess.Get()) {
    // Stops a fill left from PlayEffectUpgrade, which would otherwise overwrite the amount set
    // next.
    engine::Tweens::Kill(fill);
    // Ten enhance levels make one bar: 23 shows 0.3 and 20 shows 0. Adding 10 before the second
    // remainder keeps a negative value in range, so -3 gives 0.7.
    fill->SetFillAmount(static_cast<float>(((enhanceLevel % 10) + 10) % 10) / 10.0f);
  }
  for (size_t k = 0; k < uiSpentItems.size(); ++k) {
    UISmallIcon* icon = uiSpentItems[k].Get();
    if (!icon) continue;
    // Icons beyond the cost list are hidden, and costs beyond the available icons are not drawn.
    Show(icon, k < spentItems.size());
    if (k < spentItems.size()) icon->SetData(spentItems[k]);
  }
  // When the skill can't be upgraded, both the progress and the maximum label stay hidden.
  const bool below = canUpgradeSkill && enhanceLevel < maxEnhanceLevel;
  Show(textProcessLevel.Get(), below);
  if (engine::GameObject* g = gameobjectUpgrade.Get()) g->SetActive(below);
  Show(textMaxLevel.Get(), canUpgradeSkill && enhanceLevel >= maxEnhanceLevel);
  // Missing items only change the button's sprite; the click still reaches the callback.
  if (engine::Button* b = btn.Get())
    if (auto* image = b->gameObject()->GetComponent<engine::Image>())
      image->SetSprite(DataUtility::GetNotEnoughtItems(spentItems).empty() ? spriteUpgrade : spriteUpgradeDisable);
}

// Without a bar image the callback runs at once, so a caller waiting for it still continues.
void UICharacterSkillItem::PlayEffectUpgrade(int enhanceLevel, std::function<void()> onComplete) {
  engine::Image* fill = imageLevelProcess.Get();
  if (!fill) {
    if (onComplete) onComplete();
    return;
  }
  // A multiple of ten fills the bar completely: 20 animates to 1, whereas SetData then shows 0 for
  // the new level.
  const int e = enhanceLevel % 10;
  engine::Tweens::Kill(fill);
  engine::Tweens::Fill(fill, e == 0 ? 1.0f : static_cast<float>(e) / 10.0f, kFillDuration).OnComplete(std::move(onComplete));
}

void UICharacterSkillItem::SetActive(bool shown) {
  if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}
