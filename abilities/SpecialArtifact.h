#pragma once
// The battle scene's full-set book owner: the player's special-artifact button and its charge from
// kills, the cast of every full-set book for either side, the list of fallen troops the Japan book
// revives, and the timed routines (god and squad expiry) that books start. Its routines stop with the
// battle scene.
#include <array>
#include <string>
#include <vector>

#include "abilities/MagicBookType.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/UnitType.h"
#include "core/UnloadableSingleton.h"
#include "data/assets/MagicBookAsset.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Troop;
class MagicBookItemUI;
class ProjectileFXBehaviour;
class VisualFXBehaviour;
enum class TroopClothSets : int;

struct DeadTroopInfo {
  int teamIndex = 0;
  AllTroopName troopName = AllTroopName::Hunter;
  UnitType unitType = UnitType::None;
  engine::Vector3 deadPosition;
  float deadTime = 0;  // game time, seconds
  int networkId = 0;
  float bonusStats = 0;
};

class SpecialArtifact : public UnloadableSingleton<SpecialArtifact> {
 public:
  static constexpr float kDefaultDistanceCastle = 30.0f;
  static constexpr float kGodEffectSeconds = 2.0f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Once per battle, after the environment is loaded: the player's button for a full set.
  void Init();
  // The battle screen hands its button over when it is built.
  void SetButton(MagicBookItemUI* button);
  void ResetCooldown(float cooldown, float fillAmount);
  void NotifyDeadTroop(Troop* troop, float deadTime, int teamIndex);
  void ImplementMagicBook(MagicBookType magicBookType, int teamUse, engine::Vector3 pos, int networkId);
  void HandleOnClick();
  void SetActive(bool value);
  bool IsActive() const;
  bool IsReady() const;

  // Waits `time` s of game time, then, when the troop still stands, shows the effect on it for 2 s and
  // sends it back to its pool.
  void StartExpire(Troop* troop, const std::string& effectName, float time, int teamUse = 0);

  // Whether `set` can carry its book on this battlefield (Demeter needs the player's main castle).
  static bool CanActive(TroopClothSets set);
  // The opponent's foremost troop (smallest x), or (25, 0, 0).
  static engine::Vector3 CalculateMovePosition(int team);

  int LastTeamUse() const { return lastTeamUse; }
  void SetLastTeamUse(int v) { lastTeamUse = v; }
  engine::Vector3 LastPositionUse() const { return lastPositionUse; }
  void SetLastPositionUse(engine::Vector3 v) { lastPositionUse = v; }
  int LastNetworkIdUse() const { return lastNetworkIdUse; }
  void SetLastNetworkIdUse(int v) { lastNetworkIdUse = v; }

  const std::vector<DeadTroopInfo>& DeadTroopInfos() const { return deadTroopInfos; }
  float Stack() const { return stack; }
  float StackCurrent() const { return stackCurrent; }
  bool IsShowPopup() const { return isShowPopup; }
  MagicBookItemUI* Button() const;
  const MagicBookItem& MagicBookData() const { return magicBookData; }

  // Tournament hooks; outside a running tournament battle they do nothing.
  void TourV2OnSpawnArtifactVFX(VisualFXBehaviour* effect, int team);
  void TourV2OnTroopGodSpawned(Troop* god, int team);
  void TourV2OnTroopGodExpired(Troop* god, int team);

  static constexpr std::array<UnitType, 6> japanRevivalableUnitTypes = {
      UnitType::Hunter, UnitType::SwordMan, UnitType::Bowman, UnitType::Hoplite, UnitType::Priest, UnitType::Cyclops};

 private:
  void OnTroopKill(engine::Component* sender, const std::any& param);
  void ReduceCooldown(float population);
  engine::Routine HideAndReturn(float seconds);
  engine::Routine IEExpireTimeTroop(engine::Handle<Troop> troop, std::string effectName, float time, int teamUse);
  engine::Routine MoveToNearestEnemy(int teamUse, engine::Vector3 target);
  engine::Routine SpawnArrowRainning(float minPercent, float maxPercent, float time, int teamUse, float hunterAnti);
  engine::Routine SpawnTornado(float minDamage, float maxDamage, int teamUse);
  engine::Routine SpawnSpike(float minDamage, float maxDamage, float time, int teamUse, float hunterAnti);
  engine::Routine SpawnPumpkin(int teamUse);
  void SummonGod(const std::string& name, const std::string& leaveEffect, int teamUse, engine::Vector3 pos,
                 int networkId, float time);
  void Revive(int teamUse, float duration, float number);
  void TornadoStep(engine::Vector3 at, int teamUse, float lo, float hi);
  void PumpkinStep(engine::Vector3 at, int teamUse);
  static bool InRunningTournament();

  bool isShowPopup = false;
  engine::Handle<MagicBookItemUI> magicBookItemUI;
  MagicBookItem magicBookData;
  float stack = 0.0f;
  float stackCurrent = 0.0f;
  engine::RoutineId startCooldownRoutine{};
  int lastTeamUse = 0;
  engine::Vector3 lastPositionUse;
  int lastNetworkIdUse = 0;
  double timeTornadoCanDealDamage = 0.0;
  float pumpkinHealthPercent = 0.0f;
  std::vector<engine::Handle<Troop>> pumpkinDealDamage;
  double timePumpkinCanDealDamage = 0.0;
  std::vector<DeadTroopInfo> deadTroopInfos;
  bool listening_ = false;
};
