/*
 * Translates between the game's id enumerations by arithmetic on their numeric values, and builds
 * a few price, text and random results. Artifact ids up to 77 lie in blocks of six, one place per
 * unit class, so the remainder gives the unit, the division gives the set, and GetArtifactType
 * puts both together again. The ranges are literal numbers, so renumbering an enumeration changes
 * results without a compile error. Some conversions log an id they do not cover; others silently
 * answer None or a default.
 */
#include "data/ConvertData.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "core/Log.h"
#include "engine/core/JsonMath.h"
#include "engine/core/Log.h"
#include "platform/localisation/TextCase.h"
#include "services/GameIAP.h"

namespace {
int V(ArtifactType a) { return static_cast<int>(a); }
int V(TroopClothSets s) { return static_cast<int>(s); }
int V(UnitType u) { return static_cast<int>(u); }
int V(QuestTargetType t) { return static_cast<int>(t); }

// Both to the game log and to the platform's error log.
void LogNotImplemented(const std::string& name) {
  Log::Error("Not implement: " + name);
  engine::Debug::LogError("Not implement: " + name);
}

// The shortest text of a float, as the store's number would be written.
std::string ShortFloatText(float value) {
  nlohmann::json j = engine::JsonFloat(value);
  std::string text = j.dump();
  // A whole float dumps with a trailing ".0". Without the cut, a raised price of 8 with the tail
  // ".99" would read "8.0.99".
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

// Whether the number part of a price parses: plain ("4.99", "4,99") or with grouping ("1,299.99").
bool ParsesAsNumber(const std::string& number) {
  // strtod stops at the first character it cannot use and still returns a value, so in the C
  // locale "4,99" would pass as 4. Comparing end with the end of the text accepts only a full
  // match.
  auto parsesWhole = [](const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
  };
  if (parsesWhole(number)) return true;
  std::string dotted = number;
  for (char& c : dotted)
    if (c == ',') c = '.';
  if (parsesWhole(dotted)) return true;
  // Needed for "1,299.99": as "1.299.99" it stops at the second dot, while "1299.99" without
  // commas parses.
  std::string ungrouped;
  for (char c : number)
    if (c != ',') ungrouped += c;
  return parsesWhole(ungrouped);
}
}  // namespace

// Unit classes 1 to 6 repeat in every block: artifact 38 gives 38 % 6 + 1 = 3, and 1002 gives 1002
// - 999 = 3. The horse costumes 78 to 81 share one unit, so the remainder rule must stop at 77.
UnitType ConvertData::GetUnitTypeArtifact(ArtifactType artifact) {
  const int a = V(artifact);
  if (a >= 0 && a <= 77) return static_cast<UnitType>(a % 6 + 1);
  if (a >= 78 && a <= 81) return UnitType::TavrinHorse;
  if (a >= 1000 && a <= 1005) return static_cast<UnitType>(a - 999);
  if (a >= 1100 && a <= 1105) return static_cast<UnitType>(a - 1099);
  LogNotImplemented(ArtifactTypeName(artifact));
  return UnitType::None;
}

// The block 30 to 35 has no set, so the ids on either side need their own formulas: 29 gives 29 /
// 6 + 1 = 5 and 36 gives 0 / 6 + 6 = 6. An unknown id falls back to Demeter, a real set, so only
// the log tells the two apart.
TroopClothSets ConvertData::GetTroopsClothSetsArtifact(ArtifactType artifact) {
  const int a = V(artifact);
  if (a >= 0 && a <= 29) return static_cast<TroopClothSets>(a / 6 + 1);
  if (a >= 30 && a <= 35) return TroopClothSets::None;
  if (a >= 36 && a <= 77) return static_cast<TroopClothSets>((a - 36) / 6 + 6);
  if (a >= 78 && a <= 81) return TroopClothSets::Hourse;
  if (a >= 1000 && a <= 1005) return TroopClothSets::Egypt;
  if (a >= 1100 && a <= 1105) return TroopClothSets::Japan;
  LogNotImplemented(ArtifactTypeName(artifact));
  return TroopClothSets::Demeter;
}

// Reverses the two lookups above for units 1 to 6. Each offset is the first id of the set's block
// minus one: China with unit 3 gives 3 + 35 = 38, which leads back to unit 3. Other units, and the
// set Hourse through the default branch, give None without a log.
ArtifactType ConvertData::GetArtifactType(TroopClothSets set, UnitType unit) {
  const int u = V(unit);
  const bool troop = u >= 1 && u <= 6;
  auto block = [&](int offset) { return troop ? static_cast<ArtifactType>(u + offset) : ArtifactType::None; };
  switch (set) {
    case TroopClothSets::None: return block(29);
    case TroopClothSets::Demeter: return block(-1);
    case TroopClothSets::Achlys: return block(5);
    case TroopClothSets::Chronos: return block(11);
    case TroopClothSets::Ares: return block(17);
    case TroopClothSets::Hades: return block(23);
    case TroopClothSets::China: return block(35);
    case TroopClothSets::Germany: return block(41);
    case TroopClothSets::Spain: return block(47);
    case TroopClothSets::Roman: return block(53);
    case TroopClothSets::JoanofArc: return block(59);
    case TroopClothSets::Halloween: return block(65);
    case TroopClothSets::Noel: return block(71);
    // Gods (above 6) have no Egypt or Japan piece either.
    case TroopClothSets::Egypt: return block(999);
    case TroopClothSets::Japan: return block(1099);
    default: return ArtifactType::None;
  }
}

ArtifactType ConvertData::GetArtifactDefault(UnitType unit) {
  const int u = V(unit);
  return u >= 1 && u <= 6 ? static_cast<ArtifactType>(u + 29) : ArtifactType::None;
}

PriorityUnitType ConvertData::GetPriorityType(UnitType unit) {
  const int u = V(unit);
  return u >= 0 && u <= 6 ? static_cast<PriorityUnitType>(u + 1) : PriorityUnitType::Default;
}

// Set values 1 to 12 land on book values 9 to 20, just past the 0 to 8 that the treasure overload
// returns. Egypt and Japan lie outside that run.
MagicBookType ConvertData::GetMagicBookType(TroopClothSets set) {
  const int s = V(set);
  if (s >= 1 && s <= 12) return static_cast<MagicBookType>(s + 8);
  if (set == TroopClothSets::Egypt) return MagicBookType::FullEgypt;
  if (set == TroopClothSets::Japan) return MagicBookType::FullJapan;
  return MagicBookType::None;
}

bool ConvertData::IsHorseArtifact(ArtifactType artifact) {
  const int a = V(artifact);
  return a >= 78 && a <= 81;
}

TroopClothSets ConvertData::GetTroopsClothSetsTreasure(TreasureItems item) {
  const int t = static_cast<int>(item);
  // Treasure ids start at 1, so one is taken off before dividing: 6 gives 5 / 6 + 1 = 1, and 7
  // gives 6 / 6 + 1 = 2.
  if (t >= 1 && t <= 30) return static_cast<TroopClothSets>((t - 1) / 6 + 1);
  LogNotImplemented(TreasureItemsName(item));
  return TroopClothSets::Demeter;
}

MagicBookType ConvertData::GetMagicBookType(TreasureItems item) {
  const int t = static_cast<int>(item);
  if (t >= 31 && t <= 39) return static_cast<MagicBookType>(t - 31);
  Log::Error("[Data] Not implement treasure: " + TreasureItemsName(item));
  return MagicBookType::None;
}

UnitType ConvertData::GetUnitType(QuestTargetType target) {
  const int t = V(target);
  // Targets 2 to 7 follow the unit classes 1 to 6 in order, so 4 gives unit 3.
  if (t >= 2 && t <= 7) return static_cast<UnitType>(t - 1);
  if (target == QuestTargetType::Brasswick) return UnitType::TavrinHorse;
  return UnitType::None;
}

TroopClothSets ConvertData::GetClothType(QuestTargetType target) {
  switch (target) {
    case QuestTargetType::DemeterArtifact: return TroopClothSets::Demeter;
    case QuestTargetType::AchlysArtifact: return TroopClothSets::Achlys;
    case QuestTargetType::ChronosArtifact: return TroopClothSets::Chronos;
    case QuestTargetType::AresArtifact: return TroopClothSets::Ares;
    case QuestTargetType::HadesArtifact: return TroopClothSets::Hades;
    case QuestTargetType::ChinaArtifact: return TroopClothSets::China;
    case QuestTargetType::GermanyArtifact: return TroopClothSets::Germany;
    case QuestTargetType::SpainArtifact: return TroopClothSets::Spain;
    case QuestTargetType::RomanArtifact: return TroopClothSets::Roman;
    case QuestTargetType::JoanofArcArtifact: return TroopClothSets::JoanofArc;
    case QuestTargetType::HallowenArtifact: return TroopClothSets::Halloween;
    case QuestTargetType::ChrismasArtifact: return TroopClothSets::Noel;
    default: return TroopClothSets::None;
  }
}

bool ConvertData::IsCampaignMode(QuestTargetType target) {
  const int t = V(target);
  return t >= 9 && t <= 11;
}

bool ConvertData::IsPlayCampaignMode(QuestTargetType target) {
  const int t = V(target);
  return t >= 46 && t <= 48;
}

bool ConvertData::IsConsecutiveCampaignMode(QuestTargetType target) {
  const int t = V(target);
  return t >= 15 && t <= 17;
}

// Each difficulty fits one target in each of the three campaign ranges above, at the same place:
// EASY takes 9, 46 and 15, the first of each. NONE fits every target.
bool ConvertData::IsDifficultyValid(DifficultyType difficulty, QuestTargetType target) {
  const int t = V(target);
  switch (difficulty) {
    case DifficultyType::NONE: return true;
    case DifficultyType::EASY: return t == 9 || t == 46 || t == 15;
    case DifficultyType::NORMAL: return t == 10 || t == 47 || t == 16;
    case DifficultyType::HARD: return t == 11 || t == 48 || t == 17;
    default: return false;
  }
}

bool ConvertData::GetBool(float p, engine::RandomStream& stream) { return stream.value() < p; }

float ConvertData::GetRandom(float min, float max, engine::RandomStream& stream) { return stream.Range(min, max); }

std::string ConvertData::CapitalizeFirstLetter(std::string_view s) { return platform::UpperFirst(s); }

std::string ConvertData::GetPriceLocalize(std::string_view productName) {
  return GameIAP::Instance().GetLocalizePriceString(productName);
}

// Scales only the leading digits and puts the rest back as it was. "$4.99" at 30 percent splits
// into head "4" and tail ".99"; 4 / 0.7 = 5.71 rounds to 6, giving "$6.99". Failures are thrown
// inside the try, so one handler logs them and returns the text untouched.
std::string ConvertData::ChangePriceLocal(std::string_view localPrice, float percentChange) {
  const std::string text(localPrice);
  try {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const size_t first = text.find_first_of("0123456789");
    if (first == std::string::npos) throw std::invalid_argument("[Data] Price without a number: " + text);
    const size_t last = text.find_last_of("0123456789");
    const std::string number = text.substr(first, last - first + 1);

    std::string tail;
    for (size_t i = number.size(); i-- > 0;) {
      if (!isDigit(number[i])) {
        tail = number.substr(i);
        break;
      }
    }
    size_t headEnd = 0;
    while (headEnd < number.size() && isDigit(number[headEnd])) ++headEnd;
    const std::string head = number.substr(0, headEnd);

    if (!ParsesAsNumber(number)) throw std::invalid_argument("[Data] Price number does not parse: " + number);
    // The negated comparison refuses NaN too. At 100 the division below would be by zero, and
    // above 100 the price would turn negative.
    if (!(percentChange < 100.0f)) throw std::invalid_argument("[Data] Discount of 100 % or more");

    const float headValue = static_cast<float>(std::strtod(head.c_str(), nullptr));
    const float value = std::nearbyint(headValue / (1.0f - percentChange / 100.0f));
    if (!std::isfinite(value)) throw std::invalid_argument("[Data] Price out of range: " + text);
    return text.substr(0, first) + ShortFloatText(value) + tail + text.substr(last + 1);
  } catch (const std::exception& e) {
    Log::Exception(e);
    return text;
  }
}
