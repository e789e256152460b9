#pragma once
// A content file kept as raw bytes: JSON, plain text, CSV tables or opaque ".bytes" blobs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class TextAsset {
 public:
  TextAsset(std::string name, std::string bytes);

  const std::string& name() const { return name_; }
  // The content as text, without a leading UTF-8 byte-order mark.
  std::string_view text() const;
  // The content exactly as stored.
  std::span<const std::uint8_t> bytes() const;

  static std::span<const std::string_view> ResourceExtensions();
  static std::unique_ptr<TextAsset> LoadResource(const std::filesystem::path& file, std::string_view gamePath);

 private:
  std::string name_;
  std::string bytes_;
};

}  // namespace engine
