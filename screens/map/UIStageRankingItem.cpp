/*
 * Turns one ranking entry into the texts and pictures of a row. SetData passes the rank, time and
 * country code through static helpers, which use no row state and choose the fallbacks for values
 * that can't be shown.
 */
#include "screens/map/UIStageRankingItem.h"

#include "core/PathObjectConstants.h"
#include "core/TimeManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/Sprite.h"

ENGINE_REGISTER_COMPONENT(UIStageRankingItem, "UIStageRankingItem");

void UIStageRankingItem::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("bgBorder", bgBorder);
  v("textNumber", textNumber);
  v("imageCountry", imageCountry);
  v("textUserName", textUserName);
  v("textTime", textTime);
  v("textMagicBook", textMagicBook);
  v("spriteBorder", spriteBorder);
}

// Ranks count from 0: rank 0 reads "1", rank 9 reads "10" and rank -1 reads "N/A".
std::string UIStageRankingItem::NumberText(int64_t rank) { return rank < 0 ? "N/A" : std::to_string(rank + 1); }

std::string UIStageRankingItem::TimeText(int64_t seconds) {
  return seconds <= 0 ? "00:00:00" : TimeManager::FormatSecondsToHHMMSS(seconds);
}

std::string UIStageRankingItem::FlagPath(const std::string& code) {
  // A code from a reply names a resource only in this exact form.
  const bool wellFormed = code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
  // The code becomes part of a resource path, so "US" or "usa" falls back before a path is built.
  if (!wellFormed) return kDefaultFlag;
  std::string path = PathObjectConstants::GetCountry(code);
  // A well-formed code may still have no picture, so the sprite is looked up first.
  return engine::Resources::Exists<engine::Sprite>(path) ? path : kDefaultFlag;
}

size_t UIStageRankingItem::BorderIndex(int64_t rank, size_t borders) {
  // Tested first because borders - 1 would wrap round on an unsigned 0.
  if (borders == 0) return 0;
  // With 4 borders, ranks 0, 1 and 2 get their own, while 3, 50 and -1 share index 3.
  return rank >= 0 && rank < static_cast<int64_t>(borders) - 1 ? static_cast<size_t>(rank) : borders - 1;
}

void UIStageRankingItem::SetData(const StageRankingItem& item) {
  if (engine::Text* t = textNumber.Get()) t->SetText(NumberText(item.Rank));
  if (engine::Image* flag = imageCountry.Get()) flag->SetSprite(FlagPath(item.countryCode));
  if (engine::Text* t = textUserName.Get()) {
    // Other players' names are shown as typed, never as markup.
    t->SetSupportRichText(false);
    t->SetText(item.userName);
  }
  if (engine::Text* t = textMagicBook.Get()) t->SetText(std::to_string(item.magicBookUse));
  if (engine::Text* t = textTime.Get()) t->SetText(TimeText(item.timePlaySeconds));
  // BorderIndex gives 0 for an empty list too, so the list must be tested before it is indexed.
  if (engine::Image* border = bgBorder.Get(); border && !spriteBorder.empty())
    border->SetSprite(spriteBorder[BorderIndex(item.Rank, spriteBorder.size())]);
}
