#pragma once
// In-memory saved games for tests: slots in a map, reads that can be made to fail, every write recorded.
// Answers come on the next frame through the current engine, as a real service's would (none without one).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/savedgames/SavedGameService.h"

namespace platform {

class FakeSavedGames : public SavedGameService {
 public:
  bool IsInitialised() const override { return initialised; }
  bool IsSignedIn() const override { return signedIn; }
  void Read(const std::string& name, ReadCallback callback) override;
  void Write(const std::string& name, std::vector<uint8_t> data, WriteCallback callback) override;

  std::map<std::string, std::vector<uint8_t>> slots;
  int failReads = 0;  // the next this many reads answer Error
  int reads = 0;
  std::vector<std::string> writes;  // slot names in call order
  bool initialised = true;
  bool signedIn = true;
};

}  // namespace platform
