#pragma once
// A throw-away resources root and data folder for one test; both are created on first use and removed,
// with the previous roots restored, when the object goes away.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/io/Paths.h"
#include "engine/io/Resources.h"

namespace testsupport {

class TempContent {
 public:
  explicit TempContent(std::string prefix) : prefix_(std::move(prefix)) {}
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;
  ~TempContent() {
    if (root_.empty()) return;
    engine::Paths::SetResourcesRoot(savedResources_);
    engine::Paths::SetDataDir({});
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::filesystem::path Resources() {
    Create();
    return root_ / "resources";
  }
  std::filesystem::path Data() {
    Create();
    return root_ / "data";
  }

  // Writes `text` at `relativePath` under the resources root and drops any cached copy of it.
  void Write(const std::string& relativePath, std::string_view text) {
    std::filesystem::path file = Resources() / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    ForgetCached(relativePath);
  }

  // Drops what the resources cache holds (or remembers missing) for the file at `relativePath`: its game
  // path is the file's path without its extensions ("a/b.prefab.json" is "a/b").
  static void ForgetCached(const std::string& relativePath) {
    const size_t nameStart = relativePath.rfind('/') == std::string::npos ? 0 : relativePath.rfind('/') + 1;
    engine::Resources::Unload(relativePath.substr(0, relativePath.find('.', nameStart)));
  }

 private:
  void Create() {
    if (!root_.empty()) return;
    static std::atomic<int> counter{0};
    savedResources_ = engine::Paths::ResourcesRoot();
    root_ = std::filesystem::temp_directory_path() /
            (prefix_ + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "resources");
    std::filesystem::create_directories(root_ / "data");
    engine::Paths::SetResourcesRoot(root_ / "resources");
    engine::Paths::SetDataDir(root_ / "data");
  }

  std::string prefix_;
  std::filesystem::path root_;
  std::filesystem::path savedResources_;
};

}  // namespace testsupport
