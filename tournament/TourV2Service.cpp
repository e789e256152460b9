/*
 * Derives a player id from the Linux machine id, closes a match by logging its result, and fetches
 * the opponent's stage scenario from the resource cache.
 */
#include "tournament/TourV2Service.h"

#include <cctype>
#include <fstream>

#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/io/Resources.h"

std::string TourV2Service::UserID() { return DeviceUniqueIdentifier(); }

std::string TourV2Service::DeviceUniqueIdentifier() {
  // The lambda runs once, on the first call; later calls return the stored id without reading a
  // file.
  static const std::string id = [] {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
      std::ifstream in(file);
      std::string line;
      if (!std::getline(in, line)) continue;
      std::string hex;
      // Only the first line's hex digits are kept, so "12ab-34" gives "12ab34"; a line without any
      // moves on to the next file.
      for (char c : line)
        if (std::isxdigit(static_cast<unsigned char>(c))) hex.push_back(c);
      if (!hex.empty()) return hex;
    }
    return std::string("unknown");
  }();
  return id;
}

void TourV2Service::OnMatchEnd(TournamentResultType result, std::function<void()> onReportDone) {
  Log::Info("[TourV2] Match end: " + std::to_string(static_cast<int>(result)));
  // Runs before this method returns.
  if (onReportDone) onReportDone();
}

StageScenarioAsset* TourV2Service::GetStageScenario() {
  const std::string path = PathObjectConstants::CampaignTournament();
  StageScenarioAsset* stage = engine::Resources::Load<StageScenarioAsset>(path);
  if (!stage) Log::Error("[TourV2] Tournament stage '" + path + "' not found");
  return stage;
}
