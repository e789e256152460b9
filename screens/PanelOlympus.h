#pragma once
// The Olympus menu: one entry per Olympus stage with its icon, description, the coins still to be won
// and the count-down to the cap's refill; choosing one starts its battle. Its static functions keep the
// daily coin caps per stage: the coins still to be won and the start of the four-hour window in which
// the cap last changed, stored as Unix seconds of the game's local clock (so a language or device clock
// change cannot shift it).
#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/screens/SimpleMenuBase.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

class OlympusAsset;

class PanelOlympus : public SimpleMenuBase<PanelOlympus> {
 public:
  static constexpr const char* kLastDayPrefix = "OLYMPUS_LASTDAY_";

  // The saved coins still obtainable on the stage, or the stage's coinPerDay when none is saved
  // (0 for a stage the Olympus asset does not list).
  static int GetMaxCoinDrop(int stageIndex);
  // Stores max(0, coinRemain) and stamps the stage's window.
  static void SetMaxCoinDrop(int stageIndex, int coinRemain);
  // The start of the current window: the last boundary strictly before now, counted from the start of
  // today on the game's local clock.
  static DateTime GetNextTimeReset();
  static int64_t CurrentWindowStartSeconds();
  // The stage's stamp; the start of the current window when none (or an unreadable one) is stored.
  static DateTime GetOlympusLastDay(int stageIndex);
  static int64_t OlympusLastDaySeconds(int stageIndex);
  static void UpdateOlympusLastDay(int stageIndex);

  // The entry labels.
  static std::string CoinText(int coins);
  static std::string CooldownText(int64_t secondsLeft);

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;

  // Starts the Olympus battle of that stage (from 0).
  void ChoosenLevel(int index);
  // One tick of the count-down: labels, and the refill of caps whose window has ended.
  void RefreshEntries();

  engine::Handle<engine::Button> prototypeEntryButton;
  std::vector<engine::Handle<engine::Button>> items;  // one per stage, in asset order

 private:
  engine::Routine CountDown();
  const OlympusAsset* olympusData = nullptr;
};
