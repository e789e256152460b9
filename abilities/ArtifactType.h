#pragma once
// One costume piece: six per set in the unit order Hunter, Swordman, Bowman, Hoplite, Priest, Cyclops,
// the four horse costumes, then the Egypt and Japan blocks.
#include <string>

enum class ArtifactType : int {
  None = -1,
  DemeterHunter = 0, DemeterSwordman, DemeterBowman, DemeterHoplite, DemeterPriest, DemeterCyclops,
  AchlysHunter = 6, AchlysSwordman, AchlysBowman, AchlysHoplite, AchlysPriest, AchlysCyclops,
  ChronosHunter = 12, ChronosSwordman, ChronosBowman, ChronosHoplite, ChronosPriest, ChronosCyclops,
  AresHunter = 18, AresSwordman, AresBowman, AresHoplite, AresPriest, AresCyclops,
  HadesHunter = 24, HadesSwordman, HadesBowman, HadesHoplite, HadesPriest, HadesCyclops,
  DefaultHunter = 30, DefaultSwordman, DefaultBowman, DefaultHoplite, DefaultPriest, DefaultCyclops,
  ChinaHunter = 36, ChinaSwordman, ChinaBowman, ChinaHoplite, ChinaPriest, ChinaCyclops,
  GermanyHunter = 42, GermanySwordman, GermanyBowman, GermanyHoplite, GermanyPriest, GermanyCyclops,
  SpainHunter = 48, SpainSwordman, SpainBowman, SpainHoplite, SpainPriest, SpainCyclops,
  RomanHunter = 54, RomanSwordman, RomanBowman, RomanHoplite, RomanPriest, RomanCyclops,
  JoanofArcHunter = 60, JoanofArcSwordman, JoanofArcBowman, JoanofArcHoplite, JoanofArcPriest, JoanofArcCyclops,
  HalloweenHunter = 66, HalloweenSwordman, HalloweenBowman, HalloweenHoplite, HalloweenPriest, HalloweenCyclops,
  ChrismasHunter = 72, ChrismasSwordman, ChrismasBowman, ChrismasHoplite, ChrismasPriest, ChrismasCyclops,
  HorseNone = 78,
  HorseIron = 79,
  HorseSilver = 80,
  HorseBronze = 81,
  EgyptHunter = 1000, EgyptSwordman, EgyptBowman, EgyptHoplite, EgyptPriest, EgyptCyclops,
  JapanHunter = 1100, JapanSwordman, JapanBowman, JapanHoplite, JapanPriest, JapanCyclops,
};

// The value's name, or its number for a value outside the list.
std::string ArtifactTypeName(ArtifactType type);
