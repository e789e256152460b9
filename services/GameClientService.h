#pragma once
// A thin service over the game-server client; for now the server time sync that start-up runs.
#include <functional>
#include <string>

#include "core/Singleton.h"

class GameClientService : public Singleton<GameClientService> {
 public:
  // Asks "get-game-config"; on a successful reply stores the tournament's maintenance time and fixes
  // the root object's server clock to the reply's time, then calls back true; otherwise false.
  void SyncTimeWithServer(bool canShowLoading, std::function<void(bool)> callback);
  // The reply handling, on its own for tests.
  static bool ApplyGameConfigReply(int status, const std::string& body);
};
