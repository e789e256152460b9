/*
 * Converts between AllTroopName values and template names through one table indexed by the enum's
 * number. Name reads by index and Parse searches for the exact text, while FromTemplateName first
 * tries the name without its costume prefix, so a costumed troop maps to its plain one. The tables
 * are constant, and unknown input gives an empty view or no value.
 */
#include "battle/units/AllTroopName.h"

#include <array>

namespace {

// A name's position is its enum number, so a new troop needs the same place here and in the enum.
// The array size catches a surplus name at compile time, but a missing one would shift those after
// it and leave an empty view at the end.
constexpr std::array<std::string_view, AllTroopNames::Count> kNames = {
    "Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops", "Clubman", "DemonWolf", "CyclopsPolyphemus",
    "ArmyOfCirce", "Circe", "Helios", "Poseidon", "Laestrygonians", "Chimera", "Dragonide", "Ghoul", "Golem",
    "Harpy", "Hydra", "Orge", "Skeleton", "Werewolf", "HarpyFly", "Chimera4Leg", "Werewolf4Leg", "Persia_Bowman",
    "Persia_Cavalry", "Persia_Clubman", "Persia_Cyclops", "Persia_Hoplite", "Persia_Priest", "Persia_Swordman",
    "Persia_Woman_Bowman", "Persia_Woman_Hoplite", "Persia_Hunter", "Chap4_Swordman", "Chap4_Bowman",
    "Chap4_Hoplite", "Chap4_Monster", "Chap4_Rhino", "Chap4_Priest", "Chap4_Xerxes", "Chap4_Hunter", "Hermes",
    "China_Hunter", "China_SwordMan", "China_Bowman", "China_Hoplite", "China_Priest", "China_Cyclops",
    "China_Clubman", "Germany_Hunter", "Germany_Bowman", "Germany_SwordMan", "Germany_Hoplite", "Germany_Priest",
    "Germany_Cyclops", "Germany_Clubman", "Spain_Hunter", "Spain_SwordMan", "Spain_Bowman", "Spain_Hoplite",
    "Spain_Priest", "Spain_Cyclops", "Spain_Clubman", "Roman_Hunter", "Roman_SwordMan", "Roman_Bowman",
    "Roman_Hoplite", "Roman_Priest", "Roman_Cyclops", "Roman_Clubman", "Venus", "Godhades", "JoanofArc_SwordMan",
    "JoanofArc_Bowman", "JoanofArc_Hoplite", "JoanofArc_Priest", "JoanofArc_Cyclops", "JoanofArc_Hunter",
    "JoanofArc_Clubman", "Theban_Swordman", "Theban_Swordman_A", "Theban_Bowman", "Theban_Bowman_A",
    "Theban_Hoplite", "Theban_Hoplite_A", "Theban_Priest", "Theban_Priest_A", "Theban_Cyclops",
    "Theban_Cyclops_A", "Theban_Hunter", "Samnite", "Sagittarius", "Theban_Throwman", "Samnite_test", "Clavamus",
    "Halloween_SwordMan", "Halloween_Bowman", "Halloween_Hoplite", "Halloween_Priest", "Halloween_Cyclops",
    "Halloween_Clubman", "Halloween_Hunter", "Noel_Bowman", "Noel_Clubman", "Noel_Cyclops", "Noel_Hoplite",
    "Noel_Hunter", "Noel_Priest", "Noel_SwordMan", "Egypt_Hunter", "Egypt_SwordMan", "Egypt_Bowman",
    "Egypt_Hoplite", "Egypt_Priest", "Egypt_Clubman", "Egypt_Cyclops", "Japan_Hunter", "Japan_SwordMan",
    "Japan_Bowman", "Japan_Hoplite", "Japan_Priest", "Japan_Clubman", "Japan_Cyclops", "Egypt_God",
};

// The costume sets whose troops have templates of their own, named "<Set>_<Troop>".
constexpr std::array<std::string_view, 9> kCostumePrefixes = {"China_",     "Germany_",   "Spain_",
                                                              "Roman_",     "JoanofArc_", "Halloween_",
                                                              "Noel_",      "Egypt_",     "Japan_"};

}  // namespace

namespace AllTroopNames {

std::string_view Name(AllTroopName name) {
  int i = static_cast<int>(name);
  // The range test also catches negative numbers, before the cast to an unsigned index.
  return i >= 0 && i < Count ? kNames[static_cast<size_t>(i)] : std::string_view();
}

// Upper and lower case count: "SwordMan" is found, "Swordman" is not.
std::optional<AllTroopName> Parse(std::string_view text) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == text) return static_cast<AllTroopName>(i);
  return std::nullopt;
}

// "China_Hunter" gives Hunter, though Parse alone would give China_Hunter. "Egypt_God" leaves
// "God", which is no troop, so the whole name is parsed and gives Egypt_God. "Persia_Bowman" has
// no listed prefix and stays itself.
std::optional<AllTroopName> FromTemplateName(std::string_view templateName) {
  for (std::string_view prefix : kCostumePrefixes) {
    if (templateName.size() > prefix.size() && templateName.starts_with(prefix)) {
      if (auto base = Parse(templateName.substr(prefix.size()))) return base;
      // No prefix in the list begins with another, so after one match the rest cannot match.
      break;
    }
  }
  return Parse(templateName);
}

}  // namespace AllTroopNames
