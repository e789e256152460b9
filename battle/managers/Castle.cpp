/*
 * Runs a team's base, where food pays for queued orders and a coroutine turns the queue into
 * troops one at a time. OrderSpawn charges and appends, then starts DoSpawnOrdered unless it
 * already runs; the routine prepares the head order, waits for population room and calls
 * SpawnTroop, which passes the work to the TeamManager. RegisterTroop adds to the population until
 * the troop's hit points run out. RemoveSpawn edits the same queue and signals the routine through
 * removedList. Sheltered troops raise importPopulationCount, from which RefreshSnipperArchers
 * decides how many built-in archers fight.
 */
#include "battle/managers/Castle.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "battle/BattlefieldController.h"
#include "battle/managers/IFormationGrid.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/SlingCamera.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/TroopHunter.h"
#include "battle/units/TroopWarrior.h"
#include "core/BaseData.h"
#include "core/EventDispatcher.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "data/ConfigConstants.h"
#include "data/GameDataUtility.h"
#include "data/assets/GodEquipmentAsset.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/WorldDrawable.h"
#include "tournament/FogOfWar.h"
#include "tournament/TourV2MatchTracking.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "tools/BrasswickMiscMenu.h"

ENGINE_REGISTER_COMPONENT(Castle, "Castle");

using engine::Vector3;

namespace {
// RegisterTroop removes and adds its callback under this one key, so a troop holds at most one
// population callback.
constexpr const char* kPopulationKey = "Castle.Population";

// Only these classes lead a tournament opponent's army.
bool IsThisClassAllowToBeLeader(std::string_view name) {
  // Matches by substring and without regard to case, so any longer name containing one of the
  // three words passes too. The cast to unsigned char matters because tolower is undefined for
  // negative char values.
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("swordman") != std::string::npos || lower.find("hoplite") != std::string::npos ||
         lower.find("cyclops") != std::string::npos;
}

// Without a GameSetup instance the battle counts as an ordinary one.
bool InTournament() {
  GameSetup* setup = GameSetup::Instance();
  return setup && setup->IsTournamentBattle();
}
}  // namespace

// The three per-name tables are sized to the whole enum up front, because Index(name) reads and
// writes them without a bounds check.
Castle::Castle()
    : spawnOrderCounts(AllTroopNames::Count, 0),
      spawnOrderPreps(AllTroopNames::Count, 0.0f),
      spawnedCounts(AllTroopNames::Count, 0) {}

// Visits the template values under their string keys. Run-time state such as food, the queue and
// the counters is left out on purpose of this list: it starts from the member defaults.
void Castle::Fields(engine::FieldVisitor& v) {
  DynamicUnit::Fields(v);
  v("wheels", wheels);
  v("archerPositions", archerPositions);
  v("troopImportCd", troopImportCd);
  v("limitPopulation", limitPopulation);
  v("gatePosition", gatePosition);
  v("psHitImpact", psHitImpact);
  v("vfxBreaking", vfxBreaking);
  v("headHUDOffset", headHUDOffset);
  v("guardianTemplate", guardianTemplate);
  v("guardianAtkDamage", guardianAtkDamage);
  v("guardianAtkRange", guardianAtkRange);
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void Castle::OnCreated() {
  DynamicUnit::OnCreated();
  for (auto* b : gameObject()->GetComponentsInChildren<engine::Behaviour>(true)) {
    // The grid is found through its interface but kept as a Behaviour handle, so FormationGrid()
    // has to cast it back. The first match wins.
    if (dynamic_cast<IFormationGrid*>(b)) {
      formationGrid_ = b;
      break;
    }
  }
  engine::Transform* t = transform();
  engine::GameObject* heart = engine::GameObject::Create("Heart");
  heart->transform()->SetParent(t, false);
  // The heart is parented first and then placed in world space, 1 unit ahead of the castle's
  // origin and 1.5 above it along the castle's own axes; as a child it follows every later move.
  heart->transform()->SetPosition(t->position() + t->forward() * 1.0f + t->up() * 1.5f);
  SetHeart(heart->transform());
}

void Castle::OnEnable() {
  DynamicUnit::OnEnable();
  // Routines need an active object, so the archers are made at the first activation.
  if (!archersMade_) StartCoroutine(SpawnArchers());
}

void Castle::OnDisable() {
  DynamicUnit::OnDisable();
  // Stopping the routines cuts DoSpawnOrdered off before its last lines, so isSpawning must be
  // cleared by hand. Left true, it would keep OrderSpawn from starting the routine again.
  StopAllCoroutines();
  isSpawning = false;
  // Talents add to the archers' bonus at every set-up: a reused castle starts from none.
  bonusArcherDamageMult = 0.0f;
}

IFormationGrid* Castle::FormationGrid() const { return dynamic_cast<IFormationGrid*>(formationGrid_.Get()); }

engine::Vector3 Castle::HeadHUDPosition() const {
  // A collider 4 units high puts the display 4.25 above the position, before the template's offset
  // is added.
  return Position() + Vector3::up() * (ColliderHeight() + 0.25f) + headHUDOffset;
}

void Castle::DoUpdate(float deltaTime) {
  // The base update may end with this castle destroyed or switched off, so the handle is tested
  // before any member is touched again.
  engine::Handle<Castle> self(this);
  DynamicUnit::DoUpdate(deltaTime);
  if (!self || !gameObject()->activeInHierarchy()) return;
  DoMovement(deltaTime);
  const float moved = DeltaPosition().magnitude();
  if (moved > 0.0f) {
    for (auto& wheel : wheels) {
      // The wheels turn about their local z axis in proportion to the distance moved, so a
      // standing castle leaves them still.
      if (engine::Transform* w = wheel.Get())
        w->SetLocalRotation(w->localRotation() * engine::Quaternion::Euler(0, 0, deltaTime * moved * 500.0f));
    }
  }
  // The archers ride along with a moving castle.
  for (size_t i = 0; i < builtInArchers.size() && i < archerPositions.size(); ++i) {
    // Archers and posts share one index. The archer list is empty until SpawnArchers has run,
    // which is why both sizes bound the loop; fallen archers are left where they are.
    TroopWarrior* archer = builtInArchers[i].Get();
    engine::Transform* post = archerPositions[i].Get();
    if (archer && post && archer->IsAlive()) archer->transform()->SetPosition(post->position());
  }
}

// ---------------------------------------------------------------------------------------------------
// Damage and fall

void Castle::TakeDamage(Unit* sender, float damage, float critical, bool showUI) {
  ApplyBaseDamage(sender, damage, critical, showUI);
  if (engine::ParticleSystem* ps = psHitImpact.Get()) ps->Play();
}

void Castle::BackToTheDust() {
  // The controller goes off before the pieces are thrown, so the standing castle's body no longer
  // takes part.
  if (engine::CharacterController* c = Controller()) c->SetEnabled(false);
  // The debris is cosmetic: its pieces fly on the cosmetic stream and decide nothing.
  if (transform()->childCount() > 0) {
    // The first child is taken to be the visible body; drawables under other children stay in
    // place.
    engine::Transform* body = transform()->GetChild(0);
    auto& r = engine::Random::Cosmetic();
    for (auto* piece : body->gameObject()->GetComponentsInChildren<engine::WorldDrawable>(true)) {
      engine::GameObject* go = piece->gameObject();
      auto* rb = go->GetComponent<engine::Rigidbody>();
      // A piece that already carries a rigidbody keeps it, so none gets a second one.
      if (!rb) rb = go->AddComponent<engine::Rigidbody>();
      // With draws between 0 and 1, each axis gets an impulse between -7.5 and 7.5, so the pieces
      // scatter in all directions.
      Vector3 impulse((r.value() - 0.5f) * 15.0f, (r.value() - 0.5f) * 15.0f, (r.value() - 0.5f) * 15.0f);
      rb->AddForce(impulse, engine::ForceMode::Impulse);
    }
  }
  if (!vfxBreaking.empty()) {
    if (VisualFXManager* fx = VisualFXManager::Instance())
      fx->SpawnVisualFX(vfxBreaking, nullptr, Position(), transform()->rotation());
  }
  // The built-in archers are separate units that would otherwise outlive the castle they stand on.
  for (auto& h : builtInArchers)
    if (TroopWarrior* archer = h.Get()) archer->Suicide();
  SlingCamera::ShakeIfVisible(Position(), 0.5f, 0.5f, 15);
}

// ---------------------------------------------------------------------------------------------------
// Tournament horse bonus

void Castle::SetArtifactStats() {
  if (!InTournament() || BattlefieldController::isEndGame) return;
  const float f = GetTourV2ArtifactBonusFactor();
  // The bonus is written into the base stats, so every further call compounds: with a factor of
  // 0.1, 1000 hit points become 1100 and a second call makes them 1210. Call it once per set-up.
  baseBattleStats.hitPoint += baseBattleStats.hitPoint * f;
  // Copying the base over the runtime stats refills hit points to the new maximum and discards
  // changes made to the runtime stats before this call. Strength is estimated afterwards, from the
  // raised values.
  runtimeBattleStats = baseBattleStats;
  EstimateStrength();
}

float Castle::GetTourV2ArtifactBonusFactor() const {
  std::string name = gameObject()->name;
  // Instances made from a template may carry this suffix; it is cut so that the exact comparison
  // below can match.
  if (auto pos = name.find("(Clone)"); pos != std::string::npos) name.erase(pos);
  // The order is part of the data contract: a name's position here is its index into
  // HorseArtifactStatsBonus. "TavrinHorse_silver(Clone)" becomes "TavrinHorse_silver" and reads
  // entry 2.
  static const char* kNames[] = {"TavrinHorse", "TavrinHorse_iron", "TavrinHorse_silver", "TavrinHorse_bronze"};
  for (size_t i = 0; i < 4; ++i) {
    if (name != kNames[i]) continue;
    const auto* asset =
        BaseData::Instance().GetDataFromResources<GodEquipmentAsset>(PathObjectConstants::GetGodEquipmentData(), true);
    if (asset && i < asset->HorseArtifactStatsBonus().size()) return asset->HorseArtifactStatsBonus()[i];
    break;
  }
  // Reached by an unknown name, a missing asset or a bonus list that is too short. A factor of 0
  // leaves the stats as they were.
  Log::Error("[Battle] GetTourV2ArtifactBonusFactor fail!");
  return 0.0f;
}

// ---------------------------------------------------------------------------------------------------
// Food and orders

bool Castle::TryUseAvailableFood(int amount) {
  // A stock exactly equal to the amount is enough; a refusal leaves it untouched.
  if (manufacturedFoods < amount) return false;
  manufacturedFoods -= amount;
  return true;
}

void Castle::TakeManufacturedFood(TroopHunter* sender) {
  if (!sender) return;
  // In the default rounding mode 2.5 adds 2 and 3.5 adds 4. The hunter is emptied completely, so
  // the rounded-off part is not carried over to the next delivery.
  manufacturedFoods += static_cast<int>(std::nearbyint(sender->HoldingFoods()));
  sender->SetHoldingFoods(0.0f);
}

bool Castle::OrderSpawn(AllTroopName troopName, float time, int foodCost, int populationSlots,
                        OrderSpawnData::SpawnCallback cbOnSpawn, int networkId, float bonusStats) {
  const int cost = BrasswickMiscMenu::IsImbalanceEnable() ? 1 : foodCost;
  if (manufacturedFoods < cost) return false;
  // Payment happens when ordering, not when the troop appears. The price actually paid is stored
  // in the order, so RemoveSpawn refunds that amount even if the imbalance switch has changed
  // since.
  manufacturedFoods -= cost;
  spawnOrder.emplace_back(troopName, std::move(cbOnSpawn), cost, time, networkId, bonusStats);
  // The routine runs to its first wait at once: an order without preparation is spawned and erased
  // before the event goes out, so the event carries a copy taken first.
  const OrderSpawnData ordered = spawnOrder.back();
  // The count is updated before the routine starts, since the routine may spawn the order and
  // lower the count again before StartCoroutine returns.
  UpdateOrderCount(troopName);
  if (!isSpawning && gameObject()->activeInHierarchy()) StartCoroutine(DoSpawnOrdered(populationSlots));
  EventDispatcher::Instance().PostEvent(this, EventID::OrderSpawn, ordered);
  return true;
}

bool Castle::DoOrderSpawn(AllTroopName troopName, OrderSpawnData::SpawnCallback cbOnSpawn, int networkId,
                          float bonusStats) {
  CharacterDataSet sheet = GameDataUtility::LoadCharactersConfig(AllTroopNames::Name(troopName));
  if (manufacturedFoods < sheet.hudStats.foodCost) return false;
  // The food test above uses the sheet's price; OrderSpawn then tests and charges on its own.
  return OrderSpawn(troopName, sheet.hudStats.preparingDuration, sheet.hudStats.foodCost,
                    sheet.hudStats.populationSlots, std::move(cbOnSpawn), networkId, bonusStats);
}

void Castle::UpdateOrderCount(AllTroopName name) {
  // Recounts the queue instead of adding or subtracting, so the number cannot drift from the real
  // contents.
  int count = 0;
  for (const OrderSpawnData& o : spawnOrder)
    if (o.TroopName == name) ++count;
  spawnOrderCounts[Index(name)] = count;
  if (CbOnOrderChanged) CbOnOrderChanged(name, count);
  // Clears the shown progress of that name. If one of its orders is in preparation, DoSpawnOrdered
  // writes the true value again at its next step.
  spawnOrderPreps[Index(name)] = 0.0f;
}

void Castle::RemoveSpawn(AllTroopName troopName) {
  for (size_t i = 0; i < spawnOrder.size();) {
    if (spawnOrder[i].TroopName != troopName) {
      ++i;
      continue;
    }
    // The index stays put after an erase because the next order slides into its place. With three
    // matching orders CbOnOrderChanged hears 2, 1 and 0.
    manufacturedFoods += spawnOrder[i].Cost;
    spawnOrder.erase(spawnOrder.begin() + static_cast<std::ptrdiff_t>(i));
    UpdateOrderCount(troopName);
    // This entry is how a waiting DoSpawnOrdered learns that the order it is working on may be
    // gone.
    removedList.push_back(troopName);
  }
  EventDispatcher::Instance().PostEvent(this, EventID::CancelOrderSpawn, troopName);
}

int Castle::CountTroopsByName(AllTroopName troopName, bool includedOrder) const {
  return SpawnedCounts(troopName) + (includedOrder ? SpawnOrderCounts(troopName) : 0);
}

bool Castle::Removed(AllTroopName name) const {
  return std::find(removedList.begin(), removedList.end(), name) != removedList.end();
}

int Castle::LimitPopulation() const {
  const StageScenarioAsset* stage = BattlefieldController::StageData();
  // The stage's limit applies to the player's team alone; the others keep the template value.
  if (teamIndex == BattlefieldController::PLAYER_TEAM && stage) return stage->limitNumberTroop;
  return limitPopulation;
}

int Castle::CountForLimit() const {
  // A synced count of 0 or less means none is in use. Otherwise the smaller number counts: 30
  // living troops with a synced 25 are treated as 25.
  if (teamIndex == BattlefieldController::BOT_TEAM && populationCountSync > 0)
    return std::min(populationCount, populationCountSync);
  return populationCount;
}

// Works through the queue until it is empty. Each wait can outlive the castle, so self is tested
// after every resume before members are read.
engine::Routine Castle::DoSpawnOrdered(int populationSlots) {
  engine::Handle<Castle> self(this);
  isSpawning = true;
  while (!spawnOrder.empty()) {
    const AllTroopName current = spawnOrder.front().TroopName;
    // The time is read once per order, so switching the imbalance option midway does not change a
    // preparation already begun.
    const float total = BrasswickMiscMenu::IsImbalanceEnable() ? 0.1f : spawnOrder.front().Time;
    float cooldown = total;
    bool restart = false;
    while (cooldown > 0.0f) {
      if (Removed(current)) {
        // The signal is used up here; left in the list, it would restart the same name on every
        // pass.
        removedList.clear();
        restart = true;
        break;
      }
      UnitManager* manager = UnitManager::Instance();
      if (!manager || !manager->Pause()) {
        // The reduction shortens the wait by dividing the time step: at 0.5 a frame of 0.02 s
        // takes off 0.04 s, and a 4 s order is ready in 2 s. The cap bounds this, since a
        // reduction of 1 would divide by zero. While the manager is paused nothing advances.
        const float reduce = std::min(runtimeBattleStats.reduceSpawnTimePercent, ConfigConstants::ClampReduceSpawnPercent);
        cooldown -= static_cast<float>(engine::Time::deltaTime()) / (1.0f - reduce);
        spawnOrderPreps[Index(current)] = 1.0f - cooldown / total;
      }
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
    // The head may now be another order, or the same one starting afresh.
    if (restart) continue;

    bool givenUp = false;
    if (teamIndex == BattlefieldController::PLAYER_TEAM || teamIndex == BattlefieldController::BOT_TEAM) {
      // Filling the limit exactly is allowed: with a limit of 50 and 3 slots, 47 troops let the
      // order through and 48 make it wait until one falls. Teams other than the player's and the
      // bot's skip this wait.
      while (LimitPopulation() < CountForLimit() + populationSlots) {
        if (Removed(current)) {
          // RemoveSpawn has already refunded and erased the order, so the head may be a different
          // one. Spawning now would give a free troop and drop that other order.
          givenUp = true;
          break;
        }
        co_await engine::NextFrame{};
        if (!self) co_return;
      }
    }
    // After the battle has ended a finished order stays queued and is prepared again.
    if (!givenUp && !spawnOrder.empty() && !BattlefieldController::isEndGame) {
      // A copy, because spawning and the callback run other code that may change the queue and
      // invalidate a reference into it.
      OrderSpawnData head = spawnOrder.front();
      Troop* troop = SpawnTroop(current, head.NetworkId, head.BonusStats);
      if (!self) co_return;
      // The callback also runs when SpawnTroop returned null, so its receiver must allow for that.
      if (head.SpawnOrderCb) head.SpawnOrderCb(troop);
      if (!spawnOrder.empty()) spawnOrder.erase(spawnOrder.begin());
      UpdateOrderCount(current);
    }
    // A frame between orders, so a run of orders finished after the battle never spins in one frame.
    if (BattlefieldController::isEndGame) {
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
  }
  // Reached when the queue is empty. Old cancellations are dropped too, or they would interrupt
  // the first order of the next run.
  isSpawning = false;
  removedList.clear();
}

Troop* Castle::RequestSpawnTroopImmediately(AllTroopName troopName, int networkId, float bonusStats) {
  return SpawnTroop(troopName, networkId, bonusStats);
}

Troop* Castle::SpawnTroop(AllTroopName troopName, int networkId, float bonusStats) {
  const bool tournament = InTournament();
  // Stays 0 for an opponent outside a tournament.
  float spellChance = 0.0f;
  if (teamIndex == BattlefieldController::PLAYER_TEAM) spellChance = BattlefieldController::GetAllySpellChance();
  else if (tournament) spellChance = BattlefieldController::TourV2GetEnemySpellChance();
  TeamManager* team = BattlefieldController::GetTeamManager(teamIndex);
  if (!team) {
    Log::Error("[Battle] Castle of team " + std::to_string(teamIndex) + " has no team manager");
    return nullptr;
  }
  // The tournament opponent promotes a leader now and then while it has none.
  bool leader = false;
  // The conditions are tested in this order so that the simulation stream is drawn from just when
  // a leader is possible. The class is checked after the draw, so an unsuitable class uses up a
  // draw as well; reordering would shift all later draws.
  if (tournament && teamIndex != BattlefieldController::PLAYER_TEAM && !team->IsThisTeamCurrentlyHasLeader() &&
      engine::Random::Simulation().value() < 0.2f)
    leader = IsThisClassAllowToBeLeader(AllTroopNames::Name(troopName));
  Troop* troop = team->SpawnTroop(troopName, true, spellChance, networkId, tournament, bonusStats, leader);
  // Failed spawns are not tracked.
  if (troop && tournament) TourV2MatchTracking::OnUnitBorn(teamIndex, troop->unitType);
  return troop;
}

void Castle::RegisterTroop(Troop* troop) {
  if (!troop) return;
  populationCount += troop->Population();
  EventDispatcher::Instance().PostEvent(this, EventID::PopulationChange, populationCount);
  // Only troops named after a troop have a per-name count.
  std::optional<AllTroopName> named = AllTroopNames::Parse(troop->Name());
  if (named) spawnedCounts[Index(*named)] += 1;
  // The callback keeps this value rather than asking the troop again, so exactly what was added is
  // taken off even if the troop's population changes meanwhile.
  const int population = troop->Population();
  engine::Handle<Castle> self(this);
  // A troop registered before may still hold the earlier callback; without the removal its fall
  // could be subtracted twice.
  troop->CbOnHitPointZero.Remove(kPopulationKey);
  troop->CbOnHitPointZero.Add(kPopulationKey, [self, population, named](Unit*) {
    // The troop can outlive the castle, so the callback holds a handle and does nothing once the
    // castle is gone.
    Castle* castle = self.Get();
    if (!castle) return;
    castle->populationCount -= population;
    EventDispatcher::Instance().PostEvent(castle, EventID::PopulationChange, castle->populationCount);
    if (named) castle->spawnedCounts[Index(*named)] -= 1;
  });
}

// ---------------------------------------------------------------------------------------------------
// Shelter and archers

bool Castle::IsReadyImportTroop() const { return engine::Time::time() >= nextValidTimeToImport; }

std::vector<Troop*> Castle::ImportedTroops() const {
  std::vector<Troop*> out;
  // Troops that no longer exist are left out, so the result can be shorter than the stored list.
  for (const auto& h : importedTroops)
    if (Troop* t = h.Get()) out.push_back(t);
  return out;
}

std::vector<TroopWarrior*> Castle::BuiltInArchers() const {
  std::vector<TroopWarrior*> out;
  // Empty posts stay in as null, which keeps each index equal to its index in archerPositions;
  // callers must test every entry.
  for (const auto& h : builtInArchers) out.push_back(h.Get());
  return out;
}

bool Castle::TryImportTroop(Troop* troop) {
  // Entering and leaving share one timer, so a troop that has just gone in also delays the next
  // one coming out. Refused calls do not restart it.
  if (!troop || !IsReadyImportTroop()) return false;
  engine::Handle<Troop> h(troop);
  // A troop already inside is refused, or its population would count twice towards the archers.
  if (std::find(importedTroops.begin(), importedTroops.end(), h) != importedTroops.end()) return false;
  nextValidTimeToImport = engine::Time::time() + troopImportCd;
  importedTroops.push_back(h);
  importPopulationCount += troop->Population();
  troop->SetIsThisEntrenced(true);
  // Must follow the change of importPopulationCount, from which the number of manned archers is
  // worked out.
  RefreshSnipperArchers();
  return true;
}

bool Castle::TryExportTroops(Troop* troop) {
  if (!troop || !IsReadyImportTroop()) return false;
  auto it = std::find(importedTroops.begin(), importedTroops.end(), engine::Handle<Troop>(troop));
  // A troop that is not sheltered here is refused before the timer or the count is touched.
  if (it == importedTroops.end()) return false;
  nextValidTimeToImport = engine::Time::time() + troopImportCd;
  importedTroops.erase(it);
  importPopulationCount -= troop->Population();
  // The troop is put at the gate before its entrenched state ends, so it does not become active at
  // its old place.
  troop->transform()->SetPosition(PickARandomPosGate());
  troop->SetIsThisEntrenced(false);
  RefreshSnipperArchers();
  return true;
}

engine::Vector3 Castle::PickARandomPosGate() {
  engine::Transform* gate = gatePosition.Get();
  // Without a gate the castle's own transform and scale serve instead.
  if (!gate) gate = transform();
  auto& r = engine::Random::Simulation();
  const Vector3 s = gate->localScale();
  // Drawn into variables one after the other, which fixes the order of the two simulation draws.
  // For a gate scaled 4 wide and 2 deep, r1 = 0.5 and r2 = 0.25 give 0.5 forward and 1 to the left
  // of the centre.
  const float r1 = r.value(), r2 = r.value();
  return gate->position() + gate->forward() * (r1 * s.z * 0.5f) + gate->right() * (r2 * s.x - 0.5f * s.x);
}

void Castle::RefreshSnipperArchers() {
  // Before SpawnArchers has filled the list there is nobody to man; it calls this method itself at
  // its end.
  if (!archersMade_) return;
  const int perArcher = ConfigConstants::NumberDefensePerUnitDefault;
  // Integer division: only full groups of sheltered population man an archer.
  int n = importPopulationCount / perArcher;
  if (populationCountSync > 0) n = std::min(importPopulationCount, populationCountSync) / perArcher;
  if (const StageScenarioAsset* stage = BattlefieldController::StageData()) {
    // On a stage this replaces the number above for the player's and the bot's team. With 5 per
    // archer and a limit of 3, a sheltered population of 22 gives 4, cut to 3; a divisor of 0
    // means no archers.
    auto share = [&](int per, int limit) { return per == 0 ? 0 : std::clamp(importPopulationCount / per, 0, limit); };
    if (teamIndex == BattlefieldController::PLAYER_TEAM)
      n = share(stage->numberDefenseAllyPerUnit, stage->limitNumberDefenseAlly);
    else if (teamIndex == BattlefieldController::BOT_TEAM)
      n = share(stage->numberDefensePerUnit, stage->limitNumberDefenseEnemy);
  }
  for (size_t i = 0; i < builtInArchers.size(); ++i) {
    TroopWarrior* archer = builtInArchers[i].Get();
    if (!archer) continue;
    // Posts are manned from the front of the list. The rest stay entrenched, so a shrinking
    // shelter takes archers out of the fight from the back.
    const bool manned = static_cast<int>(i) < n;
    archer->SetIsThisEntrenced(!manned);
    if (manned) archer->SetCurrentBehaviour(TroopBehaviours::Defense);
    archer->SetTeamIndex(teamIndex);
  }
}

engine::Routine Castle::SpawnArchers() {
  engine::Handle<Castle> self(this);
  // The one-frame wait lets values set right after activation, such as the team index and the
  // archers' bonus, be in place before they are read below.
  co_await engine::NextFrame{};
  if (!self) co_return;
  UnitManager* manager = UnitManager::Instance();
  // One empty handle per post, so a post that fails to get an archer still keeps its index.
  builtInArchers.assign(archerPositions.size(), engine::Handle<TroopWarrior>());
  // Set after the wait, so a castle disabled during that frame tries again at its next activation.
  archersMade_ = true;
  if (!manager) co_return;
  const CharacterDataSet sheet = GameDataUtility::LoadCharactersConfig("Goalkeeper");
  const bool tournament = InTournament() && !BattlefieldController::isEndGame;
  const std::string name(AllTroopNames::Name(guardianTemplate));
  for (size_t i = 0; i < archerPositions.size(); ++i) {
    engine::Transform* post = archerPositions[i].Get();
    if (!post) continue;
    UnitBattleStats stats = sheet.battleStats;
    // A positive template value replaces the sheet's damage and ignores the talent bonus.
    // Otherwise a sheet value of 20 with a bonus of 25 percent gives 25.
    stats.attackDamage = guardianAtkDamage > 0.0f ? guardianAtkDamage
                                                  : sheet.battleStats.attackDamage * (1.0f + bonusArcherDamageMult / 100.0f);
    stats.attackRange = guardianAtkRange > 0.0f ? guardianAtkRange : sheet.battleStats.attackRange;
    if (tournament) {
      // The horse bonus multiplies whichever values were chosen above, template overrides
      // included.
      const float f = 1.0f + GetTourV2ArtifactBonusFactor();
      stats.attackDamage *= f;
      stats.attackRange *= f;
    }
    Troop* troop = manager->SpawnTroop(name, static_cast<uint8_t>(teamIndex), post->position(), post->rotation(), stats,
                                       {}, 0, {}, 0.0f, false, true, false, 0);
    auto* archer = dynamic_cast<TroopWarrior*>(troop);
    if (!archer) {
      Log::Error("[Battle] Castle guardian " + name + " is not a warrior");
      // A troop of the wrong kind is switched off instead of being left standing on the post,
      // which stays empty.
      if (troop) troop->SetActive(false);
      continue;
    }
    archer->SetTeamIndex(teamIndex);
    // Archers start out of action; the refresh after the loop releases as many as the shelter
    // supports.
    archer->SetIsThisEntrenced(true);
    builtInArchers[i] = archer;
    if (tournament && teamIndex == BattlefieldController::BOT_TEAM)
      if (FogOfWar* fog = FogOfWar::Instance()) fog->RegisterTroop(archer, teamIndex);
  }
  RefreshSnipperArchers();
}
