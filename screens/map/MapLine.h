#pragma once
// One segment of the road between two stages: the images that draw it, tinted together.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

struct MapLine {
  std::vector<engine::Handle<engine::Image>> lines;

  void SetColor(engine::Color color) {
    for (auto& line : lines)
      if (engine::Image* image = line.Get()) image->SetColor(color);
  }
  void SetActive(bool value) {
    for (auto& line : lines)
      if (engine::Image* image = line.Get()) image->gameObject()->SetActive(value);
  }
  void AddMapLine(engine::Image* image) { lines.emplace_back(image); }
};
