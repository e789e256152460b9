#pragma once
// The game's front over the translation service: plain and formatted lookups that never fail loudly,
// item names and reward lines, artifact-set names and badges, quest-stage texts. A term that no language
// holds gives the empty text and one "[Localize]" line naming it; a pattern that does not format gives
// the unformatted text.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseItem.h"
#include "platform/localisation/Localization.h"
#include "platform/localisation/TextFormat.h"

// Defined with their subsystems; only their int values are read here.
enum class TroopClothSets : int;
enum class QuestTargetType : int;

class GameLocalize {
 public:
  static constexpr const char* kTableFolder = "Localization";

  // The service behind every lookup; its tables load from kTableFolder on first use.
  static platform::Localization& Service();

  static std::string GetText(std::string_view key);
  static std::string GetTextUI(std::string_view key);

  template <class... Args>
  static std::string GetTextFormat(std::string_view key, const Args&... args) {
    const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
    return GetTextFormatArgs(key, list);
  }
  static std::string GetTextFormatArgs(std::string_view key, std::span<const platform::FormatArg> args);

  template <class... Args>
  static std::string StringFormat(std::string_view content, const Args&... args) {
    const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
    return StringFormatArgs(content, list);
  }
  static std::string StringFormatArgs(std::string_view content, std::span<const platform::FormatArg> args);

  // "ui/item_name_<type>_<id>".
  static std::string GetItemName(const BaseItem& item);
  // Each name followed by a line break.
  static std::string GetItemName(const std::vector<BaseItem>& items);
  static std::string GetRewardDescription(const BaseItem& item);
  static std::string GetRewardDescription(const std::vector<BaseItem>& items);

  // "SR", "HOT", "NEW" or "".
  static std::string GetClassTypeDescription(TroopClothSets cloth);
  static std::string GetTroopClothName(TroopClothSets troopCloth);
  static std::string GetQuestStageDescription(int maxCount);
  static std::string GetQuestStageDescription(QuestTargetType targetType);
};
