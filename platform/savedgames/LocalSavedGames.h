#pragma once
// Saved games kept as files in the data folder's "cloud" folder, standing in for an online service: it
// is initialised and signed in from the start. Calls queue in order and are carried out on the next
// frame of the current engine, one after another; a run of writes to one slot costs one file write of the
// last payload. Files are replaced atomically (temp file and rename), readable by the owner only. Keep it
// in a shared_ptr (answers due after its end are then dropped); otherwise it must outlive its answers.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/savedgames/SavedGameService.h"

namespace platform {

class LocalSavedGames : public SavedGameService, public std::enable_shared_from_this<LocalSavedGames> {
 public:
  // An empty folder means the data folder's "cloud" folder at the time of each call.
  explicit LocalSavedGames(std::filesystem::path folder = {});
  // Writes still queued are carried out now (unanswered), so a save made just before quitting is kept.
  ~LocalSavedGames() override;

  bool IsInitialised() const override { return true; }
  bool IsSignedIn() const override { return true; }
  void Read(const std::string& name, ReadCallback callback) override;
  void Write(const std::string& name, std::vector<uint8_t> data, WriteCallback callback) override;

  // The file of a slot: the name with anything but letters, digits, '_' and '-' replaced by '_'.
  std::filesystem::path SlotPath(const std::string& name) const;

 private:
  struct Op {
    bool write = false;
    std::string name;
    std::vector<uint8_t> data;
    ReadCallback onRead;
    std::vector<WriteCallback> onWrite;  // a collapsed run of writes answers each caller
  };

  void Schedule();
  void Drain();
  bool WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& data) const;

  std::filesystem::path folder_;
  std::vector<Op> queue_;
  bool scheduled_ = false;
};

}  // namespace platform
