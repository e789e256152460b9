#include "platform/savedgames/LocalSavedGames.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace platform {

namespace fs = std::filesystem;

LocalSavedGames::LocalSavedGames(fs::path folder) : folder_(std::move(folder)) {}

LocalSavedGames::~LocalSavedGames() {
  for (const Op& op : queue_)
    if (op.write) WriteFile(SlotPath(op.name), op.data);
}

fs::path LocalSavedGames::SlotPath(const std::string& name) const {
  std::string file = name.empty() ? std::string("_") : name;
  for (char& c : file) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) c = '_';
  }
  const fs::path folder = folder_.empty() ? engine::Paths::DataDir() / "cloud" : folder_;
  return folder / file;
}

void LocalSavedGames::Read(const std::string& name, ReadCallback callback) {
  Op op;
  op.name = name;
  op.onRead = std::move(callback);
  queue_.push_back(std::move(op));
  Schedule();
}

void LocalSavedGames::Write(const std::string& name, std::vector<uint8_t> data, WriteCallback callback) {
  // A write queued right behind another of the same slot replaces it: only the last payload matters.
  if (!queue_.empty() && queue_.back().write && queue_.back().name == name) {
    queue_.back().data = std::move(data);
    queue_.back().onWrite.push_back(std::move(callback));
    return;
  }
  Op op;
  op.write = true;
  op.name = name;
  op.data = std::move(data);
  op.onWrite.push_back(std::move(callback));
  queue_.push_back(std::move(op));
  Schedule();
}

void LocalSavedGames::Schedule() {
  if (scheduled_ || !engine::Engine::HasCurrent()) return;
  scheduled_ = true;
  std::weak_ptr<LocalSavedGames> weak = weak_from_this();
  const bool shared = !weak.expired();
  engine::Engine::Current().PostAfterFrames(1, [this, weak, shared] {
    if (shared && weak.expired()) return;
    Drain();
  });
}

void LocalSavedGames::Drain() {
  scheduled_ = false;
  std::vector<Op> ops;
  ops.swap(queue_);
  for (Op& op : ops) {
    const fs::path file = SlotPath(op.name);
    if (op.write) {
      const bool ok = WriteFile(file, op.data);
      for (WriteCallback& cb : op.onWrite)
        if (cb) cb(ok);
      continue;
    }
    std::error_code ec;
    if (!fs::exists(file, ec)) {
      if (ec) {
        engine::Debug::LogError("[SavedGames] Cannot look for " + file.string() + ": " + ec.message());
        if (op.onRead) op.onRead(SavedGameReadStatus::Error, {});
      } else if (op.onRead) {
        op.onRead(SavedGameReadStatus::NoData, {});
      }
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      engine::Debug::LogError("[SavedGames] Cannot read " + file.string());
      if (op.onRead) op.onRead(SavedGameReadStatus::Error, {});
      continue;
    }
    if (op.onRead) op.onRead(SavedGameReadStatus::Ok, std::move(data));
  }
}

bool LocalSavedGames::WriteFile(const fs::path& file, const std::vector<uint8_t>& data) const {
  // The payload carries the account token: the folder is private and the file 0600 from its first byte.
  const fs::path dir = file.parent_path();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
      engine::Debug::LogError("[SavedGames] Cannot create " + dir.string() + ": " + std::strerror(errno));
      return false;
    }
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
  if (!engine::Paths::WriteFileAtomic(file, bytes, 0600)) {
    engine::Debug::LogError("[SavedGames] Cannot replace " + file.string());
    return false;
  }
  return true;
}

}  // namespace platform
