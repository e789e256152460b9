#pragma once
// What a troop costs and occupies: its food, its preparation time and its population slots.
#include <string>

struct CharacterSubStats {
  std::string name;
  int foodCost = 0;
  float preparingDuration = 0.0f;  // seconds
  int populationSlots = 0;

  // Sums the costs; the sum has no name.
  CharacterSubStats operator+(const CharacterSubStats& o) const {
    return {"", foodCost + o.foodCost, preparingDuration + o.preparingDuration, populationSlots + o.populationSlots};
  }
};
