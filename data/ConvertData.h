#pragma once
// Conversions between the id spaces that name the same things: an artifact is one cloth set worn by one
// unit class, a treasure item is an artifact or a story book, a quest target names a unit class, a mode
// or a set, and each cloth set has a full-set book. Ids outside their enumerations log and fall back
// (−1, None or Demeter as each conversion says). Plus a few small helpers (random draws, price texts,
// strings, enumeration lists). No state.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/ArtifactType.h"
#include "abilities/MagicBookType.h"
#include "abilities/TroopClothSets.h"
#include "battle/DifficultyType.h"
#include "battle/units/UnitType.h"
#include "data/PriorityUnitType.h"
#include "engine/core/Random.h"
#include "liveops/QuestTargetType.h"
#include "screens/TreasureItems.h"

class ConvertData {
 public:
  // Artifacts, sets and units.
  static UnitType GetUnitTypeArtifact(ArtifactType artifact);
  static TroopClothSets GetTroopsClothSetsArtifact(ArtifactType artifact);
  static ArtifactType GetArtifactType(TroopClothSets set, UnitType unit);
  static ArtifactType GetArtifactDefault(UnitType unit);
  static PriorityUnitType GetPriorityType(UnitType unit);
  static MagicBookType GetMagicBookType(TroopClothSets set);
  // True for HorseNone to HorseBronze (78..81).
  static bool IsHorseArtifact(ArtifactType artifact);

  // Treasure items.
  static TroopClothSets GetTroopsClothSetsTreasure(TreasureItems item);
  static MagicBookType GetMagicBookType(TreasureItems item);

  // Quest targets.
  static UnitType GetUnitType(QuestTargetType target);
  static TroopClothSets GetClothType(QuestTargetType target);
  static bool IsCampaignMode(QuestTargetType target);
  static bool IsPlayCampaignMode(QuestTargetType target);
  static bool IsConsecutiveCampaignMode(QuestTargetType target);
  static bool IsDifficultyValid(DifficultyType difficulty, QuestTargetType target);

  // enhanceLevel / 10, truncated towards zero.
  static int GetSkillLevel(int enhanceLevel) { return enhanceLevel / 10; }
  // A uniform draw in [0, 1] is below p.
  static bool GetBool(float p, engine::RandomStream& stream = engine::Random::Simulation());
  // Uniform in [min, max], both ends included.
  static float GetRandom(float min, float max, engine::RandomStream& stream = engine::Random::Simulation());
  // The first character in upper case (ASCII); "" unchanged.
  static std::string CapitalizeFirstLetter(std::string_view s);
  // The store price before a discount of percentChange percent, written like the store's price text:
  // with 50, "$4.99" becomes "$8.99" and "120 kr" becomes "240 kr". A text without a number that parses
  // is logged and returned unchanged.
  static std::string ChangePriceLocal(std::string_view localPrice, float percentChange);
  // The store's price text of the product by name; "" unless purchasing is initialised and knows it.
  static std::string GetPriceLocalize(std::string_view productName);

  // Enumeration lists, in value order, for the game's enumerations (EnumInfo below).
  template <class T>
  static int EnumCount();
  template <class T>
  static std::vector<T> EnumToList();
  template <class T>
  static std::vector<int> EnumToListInt();
  template <class T>
  static std::vector<std::string> EnumToListString();
  // A uniform position in [0, EnumCount<T>()) (a position, not a value).
  template <class T>
  static int RandomEnum(engine::RandomStream& stream = engine::Random::Simulation());
};

// The values and names of an enumeration that ConvertData lists.
template <class T>
struct EnumInfo;

template <>
struct EnumInfo<TroopClothSets> {
  static constexpr std::array<int, 16> values = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1000, 1001};
  static std::string Name(TroopClothSets v) { return TroopClothSetsName(v); }
};
template <>
struct EnumInfo<UnitType> {
  static constexpr std::array<int, 11> values = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  static std::string Name(UnitType v) { return UnitTypeName(v); }
};
template <>
struct EnumInfo<MagicBookType> {
  static constexpr std::array<int, 24> values = {-1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  static std::string Name(MagicBookType v) { return MagicBookTypeName(v); }
};
template <>
struct EnumInfo<QuestTargetType> {
  static constexpr std::array<int, 52> values = [] {
    std::array<int, 52> a{};
    for (int i = 0; i < 52; ++i) a[static_cast<size_t>(i)] = i;
    return a;
  }();
  static std::string Name(QuestTargetType v) { return QuestTargetTypeName(v); }
};

template <class T>
int ConvertData::EnumCount() {
  return static_cast<int>(EnumInfo<T>::values.size());
}
template <class T>
std::vector<T> ConvertData::EnumToList() {
  std::vector<T> out;
  for (int v : EnumInfo<T>::values) out.push_back(static_cast<T>(v));
  return out;
}
template <class T>
std::vector<int> ConvertData::EnumToListInt() {
  return std::vector<int>(EnumInfo<T>::values.begin(), EnumInfo<T>::values.end());
}
template <class T>
std::vector<std::string> ConvertData::EnumToListString() {
  std::vector<std::string> out;
  for (int v : EnumInfo<T>::values) out.push_back(EnumInfo<T>::Name(static_cast<T>(v)));
  return out;
}
template <class T>
int ConvertData::RandomEnum(engine::RandomStream& stream) {
  return stream.Range(0, EnumCount<T>());
}
