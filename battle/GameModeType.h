#pragma once
// The kind of battle; shared by screens, the save, analytics and the tournament.
enum class GameModeType {
  Campaign = 0,
  Olympus = 1,
  Hell = 2,
  Tournament = 3,
};
