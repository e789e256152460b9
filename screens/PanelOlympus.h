#pragma once
// The Olympus challenge's daily coin caps, kept per stage: the coins still to be won today and the start
// of the four-hour window in which the cap last changed. (The Olympus menu itself is not built yet.)
#include <string>

#include "core/DateTime.h"

class PanelOlympus {
 public:
  static constexpr const char* kLastDayPrefix = "OLYMPUS_LASTDAY_";

  // The saved coins still obtainable on the stage, or the stage's coinPerDay when none is saved
  // (0 for a stage the Olympus asset does not list).
  static int GetMaxCoinDrop(int stageIndex);
  // Stores max(0, coinRemain) and stamps the stage's window.
  static void SetMaxCoinDrop(int stageIndex, int coinRemain);
  // The start of the current window: the start of today on the game's local clock plus whole windows.
  static DateTime GetNextTimeReset();
  // The stage's stamp; the start of the current window when none (or an unreadable one) is stored.
  static DateTime GetOlympusLastDay(int stageIndex);
  static void UpdateOlympusLastDay(int stageIndex);
};
