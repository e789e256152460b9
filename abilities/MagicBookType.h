#pragma once
// A magic book: the nine story books, then one full-set book per artifact set.
#include <string>

enum class MagicBookType : int {
  None = -1,
  DeerhornsArtemis = 0,
  TheseussCourage = 1,
  ArrowOfPhiloctetes = 2,
  BestowOfAthena = 3,
  SpellOfHera = 4,
  HermesSummon = 5,
  AchillesSummon = 6,
  BattlecryOfHephaestus = 7,
  TheAuraOfZeus = 8,
  FullDemeter = 9,
  FullAchlys = 10,
  FullChronos = 11,
  FullAres = 12,
  FullHades = 13,
  FullChina = 14,
  FullGermany = 15,
  FullSpain = 16,
  FullRoman = 17,
  FullJoanofArc = 18,
  FullHalloween = 19,
  FullChrismas = 20,
  FullEgypt = 21,
  FullJapan = 22,
};

std::string MagicBookTypeName(MagicBookType type);
