/*
 * Loads the operator record from preferences as JSON, hands out that single instance, and writes
 * it back directly or through the autosave queue.
 */
#include "data/records/EventServerRoamingData.h"

#include <memory>

#include "core/Log.h"
#include "data/AutoSaveData.h"
#include "data/DataSaveConstants.h"
#include "data/SaveJson.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/JsonRead.h"

namespace {
std::unique_ptr<EventServerRoamingData>& Held() {
  // The holder is allocated and never deleted, so it is not torn down by static destruction at
  // exit.
  static auto* held = new std::unique_ptr<EventServerRoamingData>();
  return *held;
}
}  // namespace

EventServerRoamingData& EventServerRoamingData::Stored() {
  auto& held = Held();
  if (!held) {
    const std::string text = engine::PlayerPrefs::GetString(kPrefsKey);
    held = std::make_unique<EventServerRoamingData>(text.empty() ? EventServerRoamingData() : FromJson(text));
  }
  return *held;
}

// Destroys the record: references obtained from Stored become invalid, and unsaved names and the
// tokens are gone.
void EventServerRoamingData::Unload() { Held().reset(); }

std::string EventServerRoamingData::ToJson() const { return DumpSaveJson(SaveJsonWriter::WriteRecord(*this)); }

EventServerRoamingData EventServerRoamingData::FromJson(std::string_view text) {
  EventServerRoamingData record;
  const SaveJson j = engine::ParseJson<SaveJson>(text);
  std::string error;
  // Lenient about members: its older forms held the tokens, since retired.
  if (j.is_discarded() || !SaveJsonReader::ReadRecord(j, record, &error, true)) {
    Log::Error("[Data] Operator record does not read" + (error.empty() ? std::string() : ": " + error));
    // Returns a new record instead of the one passed to the reader, which may already be partly
    // filled.
    return EventServerRoamingData();
  }
  return record;
}

bool EventServerRoamingData::SaveRoamingData(bool /*canSaveCloud*/) {
  engine::PlayerPrefs::SetString(kPrefsKey, ToJson());
  // The result reports the outcome of Save alone.
  return engine::PlayerPrefs::Save();
}

void EventServerRoamingData::RequestSaveRoamingData(bool canSaveCloud) {
  AutoSaveData::Request(DataSaveConstants::OperatorData, this, canSaveCloud);
}
