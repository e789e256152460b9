#pragma once
// The campaign opponent: a spawner that orders bot troops from the bot castle by chance within each
// kind's limit (mutating some warriors), calls once per battle a reinforcement that shields and hides
// the castle, and a commander that once a second weighs both armies and the enemies near the bot castle
// and sets the bot's army state. Tuning comes from the stage asset; the sides from the battlefield
// controller's accessors. The routines run on the behaviour that starts them, so stopping its routines
// stops the bot; both end by themselves once the bot castle is gone or dead.
#include <optional>
#include <vector>

#include "battle/managers/ArmyState.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class BotTroopSet;
class Castle;
class Troop;

class StageBot {
 public:
  static constexpr int kPopulationGate = 50;       // no order is tried while the bot castle holds this many
  static constexpr float kReinforcementBlockSeconds = 5.0f;
  static constexpr float kNearRadius = 7.5f;        // around the bot castle, when the player is not attacking
  static constexpr float kNearRadiusAttack = 15.0f;
  static constexpr float kLowExchange = 0.1f;
  static constexpr float kMinExchangeDamage = 100.0f;  // both sides above this before the exchange counts

  // --- routines ---
  static engine::Routine StageSpawnNormal(engine::Behaviour& owner);
  static engine::Routine StageAutoCommand(engine::Behaviour& owner);
  // The tournament opponent: the same spawner and commander rules on the tournament's stage, acting
  // only while the battlefield lets the opponent play (its CanAI), without the reinforcement.
  static engine::Routine StageSpawnNormalTournament(engine::Behaviour& owner);
  static engine::Routine StageAutoCommandTournament(engine::Behaviour& owner);
  // Hides the bot castle from duration / 2 on until every reinforcement troop has died; each troop
  // first walks a few steps out and then attacks.
  static engine::Routine BotCastleVisible(engine::Behaviour& owner, float duration, std::vector<Troop*> reinforcement);
  static engine::Routine WalkSomeStepAndAtk(Troop* troop);
  // The reinforcement check the spawner hooks into the bot castle's damage: fires once, when the castle
  // falls to botLowHpThreshold of its hit points or below.
  static void CheckReinforcement(engine::Behaviour& owner, Castle& castle);

  // --- the spawner's chance table ---
  // spawnLimit ≥ 1 and the castle's spawned plus queued count of the kind has reached it.
  static bool IsFull(const BotTroopSet& set, const Castle& castle);
  // The set's own rate plus the average rate of the full kinds.
  static float OrderChance(const std::vector<BotTroopSet>& sets, size_t index, const Castle& castle);

  // --- the commander ---
  // Player damage taken / both sides' damage taken; 0.5 while either side has taken 100 or less.
  static float ExchangeRatio(float playerDamageTaken, float botDamageTaken);

  struct CommandInput {
    float botStrength = 0.0f;     // raw sums; a side without troops counts 1
    float playerStrength = 0.0f;
    float exchange = 0.5f;
    bool enemiesNear = false;     // player troops around the bot castle
    float nearStrength = 0.0f;
    float toDef = 0.0f;
    float toAtk = 0.0f;
    bool pushDue = false;         // the next push time has come
    ArmyState botState = ArmyState::Defense;
  };
  struct CommandDecision {
    std::optional<ArmyState> state;  // set without force
    bool push = false;               // attack now: damage counters cleared
    bool delayPush = false;          // the next push time moves on by an attack interval
    bool operator==(const CommandDecision&) const = default;
  };
  static CommandDecision Decide(const CommandInput& in);

  // --- per-battle state (one campaign battle at a time), read by tests and traces ---
  static double ValidNextSpawnTime() { return validNextSpawnTime; }
  static bool UsedReinforcement() { return usedReinforcement; }
  static float BotLowHpThreshold() { return botLowHpThreshold; }
  static int ReinforcementDeaths() { return reinforcementDeaths; }
  static double ValidNextPushTime() { return validNextPushTime; }

 private:
  static Castle* BotCastle();
  static bool BotCastleStanding();
  // The spawner's and the commander's once-a-second loops; the tournament's act only while the
  // battlefield lets its opponent play.
  static engine::Routine SpawnLoop(bool onlyWhenOpponentMayAct);
  static engine::Routine CommandLoop(bool onlyWhenOpponentMayAct);
  static void RunOneWalk();
  static void ApplyDecision();

  static inline double validNextSpawnTime = 0.0;
  static inline bool usedReinforcement = true;
  static inline float botLowHpThreshold = 0.0f;
  static inline int reinforcementDeaths = 0;
  static inline double validNextPushTime = 0.0;
};
