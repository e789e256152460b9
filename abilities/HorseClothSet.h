#pragma once
// The castle horse's costume: its horse artifact id minus 78.
enum class HorseClothSet : int {
  None = 0,
  Iron = 1,
  Silver = 2,
  Bronze = 3,
};
