#pragma once
// Questions about the running battle, computed afresh at each call: troop counts by class and health,
// enemies at a home point, the battle clock, defeats in a row and the army states; from them the
// magic-book hints for the player and the tournament opponent's magic-book rules.
#include <vector>

#include "battle/managers/ArmyState.h"
#include "battle/managers/ConditionType.h"
#include "battle/units/UnitType.h"
#include "core/Singleton.h"

class Troop;

class PlayeConditionServices : public Singleton<PlayeConditionServices> {
 public:
  static constexpr float kHomeRadius = 15.0f;

  std::vector<Troop*> PlayerTroops() const;
  std::vector<Troop*> EnemyTroops() const;

  int CountTroop(UnitType unitType, bool isPlayerTeam) const;
  // Badly hurt: current hit points below base × healthRate / 100.
  int CountHealthTroop(UnitType unitType, float healthRate, bool isPlayerTeam) const;
  int CountPlayerTroop() const;
  int CountPlayerHealthTroop(float healthRate) const;
  int GetCountArmyPlayerTeam() const;
  int GetCountArmyEnemyTeam() const;
  int CountBotHealthArmy(float healthRate) const;
  // Valid troops of the other teams within 15 of the side's home point.
  int CountEnemyAttack(bool isPlayerTeam) const;
  bool PlayerBeingAttack() const { return CountEnemyAttack(true) > 0; }
  bool EnemyBeingAttack() const { return CountEnemyAttack(false) > 0; }
  bool PlayerState(ArmyState state) const;
  bool EnemyState(ArmyState state) const;

  // Always the player's quantity; isPlayerTeam does not change it.
  bool CheckConditionBigger(ConditionType type, float value, bool isPlayerTeam) const;
  bool CheckConditionLess(ConditionType type, float value, bool isPlayerTeam) const;

  bool CheckConditionDeerhornsArtemisMagicbook() const;
  bool CheckConditionBestowOfAthenaMagicbook() const;
  bool CheckConditionSpellOfHeraMagicbook() const;
  bool CheckConditionAchillesSummonMagicbook() const;
  bool CheckConditionTheAuraOfZeusMagicbook() const;

  bool AICanUseDeerhornArtmeis() const;
  bool AICanUseTheseusCourage() const;
  bool AICanUseArrowPhiloctetes() const;
  bool AICanUseBestowAthena() const;
  bool AICanUseSpellHera() const;

 private:
  // The measured quantity; false in `known` for a type outside the list.
  float Measure(ConditionType type, bool& known) const;
};
