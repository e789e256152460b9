#pragma once
// Team and stage-key arithmetic and magic-book summon counts.
#include <cstdint>

#include "battle/DifficultyType.h"
#include "battle/GameModeType.h"

struct GamePlayUtility {
  // The key of per-stage records (rankings, Olympus refill times).
  static int GetStageKey(GameModeType gameModeType, int stage, DifficultyType difficultyType) {
    return stage + static_cast<int>(gameModeType) * 10000 + static_cast<int>(difficultyType) * 1000;
  }
  static bool IsAlly(uint8_t teamIndex) { return teamIndex == 1; }
  static bool IsAlly(int teamIndex) { return teamIndex == 1; }
  static int GetOpponentTeam(int team) { return team == 1 ? 2 : 1; }
  static float GetSpellChange(uint8_t teamIndex, bool canAutoSkill, float spellChange) {
    return canAutoSkill && teamIndex == 1 ? spellChange : 0.0f;
  }
  // How many units the magic book (a MagicBookType value) summons, from the magic-book data: 1 for the
  // god summons and the Hades and Roman full-set books, the three troop counts of the Hephaestus book,
  // 0 for the rest. No data, or a type outside 0..22, logs and gives 0.
  static int GetNumberCanSpawn(int magicBookType);
};
