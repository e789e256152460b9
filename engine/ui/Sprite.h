#pragma once
// A picture for UI images, from a PNG or an SVG file in the resources. SVGs are rasterised at the size
// they are drawn (cached per size), PNGs are drawn from their pixels. An optional "<name>.sprite.json"
// beside the file gives the 9-slice border: {"border": [left, bottom, right, top]} in the picture's pixels.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite {
 public:
  static std::vector<std::string> ResourceExtensions() { return {".svg", ".png"}; }
  static std::unique_ptr<Sprite> LoadResource(const std::filesystem::path& file, std::string_view gamePath);
  // A sprite from SVG text (art made at run time); null when it does not parse.
  static std::unique_ptr<Sprite> FromSvg(std::string svg, std::string name = "svg");

  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& name() const { return name_; }
  // Natural size in pixels.
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // left, bottom, right, top in the picture's pixels; all zero when it has no slices.
  Vector4 border() const { return border_; }
  void SetBorder(Vector4 b) { border_ = b; }
  bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
  bool isVector() const { return !svg_.empty(); }

  // The sprite as a texture about w×h pixels big (vectors are rasterised at that size).
  SDL_Texture* Texture(SDL_Renderer* r, int w, int h);

 private:
  Sprite();
  uint64_t id_;
  std::string name_;
  std::string svg_;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  Vector4 border_;
};

}  // namespace engine
