#pragma once
// The root of every battle. The selection the menus write before loading the battle scene (it survives
// scene changes), and the battle data the managers read: the two sides, the stage being played and the
// end-of-battle guard.
#include "engine/core/Math.h"

class TeamManager;
class StageScenarioAsset;

class BattlefieldController {
 public:
  static constexpr int PLAYER_TEAM = 1;
  static constexpr int BOT_TEAM = 2;

  static inline int ModeIndex = -1;        // a GameModeType value
  static inline int StageIndex = -1;       // campaign map (from 1), Olympus stage (from 0) or first hell night
  static inline int DifficultyIndex = -1;  // a DifficultyType value
  // While false the battle clock stands still; the unit manager's pause writes its negation.
  static inline bool canUpdateTime = true;
  // True once the battle has ended, and before it started: every result path tests and sets it.
  static inline bool isEndGame = true;
  // The battle clock, seconds of game time since the battle started.
  static inline float timeElapsed = 0.0f;

  // The sides, as placed in the battle scene; none when absent or gone.
  static TeamManager* PlayerTeamManager();
  static TeamManager* BotTeamManager();
  static void SetTeamManagers(TeamManager* player, TeamManager* bot);
  // 1 → the player's side, 2 → the bot's, else none.
  static TeamManager* GetTeamManager(int team);
  // The other side of `team` (1 ↔ 2), else none.
  static TeamManager* GetTeamEnemyManager(int team);
  // The direction a side advances in: −x for team 2, +x otherwise.
  static engine::Vector3 TeamDirection(int team);

  // The stage being played (borrowed from the resource cache); may be none in Olympus and hell.
  static const StageScenarioAsset* StageData();
  static void SetStageData(const StageScenarioAsset* stage);

  // Chance (percent) that a player troop casts its skills by itself: 0 with the auto-skill setting off.
  static float GetAllySpellChance();
};
