#pragma once
// The artifact (costume) set a unit class wears; artifact-set definitions and prices are keyed by it.
#include <array>
#include <string>

enum class TroopClothSets : int {
  None = 0,
  Demeter = 1,
  Achlys = 2,
  Chronos = 3,
  Ares = 4,
  Hades = 5,
  China = 6,
  Germany = 7,
  Spain = 8,
  Roman = 9,
  JoanofArc = 10,
  Halloween = 11,
  Noel = 12,
  Hourse = 13,
  Egypt = 1000,
  Japan = 1001,
};

// The value's name, or its number for a value outside the list.
std::string TroopClothSetsName(TroopClothSets set);

// The five god sets and the two seasonal sets, numbered as in TroopClothSets.
enum class TroopClothSetGods : int { Demeter = 1, Achlys = 2, Chronos = 3, Ares = 4, Hades = 5 };
enum class TroopClothSetSpeicals : int { Halloween = 11, Noel = 12 };

struct TroopClothSetsHelper {
  // Every set a unit can wear, in the order the screens list them (the horse's is not one).
  static constexpr std::array<TroopClothSets, 15> TroopSets = {
      TroopClothSets::None,    TroopClothSets::Demeter, TroopClothSets::Achlys,    TroopClothSets::Chronos,
      TroopClothSets::Ares,    TroopClothSets::Hades,   TroopClothSets::China,     TroopClothSets::Germany,
      TroopClothSets::Spain,   TroopClothSets::Roman,   TroopClothSets::JoanofArc, TroopClothSets::Halloween,
      TroopClothSets::Noel,    TroopClothSets::Egypt,   TroopClothSets::Japan};
  // The historical armies' sets.
  static constexpr std::array<TroopClothSets, 7> Humans = {TroopClothSets::China,     TroopClothSets::Germany,
                                                           TroopClothSets::Spain,     TroopClothSets::Roman,
                                                           TroopClothSets::JoanofArc, TroopClothSets::Egypt,
                                                           TroopClothSets::Japan};
  static constexpr bool IsGod(TroopClothSets set) {
    return static_cast<int>(set) >= static_cast<int>(TroopClothSetGods::Demeter) &&
           static_cast<int>(set) <= static_cast<int>(TroopClothSetGods::Hades);
  }
};
