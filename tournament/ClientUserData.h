#pragma once
// One side of a tournament match: its rating, its unit records and the player's tournament rank.
#include <string>
#include <vector>

#include "data/UnitRoammingData.h"

class ClientUserData {
 public:
  bool IsCheat = false;  // barred from the tournament for cheating
  int Elo = 0;
  int Rank = 0;
  std::string Name;
  std::string CountryCode;
  std::string AccountToken;
  std::vector<UnitRoammingData> Units;
};
