#pragma once
// The tournament's view of the device. The player id is the device identifier.
#include <functional>
#include <string>

#include "tournament/TournamentResultType.h"

class StageScenarioAsset;

class TourV2Service {
 public:
  static std::string UserID();
  // The platform's identifier of this machine: the system's machine id, "unknown" when it has none.
  static std::string DeviceUniqueIdentifier();
  // Ends the tracked match with its result. Without a tournament server only the log sees it;
  // onReportDone runs at once.
  static void OnMatchEnd(TournamentResultType result, std::function<void()> onReportDone);
  // The store's PC edition (keyboard controls). The desktop build is that edition; tests switch it.
  // The battle map of the chosen bet room ("TourV2_Map{room}"); the bet rooms are not built yet, so
  // room 0 is played.
  static std::string GetMapSceneName() { return "TourV2_Map" + std::to_string(betRoom_); }
  // The opponent brain's stage asset: one of the tournament scenarios, borrowed from the resource
  // cache; none when it does not load.
  static StageScenarioAsset* GetStageScenario();
  static bool IsOnPC() { return isOnPC_; }
  static void SetIsOnPC(bool value) { isOnPC_ = value; }

 private:
  static inline bool isOnPC_ = true;
  static inline int betRoom_ = 0;
};
