#pragma once
// Campaign difficulty; NONE where a mode has none (Olympus, hell).
enum class DifficultyType {
  NONE = -1,
  EASY = 0,
  NORMAL = 1,
  HARD = 2,
};
