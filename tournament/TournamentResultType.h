#pragma once
// How a tournament match ended for the player.
enum class TournamentResultType { Draw = 0, Win = 1, Lose = 2 };
