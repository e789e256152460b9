#pragma once
// What the tournament result dialog shows: how the match ended and the rating change.
#include "tournament/TournamentResultType.h"

struct PopupTournamentResultData {
  TournamentResultType type = TournamentResultType::Draw;
  int point = 0;
};
