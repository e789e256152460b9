#pragma once
// An SVG file kept as text, rasterised by the world pass at the sizes it is drawn at.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SvgAsset {
 public:
  explicit SvgAsset(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

  static std::vector<std::string> ResourceExtensions() { return {".svg"}; }
  static std::unique_ptr<SvgAsset> LoadResource(const std::filesystem::path& file, std::string_view gamePath);

 private:
  std::string text_;
};

}  // namespace engine
