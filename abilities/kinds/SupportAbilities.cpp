/*
 * Abilities act in OnEventEmit, which returns early without an owner and otherwise passes
 * ReportEffect the number of units it reached. Where an ability has levels, Init stores the
 * level's value for later use, while the description methods look up the same tables and store
 * nothing. Encouragement relies on a SummonClubman on the same object and works on the living
 * clubmen that one lists. Summoned units are kept as handles and filtered through Living, because
 * they can die or vanish between two calls.
 */
#include "abilities/kinds/SupportAbilities.h"

#include <algorithm>
#include <cmath>

#include "abilities/kinds/AbilityKit.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopWarrior.h"
#include "data/ConfigConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(SummonClubman, "SummonClubman");
ENGINE_REGISTER_COMPONENT(Encouragement, "Encouragement");
ENGINE_REGISTER_COMPONENT(SummonDemonWolf, "SummonDemonWolf");
ENGINE_REGISTER_COMPONENT(HealingSalve, "HealingSalve");
ENGINE_REGISTER_COMPONENT(SolidDefense, "SolidDefense");
ENGINE_REGISTER_COMPONENT(Fervor, "Fervor");
ENGINE_REGISTER_COMPONENT(Nimbus, "Nimbus");

using engine::Quaternion;
using engine::Vector3;
namespace kit = abilitykit;

namespace {

float Now() { return static_cast<float>(engine::Time::time()); }

// Accepts null, so the result of a handle's Get() can be passed straight in.
bool Living(const Unit* u) { return u && u->IsAlive(); }

// The plain spawn of a summon: no talents, set 0, never casting, the set's look, not a leader.
Troop* SpawnSummon(std::string_view name, const Troop* owner, Vector3 at, Quaternion rotation, bool forceAllyLook) {
  UnitManager* manager = UnitManager::Instance();
  if (!manager || !owner) return nullptr;
  return manager->SpawnTroop(name, static_cast<uint8_t>(owner->TeamIndex()), at, rotation, {}, 0, {}, 0.0f, true,
                             false, 0, nullptr, forceAllyLook, 0.0f);
}

}  // namespace

// --- SummonClubman -----------------------------------------------------------------------------------

void SummonDemonWolf::AppendSummonedKinds(std::vector<std::string>& kinds) const {
  // Names the same kind that OnEventEmit spawns; the two must change together.
  kinds.emplace_back(AllTroopNames::Name(AllTroopName::DemonWolf));
}

void SummonClubman::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("vfxSpawn", vfxSpawn);
  v("limit", limit);
  v("escortRadius", escortRadius);
  v("summonTroop", summonTroop);
  v("cooldowns", cooldowns);
}

// Talent::CalculateBonusStats adds to BonusSummonLimit with +=, so the bonus has to return to zero
// between lives. With a bonus of 2 and no reset, a second life would start from 2 and reach 4.
void SummonClubman::OnDisable() {
  Ability::OnDisable();
  BonusSummonLimit = 0;
}

// Drops dead clubmen and handles that no longer resolve. The remaining entries keep their order,
// which is what keeps Summoneds() in summoning order.
void SummonClubman::Prune() {
  std::erase_if(summoneds, [](const Summoned& s) { return !Living(s.troop.Get()); });
}

// Filters without pruning, since it is const. The result is a separate list, so a caller can walk
// it while summoneds changes, but its raw pointers are meant for immediate use.
std::vector<TroopWarrior*> SummonClubman::Summoneds() const {
  std::vector<TroopWarrior*> out;
  for (const Summoned& s : summoneds)
    if (TroopWarrior* t = s.troop.Get(); Living(t)) out.push_back(t);
  return out;
}

// Pruning comes first so that dead clubmen free their places. With limit 1 and a bonus of 2, two
// living clubmen give 2 < 3 and the ability is ready; a third makes it wait. The cast keeps the
// comparison signed.
bool SummonClubman::CheckIsReady() {
  Prune();
  return static_cast<int>(summoneds.size()) < SummonLimit();
}

void SummonClubman::AppendSummonedKinds(std::vector<std::string>& kinds) const {
  kinds.emplace_back(AllTroopNames::Name(summonTroop));
}

void SummonClubman::Init(int skillLevel) { cooldown = GetValue(skillLevel, cooldowns, cooldown); }

// Same look-up as Init but without storing the result, so describing another level leaves the
// running cooldown alone.
std::vector<Ability::Param> SummonClubman::GetDescriptionParams(int skillLevel) {
  return {GetValue(skillLevel, cooldowns, cooldown)};
}

std::vector<Ability::Param> SummonClubman::GetDetailsParams(int skillLevel) { return StepDetails(skillLevel, cooldowns); }

// Summons one clubman per call. The limit is tested in CheckIsReady and not here, so a direct call
// adds a clubman even when the list is full.
void SummonClubman::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  if (!me) return;
  BattlefieldController* battle = BattlefieldController::Instance();
  const bool tournament = battle && BattlefieldController::IsTournament();
  const Vector3 facing = transform()->forward();
  const Vector3 at = me->RandomPosAroundMe(1.0f, facing);
  auto* troop = dynamic_cast<TroopWarrior*>(
      SpawnSummon(AllTroopNames::Name(summonTroop), me, at, Quaternion::LookRotation(facing), tournament));
  if (!troop) {
    ReportEffect(0);
    return;
  }
  kit::SpawnEffect(vfxSpawn, troop->Position(), Quaternion());
  Prune();
  // Both timers of a new entry start at 0, so the first OnOwnerUpdate can already give this
  // clubman orders.
  Summoned entry;
  entry.troop = troop;
  summoneds.push_back(entry);
  troop->SetCurrentBehaviour(me->CurrentBehaviour());
  if (battle) {
    if (TeamManager* team = BattlefieldController::GetTeamManager(me->TeamIndex())) team->RegisterTroop(troop);
    if (tournament) {
      // The listener lives on the owner and may outlast this ability, so it captures a handle
      // instead of this.
      engine::Handle<SummonClubman> self(this);
      // The key is removed before it is added again, so repeated summons leave a single listener
      // on the owner.
      me->CbOnHitPointZero.Remove("SummonClubman");
      me->CbOnHitPointZero.Add("SummonClubman", [self](Unit*) {
        if (SummonClubman* s = self.Get()) s->KillAll();
      });
    }
  } else if (Castle* castle = troop->MainCastle()) {
    // Without a battle the clubman takes a post by its castle: four units in front of it and two
    // to its left, facing the way the castle faces. This replaces the behaviour copied from the
    // owner above.
    engine::Transform* c = castle->transform();
    troop->SetCurrentBehaviour(TroopBehaviours::Defense);
    troop->SetDefensePosition(c->position() + c->forward() * 4.0f - c->right() * 2.0f);
    troop->SetDefenseDirection(c->forward());
  }
  ReportEffect(1);
}

// Steers the clubmen in one of two ways. While the player controls the owner they are called back
// and pointed at its enemies; otherwise a clubman that has strayed only takes over the owner's
// behaviour.
void SummonClubman::OnOwnerUpdate(float) {
  // Without clubmen there is nothing to escort, and the controller look-up is a scene search when
  // there is no battle (the home screen's line-up).
  if (summoneds.empty()) return;
  Troop* me = Owner();
  if (!Living(me) || !BattlefieldController::Instance()) return;
  const float now = Now();
  for (Summoned& s : summoneds) {
    TroopWarrior* troop = s.troop.Get();
    // A clubman the player is steering gets no orders from here.
    if (!Living(troop) || troop->IsSelectedByController()) continue;
    const float d = Vector3::Distance(me->Position(), troop->Position());
    if (me->IsSelectedByController()) {
      // The timer spaces out the move orders, so a straggler is not given a new random destination
      // every frame. Each clubman has its own timer and its own draw.
      if (d > escortRadius && now >= s.nextTimeComeBackDaddy) {
        s.nextTimeComeBackDaddy = now + 1.0f + kit::Draw();
        troop->SetMoveDestination(me->RandomPosAroundMe(2.0f, transform()->forward() * 2.0f));
      }
      if (now >= s.nextTimeAskDaddy) {
        s.nextTimeAskDaddy = now + kit::Draw();
        if (troop->CurrentBehaviour() != TroopBehaviours::Passive) troop->SetCurrentBehaviour(TroopBehaviours::Passive);
        // Distances are measured from the owner, not from the clubman, and the attacker goes
        // before the victim. With a range of 2, an attacker 3 away is passed over and a victim 1.5
        // away is reported; if both are out of range, nothing is.
        const float range = me->RuntimeBattleStats().attackRange;
        Unit* attacker = me->LastAttackerEnemy();
        Unit* victim = me->LastVictimIHurt();
        if (attacker && Vector3::Distance(attacker->Position(), me->Position()) <= range)
          troop->ReportSpecialAttacker(attacker);
        else if (victim && Vector3::Distance(victim->Position(), me->Position()) <= range)
          troop->ReportSpecialAttacker(victim);
      }
    } else if (d > escortRadius && troop->CurrentBehaviour() != me->CurrentBehaviour()) {
      // Reached only outside escortRadius: with a radius of 3, a clubman 2.5 away keeps its own
      // behaviour even if it differs from the owner's.
      troop->SetCurrentBehaviour(me->CurrentBehaviour());
    }
  }
}

// Takes the clubmen off the field without dealing damage, unlike KillAll. The list is emptied at
// once, so the next CheckIsReady sees every place free.
void SummonClubman::DisableAll() {
  for (Summoned& s : summoneds)
    if (TroopWarrior* t = s.troop.Get()) t->gameObject()->SetActive(false);
  summoneds.clear();
}

void SummonClubman::KillAll() {
  // Copied: each death may run code that reads the list.
  std::vector<engine::Handle<TroopWarrior>> all;
  for (const Summoned& s : summoneds) all.push_back(s.troop);
  // Each handle is resolved just before its blow, so a clubman that vanished during an earlier
  // death is skipped.
  for (auto& h : all)
    if (TroopWarrior* t = h.Get()) t->TakeDamage(nullptr, ConfigConstants::DamageKill, 0.0f, false);
  Prune();
}

// --- Encouragement -----------------------------------------------------------------------------------

void Encouragement::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("duration", duration);
  v("attackSpeedBuffPercent", attackSpeedBuffPercent);
  v("attackSpeedBuffPercents", attackSpeedBuffPercents);
  v("vfxHealth", vfxHealth);
  v("vfxBuffOnBody", vfxBuffOnBody);
  v("vfxGiveBuff", vfxGiveBuff);
}

// Without a SummonClubman on the object the handle stays empty, and CheckIsReady then never
// reports ready.
void Encouragement::Start() { summonClubman = GetComponent<SummonClubman>(); }

void Encouragement::Init(int skillLevel) {
  attackSpeedBuffPercent = GetValue(skillLevel, attackSpeedBuffPercents, attackSpeedBuffPercent);
}

std::vector<Ability::Param> Encouragement::GetDescriptionParams(int skillLevel) {
  return {duration, GetValue(skillLevel, attackSpeedBuffPercents, attackSpeedBuffPercent)};
}

std::vector<Ability::Param> Encouragement::GetDetailsParams(int skillLevel) {
  return StepDetails(skillLevel, attackSpeedBuffPercents);
}

bool Encouragement::CheckIsReady() {
  SummonClubman* s = summonClubman.Get();
  return s && !s->Summoneds().empty();
}

void Encouragement::OnEventEmit(const std::string&) {
  SummonClubman* s = summonClubman.Get();
  Troop* me = Owner();
  if (!s || !me) return;
  // An owner without a launch origin sends the effect from its own position.
  engine::Transform* origin = me->ProjectileLaunchOrigin();
  const Vector3 from = origin ? origin->position() : me->Position();
  int n = 0;
  for (TroopWarrior* troop : s->Summoneds()) {
    engine::Handle<TroopWarrior> h(troop);
    // The effect faces along the line from the launch point to the clubman's heart, hence target
    // minus start.
    kit::SpawnEffect(vfxGiveBuff, from, Quaternion::LookRotation(kit::HeartOf(troop) - from));
    troop->TakeSpellBuff(TroopSpellBuff::ChangeSpeed, attackSpeedBuffPercent, true, duration);
    kit::SpawnEffect(vfxBuffOnBody, kit::HeartOf(troop), Quaternion(), troop->Heart(), duration);
    if (!h) continue;
    // Heals by the whole base hit points, which covers any wound: a clubman at 30 of 100 is
    // offered 100, not 70.
    troop->TakeHealth(troop->BaseBattleStats().hitPoint);
    kit::SpawnEffect(vfxHealth, troop->Position(), Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    ++n;
  }
  ReportEffect(n);
}

// --- SummonDemonWolf ---------------------------------------------------------------------------------

void SummonDemonWolf::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("vfxBeginSpawn", vfxBeginSpawn);
  v("vfxUnitAppear", vfxUnitAppear);
  v("maxUnit", maxUnit);
  v("maxLifeTime", maxLifeTime);
}

std::vector<Troop*> SummonDemonWolf::Summoned() const {
  std::vector<Troop*> out;
  for (auto& h : summoned)
    if (Troop* t = h.Get(); Living(t)) out.push_back(t);
  return out;
}

void SummonDemonWolf::OnEventEmit(const std::string&) {
  // The defence position and direction are read from the owner below, so it has to be a
  // TroopWarrior.
  auto* me = dynamic_cast<TroopWarrior*>(Owner());
  if (!me) return;
  kit::SpawnEffect(vfxBeginSpawn, transform()->position(), Quaternion());
  // Only dead or vanished wolves leave the list; those still living from an earlier cast stay on
  // it.
  std::erase_if(summoned, [](const engine::Handle<Troop>& h) { return !Living(h.Get()); });
  int n = 0;
  // maxUnit bounds one cast, not the pack: five wolves still alive and five new ones make ten.
  for (int i = 0; i < maxUnit; ++i) {
    const Vector3 at = me->RandomPosAroundMe(1.0f, me->transform()->forward() * 0.5f);
    // A zero vector gives LookRotation no direction to face, so the wolf then looks the way its
    // summoner does.
    const Vector3 dir = me->DefenseDirection();
    Troop* wolf = SpawnSummon(AllTroopNames::Name(AllTroopName::DemonWolf), me, at,
                              Quaternion::LookRotation(dir == Vector3::zero() ? me->transform()->forward() : dir), false);
    // A failed spawn is skipped and not counted: five tries with one failure report 4.
    if (!wolf) continue;
    kit::SpawnEffect(vfxUnitAppear, wolf->Position(), Quaternion());
    wolf->SetCurrentBehaviour(TroopBehaviours::Attack);
    summoned.emplace_back(wolf);
    if (auto* w = dynamic_cast<TroopWarrior*>(wolf)) {
      w->SetDefensePosition(me->DefensePosition());
      w->SetDefenseDirection(me->DefenseDirection());
    }
    DelayedSuicideUnit(wolf, maxLifeTime);
    ++n;
  }
  ReportEffect(n);
}

// Puts a uniquely named mark on the wolf and schedules a call that kills it only if that mark is
// still there.
void SummonDemonWolf::DelayedSuicideUnit(Troop* troop, float time) {
  UnitManager* manager = UnitManager::Instance();
  if (!troop || !manager) return;
  // The key marks this life of the wolf: a wolf going back to its pool drops its listeners, so a later
  // wolf on the same object never carries it.
  static int serial = 0;
  // The counter is shared by all summoners, so no two wolves get the same key. If a wolf marked 7
  // returns to its pool and its object comes back marked 12, the call waiting for 7 finds no such
  // key and leaves the new wolf alone.
  const std::string key = "SummonDemonWolf.expiry." + std::to_string(++serial);
  // The listener does nothing when it fires; its presence under the key is the mark.
  troop->CbOnHitPointZero.Add(key, [](Unit*) {});
  engine::Handle<Troop> wolf(troop);
  // Handle and key are captured by value because the call runs long after this function has
  // returned.
  manager->Invoke(key, [wolf, key] {
    Troop* t = wolf.Get();
    // The handle covers a destroyed object, the key an object that is in use again.
    if (!t || !t->CbOnHitPointZero.Has(key)) return;
    t->CbOnHitPointZero.Remove(key);
    t->Suicide();
  }, time);
}

// --- HealingSalve ------------------------------------------------------------------------------------

void HealingSalve::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("vfxHealingSelf", vfxHealingSelf);
  v("vfxHealingAlly", vfxHealingAlly);
}

bool HealingSalve::CheckIsReady() {
  Troop* me = Owner();
  if (!me) return false;
  // Compares with the base hit points, strictly: 80 of 100 counts as hurt, 100 of 100 does not.
  auto hurt = [](const Unit* u) { return u && u->RuntimeBattleStats().hitPoint < u->BaseBattleStats().hitPoint; };
  if (hurt(me)) return true;
  // Only gods keep their allies in sight up to date; the salve looks for itself.
  me->ScanAllNeighborsInSight();
  for (DynamicUnit* u : me->AllAlliesInSight())
    if (hurt(u)) return true;
  return false;
}

void HealingSalve::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  if (!me) return;
  const Quaternion up = Quaternion::LookRotation(Vector3::up());
  kit::SpawnEffect(vfxHealingSelf, transform()->position() + Vector3::up() * 0.1f, up);
  // Uses the runtime attack damage, so whatever has changed it also changes the heal: 40 damage at
  // this moment heals 40 per ally.
  const float heal = me->RuntimeBattleStats().attackDamage;
  // Scans again because allies may have moved since CheckIsReady looked.
  me->ScanAllNeighborsInSight();
  int n = 0;
  // Allies at full health are included too, so the reported number is the allies reached, not the
  // wounded ones.
  for (DynamicUnit* u : me->AllAlliesInSight()) {
    if (!u || u == me) continue;
    u->TakeHealth(heal);
    kit::SpawnEffect(vfxHealingAlly, u->Position(), up);
    ++n;
  }
  ReportEffect(n);
}

// --- SolidDefense ------------------------------------------------------------------------------------

void SolidDefense::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("blockBonusPercent", blockBonusPercent);
  v("blockBonusPercents", blockBonusPercents);
  v("duration", duration);
  v("vfxBuffOnBody", vfxBuffOnBody);
}

// Sets the percentage that the next OnEventEmit hands to the buff.
void SolidDefense::Init(int skillLevel) { blockBonusPercent = GetValue(skillLevel, blockBonusPercents, blockBonusPercent); }

std::vector<Ability::Param> SolidDefense::GetDescriptionParams(int skillLevel) {
  return {GetValue(skillLevel, blockBonusPercents, blockBonusPercent), duration};
}

std::vector<Ability::Param> SolidDefense::GetDetailsParams(int skillLevel) {
  return StepDetails(skillLevel, blockBonusPercents);
}

void SolidDefense::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  if (!me) return;
  me->TakeSpellBuff(TroopSpellBuff::BlockDmgPercent, blockBonusPercent, true, duration);
  // The effect is given the owner's transform and the buff's own duration, so a change to duration
  // moves both together.
  kit::SpawnEffect(vfxBuffOnBody, me->Position(), Quaternion(), me->transform(), duration);
  ReportEffect(1);
}
