/*
 * Runs one side of the battle: it creates the castle and formation grid, spawns troops with their
 * stored records, and pushes the army state onto the registered ones. Records and castle should be
 * set up before the first spawn, since SpawnTroop reads both. RegisterTroop puts a troop on the
 * lists and hooks its callbacks; the hit-point-zero callback takes it off again through
 * OnTroopZero. Troops and warriors are held by handle, so entries may go empty and are skipped
 * when the lists are read. Formation posts are recalculated on registration and on entering
 * Defense.
 */
#include "battle/managers/TeamManager.h"

#include "core/GameSetup.h"
#include "tournament/FogOfWar.h"

#include <algorithm>

#include "abilities/SpecialArtifact.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/IFormationGrid.h"
#include "battle/managers/RectangleFormationGrid.h"
#include "battle/managers/UnitManager.h"
#include "battle/units/TroopWarrior.h"
#include "core/EventDispatcher.h"
#include "core/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(TeamManager, "TeamManager");

using engine::Vector3;

namespace {
// Fixed keys let RegisterTroop remove its earlier handlers before adding new ones, so a troop
// registered again doesn't report a death or damage twice.
constexpr const char* kZeroKey = "TeamManager.Managed";
constexpr const char* kDamageKey = "TeamManager.Damage";

// Relies on each behaviour's number being one above that of its army state, so the two enums must
// be changed together. Troops that aren't warriors are capped at Defense, matching the Attack case
// in SetArmyState.
TroopBehaviours BehaviourFor(ArmyState state, bool warrior) {
  const int b = static_cast<int>(state) + 1;
  return static_cast<TroopBehaviours>(warrior ? b : std::min(b, static_cast<int>(TroopBehaviours::Defense)));
}
}  // namespace

void TeamManager::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("teamIndex", teamIndex);
}

// Replaces the whole list, so record pointers obtained from the lookups before this call are no
// longer valid.
void TeamManager::InitializeUnitsData(std::vector<UnitRoammingData> records) { unitsRoammingData = std::move(records); }

void TeamManager::InitializeCastle(const std::string& castleName, float castleHitpoint, int castleDefaultFood,
                                   const std::vector<int>& talentLevels, int networkId, bool isTournament) {
  isTournament_ = isTournament;
  engine::Transform* t = transform();
  // Negative food or an empty name means a side without a castle. It still gets a grid below, and
  // its troops appear behind the team's transform.
  if (castleDefaultFood >= 0 && !castleName.empty()) {
    if (UnitManager* manager = UnitManager::Instance())
      mainCastle_ = manager->SpawnCastle(castleName, static_cast<uint8_t>(teamIndex), t->position(), t->rotation(),
                                         castleHitpoint, castleDefaultFood, talentLevels, networkId);
  }
  // The network-sync component of tournament castles comes with the tournament.
  IFormationGrid* grid = nullptr;
  if (Castle* castle = MainCastle()) grid = castle->FormationGrid();
  // The position is set before the component is added because the grid's Awake takes its first
  // bounds from it.
  if (!grid) {
    engine::GameObject* go = engine::GameObject::Create("RuntimeFormationGrid");
    go->transform()->SetPosition(t->position());
    go->transform()->SetRotation(t->rotation());
    grid = go->AddComponent<RectangleFormationGrid>();
  }
  // The interface is not an engine object, so the handle keeps the grid as a Behaviour and
  // FormationGrid casts it back. The result is null once the grid is gone.
  formationGrid_ = dynamic_cast<engine::Behaviour*>(grid);
  grid->SetSpacing({1.5f, 1.25f});
}

Castle* TeamManager::MainCastle() const { return mainCastle_.Get(); }
IFormationGrid* TeamManager::FormationGrid() const { return dynamic_cast<IFormationGrid*>(formationGrid_.Get()); }

// Returns a fresh list of raw pointers, so a loop over it survives changes to managedTroops made
// along the way.
std::vector<Troop*> TeamManager::ManagedTroops() const {
  std::vector<Troop*> out;
  for (const auto& h : managedTroops)
    if (Troop* t = h.Get()) out.push_back(t);
  return out;
}

std::vector<TroopWarrior*> TeamManager::ManagedWarriors() const {
  std::vector<TroopWarrior*> out;
  for (const auto& h : managedWarriors)
    if (TroopWarrior* t = h.Get()) out.push_back(t);
  return out;
}

// ---------------------------------------------------------------------------------------------------
// Army state

void TeamManager::SetCurrentArmyState(ArmyState state) {
  // Stored before the event goes out, so a listener that reads the state sees the new one. In
  // SetArmyState the troops get their behaviours only after this event.
  currentArmyState = state;
  EventDispatcher::Instance().PostEvent(this, EventID::BehaviorChange, state);
}

void TeamManager::SetArmyState(ArmyState state, bool force) {
  // With force, the same state is applied again, which resets troops whose own behaviour has since
  // changed.
  if (state == currentArmyState && !force) return;
  SetCurrentArmyState(state);
  switch (state) {
    case ArmyState::Entrench:
      for (Troop* t : ManagedTroops()) t->SetCurrentBehaviour(TroopBehaviours::Evade);
      break;
    case ArmyState::Defense:
      for (Troop* t : ManagedTroops()) t->SetCurrentBehaviour(TroopBehaviours::Defense);
      // Must follow the loop: the grid places only warriors already in Defense or Attack.
      RefreshWarriorsDefPos();
      break;
    // Posts are not recalculated here, so attacking warriors keep the ones they had.
    case ArmyState::Attack:
      for (Troop* t : ManagedTroops())
        t->SetCurrentBehaviour(dynamic_cast<TroopWarrior*>(t) ? TroopBehaviours::Attack : TroopBehaviours::Defense);
      break;
  }
}

// ---------------------------------------------------------------------------------------------------
// Spawning and registration

Troop* TeamManager::SpawnTroop(AllTroopName troopNameType, bool registerTroop, float spellChance, int networkId,
                               bool isSetAllyCloth, float bonusStats, bool isLeader) {
  UnitManager* manager = UnitManager::Instance();
  if (!manager) return nullptr;
  std::string name(AllTroopNames::Name(troopNameType));
  // The record is found by unit type name, but the later lookups go by prefab name, so the name is
  // switched once a record is found. Without a record the enum's name is used throughout.
  UnitRoammingData* record = TryGetUnitRoammingData(troopNameType);
  if (record) name = record->PrefabName();

  engine::Transform* t = transform();
  Vector3 position;
  Castle* castle = MainCastle();
  // Only troops that join the army use the castle gate. Others start 5 behind the team's transform
  // and up to 2.5 to either side: a draw of 0 gives -2.5, 0.5 gives the middle.
  if (registerTroop && castle) {
    position = castle->PickARandomPosGate();
  } else {
    const float r = engine::Random::Simulation().value();
    position = t->position() - t->forward() * 5.0f + t->right() * (5.0f * r - 2.5f);
  }
  const engine::Quaternion rotation = engine::Quaternion::LookRotation(t->forward());

  const std::vector<int> talents = TryGetTalentLevels(name).value_or(std::vector<int>{});
  Troop* troop = manager->SpawnTroop(name, static_cast<uint8_t>(teamIndex), position, rotation, talents,
                                     static_cast<int>(TryGetEquipedClothSet(name)), {}, spellChance,
                                     TryGetApplySkinArtifact(name), isLeader, networkId, record, isSetAllyCloth,
                                     bonusStats);
  if (!troop) {
    Log::Error("[Battle] Team " + std::to_string(teamIndex) + " could not spawn " + name);
    return nullptr;
  }
  // Set before registration, which posts BuildTroop, so listeners find the priority in place.
  troop->priorityUnit = TryGetPriorityUnit(name);
  if (registerTroop) RegisterTroop(troop);
  return troop;
}

void TeamManager::RegisterTroop(Troop* troop) {
  if (!troop) return;
  engine::Handle<Troop> handle(troop);
  // A second registration would add the strength twice and list the troop twice, so it stops here
  // with a warning.
  if (std::find(managedTroops.begin(), managedTroops.end(), handle) != managedTroops.end()) {
    Log::Warning("Warning: Troop " + troop->gameObject()->name + " is registered.");
    return;
  }
  if (Castle* castle = MainCastle()) castle->RegisterTroop(troop);
  managedTroops.push_back(handle);
  EventDispatcher::Instance().PostEvent(troop, EventID::BuildTroop);
  allTroopsStrength += static_cast<float>(troop->EstimatedStrength());
  auto* warrior = dynamic_cast<TroopWarrior*>(troop);
  if (warrior) managedWarriors.push_back(warrior);
  // A newcomer takes on the army's current state at once, and this must come before the refresh
  // below, which skips warriors not in Defense or Attack.
  troop->SetCurrentBehaviour(BehaviourFor(currentArmyState, warrior != nullptr));

  // The callbacks capture a handle rather than this, because a troop may outlive its team manager.
  engine::Handle<TeamManager> self(this);
  troop->CbOnHitPointZero.Remove(kZeroKey);
  troop->CbOnHitPointZero.Add(kZeroKey, [self](Unit* unit) {
    if (TeamManager* team = self.Get()) team->OnTroopZero(static_cast<Troop*>(unit));
  });
  troop->CbOnTakeDamage.Remove(kDamageKey);
  troop->CbOnTakeDamage.Add(kDamageKey, [self](Unit*, float damage) {
    if (TeamManager* team = self.Get()) team->allTroopsDamageTaken += damage;
  });
  RefreshWarriorsDefPos();
  if (InRunningTournament())
    if (FogOfWar* fog = FogOfWar::Instance()) fog->RegisterTroop(troop, teamIndex);
}

bool TeamManager::InRunningTournament() {
  const GameSetup* setup = GameSetup::Instance();
  return setup && setup->IsTournamentBattle() && !BattlefieldController::isEndGame;
}

void TeamManager::OnTroopZero(Troop* troop) {
  allTroopsStrength -= static_cast<float>(troop->EstimatedStrength());
  engine::Handle<Troop> h(troop);
  std::erase(managedTroops, h);
  // Also sweeps out warriors whose objects are already gone. The remaining warriors keep their
  // posts, since no refresh follows a death.
  std::erase_if(managedWarriors, [&](const engine::Handle<TroopWarrior>& w) { return w.Get() == troop || !w; });
  if (InRunningTournament())
    if (FogOfWar* fog = FogOfWar::Instance()) fog->DeregisterTroop(troop, teamIndex);
  // Deaths after the battle has ended no longer reach the artifact.
  if (!BattlefieldController::isEndGame)
    if (SpecialArtifact* artifact = SpecialArtifact::Instance())
      artifact->NotifyDeadTroop(troop, static_cast<float>(engine::Time::time()), teamIndex);
}

bool TeamManager::IsThisTeamCurrentlyHasLeader() {
  for (Troop* t : ManagedTroops())
    if (t->IsLeader() && t->IsAlive()) return true;
  return false;
}

void TeamManager::RefreshWarriorsDefPos() {
  IFormationGrid* grid = FormationGrid();
  std::vector<TroopWarrior*> warriors = ManagedWarriors();
  if (grid) {
    // These bounds come from the previous layout. Patrolling warriors inside them are switched to
    // Defense first, so that the calculation below gives them a post.
    const engine::Bounds bounds = grid->FormationBounds();
    for (TroopWarrior* w : warriors)
      if (w->CurrentBehaviour() == TroopBehaviours::Patrol && bounds.Contains(w->Position()))
        w->SetCurrentBehaviour(TroopBehaviours::Defense);
    grid->CalculateWarriorsDefPos(warriors);
  }
}

Vector3 TeamManager::GetSpawnPos() {
  // Falls back to the same sideways spread as SpawnTroop, but 4.5 behind the transform instead of
  // 5.
  if (Castle* castle = MainCastle()) return castle->PickARandomPosGate();
  engine::Transform* t = transform();
  const float r = engine::Random::Simulation().value();
  return t->position() - t->forward() * 4.5f + t->right() * (5.0f * r - 2.5f);
}

// ---------------------------------------------------------------------------------------------------
// Record lookups

UnitRoammingData* TeamManager::RecordByTemplate(std::string_view templateName) {
  // The first match wins if two records share a prefab name. The pointer leads into the vector
  // itself, so writing through it changes the stored record.
  for (UnitRoammingData& r : unitsRoammingData)
    if (r.PrefabName() == templateName) return &r;
  return nullptr;
}

std::optional<std::vector<int>> TeamManager::TryGetTalentLevels(std::string_view templateName) {
  UnitRoammingData* r = RecordByTemplate(templateName);
  // A missing record and a record without talent levels look the same to the caller; SpawnTroop
  // turns both into an empty list.
  if (!r || !r->talentLevels) return std::nullopt;
  return *r->talentLevels;
}

// Without a record this lookup and the next two return neutral defaults, so a troop lacking data
// can still be spawned.
TroopClothSets TeamManager::TryGetEquipedClothSet(std::string_view templateName) {
  UnitRoammingData* r = RecordByTemplate(templateName);
  return r ? r->EquipedCostumeType() : TroopClothSets::None;
}

bool TeamManager::TryGetApplySkinArtifact(std::string_view templateName) {
  UnitRoammingData* r = RecordByTemplate(templateName);
  return r ? r->ApplySkinArtifact : false;
}

PriorityUnitType TeamManager::TryGetPriorityUnit(std::string_view templateName) {
  UnitRoammingData* r = RecordByTemplate(templateName);
  return r ? r->PriorityUnitType : PriorityUnitType::Default;
}

// The two enums are matched by their text, so a troop name spelled differently from its unit type
// finds no record. The UnitType overload below compares values directly.
UnitRoammingData* TeamManager::TryGetUnitRoammingData(AllTroopName troopName) {
  const std::string_view text = AllTroopNames::Name(troopName);
  for (UnitRoammingData& r : unitsRoammingData)
    if (UnitTypeName(r.GetUnitType()) == text) return &r;
  return nullptr;
}

UnitRoammingData* TeamManager::TryGetUnitRoammingData(UnitType unitType) {
  for (UnitRoammingData& r : unitsRoammingData)
    if (r.GetUnitType() == unitType) return &r;
  return nullptr;
}
