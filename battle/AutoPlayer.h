#pragma once
// Plays the player's side without a person, for headless runs and soak tests. Twice a second of game
// time, while a battle runs and the units are not paused: keeps a few hunters ordered and hunting,
// orders the dearest affordable troop the player has unlocked (the save's unit records, less the
// stage's locked troops) while the castle's queue is short, moves the army between Defense and
// Attack (Entrench when far weaker) by the two sides' strength, pushing only with a group, and presses
// the cast-all button when one of its warriors has a ready skill and an enemy troop within its reach.
// While the bot is the stronger side it opens the magic-book dialog and taps the first ready book it
// owns; it fires the full-set button once it is charged. It draws no random numbers, so a run stays a
// function of its seed.
#include <optional>

#include "battle/managers/ArmyState.h"
#include "battle/units/AllTroopName.h"
#include "engine/core/Component.h"

class Castle;
class TeamManager;
class UIButtonSkillAll;

class AutoPlayer : public engine::Behaviour {
 public:
  AutoPlayer() = default;
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  // One decision now, whatever the interval says.
  void Decide();
  // What the army decision looks at.
  struct Situation {
    ArmyState current = ArmyState::Defense;
    float playerStrength = 0.0f;
    float botStrength = 0.0f;  // every living bot troop, wave troops and bosses included
    bool botHasTroops = false;
    bool castleLow = false;  // the player castle is below half its hit points
    int warriors = 0;        // the player's living warriors
  };
  // The state the policy wants now.
  ArmyState ChooseArmyState(const Situation& s) const;
  // The troop to order next from this castle with its food, or none (wait).
  std::optional<AllTroopName> ChooseOrder(const Castle& castle, const TeamManager& player) const;

  // Tuning.
  float decisionInterval = 0.5f;  // seconds of game time
  int hunterTarget = 4;           // hunters spawned or queued
  int maxQueued = 2;              // orders waiting in the castle's queue
  float attackRatio = 1.4f;       // player ÷ bot strength that starts a push
  float retreatRatio = 0.9f;      // below it a push falls back to Defense
  float entrenchRatio = 0.35f;    // below it, with the castle under half, the army shelters
  int minPushWarriors = 6;        // a push waits for this many warriors (troops trickling in one by one die)

  bool useBooks = true;            // the story books and the full-set button
  float bookInterval = 8.0f;       // seconds of game time between two story-book casts
  float bookRatio = 1.0f;          // player ÷ bot strength below which books are cast

  int OrdersPlaced() const { return ordersPlaced_; }
  int CastAllPresses() const { return castAllPresses_; }
  int BooksCast() const { return booksCast_; }
  int FullSetCasts() const { return fullSetCasts_; }
  // Whether a cast-all press now would start a skill that can strike: some warrior's ready active
  // skill has an enemy troop within its cast range.
  static bool WorthCastingAll(const TeamManager& player);

 private:
  static bool Unlocked(AllTroopName troop);
  void PressCastAll(const TeamManager& player);
  // One step of the book routine: open the dialog, or tap a book in the open dialog.
  void UseStoryBook(bool wanted, double now);
  void UseFullSetBook(bool wanted);
  double nextDecisionAt_ = 0.0;
  double nextBookAt_ = 0.0;
  int booksCast_ = 0;
  int fullSetCasts_ = 0;
  int ordersPlaced_ = 0;
  int castAllPresses_ = 0;
  engine::Handle<UIButtonSkillAll> castAll_;
};
