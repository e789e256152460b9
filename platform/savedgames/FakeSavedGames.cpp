#include "platform/savedgames/FakeSavedGames.h"

#include <utility>

#include "engine/core/Engine.h"

namespace platform {

void FakeSavedGames::Read(const std::string& name, ReadCallback callback) {
  ++reads;
  SavedGameReadStatus status = SavedGameReadStatus::Ok;
  std::vector<uint8_t> data;
  if (failReads > 0) {
    --failReads;
    status = SavedGameReadStatus::Error;
  } else if (auto it = slots.find(name); it == slots.end()) {
    status = SavedGameReadStatus::NoData;
  } else {
    data = it->second;
  }
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine::Current().PostAfterFrames(1, [callback = std::move(callback), status, data = std::move(data)]() mutable {
    if (callback) callback(status, std::move(data));
  });
}

void FakeSavedGames::Write(const std::string& name, std::vector<uint8_t> data, WriteCallback callback) {
  writes.push_back(name);
  slots[name] = std::move(data);
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine::Current().PostAfterFrames(1, [callback = std::move(callback)] {
    if (callback) callback(true);
  });
}

}  // namespace platform
