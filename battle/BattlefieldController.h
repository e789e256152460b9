#pragma once
// The root of every battle. For now only the selection the menus write before loading the battle scene;
// it survives scene changes.
class BattlefieldController {
 public:
  static inline int ModeIndex = -1;        // a GameModeType value
  static inline int StageIndex = -1;       // campaign map (from 1), Olympus stage (from 0) or first hell night
  static inline int DifficultyIndex = -1;  // a DifficultyType value
  // While false the battle clock stands still; the unit manager's pause writes its negation.
  static inline bool canUpdateTime = true;
};
