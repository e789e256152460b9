/*
 * Runs the population of a battle: it spawns troops, gods, castles and dead deer out of object
 * pools, answers searches for them, and pauses or clears them together. The pools are components
 * beside this one, looked up on first use, and a missing pool makes the call do nothing or return
 * empty. Spawning hands a set-up callback to the pool, which fills in team, looks, talents and
 * stats. Searches either ask physics for colliders in a sphere or walk the active pool items, both
 * with the same team rule except for castles. Costly whole-field searches can go through a queue
 * that a coroutine started in Start serves one per frame, so the asker calls again later for its
 * answer.
 */
#include "battle/managers/UnitManager.h"

#include <algorithm>

#include "abilities/TroopClothSet.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/CastlePool.h"
#include "battle/managers/DeadDeerPool.h"
#include "battle/managers/TroopPool.h"
#include "battle/managers/UnitSheetLoader.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/DeadDeer.h"
#include "battle/units/DynamicUnit.h"
#include "battle/ui/SlingCamera.h"
#include "battle/ui/VisualFXBehaviour.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopGod.h"
#include "battle/units/TroopLivery.h"
#include "core/EventDispatcher.h"
#include "data/assets/GodEquipmentAsset.h"
#include "core/PathObjectConstants.h"
#include "core/BaseData.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "data/GameDataUtility.h"
#include "data/UnitRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/fx/Light.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(UnitManager, "UnitManager");

using engine::Vector3;

namespace {
// A fixed key lets PrepareSpawned find and remove its own handler on a reused troop without
// touching handlers that others have hooked.
constexpr const char* kKillReportKey = "UnitManager.TroopKill";
}  // namespace

// Without this coroutine the requests stored by FindTroopsAllQueue would stay unanswered.
void UnitManager::Start() { StartCoroutine(ServeQueue()); }

// The lookup is repeated while the cached handle is empty, so the result can be null and callers
// test it. The castle and deer getters work the same way.
TroopPool* UnitManager::GetTroopPool() {
  if (!troopPool_) troopPool_ = GetComponent<TroopPool>();
  return troopPool_.Get();
}
void UnitManager::PreloadCastles(const std::vector<std::string>& names) {
  // Asking for the template is enough to have it loaded, so the result is dropped.
  if (CastlePool* pool = GetCastlePool())
    for (const std::string& name : names)
      if (!name.empty()) pool->Template(name);
}

// Loads what the named kinds need, then what their summons need, round by round. An empty list
// stands for the prefabs the pool already lists.
void UnitManager::PreloadKinds(const std::vector<std::string>& names) {
  TroopPool* pool = GetTroopPool();
  if (!pool) return;
  // Art poses and liveries are only asked whether they exist: one listing answers every kind.
  engine::Resources::IndexFolder("Art/Units");
  engine::Resources::IndexFolder(TroopLivery::kFolder);
  // Every troop's set reads its statistics from this asset as it appears.
  BaseData::Instance().GetDataFromResources<GodEquipmentAsset>(PathObjectConstants::GetGodEquipmentData(), true);
  // Compared by template pointer, so a kind reached by two names or from two summoners is
  // preloaded once.
  std::vector<const Troop*> done;
  std::vector<std::string> wanted = names, summoned;
  // Also ignores null, which a name without a template may give. The kind is marked before its
  // summons are followed, and that ends cycles: if A summons B and B summons A, the third round
  // finds A already done, adds nothing, and the loop stops.
  auto preload = [&](const Troop* t) {
    if (!t || std::find(done.begin(), done.end(), t) != done.end()) return;
    done.push_back(t);
    t->PreloadKind(summoned);
  };
  if (names.empty())
    for (const TroopPool::ItemHandle& h : pool->Prefabs()) preload(h.Get());
  // Summoned kinds bring their own summons: until nothing new comes. Only the named templates are loaded,
  // in name order, the templates' own.
  while (!wanted.empty()) {
    // unique drops only neighbouring duplicates, so the sort has to come first: B, A, B becomes A,
    // B.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    for (const std::string& name : wanted) preload(pool->Template(name));
    // The summons gathered in this round become the next round's names. The clear then throws away
    // the names just handled, which the swap has left in summoned.
    wanted.swap(summoned);
    summoned.clear();
  }
}

CastlePool* UnitManager::GetCastlePool() {
  if (!castlePool_) castlePool_ = GetComponent<CastlePool>();
  return castlePool_.Get();
}
DeadDeerPool* UnitManager::GetDeadDeerPool() {
  if (!deadDeerPool_) deadDeerPool_ = GetComponent<DeadDeerPool>();
  return deadDeerPool_.Get();
}

// One paused pool is enough for true; a missing pool counts as running.
bool UnitManager::Pause() {
  TroopPool* t = GetTroopPool();
  CastlePool* c = GetCastlePool();
  DeadDeerPool* d = GetDeadDeerPool();
  return (t && t->IsPause()) || (c && c->IsPause()) || (d && d->IsPause());
}

void UnitManager::SetPause(bool value) {
  // A tournament battle cannot be paused here: the call returns before it touches a pool or the
  // clock flag. Without a GameSetup the pause goes ahead.
  if (GameSetup* setup = GameSetup::Instance(); setup && setup->IsTournamentBattle()) return;
  if (TroopPool* t = GetTroopPool()) t->SetIsPause(value);
  if (CastlePool* c = GetCastlePool()) c->SetIsPause(value);
  if (DeadDeerPool* d = GetDeadDeerPool()) d->SetIsPause(value);
  // The clock flag is the opposite of the pause and has to change with the pools, or battle time
  // would run on while the units stand still.
  BattlefieldController::canUpdateTime = !value;
}

// ---------------------------------------------------------------------------------------------------
// Sphere searches

bool UnitManager::PassesTeam(int finderTeam, int unitTeam, FindTeamFilt filtTeam) {
  // Team 0 as finder switches the filter off, and searches without a finder pass 0 for this
  // reason. On the other side 0 is an ordinary team: a dead deer, spawned with team 0, is an enemy
  // to a finder of team 1.
  if (finderTeam == 0) return true;
  switch (filtTeam) {
    case FindTeamFilt::Enemy: return unitTeam != finderTeam;
    case FindTeamFilt::Ally: return unitTeam == finderTeam;
    case FindTeamFilt::Any: return true;
  }
  // Reached only by a value outside the listed filters, which then lets the unit through.
  return true;
}

namespace {

// The shared walk of the sphere searches: physics order, finder skipped, team and angle filters.
template <class T>
std::vector<T*> SphereSearch(const Unit* finder, int finderTeam, Vector3 position, float radius,
                             FindTeamFilt filtTeam, int limitAmount, float limitAngle,
                             bool (*passesTeam)(int, int, FindTeamFilt)) {
  std::vector<T*> out;
  // The callback's answer steers the walk: false goes on to the next collider, true ends it.
  // Rejected colliders therefore return false, the same as accepted ones while there is still
  // room.
  engine::Physics::OverlapSphereFirst(position, radius, [&](engine::Collider* c) {
    T* unit = c->GetComponent<T>();
    if (!unit || unit == finder || !unit->IsThisValidForAttack()) return false;
    if (!passesTeam(finderTeam, unit->TeamIndex(), filtTeam)) return false;
    // The limit is measured to either side of the finder's forward direction, so 45 covers a cone
    // 90 wide. Zero, a negative limit or a missing finder turns the test off.
    if (finder && limitAngle > 0.0f) {
      Vector3 to = unit->Position() - finder->Position();
      if (Vector3::Angle(finder->transform()->forward(), to) > limitAngle) return false;
    }
    out.push_back(unit);
    // A limit of 0 collects everything in the sphere; a limit of 3 stops right after the third
    // unit. Those are the first three physics reports, not the three nearest.
    return limitAmount > 0 && static_cast<int>(out.size()) >= limitAmount;
  });
  return out;
}

}  // namespace

std::vector<Troop*> UnitManager::FindTroopsQuick(Unit* finder, Vector3 position, float radius, FindTeamFilt filtTeam,
                                                 int limitAmount, float limitAngle) {
  return SphereSearch<Troop>(finder, finder ? finder->TeamIndex() : 0, position, radius, filtTeam, limitAmount,
                             limitAngle, &PassesTeam);
}

std::vector<Troop*> UnitManager::FindTroopsQuick(uint8_t finderTeam, Vector3 position, float radius,
                                                 FindTeamFilt filtTeam, int limitAmount) {
  // With no finder nobody is skipped, and the angle stays 0 because there is no forward direction
  // to measure from.
  return SphereSearch<Troop>(nullptr, finderTeam, position, radius, filtTeam, limitAmount, 0.0f, &PassesTeam);
}

std::vector<Unit*> UnitManager::FindUnitsQuick(Unit* finder, Vector3 position, float radius, FindTeamFilt filtTeam,
                                               int limitAmount, float limitAngle) {
  return SphereSearch<Unit>(finder, finder ? finder->TeamIndex() : 0, position, radius, filtTeam, limitAmount,
                            limitAngle, &PassesTeam);
}

Unit* UnitManager::FindClosestUnit(Unit* finder, Vector3 position, float radius, FindTeamFilt filtTeam,
                                   float limitAngle) {
  Unit* best = nullptr;
  float bestDistance = 0.0f;
  // The limit must stay 0 here: physics order says nothing about distance, so stopping early could
  // miss the nearest unit. Distance is taken from position, which need not be the finder's own
  // place, and on a tie the first one found stays.
  for (Unit* u : FindUnitsQuick(finder, position, radius, filtTeam, 0, limitAngle)) {
    float d = Vector3::Distance(position, u->Position());
    if (!best || d < bestDistance) {
      best = u;
      bestDistance = d;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------------------------------
// Target search

std::vector<std::pair<uint64_t, UnitManager::FollowerCount>> UnitManager::CountFollowers() {
  // One walk over the active troops adds each to the tally of the unit it is working on, keyed by
  // instance id. Two ranged troops and one melee troop on the same deer give it melee 1, ranged 2.
  // Units nobody targets get no entry.
  std::vector<std::pair<uint64_t, FollowerCount>> counts;
  TroopPool* pool = GetTroopPool();
  if (!pool) return counts;
  pool->ForEachAllActive([&](Troop* t) {
    Unit* target = t->OnWorkingTarget();
    if (!target) return;
    uint64_t id = target->GetInstanceID();
    auto it = std::find_if(counts.begin(), counts.end(), [&](auto& e) { return e.first == id; });
    if (it == counts.end()) {
      counts.push_back({id, {}});
      // push_back may move the storage and invalidate the old iterator, so it is taken again from
      // the end.
      it = counts.end() - 1;
    }
    (t->IsRanged() ? it->second.ranged : it->second.melee)++;
  });
  return counts;
}

UnitManager::FollowerCount UnitManager::CountOf(const std::vector<std::pair<uint64_t, FollowerCount>>& counts,
                                                const Unit* unit) {
  uint64_t id = unit->GetInstanceID();
  for (auto& e : counts)
    if (e.first == id) return e.second;
  // No entry means no followers, so both counts come back as zero.
  return {};
}

bool UnitManager::CapsFull(const Unit* unit, FollowerCount count) {
  // A limit of 0 or less means no limit. One full class closes the unit to every finder: with a
  // melee limit of 3 and three melee followers it is full for a ranged finder too.
  if (unit->limitMeleeFollower > 0 && count.melee >= unit->limitMeleeFollower) return true;
  if (unit->limitRangedFollower > 0 && count.ranged >= unit->limitRangedFollower) return true;
  return false;
}

std::vector<Troop*> UnitManager::FindTroopsAll(int team) {
  // The plain list of a team's attackable troops; follower limits play no part here, unlike in the
  // overload with a finder.
  std::vector<Troop*> out;
  if (TroopPool* pool = GetTroopPool()) {
    pool->ForEachAllActive([&](Troop* t) {
      if (t->TeamIndex() == team && t->IsThisValidForAttack()) out.push_back(t);
    });
  }
  return out;
}

std::vector<Troop*> UnitManager::FindTroopsAll(Unit* finder, Vector3 position, FindTeamFilt filtTeam,
                                               FindSorting sorting, int limitAmount) {
  std::vector<Troop*> candidates;
  TroopPool* pool = GetTroopPool();
  if (!pool) return candidates;
  // Followers are counted once for the whole search, not again at every comparison.
  const auto counts = CountFollowers();
  const int finderTeam = finder ? finder->TeamIndex() : 0;
  pool->ForEachAllActive([&](Troop* t) {
    if (t == finder || !t->IsThisValidForAttack()) return;
    // The finder's own current target is tested like the others, and the finder is counted among
    // that target's followers.
    if (CapsFull(t, CountOf(counts, t))) return;
    if (!PassesTeam(finderTeam, t->TeamIndex(), filtTeam)) return;
    candidates.push_back(t);
  });

  // The sorts are stable, so troops that compare equal keep the pool's order.
  switch (sorting) {
    case FindSorting::None: break;
    case FindSorting::Closest:
      // Nearest to the given position, not to the finder.
      std::stable_sort(candidates.begin(), candidates.end(), [&](Troop* a, Troop* b) {
        return Vector3::Distance(position, a->Position()) < Vector3::Distance(position, b->Position());
      });
      break;
    case FindSorting::LeastFollower:
      std::stable_sort(candidates.begin(), candidates.end(), [&](Troop* a, Troop* b) {
        // Melee and ranged followers are added up: a troop with 1 and 1 comes before one with 3
        // and 0.
        FollowerCount ca = CountOf(counts, a), cb = CountOf(counts, b);
        return ca.melee + ca.ranged < cb.melee + cb.ranged;
      });
      break;
    case FindSorting::LeastHP:
      std::stable_sort(candidates.begin(), candidates.end(), [](Troop* a, Troop* b) {
        // Compares the hit points left as a plain number, not as a share of the full amount: 40 of
        // 400 comes before 50 of 50.
        return a->RuntimeBattleStats().hitPoint < b->RuntimeBattleStats().hitPoint;
      });
      break;
    case FindSorting::PriorityUnit:
      // Only a troop has a preferred type. The cast gives null for a missing finder or another
      // kind of unit, and the list then keeps the pool's order.
      if (auto* sender = dynamic_cast<Troop*>(finder)) {
        if (Troop* first = FindTroopPriority(sender, candidates)) {
          auto it = std::find(candidates.begin(), candidates.end(), first);
          // Moves the match to the front and shifts the ones before it back by one, so the rest
          // keep their order: A, B, C with C preferred becomes C, A, B.
          std::rotate(candidates.begin(), it, it + 1);
        }
      }
      break;
  }
  // Cut after the sort, so the best candidates are the ones that remain. A limit of 0 keeps the
  // whole list.
  if (limitAmount > 0 && static_cast<int>(candidates.size()) > limitAmount) candidates.resize(static_cast<size_t>(limitAmount));
  return candidates;
}

Troop* UnitManager::FindTroopPriority(Troop* sender, const std::vector<Troop*>& candidates) {
  if (!sender) return nullptr;
  // The first match in the given order wins, so the caller's order decides among several troops of
  // the preferred type.
  for (Troop* t : candidates)
    if (t && t->GetPriorityType() == sender->priorityUnit) return t;
  return nullptr;
}

std::vector<Troop*> UnitManager::FindTroopsAllQueue(Unit* finder, Vector3 position, FindTeamFilt filtTeam,
                                                    FindSorting sorting, int limitAmount) {
  // Meant to be called repeatedly by the same finder: the first call stores the request, a later
  // one collects the answer. An empty list can therefore mean "not served yet" as well as "nothing
  // found".
  FindQueueItem item{position, filtTeam, sorting, limitAmount};
  engine::Handle<Unit> key(finder);
  auto pending = std::find_if(findQueueDic.begin(), findQueueDic.end(), [&](auto& e) { return e.first == key; });
  if (pending != findQueueDic.end()) {
    // A waiting request takes over the newest parameters but keeps its place in the queue, so
    // asking again does not push the finder back.
    if (!(pending->second == item)) pending->second = item;
    return {};
  }
  // The answer belongs to the request that was served, even if this call passes other parameters.
  // Troops that have gone since then are left out.
  auto ready = std::find_if(findQueueResult.begin(), findQueueResult.end(), [&](auto& e) { return e.first == key; });
  if (ready != findQueueResult.end()) {
    std::vector<Troop*> out;
    for (auto& h : ready->second)
      if (Troop* t = h.Get()) out.push_back(t);
    // An answer is handed out once; the finder's next call queues a new search. The list is copied
    // first because the erase destroys it.
    findQueueResult.erase(ready);
    return out;
  }
  // A null finder could not be told apart from another one, so it is not queued and gets an empty
  // list.
  if (finder) findQueueDic.push_back({key, item});
  return {};
}

engine::Routine UnitManager::ServeQueue() {
  // Serves at most one request per frame to spread the cost of whole-field searches: with ten
  // finders waiting, the last is answered nine frames after the first.
  while (true) {
    // A finder that went back to its pool never collects: its handle went false at reuse.
    std::erase_if(findQueueResult, [](auto& e) { return !e.first; });
    if (!findQueueDic.empty()) {
      // Not a structured binding: clang 14 (the fuzz build) cannot capture one in the lambda below.
      const auto entry = findQueueDic.front();
      const auto& finder = entry.first;
      const auto& item = entry.second;
      // entry is a copy, so finder and item stay valid after the erase. The request leaves the
      // queue whether or not its finder can still use it.
      findQueueDic.erase(findQueueDic.begin());
      // A finder that is dead or gone gets no search and no stored answer.
      if (Unit* u = finder.Get(); u && u->IsAlive()) {
        std::vector<Troop*> found = FindTroopsAll(u, item.position, item.filtTeam, item.sorting, item.limitAmount);
        // Stored as handles because frames may pass before the finder collects, and a troop can
        // disappear meanwhile.
        std::vector<engine::Handle<Troop>> handles(found.begin(), found.end());
        auto ready = std::find_if(findQueueResult.begin(), findQueueResult.end(), [&](auto& e) { return e.first == finder; });
        if (ready != findQueueResult.end()) {
          ready->second = std::move(handles);
        } else {
          findQueueResult.push_back({finder, std::move(handles)});
        }
      }
    }
    co_await engine::NextFrame{};
  }
}

std::vector<Troop*> UnitManager::FollowersCountOf(Troop* troop) {
  std::vector<Troop*> out;
  // Needed for more than the missing argument: troops without a target hold null, and comparing
  // with null would list all of them as followers.
  if (!troop) return out;
  if (TroopPool* pool = GetTroopPool()) {
    pool->ForEachAllActive([&](Troop* t) {
      if (t->OnWorkingTarget() == troop) out.push_back(t);
    });
  }
  return out;
}

std::vector<Troop*> UnitManager::FollowersCountOf(DeadDeer* deer) {
  std::vector<Troop*> out;
  // The null test matters for the same reason as in the troop overload: idle troops would match a
  // null deer.
  if (!deer) return out;
  if (TroopPool* pool = GetTroopPool()) {
    pool->ForEachAllActive([&](Troop* t) {
      if (t->OnWorkingTarget() == deer) out.push_back(t);
    });
  }
  return out;
}

// ---------------------------------------------------------------------------------------------------
// Dead deer and castles

DeadDeer* UnitManager::AnyDeadDeerBeside(Unit* finder) {
  if (!finder) return nullptr;
  DeadDeer* found = nullptr;
  // Takes the first deer with hit points left that physics reports within the finder's attack
  // range, not the nearest one.
  engine::Physics::OverlapSphereFirst(finder->Position(), finder->RuntimeBattleStats().attackRange,
                                      [&](engine::Collider* c) {
                                        auto* deer = c->GetComponent<DeadDeer>();
                                        if (deer && deer->RuntimeBattleStats().hitPoint > 0.0f) found = deer;
                                        return found != nullptr;
                                      });
  return found;
}

DeadDeer* UnitManager::FindDeadDeer(Unit* finder, float range) {
  DeadDeerPool* pool = GetDeadDeerPool();
  if (!finder || !pool) return nullptr;
  // Counted once before the walk and used again by the final sort.
  const auto counts = CountFollowers();
  std::vector<DeadDeer*> kept;
  pool->ForEachAllActive([&](DeadDeer* deer) {
    if (!deer->IsThisValidForAttack() || CapsFull(deer, CountOf(counts, deer))) return;
    // Measured to the deer's edge: with range 5, a deer 6 away with a collider radius of 1.5
    // counts as 4.5 and is kept. A range of 0 or less lets the whole field through.
    if (range > 0.0f && Vector3::Distance(finder->Position(), deer->Position()) - deer->ColliderRadius() > range) return;
    kept.push_back(deer);
  });
  if (kept.empty()) return nullptr;
  // With a range, the first match in pool order is good enough; the weighing by distance and
  // followers is for the unlimited search.
  if (range > 0.0f) return kept.front();

  auto distance = [&](DeadDeer* d) { return Vector3::Distance(finder->Position(), d->Position()); };
  std::stable_sort(kept.begin(), kept.end(), [&](DeadDeer* a, DeadDeer* b) { return distance(a) < distance(b); });
  // If the nearest deer is within 15, the farther ones drop out. Deer at 8, 12 and 30 leave 8 and
  // 12, and the less crowded of the two wins. Deer at 20 and 40 both stay, so the one at 40 wins
  // if it has fewer followers.
  if (distance(kept.front()) <= 15.0f) std::erase_if(kept, [&](DeadDeer* d) { return distance(d) > 15.0f; });
  // Fewer followers first; the distance order stays among equals.
  std::stable_sort(kept.begin(), kept.end(), [&](DeadDeer* a, DeadDeer* b) {
    FollowerCount ca = CountOf(counts, a), cb = CountOf(counts, b);
    return ca.melee + ca.ranged < cb.melee + cb.ranged;
  });
  return kept.front();
}

Castle* UnitManager::FindAnyCastle(Troop* finder, FindTeamFilt filtTeam) {
  return FindAnyCastle(finder ? finder->TeamIndex() : 0, filtTeam);
}

Castle* UnitManager::FindAnyCastle(int finderTeamId, FindTeamFilt filtTeam) {
  Castle* found = nullptr;
  if (CastlePool* pool = GetCastlePool()) {
    pool->ForEachAllActive([&](Castle* c) {
      // The pool walk has no early end, so once a castle is found the remaining ones are passed
      // over.
      if (found) return;
      bool same = c->TeamIndex() == finderTeamId;
      // PassesTeam is not used here, so team 0 has no free pass: Ally with team 0 looks for a
      // castle of team 0 itself.
      if (filtTeam == FindTeamFilt::Ally ? same : !same) found = c;
    });
  }
  return found;
}

bool UnitManager::RandomPoint(Vector3 center, float range, Vector3& result) {
  return DynamicUnit::RandomPoint(center, 0.0f, range, result);
}

float UnitManager::CalculateAOEVal(float value, float distance, float radius, float percent) {
  // The loss grows linearly with distance. For value 100, radius 4 and percent 50 it is 0 at the
  // centre, 25 at distance 2 (result 75) and 50 at the rim. It is not capped at the rim, so
  // distance should lie within radius, and radius must not be 0.
  return value - std::max(0.0f, distance / radius * value * percent / 100.0f);
}

// ---------------------------------------------------------------------------------------------------
// Spawning

Troop* UnitManager::PrepareSpawned(Troop* troop) {
  // Null passes through, so the spawners can hand over the pool's result untested.
  if (!troop) return nullptr;
  // Removed first, so the report is never hooked twice.
  troop->CbOnHitPointZero.Remove(kKillReportKey);
  // The second run is a real case: SpawnGod calls this again on a troop that SpawnTroop has
  // already prepared. With a single handler, one death posts one TroopKill.
  troop->CbOnHitPointZero.Add(kKillReportKey, [](Unit* unit) {
    EventDispatcher::Instance().PostEvent(unit, EventID::TroopKill);
  });
  // Network synchronisation of tournament troops comes with the tournament; ids of 0 need nothing.
  return troop;
}

namespace {
void ApplyLooks(Troop* t, int clothSet, bool applyTextureCloth, bool forceAlly) {
  // Set 0 is a real cloth set; only a negative number means no set, and then just the team's
  // texture is applied.
  if (clothSet >= 0) {
    t->SetEquipmentClothSet(static_cast<TroopClothSets>(clothSet), applyTextureCloth, forceAlly);
  } else {
    t->ApplyTeamTexture();
  }
}
}  // namespace

Troop* UnitManager::SpawnTroop(std::string_view name, uint8_t teamIndex, Vector3 position, engine::Quaternion rotation,
                               const UnitBattleStats& baseStats, const std::vector<int>& talentsLevel,
                               int defaultClothSet, const PreAppear& cbOnPreAppear, float spellChance, bool isStoned,
                               bool applyTextureCloth, bool isLeader, int networkId) {
  TroopPool* pool = GetTroopPool();
  if (!pool) return nullptr;
  // The order of the set-up matters: EnsureCreated comes first, the team is known before the looks
  // that depend on it, and Init runs once talents, stats and flags are in place. cbOnPreAppear
  // comes last and so has the final word.
  Troop* troop = pool->Pool(name, position, rotation, {}, [&](Troop* t) {
    t->EnsureCreated();
    t->SetTeamIndex(teamIndex);
    ApplyLooks(t, defaultClothSet, applyTextureCloth, networkId > 0);
    t->SetTalentsLevel(talentsLevel);
    t->SetBattleBaseStats(baseStats, 0.0f);
    t->SetSpellCastChance(spellChance);
    // Changes the look only; the spell chance set just above stays as given.
    if (isStoned) t->ClothSetInstance()->RefreshOwnerLooking(TroopEnamelStyle::Stonned, true, false);
    t->SetIsLeader(isLeader);
    t->SetNetworkId(networkId);
    t->Init();
    if (cbOnPreAppear) cbOnPreAppear(t);
  });
  return PrepareSpawned(troop);
}

Troop* UnitManager::SpawnTroopStandard(std::string_view name, uint8_t team, Vector3 position,
                                       engine::Quaternion rotation, const UnitBattleStats& baseStats,
                                       const std::vector<int>& talentLvls, int clothEquip, float spellChance,
                                       TroopEnamelStyle enamelStyle, bool applyTextureCloth, bool isLeader,
                                       int networkId) {
  TroopPool* pool = GetTroopPool();
  if (!pool) return nullptr;
  Troop* troop = pool->Pool(name, position, rotation, {}, [&](Troop* t) {
    t->EnsureCreated();
    t->SetTeamIndex(team);
    ApplyLooks(t, clothEquip, applyTextureCloth, networkId > 0);
    t->SetTalentsLevel(talentLvls);
    t->SetBattleBaseStats(baseStats, 0.0f);
    t->SetSpellCastChance(spellChance);
    if (enamelStyle != TroopEnamelStyle::None) {
      t->ClothSetInstance()->RefreshOwnerLooking(enamelStyle, true, false);
      // Replaces the spellChance argument for a troop with an enamel style, so it has to come
      // after the ordinary call above.
      t->SetSpellCastChance(-1.0f);
    }
    t->SetIsLeader(isLeader);
    t->SetNetworkId(networkId);
    t->Init();
  });
  return PrepareSpawned(troop);
}

Troop* UnitManager::SpawnTroop(std::string_view troopName, uint8_t teamIndex, Vector3 position,
                               engine::Quaternion rotation, const std::vector<int>& talentsLevel, int defaultClothSet,
                               const PreAppear& cbOnPreAppear, float spellChance, bool applyTextureCloth,
                               bool isLeader, int networkId, const UnitRoammingData* unitData,
                               bool isForceSetAllyCloth, float bonusStats) {
  TroopPool* pool = GetTroopPool();
  if (!pool) return nullptr;
  Troop* troop = pool->Pool(troopName, position, rotation, {}, [&](Troop* t) {
    t->EnsureCreated();
    t->SetTeamIndex(teamIndex);
    ApplyLooks(t, defaultClothSet, applyTextureCloth, isForceSetAllyCloth);
    t->SetTalentsLevel(talentsLevel);
    t->SetSpellCastChance(spellChance);
    // This overload takes no base stats from the caller: they are read from the unit sheet under
    // the template name, and bonusStats is passed along with them.
    t->SetBattleBaseStats(UnitSheetLoader::LoadBattleStats(troopName), bonusStats);
    t->SetIsLeader(isLeader);
    t->SetUnitData(unitData);
    t->SetNetworkId(networkId);
    t->Init();
    if (cbOnPreAppear) cbOnPreAppear(t);
  });
  // Leaves before the naming below, which needs a troop.
  if (!PrepareSpawned(troop)) return nullptr;
  // A costume template ("Spain_SwordMan") counts as the troop of its base name.
  if (auto parsed = AllTroopNames::FromTemplateName(troopName)) {
    troop->SetTroopName(*parsed);
  } else {
    // An unknown template name does not cancel the spawn: the troop stays on the field and is
    // treated as a Hunter.
    Log::Error("[Battle] SpawnTroop fail on " + std::string(troopName));
    troop->SetTroopName(AllTroopName::Hunter);
  }
  troop->SetBonusStats(bonusStats);
  return troop;
}

bool UnitManager::SpawnDeadDeer(Vector3 position, engine::Quaternion rotation, float hitPoint, int networkId) {
  DeadDeerPool* pool = GetDeadDeerPool();
  if (!pool) return false;
  DeadDeer* deer = pool->Pool("DeadDeer", position, rotation, {}, [&](DeadDeer* d) {
    d->EnsureCreated();
    // Team 0 belongs to neither side, so the team filter shows the deer as an enemy to both.
    d->SetTeamIndex(0);
    UnitBattleStats meat;
    // The hit points stand for the meat left; AnyDeadDeerBeside ignores a deer once they reach 0.
    meat.hitPoint = hitPoint;
    d->SetBattleBaseStats(meat, 0.0f);
    d->SetNetworkId(networkId);
  });
  return deer != nullptr;
}

Castle* UnitManager::SpawnCastle(std::string_view name, uint8_t teamIndex, Vector3 position,
                                 engine::Quaternion rotation, float hitPoint, int defaultFood,
                                 const std::vector<int>& talentLevels, int networkId) {
  CastlePool* pool = GetCastlePool();
  if (!pool) return nullptr;
  // The castle gets its hit points from the caller, not from a sheet. SetArtifactStats stays last,
  // after talents and base stats have been set.
  Castle* castle = pool->Pool(name, position, rotation, {}, [&](Castle* c) {
    c->EnsureCreated();
    c->SetTeamIndex(teamIndex);
    c->SetManufacturedFoods(defaultFood);
    c->SetTalentsLevel(talentLevels);
    UnitBattleStats stats;
    stats.hitPoint = hitPoint;
    c->SetBattleBaseStats(stats, 0.0f);
    c->SetNetworkId(networkId);
    c->SetArtifactStats();
  });
  // A failed spawn is logged and null is returned, so callers must test the result.
  if (!castle) Log::Error("[Battle] SpawnCastle fail on " + std::string(name));
  return castle;
}

// ---------------------------------------------------------------------------------------------------
// Gods and the horse castle

namespace {

constexpr float kLightFadeSeconds = 0.15f;
constexpr float kMeteorHeight = 15.0f;
constexpr float kMeteorSpeed = 14.0f;
// A meteor starts about 15.5 to 19.3 units from its goal and needs roughly 1.1 to 1.4 seconds at
// speed 14, so the timeout ends only a flight that is held up. A speed below about 4 would let it
// cut off normal flights.
constexpr float kMeteorTimeout = 5.0f;

void FadeLights(float to) {
  for (engine::Light* light : engine::FindObjectsOfType<engine::Light>()) {
    // A fade still running on this light is stopped first, or fading out and fading in would both
    // write the intensity. SetTarget below ties the new tween to the light so that this call can
    // find it.
    engine::Tweens::Kill(light);
    engine::Tweens::Value(light->intensity, to, kLightFadeSeconds, [light](float v) { light->intensity = v; })
        .SetTarget(light);
  }
}

}  // namespace

TroopGod* UnitManager::SpawnGod(std::string_view name, uint8_t teamIndex, Vector3 position, int networkId,
                                bool knockDownEnemy) {
  auto& r = engine::Random::Simulation();
  // Shifts the god by up to 1 on each ground axis, so gods called to one spot do not stand exactly
  // inside each other: a draw of 0.25 gives -0.5.
  position.x += 2.0f * r.value() - 1.0f;
  position.z += 2.0f * r.value() - 1.0f;
  engine::Quaternion rotation;
  // The god faces the way its own side's castle faces; without a castle it keeps the default
  // rotation.
  if (Castle* castle = FindAnyCastle(teamIndex, FindTeamFilt::Ally))
    rotation = engine::Quaternion::LookRotation(castle->transform()->forward());
  const int clothSet = name == "Achiles" ? static_cast<int>(TroopClothSets::Hades) : 0;
  Troop* troop = SpawnTroop(name, teamIndex, position, rotation, {}, clothSet, {}, 0.0f, true, false, networkId,
                            nullptr, networkId > 0, 0.0f);
  if (!troop) return nullptr;
  troop->SetCurrentBehaviour(TroopBehaviours::Defense);
  // The arrival plays out over later frames, so the caller receives the god before it has landed.
  StartCoroutine(GodArrival(engine::Handle<Troop>(troop), position, knockDownEnemy));
  PrepareSpawned(troop);
  // Null also when the template is a troop but not a TroopGod, although that troop is then already
  // on the field.
  return dynamic_cast<TroopGod*>(troop);
}

engine::Routine UnitManager::GodArrival(engine::Handle<Troop> god, Vector3 position, bool knockDownEnemy) {
  FadeLights(0.0f);
  Troop* g = god.Get();
  if (!g) co_return;
  // Kept as a copy because the name of the landing effect is built from it after the waits.
  const std::string name = g->Name();
  Log::Info(std::string("God is comming ").append(name));
  // Stays set while the meteor flies and is taken back on landing.
  g->SetIsThisEntrenced(true);

  auto& r = engine::Random::Simulation();
  const Vector3 forward = g->transform()->forward();
  const Vector3 right = g->transform()->right();
  const float r1 = r.value(), r2 = r.value();
  // High above the goal, 4 to 12 behind the god's facing and up to 2 to either side. Draws of 0.5
  // and 0.5 give 8 behind and no sideways shift.
  const Vector3 start =
      position + Vector3::up() * kMeteorHeight - forward * (4.0f + 8.0f * r1) + right * (4.0f * r2 - 2.0f);
  VisualFXManager* fx = VisualFXManager::Instance();
  engine::Handle<VisualFXBehaviour> meteor(
      fx ? fx->SpawnVisualFX(name + "SummonMeteor", nullptr, start, engine::Quaternion()) : nullptr);
  // Without an effect manager or a meteor effect the flight is skipped and the god lands at once.
  if (meteor) {
    float timeout = kMeteorTimeout;
    while (true) {
      VisualFXBehaviour* m = meteor.Get();
      // Ends on arrival, on timeout, or when the effect has gone. The pointer is fetched anew in
      // each pass because the wait below may outlive the effect.
      if (!m || Vector3::Distance(m->transform()->position(), position) <= 0.1f || timeout < 0.0f) break;
      const float dt = static_cast<float>(engine::Time::deltaTime());
      m->transform()->SetPosition(Vector3::MoveTowards(m->transform()->position(), position, kMeteorSpeed * dt));
      co_await engine::NextFrame{};
      timeout -= static_cast<float>(engine::Time::deltaTime());
    }
    if (VisualFXBehaviour* m = meteor.Get()) {
      Troop* now = god.Get();
      // Puts the meteor exactly on the god, which also covers a flight that ended by timeout short
      // of the goal.
      m->transform()->SetPosition(now ? now->Position() : position);
      m->Stop();
    }
  }

  // The pointer from before the flight may be stale, so the handle is asked again. If the god has
  // gone, the lights still have to come back, or the scene would stay dark.
  g = god.Get();
  if (!g) {
    FadeLights(1.0f);
    co_return;
  }
  g->transform()->SetPosition(position);
  if ((fx = VisualFXManager::Instance())) fx->SpawnVisualFX(name + "SummonHit", nullptr, position, engine::Quaternion());
  g->SetIsThisEntrenced(false);
  if (knockDownEnemy) {
    // Limit 0 and angle 0 mean every attackable enemy within the god's sight range, in all
    // directions.
    for (Troop* enemy : FindTroopsQuick(g, g->Position(), g->RuntimeBattleStats().sightRange, FindTeamFilt::Enemy, 0, 0.0f))
      enemy->TakeStatus(g, TroopStatus::Fall, 0.0f);
  }
  if (SlingCamera::InfiniteCameraCanSeePoint(g->Position()))
    if (SlingCamera* camera = SlingCamera::Instance()) camera->Shake(0.25f, 0.25f, 10, 45.0f, false, true);
  FadeLights(1.0f);
  g->SetCurrentBehaviour(TroopBehaviours::Passive);
  // The god stands passive for 1 to 3 seconds after landing. It can vanish in that time, so the
  // handle is tested once more before Defense is set.
  co_await engine::WaitSeconds{1.0 + 2.0 * r.value()};
  if (Troop* arrived = god.Get()) arrived->SetCurrentBehaviour(TroopBehaviours::Defense);
}

Castle* UnitManager::SpawnTavrinHorse(uint8_t teamIndex, Vector3 position, engine::Quaternion rotation,
                                      const std::vector<UnitRoammingData>& unitRoammings, int availableFood,
                                      const std::function<void(Castle*)>& cbOnPreAppear, int networkId) {
  return SpawnTavrinHorse(teamIndex, position, rotation, unitRoammings, availableFood, cbOnPreAppear, "TavrinHorse",
                          networkId);
}

Castle* UnitManager::SpawnTavrinHorse(uint8_t teamIndex, Vector3 position, engine::Quaternion rotation,
                                      const std::vector<UnitRoammingData>& unitRoammings, int availableFood,
                                      const std::function<void(Castle*)>& cbOnPreAppear, std::string_view templateName,
                                      int networkId) {
  CastlePool* pool = GetCastlePool();
  if (!pool) return nullptr;
  Castle* castle = pool->Pool(templateName, position, rotation, {}, [&](Castle* c) {
    c->EnsureCreated();
    c->SetTeamIndex(teamIndex);
    c->SetManufacturedFoods(availableFood);
    // No record: no talents.
    std::vector<int> talents;
    // Only the first record's talents count; later records are not looked at.
    if (!unitRoammings.empty() && unitRoammings.front().talentLevels) talents = *unitRoammings.front().talentLevels;
    c->SetTalentsLevel(talents);
    // The stats are looked up under this fixed name whatever templateName is, so another template
    // changes the castle's appearance but not its strength.
    c->SetBattleBaseStats(GameDataUtility::LoadMiscObjConfig("TavrinHorse").battleStats, 0.0f);
    c->SetNetworkId(networkId);
    if (cbOnPreAppear) cbOnPreAppear(c);
  });
  if (!castle) Log::Error("[Battle] SpawnTavrinHorse fail on " + std::string(templateName));
  return castle;
}

// Empties the field but not the search queue; ServeQueue drops waiting requests whose finder is no
// longer alive.
void UnitManager::ClearAll() {
  if (TroopPool* t = GetTroopPool()) t->ReleaseAll();
  if (CastlePool* c = GetCastlePool()) c->ReleaseAll();
  if (DeadDeerPool* d = GetDeadDeerPool()) d->ReleaseAll();
}

// A snapshot in the order troops, castles, deer. Nothing is filtered, so units that the searches
// would refuse as targets are included.
std::vector<Unit*> UnitManager::GetAllUnitActive() {
  std::vector<Unit*> out;
  if (TroopPool* t = GetTroopPool()) t->ForEachAllActive([&](Troop* u) { out.push_back(u); });
  if (CastlePool* c = GetCastlePool()) c->ForEachAllActive([&](Castle* u) { out.push_back(u); });
  if (DeadDeerPool* d = GetDeadDeerPool()) d->ForEachAllActive([&](DeadDeer* u) { out.push_back(u); });
  return out;
}
