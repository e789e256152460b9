#pragma once
// Team filter of the unit searches, relative to the finder's team. A finder of team 0 passes everyone.
enum class FindTeamFilt { Any = 0, Ally = 1, Enemy = 2 };
