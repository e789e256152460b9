#pragma once
// The auto-save queue: records ask for a save under a key (a later request under the same key replaces
// the earlier one) and the scene's auto-save object writes every pending record each TIME_DELTA seconds
// of game time, so a burst of changes costs one write. Pending requests are process-wide, so a scene
// change never drops them; they are also written when the object goes away (scene unload), when the
// application quits and when it goes to the background, so a change made while paused is not lost.
// A scene without an auto-save object accepts no requests.
#include <map>
#include <string>
#include <string_view>

#include "core/UnloadableSingleton.h"

class ISaveRoamingData;

class AutoSaveData : public UnloadableSingleton<AutoSaveData> {
 public:
  static constexpr float TIME_DELTA = 0.3f;  // seconds of game time between flushes

  // An empty key logs "[SaveData] key null" and queues nothing. The flag is not kept: every flush
  // writes the cloud copy too.
  void AddStack(std::string_view key, ISaveRoamingData* data, bool canSaveCloud);
  static void ClearStack();

  // Queues through the scene's auto-save object; without one the request is dropped.
  static void Request(std::string_view key, ISaveRoamingData* data, bool canSaveCloud);

  // Writes every pending record now; a record whose write fails stays pending for the next flush.
  static void Flush();
  static bool HasPending();
  static bool IsPending(std::string_view key);
  // Drops every request of a record that is going away.
  static void Forget(const ISaveRoamingData* data);

  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;

 private:
  static std::map<std::string, ISaveRoamingData*, std::less<>>& mapData();

  float timeCurrent = 0.0f;  // count-down to the next flush, game-time seconds
};
