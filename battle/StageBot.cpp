/*
 * Drives the computer's side through two coroutine loops, one ordering troops and one choosing the
 * army's stance, which meet only through the battle's managers and the stage asset. Each entry
 * routine sets its own timer and then enters a loop that waits a second, checks the castle again
 * and acts. The timers and reinforcement fields are static and shared by campaign and tournament,
 * so only one battle can use them at a time, and an entry routine must run before its loop to
 * replace the last battle's values. In the campaign, damage to the castle leads through
 * CheckReinforcement to BotCastleVisible, which starts a walk for each troop that arrived.
 */
#include "battle/StageBot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopWarrior.h"
#include "core/Log.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Vector3;

namespace {

constexpr const char* kReinforcementKey = "StageBot.Reinforcement";
constexpr const char* kDeathCountKey = "StageBot.ReinforcementDeath";

// Every random draw in the bot comes from this one stream, so adding, dropping or reordering a
// draw shifts the results of those after it.
engine::RandomStream& Sim() { return engine::Random::Simulation(); }
double Now() { return engine::Time::time(); }

// min + r × |max − min|, with a fresh draw.
double Interval(float min, float max) { return min + Sim().value() * std::fabs(max - min); }

// The tournament opponent acts only while the battlefield lets it.
bool OpponentMayAct() {
  // CanAI belongs to the controller instance, isEndGame to the class; without an instance the
  // answer is no.
  const BattlefieldController* battle = BattlefieldController::Instance();
  return battle && battle->CanAI && !BattlefieldController::isEndGame;
}

}  // namespace

Castle* StageBot::BotCastle() {
  TeamManager* bot = BattlefieldController::BotTeamManager();
  return bot ? bot->MainCastle() : nullptr;
}

bool StageBot::BotCastleStanding() {
  Castle* castle = BotCastle();
  return castle && castle->IsAlive() && castle->gameObject()->activeInHierarchy();
}

// ---------------------------------------------------------------------------------------------------
// Spawner

bool StageBot::IsFull(const BotTroopSet& set, const Castle& castle) {
  // A limit of 0 or less means unlimited, so such a kind is never full and never lends its rate to
  // the others.
  return set.spawnLimit >= 1 && castle.CountTroopsByName(set.troop, true) >= set.spawnLimit;
}

// Kinds that cannot be ordered pass on their average rate, not their sum. With rates 0.2, 0.3 and
// 0.5 and the last two full, the first gets 0.2 + (0.3 + 0.5) / 2 = 0.6. The result is not capped
// at 1, and a full kind gets the bonus too, but RunOneWalk refuses it by its limit.
float StageBot::OrderChance(const std::vector<BotTroopSet>& sets, size_t index, const Castle& castle) {
  int full = 0;
  float fullRates = 0.0f;
  for (const BotTroopSet& k : sets) {
    if (!IsFull(k, castle)) continue;
    ++full;
    fullRates += k.spawnRate;
  }
  return sets[index].spawnRate + (full > 0 ? fullRates / static_cast<float>(full) : 0.0f);
}

engine::Routine StageBot::StageSpawnNormal(engine::Behaviour& owner) {
  const StageScenarioAsset* stage = BattlefieldController::StageData();
  if (!stage) {
    Log::Error("[Battle] StageSpawnNormal without a stage");
    co_return;
  }
  // The first order waits one interval as well: with times 4 and 10 and a draw of 0.5 it comes no
  // sooner than 7 seconds from now.
  validNextSpawnTime = Now() + Interval(stage->spawnFrequencyMinTime, stage->spawnFrequencyMaxTime);
  // With no reinforcement troops in the stage the call counts as already used, so the damage hook
  // returns at once.
  usedReinforcement = stage->botReinforcementTroops.empty();
  // Drawn once per battle, between 0.4 and 0.6 of the castle's base hit points; a draw of 0.5
  // gives 0.5.
  botLowHpThreshold = 0.4f + 0.2f * Sim().value();
  reinforcementDeaths = 0;
  if (Castle* castle = BotCastle()) {
    // The damage callback can outlive the behaviour or the castle, so it holds handles and acts
    // only while both still resolve.
    engine::Handle<engine::Behaviour> ownerHandle(&owner);
    engine::Handle<Castle> castleHandle(castle);
    castle->CbOnTakeDamage.Remove(kReinforcementKey);
    castle->CbOnTakeDamage.Add(kReinforcementKey, [ownerHandle, castleHandle](Unit*, float) {
      engine::Behaviour* o = ownerHandle.Get();
      Castle* c = castleHandle.Get();
      if (o && c) CheckReinforcement(*o, *c);
    });
  }

  co_await SpawnLoop(false);
}

engine::Routine StageBot::SpawnLoop(bool onlyWhenOpponentMayAct) {
  while (BotCastleStanding()) {
    co_await engine::WaitSeconds{1.0};
    // The castle may have fallen during the wait, so its state is read again after each
    // suspension.
    if (!BotCastleStanding()) break;
    // A castle that falls while full ends the wait too.
    co_await engine::WaitUntil{[] {
      Castle* c = BotCastle();
      // The standing check comes first because it also covers a null castle; only then may c be
      // dereferenced.
      return !BotCastleStanding() || c->PopulationCount() < kPopulationGate;
    }};
    if (!BotCastleStanding()) break;
    // While the opponent may not act, the walk is skipped but the loop keeps running, so spawning
    // resumes without a restart.
    if (!onlyWhenOpponentMayAct || OpponentMayAct()) RunOneWalk();
  }
}

// Goes through the kinds in list order, each with its own draw, so earlier entries have the
// advantage: with chances 0.6 and 0.5, the second is ordered in 0.4 × 0.5 = 0.2 of the walks. An
// order moves the next spawn time on, and the check at the top of the loop then ends the walk,
// unless the interval came out as zero.
void StageBot::RunOneWalk() {
  const StageScenarioAsset* stage = BattlefieldController::StageData();
  Castle* castle = BotCastle();
  if (!stage || !castle) return;
  const std::vector<BotTroopSet>& sets = stage->botTroopSet;
  for (size_t i = 0; i < sets.size(); ++i) {
    const double now = Now();
    if (now < validNextSpawnTime) return;
    const BotTroopSet& set = sets[i];
    const float chance = OrderChance(sets, i, *castle);
    const bool mayOrder = set.spawnLimit <= 0 || castle->CountTroopsByName(set.troop, true) < set.spawnLimit;
    // A kind at its limit uses no draw. The strict comparison means a chance of 0 never orders.
    if (!mayOrder || !(Sim().value() < chance)) continue;
    // The rates are copied into the callback so that it does not depend on this loop's set if it
    // runs after the walk.
    const float spellRate = set.mutationSpellRate;
    const float talentRate = set.mutationTalentRate;
    castle->DoOrderSpawn(
        set.troop,
        [spellRate, talentRate](Troop* troop) {
          auto* warrior = dynamic_cast<TroopWarrior*>(troop);
          if (!warrior) return;
          // The two mutations are drawn separately, so a warrior can get both, one or neither;
          // troops that are not warriors stay as they are.
          if (Sim().value() < spellRate) warrior->SetSpellCastChance(1.0f);
          if (Sim().value() < talentRate) {
            std::vector<int> levels;
            for (int k = 0; k < 3; ++k) levels.push_back(Sim().Range(1, 3));
            warrior->SetTalentsLevel(levels);
          }
        },
        0, stage->StageBalanceBonusStats());
    validNextSpawnTime = now + Interval(stage->spawnFrequencyMinTime, stage->spawnFrequencyMaxTime);
  }
}

// ---------------------------------------------------------------------------------------------------
// Reinforcement

void StageBot::CheckReinforcement(engine::Behaviour& owner, Castle& castle) {
  if (usedReinforcement) return;
  const float baseHp = castle.BaseBattleStats().hitPoint;
  // The base check guards the division. With 1000 base hit points and a threshold of 0.5, the call
  // fires at 500 left but not at 501.
  if (baseHp <= 0.0f || castle.RuntimeBattleStats().hitPoint / baseHp > botLowHpThreshold) return;
  // Set before the buff and the spawning, so any damage event they cause finds the call already
  // used.
  usedReinforcement = true;
  // The full block lasts as long as the duration given to BotCastleVisible, which hides the castle
  // halfway through, so the castle is still shielded when it disappears.
  castle.TakeSpellBuff(TroopSpellBuff::BlockDmgPercent, 100.0f, true, kReinforcementBlockSeconds);
  const StageScenarioAsset* stage = BattlefieldController::StageData();
  TeamManager* bot = BattlefieldController::BotTeamManager();
  std::vector<Troop*> troops;
  // Failed spawns are left out, because BotCastleVisible dereferences each entry. An empty list is
  // fine: the castle is hidden and its wait is already satisfied.
  if (stage && bot) {
    for (AllTroopName name : stage->botReinforcementTroops)
      if (Troop* t = bot->SpawnTroop(name, false, 0.0f, 0, false, 0.0f, false)) troops.push_back(t);
  }
  owner.StartCoroutine(BotCastleVisible(owner, kReinforcementBlockSeconds, std::move(troops)));
}

engine::Routine StageBot::BotCastleVisible(engine::Behaviour& owner, float duration, std::vector<Troop*> reinforcement) {
  reinforcementDeaths = 0;
  // Each troop's own flag, so a troop that leaves without dying cannot keep the castle hidden for ever.
  auto dead = std::make_shared<std::vector<bool>>(reinforcement.size(), false);
  // Handles let the wait below notice a troop that has been destroyed, which a raw pointer could
  // not show.
  std::vector<engine::Handle<Troop>> troops;
  for (size_t i = 0; i < reinforcement.size(); ++i) {
    Troop* t = reinforcement[i];
    troops.emplace_back(t);
    t->CbOnHitPointZero.Remove(kDeathCountKey);
    // The callback shares ownership of the flags, so they stay valid even if it fires after this
    // routine has ended. The flag also keeps a troop from being counted twice.
    t->CbOnHitPointZero.Add(kDeathCountKey, [dead, i](Unit*) {
      if ((*dead)[i]) return;
      (*dead)[i] = true;
      ++reinforcementDeaths;
    });
    owner.StartCoroutine(WalkSomeStepAndAtk(t));
  }

  // Half of the 5 second block, so the castle is hidden after 2.5 seconds.
  co_await engine::WaitSeconds{duration * 0.5};
  engine::Handle<Castle> castle(BotCastle());
  if (Castle* c = castle.Get()) c->SetVisible(false);
  // The routine's own variables keep the flags and the list; the wait borrows them.
  co_await engine::WaitUntil{[flags = dead.get(), list = &troops] {
    // A troop holds the castle hidden only while it is not flagged dead and its handle still
    // resolves. With three troops, two dead and one removed, the wait ends although
    // reinforcementDeaths is 2.
    for (size_t i = 0; i < list->size(); ++i)
      if (!(*flags)[i] && (*list)[i]) return false;
    return true;
  }};
  if (Castle* c = castle.Get()) c->SetVisible(true);
}

engine::Routine StageBot::WalkSomeStepAndAtk(Troop* troop) {
  engine::Handle<Troop> self(troop);
  Castle* castle = BotCastle();
  const Vector3 forward =
      castle ? castle->transform()->forward() : BattlefieldController::TeamDirection(BattlefieldController::BOT_TEAM);
  // The target lies 4 to 7 units ahead of the troop along the castle's forward direction; a draw
  // of 0.5 gives 5.5.
  Vector3 destination = troop->Position() + forward * (4.0f + 3.0f * Sim().value());
  // Ranged troops spread off the centre line, so they shoot over the melee.
  if (troop->IsRanged()) {
    const float r = Sim().value();
    // Keeps the side the target was on and replaces its distance with 2 to 5: z = -0.5 with r =
    // 0.5 becomes -3.5, while exactly 0 goes to the positive side.
    destination.z = destination.z < 0.0f ? -2.0f - 3.0f * r : 2.0f + 3.0f * r;
  }
  while (true) {
    // The walk spans many frames, so the troop is resolved again each time; a dead or destroyed
    // one ends the routine without attacking.
    Troop* t = self.Get();
    if (!t || !t->IsAlive()) co_return;
    if (t->MoveToPosition(destination, 0.0f)) {
      t->SetCurrentBehaviour(TroopBehaviours::Attack);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// ---------------------------------------------------------------------------------------------------
// Commander

float StageBot::ExchangeRatio(float playerDamageTaken, float botDamageTaken) {
  // Exactly 100 still counts as too little. Above that, a higher result favours the bot: 300 taken
  // by the player and 200 by the bot gives 300 / 500 = 0.6. The early return also keeps the
  // divisor from being zero.
  if (playerDamageTaken <= kMinExchangeDamage || botDamageTaken <= kMinExchangeDamage) return 0.5f;
  return playerDamageTaken / (playerDamageTaken + botDamageTaken);
}

// Works only on its input, and the first matching rule wins: enemies near the castle, then a
// strong bot, then a weak one, then leaving the entrenchment. An empty state in the result means
// the army keeps its current one.
StageBot::CommandDecision StageBot::Decide(const CommandInput& in) {
  CommandDecision out;
  // The floor of 1 keeps the ratio finite when a side has no troops: 500 against 0 gives 500.
  const float botPower = std::max(1.0f, in.botStrength);
  const float playerPower = std::max(1.0f, in.playerStrength);
  // With toDef 0.8, a bot of 300 against 400 nearby gives 0.75 and entrenches; an exchange below
  // 0.4 does the same whatever the strengths. This branch leaves the push timer alone.
  if (in.enemiesNear && (botPower / in.nearStrength < in.toDef || in.exchange < in.toDef * 0.5f)) {
    out.state = ArmyState::Entrench;
    return out;
  }
  const float ratio = botPower / playerPower;
  if (ratio >= in.toAtk) {
    if (in.pushDue) {
      out.push = true;
      out.delayPush = true;
      out.state = ArmyState::Attack;
    } else if (in.exchange < kLowExchange) {
      out.state = ArmyState::Defense;
    }
  } else if (in.exchange < kLowExchange || ratio < in.toDef) {
    // ApplyDecision restarts the push timer on every pass that ends here, so once the bot recovers
    // it still waits out an interval drawn on the last weak pass.
    out.delayPush = true;
    out.state = ArmyState::Defense;
  } else if (in.botState == ArmyState::Entrench) {
    out.state = ArmyState::Defense;
  }
  return out;
}

void StageBot::ApplyDecision() {
  const StageScenarioAsset* stage = BattlefieldController::StageData();
  TeamManager* bot = BattlefieldController::BotTeamManager();
  Castle* castle = BotCastle();
  if (!stage || !bot || !castle) return;
  TeamManager* player = BattlefieldController::PlayerTeamManager();

  CommandInput in;
  in.botStrength = bot->AllTroopsStrength();
  in.playerStrength = player ? player->AllTroopsStrength() : 0.0f;
  in.exchange = ExchangeRatio(player ? player->AllTroopsDamageTaken() : 0.0f, bot->AllTroopsDamageTaken());
  if (UnitManager* manager = UnitManager::Instance()) {
    const bool playerAttacks = player && player->CurrentArmyState() == ArmyState::Attack;
    // An attacking player is noticed from farther away: a troop 10 units from the castle counts
    // within 15 but not within 7.5.
    const float radius = playerAttacks ? kNearRadiusAttack : kNearRadius;
    for (Troop* t : manager->FindTroopsQuick(castle, castle->Position(), radius, FindTeamFilt::Enemy, 0, 0.0f)) {
      in.enemiesNear = true;
      in.nearStrength += static_cast<float>(t->EstimatedStrength());
    }
  }
  in.toDef = stage->powerDiffThresholdToDef;
  in.toAtk = stage->powerDiffThresholdToAtk;
  const double now = Now();
  in.pushDue = now >= validNextPushTime;
  in.botState = bot->CurrentArmyState();

  const CommandDecision d = Decide(in);
  if (d.delayPush) validNextPushTime = now + Interval(stage->attackFrequencyMinTime, stage->attackFrequencyMaxTime);
  if (d.state) bot->SetArmyState(*d.state, false);
  // Clearing both sides makes the next exchange cover only the fighting since this push; it reads
  // 0.5 until each side has again taken more than 100.
  if (d.push) {
    bot->ClearTroopsDamageCounter();
    if (player) player->ClearTroopsDamageCounter();
  }
}

engine::Routine StageBot::StageAutoCommand(engine::Behaviour&) {
  const StageScenarioAsset* stage = BattlefieldController::StageData();
  if (!stage) {
    Log::Error("[Battle] StageAutoCommand without a stage");
    co_return;
  }
  // Holds back the first push by a full attack interval, whatever the strengths are at the start.
  validNextPushTime = Now() + Interval(stage->attackFrequencyMinTime, stage->attackFrequencyMaxTime);
  co_await CommandLoop(false);
}

engine::Routine StageBot::CommandLoop(bool onlyWhenOpponentMayAct) {
  while (BattlefieldController::BotTeamManager() && BotCastleStanding()) {
    co_await engine::WaitSeconds{1.0};
    // Both the manager and the castle are checked again after the wait, since either may have gone
    // during that second.
    if (!BattlefieldController::BotTeamManager() || !BotCastleStanding()) break;
    if (!onlyWhenOpponentMayAct || OpponentMayAct()) ApplyDecision();
  }
}

// ---------------------------------------------------------------------------------------------------
// Tournament opponent

engine::Routine StageBot::StageSpawnNormalTournament(engine::Behaviour&) {
  const StageScenarioAsset* stage = BattlefieldController::StageData();
  if (!stage) {
    Log::Error("[Battle] StageSpawnNormalTournament without a stage");
    co_return;
  }
  // Only the spawn timer is set here; the reinforcement fields are left alone and no damage hook
  // is added to the castle.
  validNextSpawnTime = Now() + Interval(stage->spawnFrequencyMinTime, stage->spawnFrequencyMaxTime);
  co_await SpawnLoop(true);
}

engine::Routine StageBot::StageAutoCommandTournament(engine::Behaviour&) {
  const StageScenarioAsset* stage = BattlefieldController::StageData();
  if (!stage) {
    Log::Error("[Battle] StageAutoCommandTournament without a stage");
    co_return;
  }
  validNextPushTime = Now() + Interval(stage->attackFrequencyMinTime, stage->attackFrequencyMaxTime);
  // True makes each pass depend on OpponentMayAct, so the result screen's clearing of CanAI stops
  // decisions even while the castle stands.
  co_await CommandLoop(true);
}
