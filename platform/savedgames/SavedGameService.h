#pragma once
// The platform's saved-game slots: named byte blobs kept for the signed-in player. Every call is made on
// the main thread and every answer comes back on it, on a later frame. Writes to the service are applied
// in call order, so the last write of a slot wins.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class SavedGameReadStatus {
  Ok,      // the slot's bytes (possibly empty)
  NoData,  // the slot has never been written
  Error,   // the slot could not be read now; try again later
};

class SavedGameService {
 public:
  using ReadCallback = std::function<void(SavedGameReadStatus status, std::vector<uint8_t> data)>;
  using WriteCallback = std::function<void(bool ok)>;

  virtual ~SavedGameService() = default;

  virtual bool IsInitialised() const = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void Read(const std::string& name, ReadCallback callback) = 0;
  // The callback may be empty.
  virtual void Write(const std::string& name, std::vector<uint8_t> data, WriteCallback callback) = 0;
};

}  // namespace platform
