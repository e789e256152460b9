#pragma once
// What a simple player buys in the character view between two battles: skill steps for coins (the
// cheapest step first, each at the price the view shows for the skill's level) while the coins last,
// then talent levels for experience (the lowest level first, castle included) while it lasts. Every
// charge goes through the same record calls as the view's upgrade buttons. Needs a running engine to
// read the unit templates' talents.
#include <vector>

class GamePlayConfigAsset;
class PlayerRoammingData;

struct UpgradeSpending {
  int skillSteps = 0;
  int talentLevels = 0;
  int coins = 0;       // spent
  int experience = 0;  // spent
};

class AutoUpgrade {
 public:
  // The highest level of each talent of a unit template, in the template's order.
  static std::vector<int> TalentCaps(const char* templateName);
  static UpgradeSpending Spend(PlayerRoammingData& save, const GamePlayConfigAsset& gamePlay);
};
