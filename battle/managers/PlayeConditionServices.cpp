/*
 * Turns the two teams' troop lists into counts and compares those with fixed thresholds. The
 * player's hints go through Measure, which picks one quantity by condition type, and through two
 * strict comparisons. The opponent's rules call the counts and army states directly; there,
 * "enemy" means the bot team and its home point. Nothing is cached, so a single check may build
 * the same troop list more than once. A team without a manager yields an empty list, and so counts
 * of zero.
 */
#include "battle/managers/PlayeConditionServices.h"

#include "battle/BattlefieldController.h"
#include "battle/managers/FindTeamFilt.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/units/Troop.h"
#include "core/screens/PanelController.h"

namespace {
// Unit types outside this list are left out of the army totals, though CountTroop still finds them
// when asked for by type.
constexpr UnitType kClasses[] = {UnitType::Hunter, UnitType::SwordMan, UnitType::Bowman,
                                 UnitType::Hoplite, UnitType::Priest, UnitType::Cyclops};

std::vector<Troop*> TroopsOf(TeamManager* team) { return team ? team->ManagedTroops() : std::vector<Troop*>{}; }

// healthRate is a percentage, not a fraction, and the comparison is strict: with a base of 100 and
// a rate of 50, a troop at 49 is hurt and one at exactly 50 is not.
bool Hurt(const Troop* t, float healthRate) {
  return t->RuntimeBattleStats().hitPoint < t->BaseBattleStats().hitPoint * healthRate / 100.0f;
}

// With fightingOnly set, hunters drop out and the other five listed classes remain.
bool IsClass(const Troop* t, bool fightingOnly) {
  for (UnitType c : kClasses)
    if (t->unitType == c) return !(fightingOnly && c == UnitType::Hunter);
  return false;
}
}  // namespace

std::vector<Troop*> PlayeConditionServices::PlayerTroops() const {
  return TroopsOf(BattlefieldController::PlayerTeamManager());
}
std::vector<Troop*> PlayeConditionServices::EnemyTroops() const {
  return TroopsOf(BattlefieldController::BotTeamManager());
}

int PlayeConditionServices::CountTroop(UnitType unitType, bool isPlayerTeam) const {
  int n = 0;
  for (Troop* t : isPlayerTeam ? PlayerTroops() : EnemyTroops())
    if (t->unitType == unitType) ++n;
  return n;
}

int PlayeConditionServices::CountHealthTroop(UnitType unitType, float healthRate, bool isPlayerTeam) const {
  int n = 0;
  for (Troop* t : isPlayerTeam ? PlayerTroops() : EnemyTroops())
    if (t->unitType == unitType && Hurt(t, healthRate)) ++n;
  return n;
}

int PlayeConditionServices::CountPlayerTroop() const {
  int n = 0;
  for (Troop* t : PlayerTroops())
    if (IsClass(t, false)) ++n;
  return n;
}

int PlayeConditionServices::CountPlayerHealthTroop(float healthRate) const {
  int n = 0;
  for (Troop* t : PlayerTroops())
    if (IsClass(t, false) && Hurt(t, healthRate)) ++n;
  return n;
}

int PlayeConditionServices::GetCountArmyPlayerTeam() const {
  int n = 0;
  for (Troop* t : PlayerTroops())
    if (IsClass(t, true)) ++n;
  return n;
}

int PlayeConditionServices::GetCountArmyEnemyTeam() const {
  int n = 0;
  for (Troop* t : EnemyTroops())
    if (IsClass(t, true)) ++n;
  return n;
}

int PlayeConditionServices::CountBotHealthArmy(float healthRate) const {
  int n = 0;
  for (Troop* t : EnemyTroops())
    if (IsClass(t, true) && Hurt(t, healthRate)) ++n;
  return n;
}

// The flag names the side being threatened, not the attackers: true looks for the player's enemies
// around the player's home. The home points are fixed world positions, 30 to either side of the
// origin on x, and don't follow the castles. Without a UnitManager the side counts as not
// attacked.
int PlayeConditionServices::CountEnemyAttack(bool isPlayerTeam) const {
  UnitManager* manager = UnitManager::Instance();
  if (!manager) return 0;
  const int team = isPlayerTeam ? BattlefieldController::PLAYER_TEAM : BattlefieldController::BOT_TEAM;
  const engine::Vector3 home = isPlayerTeam ? engine::Vector3(-30, 0, 0) : engine::Vector3(30, 0, 0);
  return static_cast<int>(manager->FindTroopsQuick(team, home, kHomeRadius, FindTeamFilt::Enemy, 0).size());
}

bool PlayeConditionServices::PlayerState(ArmyState state) const {
  TeamManager* team = BattlefieldController::PlayerTeamManager();
  return team && team->CurrentArmyState() == state;
}

// Without a bot team this is false for whatever state is asked, so the rules that bail out on
// Entrench carry on.
bool PlayeConditionServices::EnemyState(ArmyState state) const {
  TeamManager* team = BattlefieldController::BotTeamManager();
  return team && team->CurrentArmyState() == state;
}

float PlayeConditionServices::Measure(ConditionType type, bool& known) const {
  known = true;
  switch (type) {
    case ConditionType::NumberDefeat: {
      PanelController* panels = PanelController::Instance();
      return panels ? static_cast<float>(panels->SumCompleteGameLose()) : 0.0f;
    }
    case ConditionType::PlayTimeSecs: return BattlefieldController::timeElapsed;
    case ConditionType::NumberHunter: return static_cast<float>(CountTroop(UnitType::Hunter, true));
    case ConditionType::NumberHoplite: return static_cast<float>(CountTroop(UnitType::Hoplite, true));
    case ConditionType::Health50: return static_cast<float>(CountPlayerHealthTroop(50.0f));
    case ConditionType::BeingAttack: return static_cast<float>(CountEnemyAttack(true));
    case ConditionType::NumberTroop: return static_cast<float>(CountPlayerTroop());
  }
  // Reached only by a value outside the enum's list, because each case above returns. Both
  // comparisons then fail, instead of treating the 0 as a real measurement.
  known = false;
  return 0.0f;
}

// A quantity equal to the threshold satisfies neither this check nor CheckConditionLess, so for
// whole counts "bigger than 4" means at least 5.
bool PlayeConditionServices::CheckConditionBigger(ConditionType type, float value, bool) const {
  bool known = false;
  const float q = Measure(type, known);
  return known && q > value;
}

bool PlayeConditionServices::CheckConditionLess(ConditionType type, float value, bool) const {
  bool known = false;
  const float q = Measure(type, known);
  return known && q < value;
}

// The two hunter limits together mean 1 to 5 hunters, after at least one defeat and more than 60
// seconds of play.
bool PlayeConditionServices::CheckConditionDeerhornsArtemisMagicbook() const {
  return CheckConditionBigger(ConditionType::NumberDefeat, 0, true) &&
         CheckConditionBigger(ConditionType::PlayTimeSecs, 60, true) &&
         CheckConditionLess(ConditionType::NumberHunter, 6, true) &&
         CheckConditionBigger(ConditionType::NumberHunter, 0, true);
}

bool PlayeConditionServices::CheckConditionBestowOfAthenaMagicbook() const {
  return CheckConditionBigger(ConditionType::NumberDefeat, 0, true) &&
         CheckConditionBigger(ConditionType::NumberHoplite, 4, true);
}

// Needs two defeats and three player troops below half health; hunters count here too.
bool PlayeConditionServices::CheckConditionSpellOfHeraMagicbook() const {
  return CheckConditionBigger(ConditionType::NumberDefeat, 1, true) &&
         CheckConditionBigger(ConditionType::Health50, 2, true);
}

bool PlayeConditionServices::CheckConditionAchillesSummonMagicbook() const {
  return CheckConditionBigger(ConditionType::NumberDefeat, 1, true) &&
         CheckConditionBigger(ConditionType::BeingAttack, 2, true) &&
         CheckConditionBigger(ConditionType::PlayTimeSecs, 120, true);
}

// Needs four defeats and five enemies near the player's home, after the first minute.
bool PlayeConditionServices::CheckConditionTheAuraOfZeusMagicbook() const {
  return CheckConditionBigger(ConditionType::NumberDefeat, 3, true) &&
         CheckConditionBigger(ConditionType::BeingAttack, 4, true) &&
         CheckConditionBigger(ConditionType::PlayTimeSecs, 60, true);
}

// Under attack, four hunters are enough. Otherwise it takes five, or the first two seconds of
// battle, when the number doesn't matter. So four hunters at 30 seconds pass only while the home
// is attacked.
bool PlayeConditionServices::AICanUseDeerhornArtmeis() const {
  const int hunters = CountTroop(UnitType::Hunter, false);
  const bool attacked = EnemyBeingAttack();
  if (EnemyState(ArmyState::Entrench) || (attacked && hunters < 4)) return false;
  return attacked || BattlefieldController::timeElapsed < 2.0f || hunters > 4;
}

// Defending asks for fewer swordsmen than attacking: four against eight.
bool PlayeConditionServices::AICanUseTheseusCourage() const {
  if (EnemyState(ArmyState::Entrench)) return false;
  const int swords = CountTroop(UnitType::SwordMan, false);
  return (swords > 7 && EnemyState(ArmyState::Attack)) || (EnemyBeingAttack() && swords > 3);
}

// The player needs at least ten fighters, hunters excluded. After that, either the short window
// around the first minute or enemies near the bot's home will do. Unlike the other AI rules, this
// one ignores Entrench.
bool PlayeConditionServices::AICanUseArrowPhiloctetes() const {
  if (GetCountArmyPlayerTeam() < 10) return false;
  const float t = BattlefieldController::timeElapsed;
  return (t > 58.0f && t < 62.0f) || EnemyBeingAttack();
}

bool PlayeConditionServices::AICanUseBestowAthena() const {
  if (EnemyState(ArmyState::Entrench)) return false;
  const int hoplites = CountTroop(UnitType::Hoplite, false);
  return (hoplites > 3 && EnemyState(ArmyState::Attack)) || (EnemyBeingAttack() && hoplites > 1);
}

// Four hurt fighters already imply an army of four, so the army minimum matters only for the
// second way in: a single Cyclops below 20 percent.
bool PlayeConditionServices::AICanUseSpellHera() const {
  if (EnemyState(ArmyState::Entrench) || GetCountArmyEnemyTeam() < 4) return false;
  return CountBotHealthArmy(50.0f) > 3 || CountHealthTroop(UnitType::Cyclops, 20.0f, false) > 0;
}
