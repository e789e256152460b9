#pragma once
// One row of a stage leaderboard: place, flag, name, time and magic books, on a border by place.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/StageRankingItem.h"

class UIStageRankingItem : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultFlag = "Country/default";

  void Fields(engine::FieldVisitor& v) override;
  void SetData(const StageRankingItem& item);

  // "N/A" below 0, else the place from 1.
  static std::string NumberText(int64_t rank);
  // "HH:MM:SS" of whole hours, minutes and seconds; "00:00:00" for 0 or less.
  static std::string TimeText(int64_t seconds);
  // The flag of a two-lower-case-letter code that has one; the neutral flag otherwise.
  static std::string FlagPath(const std::string& countryCode);
  // The border of the place: its own for the first places, the last one for every other (and none).
  static size_t BorderIndex(int64_t rank, size_t borders);

  engine::Handle<engine::Image> bgBorder;
  engine::Handle<engine::Text> textNumber;
  engine::Handle<engine::Image> imageCountry;
  engine::Handle<engine::Text> textUserName;
  engine::Handle<engine::Text> textTime;
  engine::Handle<engine::Text> textMagicBook;
  std::vector<std::string> spriteBorder;
};
