/*
 * Holds one process-wide map from key to waiting record and writes it out on a countdown, on
 * pause, on quit and on destruction. Requests add to the map, Flush removes what was written, and
 * a record's destructor removes whatever still points to it.
 */
#include "data/AutoSaveData.h"

#include <vector>

#include "core/Log.h"
#include "data/ISaveRoamingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(AutoSaveData, "AutoSaveData");

// The map holds raw pointers, so a dying record must leave it here or a later Flush would call
// into freed memory.
ISaveRoamingData::~ISaveRoamingData() { AutoSaveData::Forget(this); }

std::map<std::string, ISaveRoamingData*, std::less<>>& AutoSaveData::mapData() {
  // Never destroyed: records held by other statics may still go away at exit.
  static auto* pending = new std::map<std::string, ISaveRoamingData*, std::less<>>();
  return *pending;
}

void AutoSaveData::AddStack(std::string_view key, ISaveRoamingData* data, bool /*canSaveCloud*/) {
  if (key.empty()) {
    Log::Error("[SaveData] key null");
    return;
  }
  // A null record is accepted here and discarded by the next Flush.
  mapData().insert_or_assign(std::string(key), data);
}

void AutoSaveData::ClearStack() { mapData().clear(); }

void AutoSaveData::Request(std::string_view key, ISaveRoamingData* data, bool canSaveCloud) {
  if (AutoSaveData* queue = Instance()) queue->AddStack(key, data, canSaveCloud);
}

void AutoSaveData::Flush() {
  auto& pending = mapData();
  if (pending.empty()) return;
  // Saving can change the map and invalidate iterators, so Flush walks a copy of the keys. A new
  // key queued during the flush waits for the next one.
  std::vector<std::string> keys;
  keys.reserve(pending.size());
  for (const auto& [key, data] : pending) keys.push_back(key);
  for (const std::string& key : keys) {
    auto it = pending.find(key);
    if (it == pending.end()) continue;
    ISaveRoamingData* data = it->second;
    if (!data) {
      pending.erase(it);
      continue;
    }
    const bool written = data->SaveRoamingData(true);
    // The write may have queued or replaced entries: look the key up again.
    it = pending.find(key);
    // If the save put another record under this key, the pointers differ and the newer request
    // stays queued.
    if (written && it != pending.end() && it->second == data) pending.erase(it);
  }
}

bool AutoSaveData::HasPending() { return !mapData().empty(); }

bool AutoSaveData::IsPending(std::string_view key) { return mapData().find(key) != mapData().end(); }

void AutoSaveData::Forget(const ISaveRoamingData* data) {
  auto& pending = mapData();
  // One record may wait under several keys, so the whole map is searched by value.
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->second == data) {
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
}

void AutoSaveData::Update() {
  // Scaled time: nothing is written while the game is paused, unless the app quits or is backgrounded.
  timeCurrent -= static_cast<float>(engine::Time::deltaTime());
  // The countdown starts at 0, so the first Update flushes.
  if (timeCurrent <= 0.0f) {
    Flush();
    timeCurrent = TIME_DELTA;
  }
}

void AutoSaveData::OnDestroy() { Flush(); }

void AutoSaveData::OnApplicationQuit() { Flush(); }

void AutoSaveData::OnApplicationPause(bool paused) {
  if (paused) Flush();
}
