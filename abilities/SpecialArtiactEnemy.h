#pragma once
// The bot side's counterpart of the special-artifact button, without a screen: whether the bot's line-up
// wears a set in full, that set's book charge from kills (blocked for the book's time after a use), and
// one cool-down per story book. It casts nothing: the bot's commander asks it and reports each use.
#include <array>
#include <vector>

#include "abilities/MagicBookType.h"
#include "abilities/TroopClothSets.h"
#include "core/UnloadableSingleton.h"
#include "engine/core/Routine.h"

class UnitRoammingData;

class SpecialArtiactEnemy : public UnloadableSingleton<SpecialArtiactEnemy> {
 public:
  static constexpr int kStoryBooks = 9;

  void OnEnable() override;
  void OnDisable() override;

  // Once per battle with the bot's unit records (none: nothing changes but the set).
  void Init(const std::vector<UnitRoammingData>* units);
  bool CanUseFullArtifact() const { return stack > 0.0f && stackCurrent >= stack; }
  // Right after the bot cast its full-set book: charge back to 0, charging blocked for the book's time.
  void UpdateUseFullArtifact();
  bool CanUseMagicBook(MagicBookType type) const;
  void UseMagicBook(MagicBookType type);
  bool CanIncreaseStack() const { return stackCurrent < stack && canStack; }

  ::TroopClothSets TroopClothSets() const { return troopClothSets; }
  void SetTroopClothSets(::TroopClothSets v) { troopClothSets = v; }
  ::MagicBookType MagicBookType() const { return magicBookType; }
  void SetMagicBookType(::MagicBookType v) { magicBookType = v; }
  float Stack() const { return stack; }
  float Time() const { return time; }
  float StackCurrent() const { return stackCurrent; }
  float CountDown(::MagicBookType type) const;

 private:
  void OnTroopKill(engine::Component* sender, const std::any& param);
  void Listen(bool on);
  engine::Routine BlockCharge(float seconds);
  engine::Routine CoolDown(int book, float seconds);

  float stack = 0.0f;
  float time = 0.0f;  // seconds
  float stackCurrent = 0.0f;
  engine::RoutineId playingRoutine{};
  bool canStack = false;
  std::array<float, kStoryBooks> magicBookCountDown{};  // seconds; 0 when usable
  std::array<engine::RoutineId, kStoryBooks> coolDownRoutine{};
  ::TroopClothSets troopClothSets = ::TroopClothSets::None;
  ::MagicBookType magicBookType = ::MagicBookType::None;
  bool listening_ = false;
};
