/*
 * Turns translation keys, items and artifact sets into the texts the game shows. Lookups go
 * through Service, which fills its tables at the first request, then through GetText, where an
 * absent term is logged; the key-based formatting calls put their arguments into what GetText
 * found. Item and reward lines are built from those calls, while set names, badges and stage names
 * are fixed words that pass through no table. Everything is static, and the one service is the
 * state they share.
 */
#include "core/GameLocalize.h"

#include "core/Log.h"
#include "core/ScriptLocalization.h"

namespace {
// TroopClothSets values.
constexpr int kClothNone = 0, kDemeter = 1, kAchlys = 2, kChronos = 3, kAres = 4, kHades = 5, kChina = 6,
              kGermany = 7, kSpain = 8, kRoman = 9, kJoanofArc = 10, kHalloween = 11, kNoel = 12, kHourse = 13,
              kEgypt = 1000, kJapan = 1001;
// QuestTargetType values.
constexpr int kEasyMode = 9, kNormalMode = 10, kHardMode = 11;

// Names a set for GetTroopClothName and its error line. A value without a name gives its number,
// so 14 reads "14".
std::string ClothSetName(int cloth) {
  switch (cloth) {
    case kClothNone: return "None";
    case kDemeter: return "Demeter";
    case kAchlys: return "Achlys";
    case kChronos: return "Chronos";
    case kAres: return "Ares";
    case kHades: return "Hades";
    case kChina: return "China";
    case kGermany: return "Germany";
    case kSpain: return "Spain";
    case kRoman: return "Roman";
    case kJoanofArc: return "JoanofArc";
    case kHalloween: return "Halloween";
    case kNoel: return "Noel";
    case kHourse: return "Hourse";
    case kEgypt: return "Egypt";
    case kJapan: return "Japan";
    default: return std::to_string(cloth);
  }
}
}  // namespace

platform::Localization& GameLocalize::Service() {
  static platform::Localization service;
  static bool loaded = false;
  if (!loaded) {
    // The flag is raised before the load, so a folder that gives no tables is not read again at
    // each lookup.
    loaded = true;
    if (service.empty()) service.LoadFolder(kTableFolder);
  }
  return service;
}

// A term whose text is empty comes back empty without a warning; only an absent one is logged.
std::string GameLocalize::GetText(std::string_view key) {
  if (std::optional<std::string> text = Service().Translate(key)) return *text;
  Log::Warning("[Localize] Term not found: " + std::string(key));
  return {};
}

std::string GameLocalize::GetTextUI(std::string_view key) { return GetText("ui/" + std::string(key)); }

std::string GameLocalize::GetTextFormatArgs(std::string_view key, std::span<const platform::FormatArg> args) {
  std::string text = GetText(key);
  // GetText has already logged an absent term, so no format is tried and no second line is
  // written.
  if (text.empty()) return text;
  std::string error;
  if (std::optional<std::string> formatted = platform::TextFormat::Format(text, args, &error)) return *formatted;
  Log::Error("[Localize] Text format error: " + std::string(key) + " (" + error + ")");
  return text;
}

// Formats text already in hand: no key is looked up, and the error line quotes the pattern itself.
std::string GameLocalize::StringFormatArgs(std::string_view content, std::span<const platform::FormatArg> args) {
  std::string error;
  if (std::optional<std::string> formatted = platform::TextFormat::Format(content, args, &error)) return *formatted;
  Log::Error("[Localize] String format error: " + error + " in \"" + std::string(content) + "\"");
  return std::string(content);
}

// Type 3 with id 7 reads the term "ui/item_name_3_7".
std::string GameLocalize::GetItemName(const BaseItem& item) {
  return GetText("ui/item_name_" + std::to_string(item.type) + "_" + std::to_string(item.id));
}

std::string GameLocalize::GetItemName(const std::vector<BaseItem>& items) {
  std::string out;
  for (const BaseItem& item : items) out += GetItemName(item) + "\n";
  return out;
}

std::string GameLocalize::GetRewardDescription(const BaseItem& item) {
  std::string name = GetItemName(item);
  switch (item.ItemType()) {
    case ItemType::Coin:
    case ItemType::Exp:
    case ItemType::MagicBook:
    case ItemType::TreaSureChest:
    case ItemType::PandoraChest:
      // The quantity is the first argument and the name the second; translated patterns have to
      // keep to that order of arguments.
      return GetTextFormat("ui/reward_quantity_format", item.quantity, name);
    case ItemType::Artifact:
      return name;
    default:
      Log::Error("[Localize] Not implement itemType: " + ItemTypeName(item.ItemType()));
      return name;
  }
}

std::string GameLocalize::GetRewardDescription(const std::vector<BaseItem>& items) {
  std::string out;
  for (const BaseItem& item : items) out += GetRewardDescription(item) + "\n";
  return out;
}

std::string GameLocalize::GetClassTypeDescription(TroopClothSets cloth) {
  switch (static_cast<int>(cloth)) {
    case kHades:
    case kSpain:
    case kRoman: return "SR";
    case kHalloween:
    case kNoel: return "HOT";
    case kEgypt:
    case kJapan: return "NEW";
    default: return {};
  }
}

// Some sets are shown under another name than ClothSetName gives them: kChina is "SunTzu" here.
std::string GameLocalize::GetTroopClothName(TroopClothSets troopCloth) {
  switch (int cloth = static_cast<int>(troopCloth)) {
    case kClothNone:
    case kDemeter:
    case kAchlys:
    case kChronos:
    case kAres:
    case kHades:
    case kJoanofArc:
    case kHalloween: return ClothSetName(cloth);
    case kChina: return "SunTzu";
    case kGermany: return "Hermann";
    case kSpain: return "ElCid";
    case kRoman: return "Julius Caesar";
    case kNoel: return "Christmas";
    case kEgypt: return "Osiris";
    case kJapan: return "Takeda Shingen";
    default:
      Log::Error("[Localize] Not implement: " + ClothSetName(cloth));
      return {};
  }
}

// Place names hang on exact counts: 12 gives "12 (Troy)", 13 only "13". A quest whose count
// changes loses its place name unless the case here changes too.
std::string GameLocalize::GetQuestStageDescription(int maxCount) {
  std::string text = std::to_string(maxCount);
  switch (maxCount) {
    case 12: return text + " (Troy)";
    case 26: return text + " (Ithaca )";
    case 40: return text + " (Marathon)";
    case 53: return text + " (Thermopylae)";
    default: return text;
  }
}

// Only the three mode targets have a text; other targets give the empty text without a log line.
std::string GameLocalize::GetQuestStageDescription(QuestTargetType targetType) {
  switch (static_cast<int>(targetType)) {
    case kEasyMode: return ScriptLocalization::ui::easy();
    case kNormalMode: return ScriptLocalization::ui::normal();
    case kHardMode: return ScriptLocalization::ui::hard();
    default: return {};
  }
}
