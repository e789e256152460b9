/*
 * Gives a quest target type its text name by using the enum's number as an index into a fixed
 * table. A number outside the table comes back as digits instead.
 */
#include "liveops/QuestTargetType.h"

#include <array>
#include <string_view>

std::string QuestTargetTypeName(QuestTargetType type) {
  // Position is the value: "None" is 0 and "ChrismasArtifact" is 51, so a name inserted in the
  // middle shifts every later one. Too many names fail to compile, but too few leave empty names
  // at the end.
  static constexpr std::array<std::string_view, 52> kNames = {
      "None",
      "Population",
      "Hunter",
      "SwordMan",
      "Bowman",
      "Hoplite",
      "Priest",
      "Cyclops",
      "Brasswick",
      "EasyMode",
      "NormalMode",
      "HardMode",
      "MagicBook",
      "HellNight",
      "Enemy",
      "ConsecutiveEasyMode",
      "ConsecutiveNormalMode",
      "ConsecutiveHardMode",
      "DemeterArtifact",
      "AchlysArtifact",
      "ChronosArtifact",
      "AresArtifact",
      "HadesArtifact",
      "HellMode",
      "OlympusMode",
      "Hermes",
      "Achilles",
      "Zeus",
      "NotUseMagicBook",
      "ChinaArtifact",
      "GermanyArtifact",
      "SpainArtifact",
      "RomanArtifact",
      "JoanofArcArtifact",
      "DeerhornsArtemis",
      "TheseussCourage",
      "ArrowOfPhiloctetes",
      "BestowOfAthena",
      "SpellOfHera",
      "HermesSummon",
      "AchillesSummon",
      "BattlecryOfHephaestus",
      "TheAuraOfZeus",
      "Gold",
      "Chest",
      "Skill",
      "PlayEasyMode",
      "PlayNormalMode",
      "PlayHardMode",
      "LevelSkillReached",
      "HallowenArtifact",
      "ChrismasArtifact",
  };
  const int value = static_cast<int>(type);
  // 51 is the last value with a name; 52 returns "52".
  if (value >= 0 && value < static_cast<int>(kNames.size())) return std::string(kNames[static_cast<size_t>(value)]);
  return std::to_string(value);
}
