#pragma once
// What a treasure chest can hold: coins, the Demeter to Hades artifacts (six per set in unit order),
// and the story magic books.
#include <string>

enum class TreasureItems : int {
  Coins = 0,
  DemeterHunter = 1, DemeterSwordman, DemeterBowman, DemeterHoplite, DemeterPriest, DemeterCyclops,
  AchlysHunter = 7, AchlysSwordman, AchlysBowman, AchlysHoplite, AchlysPriest, AchlysCyclops,
  ChronosHunter = 13, ChronosSwordman, ChronosBowman, ChronosHoplite, ChronosPriest, ChronosCyclops,
  AresHunter = 19, AresSwordman, AresBowman, AresHoplite, AresPriest, AresCyclops,
  HadesHunter = 25, HadesSwordman, HadesBowman, HadesHoplite, HadesPriest, HadesCyclops,
  DeerhornsArtemis = 31,
  TheseussCourage = 32,
  ArrowOfPhiloctetes = 33,
  BestowOfAthena = 34,
  SpellOfHera = 35,
  HermesSummon = 36,
  AchillesSummon = 37,
  BattlecryOfHephaestus = 38,
  TheAuraOfZeus = 39,
};

std::string TreasureItemsName(TreasureItems item);
