/*
 * Reads a whole file into a string and serves it as text or as raw bytes, both being views into
 * the asset's own storage.
 */
#include "engine/io/TextAsset.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

std::string_view TextAsset::text() const {
  std::string_view t = bytes_;
  // Only the view is shortened, so bytes() still includes the mark.
  if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
  return t;
}

std::span<const std::uint8_t> TextAsset::bytes() const {
  return {reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()};
}

std::span<const std::string_view> TextAsset::ResourceExtensions() {
  // Static because the returned span only points at the array; Resources tries the extensions in
  // this order.
  static constexpr std::string_view kExtensions[] = {".json", ".txt", ".csv", ".bytes"};
  return kExtensions;
}

std::unique_ptr<TextAsset> TextAsset::LoadResource(const std::filesystem::path& file, std::string_view gamePath) {
  auto content = Paths::ReadFile(file);
  if (!content) {
    Debug::LogError("cannot read resource '" + std::string(gamePath) + "' from " + file.string());
    return nullptr;
  }
  return std::make_unique<TextAsset>(file.stem().string(), std::move(*content));
}

}  // namespace engine
