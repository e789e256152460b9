/*
 * Charges the player's full-costume book from kills, drives its button and carries out the book's
 * spell for either team. Init picks the book and shows the button; kills lower the button's fill;
 * a click on a ready button resets the charge, hides the button for a while and passes the book to
 * ImplementMagicBook. That either acts at once or starts a coroutine for spells spread over time.
 * Tornadoes and pumpkins deal their damage through step callbacks that share a timer per spell. In
 * a running tournament, gods and the player's effects are also reported to the fog of war.
 */
#include "abilities/SpecialArtifact.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "abilities/TroopClothSets.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/FindTeamFilt.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/BattlefieldUIController.h"
#include "battle/ui/CommandButtonGroup.h"
#include "battle/ui/MagicBookItemUI.h"
#include "battle/ui/ProjectileFXBehaviour.h"
#include "battle/ui/RainShot.h"
#include "battle/ui/SlingCamera.h"
#include "battle/ui/SpawnUIGroup.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopGod.h"
#include "battle/units/TroopHunter.h"
#include "core/BaseData.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/screens/PopupMessageData.h"
#include "data/ConvertData.h"
#include "data/PlayerRoammingData.h"
#include "data/UnitRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "screens/home/MenuUIController.h"
#include "tournament/FogOfWar.h"
#include "tournament/StoneGod.h"
#include "tournament/TournamentController.h"

ENGINE_REGISTER_COMPONENT(SpecialArtifact, "SpecialArtifact");

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr const char* kKillListener = "SpecialArtifact.TroopKill";
const Quaternion kDown = Quaternion::Euler(-90.0f, 0.0f, 0.0f);

// Any team other than PLAYER_TEAM gets PLAYER_TEAM as its opponent.
int Opponent(int team) { return team == BattlefieldController::PLAYER_TEAM ? BattlefieldController::BOT_TEAM
                                                                            : BattlefieldController::PLAYER_TEAM; }

MagicBookItem BookItem(MagicBookType type) {
  const MagicBookAsset* asset =
      engine::Resources::Load<MagicBookAsset>(std::string(PathObjectConstants::GetMagicBookData()));
  return asset ? asset->GetItem(type) : MagicBookItem{};
}

std::vector<Troop*> TroopsOf(int team) {
  UnitManager* units = UnitManager::Instance();
  return units ? units->FindTroopsAll(team) : std::vector<Troop*>{};
}

TeamManager* TeamOf(int team) {
  return team == BattlefieldController::PLAYER_TEAM ? BattlefieldController::PlayerTeamManager()
                                                    : BattlefieldController::BotTeamManager();
}

VisualFXBehaviour* Effect(std::string_view name, engine::Transform* host, Vector3 at, float seconds,
                          Quaternion rotation = kDown) {
  VisualFXManager* fx = VisualFXManager::Instance();
  // Null without a manager; TourV2OnSpawnArtifactVFX accepts that, so callers may pass the result
  // straight on.
  return fx ? fx->SpawnVisualFX(name, host, at, rotation, seconds) : nullptr;
}

bool IsEnamelled(const Troop* t) { return t->CurrentLook() != TroopEnamelStyle::None; }
bool IsGod(const Troop* t) { return dynamic_cast<const TroopGod*>(t) != nullptr; }

// Castle positions of the tornado and pumpkin lanes; the defaults do not depend on the side.
void Lane(int teamUse, Vector3& start, Vector3& goal) {
  UnitManager* units = UnitManager::Instance();
  // Ally is relative to the team passed in, which is why the opposing castle is also looked up as
  // an ally, but of the opponent.
  Castle* own = units ? units->FindAnyCastle(teamUse, FindTeamFilt::Ally) : nullptr;
  Castle* other = units ? units->FindAnyCastle(Opponent(teamUse), FindTeamFilt::Ally) : nullptr;
  start = own ? own->Position() : Vector3(-SpecialArtifact::kDefaultDistanceCastle, 0, 0);
  goal = other ? other->Position() : Vector3(SpecialArtifact::kDefaultDistanceCastle, 0, 0);
}

}  // namespace

void SpecialArtifact::Start() {
  if (MagicBookItemUI* b = Button()) {
    b->gameObject()->SetActive(false);
    // Fill 1 means no charge yet; ReduceCooldown brings it down towards 0 as kills come in.
    b->SetFillAmount(1.0f, false);
  }
}

void SpecialArtifact::OnEnable() {
  // The flag keeps one registration per enable, so a kill is not counted twice and OnDisable
  // removes just what was added.
  if (listening_) return;
  EventDispatcher::Instance().RegisterListener(EventID::TroopKill, this, &SpecialArtifact::OnTroopKill);
  listening_ = true;
}

void SpecialArtifact::OnDisable() {
  if (!listening_) return;
  EventDispatcher::Instance().RemoveListener(EventID::TroopKill, this, &SpecialArtifact::OnTroopKill);
  listening_ = false;
}

MagicBookItemUI* SpecialArtifact::Button() const { return magicBookItemUI.Get(); }

void SpecialArtifact::SetButton(MagicBookItemUI* button) {
  magicBookItemUI = button;
  if (button) {
    button->gameObject()->SetActive(false);
    button->SetFillAmount(1.0f, false);
  }
}

// Demeter's spell is a buff on the main castle, so that set needs one to exist; the other sets
// have no such condition.
bool SpecialArtifact::CanActive(TroopClothSets set) {
  if (set != TroopClothSets::Demeter) return true;
  TeamManager* team = BattlefieldController::PlayerTeamManager();
  return team && team->MainCastle();
}

void SpecialArtifact::Init() {
  isShowPopup = false;
  deadTroopInfos.clear();
  stackCurrent = 0.0f;
  stack = 0.0f;
  magicBookData = {};
  TeamManager* team = BattlefieldController::PlayerTeamManager();
  const std::vector<UnitRoammingData>* records = team ? &team->UnitsRoammingData() : nullptr;
  // The set is read from the second record, so fewer than two records give 0, which counts as no
  // set and leaves the button hidden.
  const int set = records && records->size() > 1 ? (*records)[1].EquipedCostume() : 0;
  bool shown = false;
  if (set > 0) {
    const auto clothSet = static_cast<TroopClothSets>(set);
    const MagicBookType book = ConvertData::GetMagicBookType(clothSet);
    magicBookData = BookItem(book);
    stack = magicBookData.GetStat("stack");
    // A stack of 0 could not be charged: ReduceCooldown divides by it and returns early for it.
    shown = PlayerRoammingData::IsFullClothEquiped(clothSet, records) && CanActive(clothSet) && stack > 0.0f;
    MagicBookItemUI* b = Button();
    if (shown && b) {
      // The click callback holds a handle instead of this, so a click after the component is gone
      // does nothing.
      b->SetData("FullArtifactIcons/FullArtifactIcons_" + std::to_string(set), book,
                 [self = engine::Handle<SpecialArtifact>(this)](MagicBookItemUI*) {
                   if (SpecialArtifact* s = self.Get()) s->HandleOnClick();
                 });
      // Also makes the button visible, with fill 1 as the uncharged start.
      ResetCooldown(0.1f, 1.0f);
    }
  }
  if (!shown) SetActive(false);
}

void SpecialArtifact::ResetCooldown(float cooldown, float fillAmount) {
  // The button is shown right away below, so a pending HideAndReturn has nothing left to do.
  if (startCooldownRoutine) StopCoroutine(startCooldownRoutine);
  startCooldownRoutine = {};
  SetActive(true);
  if (MagicBookItemUI* b = Button()) b->UpdateCooldown(cooldown, fillAmount);
}

void SpecialArtifact::SetActive(bool value) {
  if (MagicBookItemUI* b = Button()) b->gameObject()->SetActive(value);
}

bool SpecialArtifact::IsActive() const {
  MagicBookItemUI* b = Button();
  return b && b->gameObject()->activeInHierarchy();
}

bool SpecialArtifact::IsReady() const {
  MagicBookItemUI* b = Button();
  return b && b->IsReady();
}

void SpecialArtifact::NotifyDeadTroop(Troop* troop, float deadTime, int teamIndex) {
  if (!troop) return;
  // Copies values instead of keeping the troop, because Revive may need them long after the troop
  // object is gone. Records stay until Revive uses them or Init clears the list.
  deadTroopInfos.push_back({teamIndex, troop->TroopName(), troop->unitType, troop->Position(), deadTime,
                            troop->NetworkId(), troop->BonusStats()});
}

void SpecialArtifact::OnTroopKill(engine::Component* sender, const std::any&) {
  auto* troop = dynamic_cast<Troop*>(sender);
  // Kills made while the button is hidden after a cast add no charge, nor do kills once it is
  // ready.
  if (!troop || !IsActive() || IsReady()) return;
  ReduceCooldown(static_cast<float>(troop->Population()));
}

void SpecialArtifact::ReduceCooldown(float population) {
  if (!(stack > 0.0f) || stackCurrent >= stack) return;
  stackCurrent += population;
  // With stack 20 and charge 15, a kill of population 1 gives 16 and fill 1 - 0.8 = 0.2. The clamp
  // holds the fill at 0 when the last kill overshoots.
  if (MagicBookItemUI* b = Button()) b->SetFillAmount(1.0f - std::clamp(stackCurrent / stack, 0.0f, 1.0f), true);
}

void SpecialArtifact::HandleOnClick() {
  if (!IsReady()) {
    // A click before the book is ready explains it once; the flag suppresses the message until
    // Init resets it.
    if (!isShowPopup) {
      isShowPopup = true;
      MenuUIController::OpenScreen(MenuType::Setup, PanelType::PopupMessage,
                                   PopupMessageData(PopupMessageType::Notice, GameLocalize::GetText("ui/notice"),
                                                    GameLocalize::GetText("ui/full_artifact_description")));
    }
    return;
  }
  const MagicBookType book = magicBookData.MagicBookType;
  Log::Info("[Artifact] Use magic book: " + MagicBookTypeName(book));
  if (MagicBookItemUI* b = Button()) b->SetFillAmount(1.0f, false);
  stackCurrent = 0.0f;
  if (startCooldownRoutine) StopCoroutine(startCooldownRoutine);
  // The button stays hidden one second longer than the spell's time: a time of 10 hides it for 11
  // seconds.
  startCooldownRoutine = StartCoroutine(HideAndReturn(magicBookData.GetStat("time") + 1.0f));
  Vector3 position;
  // Chronos aims at an enemy troop; the other books get the camera's position, from the sling
  // camera if it has one, else from the main camera.
  if (book == MagicBookType::FullChronos) {
    position = CalculateMovePosition(BattlefieldController::PLAYER_TEAM);
  } else if (SlingCamera* sling = SlingCamera::Instance(); sling && sling->Cam()) {
    position = sling->Cam()->transform()->position();
  } else if (engine::Camera* cam = engine::Camera::main()) {
    position = cam->transform()->position();
  }
  // Stays 0 outside a tournament; inside one, each cast takes a fresh id, which goes to the god it
  // may spawn.
  int networkId = 0;
  if (BattlefieldController::IsTournament())
    if (TournamentController* t = TournamentController::Instance()) networkId = t->IncreaseNetworkId();
  ImplementMagicBook(book, BattlefieldController::PLAYER_TEAM, position, networkId);
  EventDispatcher::Instance().PostEvent(this, EventID::UseSpecialArtifact, book);
}

engine::Routine SpecialArtifact::HideAndReturn(float seconds) {
  SetActive(false);
  co_await engine::WaitSeconds{seconds};
  SetActive(true);
  // Cleared at the end so that a later cast or reset does not try to stop a finished routine.
  startCooldownRoutine = {};
}

Vector3 SpecialArtifact::CalculateMovePosition(int team) {
  Troop* front = nullptr;
  // Keeps the opponent with the lowest x: troops at 12, 8 and 30 give the one at 8. With no
  // opponent the result is x = 25 on the centre line.
  for (Troop* t : TroopsOf(Opponent(team)))
    if (!front || t->Position().x < front->Position().x) front = t;
  return front ? front->Position() : Vector3(25.0f, 0.0f, 0.0f);
}

// ---------------------------------------------------------------------------------------------------
// Casts

void SpecialArtifact::ImplementMagicBook(MagicBookType magicBookType, int teamUse, Vector3 pos, int networkId) {
  lastTeamUse = teamUse;
  lastPositionUse = pos;
  lastNetworkIdUse = networkId;
  // The item loaded by Init is reused only for the same book and when it has stats; a cast of
  // another book, such as one for the other team, reads the asset.
  const MagicBookItem book =
      magicBookData.MagicBookType == magicBookType && !magicBookData.Stats().empty() ? magicBookData
                                                                                      : BookItem(magicBookType);
  const float T = book.GetStat("time");
  const int opponent = Opponent(teamUse);
  switch (magicBookType) {
    case MagicBookType::FullDemeter: {
      TeamManager* team = TeamOf(teamUse);
      // The stat is a fraction while the buff takes a percentage: 0.3 becomes 30, lasting T
      // seconds. Without a main castle the cast has no effect.
      if (Castle* castle = team ? team->MainCastle() : nullptr)
        castle->TakeSpellBuff(TroopSpellBuff::ReduceSpawnTimePercent, book.GetStat("increase_spawn_time_percent") * 100.0f,
                              false, T);
      break;
    }
    case MagicBookType::FullAchlys: {
      // Turned into a percentage and passed on negated: 0.25 becomes a speed change of -25 for
      // each opposing troop.
      const float slow = book.GetStat("reduce_attack_speed_percent") * 100.0f;
      for (Troop* t : TroopsOf(opponent)) {
        // Troops without a heart transform carry the effect on their own transform.
        engine::Transform* heart = t->Heart() ? t->Heart() : t->transform();
        Effect("SparklePurple", heart, heart->position(), T, Quaternion::identity());
        t->TakeSpellBuff(TroopSpellBuff::ChangeSpeed, -slow, true, T);
      }
      break;
    }
    case MagicBookType::FullChronos: StartCoroutine(MoveToNearestEnemy(teamUse, pos)); break;
    case MagicBookType::FullAres:
      StartCoroutine(SpawnArrowRainning(book.GetStat("min_health_percent"), book.GetStat("max_health_percent"), T,
                                        teamUse, book.GetStat("hunter_anti_percent")));
      break;
    case MagicBookType::FullHades: SummonGod("Godhades", "GroundSlamRed", teamUse, pos, networkId, T); break;
    case MagicBookType::FullChina:
      StartCoroutine(SpawnTornado(book.GetStat("min_damage"), book.GetStat("max_damage"), teamUse));
      break;
    case MagicBookType::FullGermany:
      StartCoroutine(SpawnSpike(book.GetStat("min_damage"), book.GetStat("max_damage"), T, teamUse,
                                book.GetStat("hunter_anti_percent")));
      break;
    case MagicBookType::FullSpain: {
      const float kill = book.GetStat("kill_percent") * 100.0f;
      for (Troop* t : TroopsOf(teamUse)) {
        // Gods and troops with an enamel look are left out of this buff, and of the Joan of Arc
        // heal below.
        if (IsGod(t) || IsEnamelled(t)) continue;
        engine::Transform* heart = t->Heart() ? t->Heart() : t->transform();
        Effect("RegenerateRed", heart, heart->position(), T);
        t->TakeSpellBuff(TroopSpellBuff::AttackKillPercent, kill, false, T);
      }
      break;
    }
    case MagicBookType::FullRoman: SummonGod("Venus", "GroundSlamPink", teamUse, pos, networkId, T); break;
    case MagicBookType::FullJoanofArc: {
      const float share = book.GetStat("health_percent");
      for (Troop* t : TroopsOf(teamUse)) {
        if (IsGod(t) || IsEnamelled(t) || !t->IsAlive()) continue;
        // The heal is a share of the base hit points, not of the health lost: 0.2 of a base 500
        // asks for 100 whatever the troop has left.
        t->TakeHealth(share * t->BaseBattleStats().hitPoint);
        if (t->IsThisValidForAttack()) Effect("BeamupCylinderGreen", t->transform(), t->Position(), 3.0f);
      }
      break;
    }
    case MagicBookType::FullHalloween:
      // Kept in a field because the pumpkins read it at each hit, long after this call has
      // returned; it must be set before they start.
      pumpkinHealthPercent = book.GetStat("health_percent");
      StartCoroutine(SpawnPumpkin(teamUse));
      break;
    case MagicBookType::FullChrismas: {
      if (SlingCamera* sling = SlingCamera::Instance()) {
        engine::Transform* cam = sling->transform();
        // The snow hangs on the camera rig's "ParticlePosition" child, or on the rig itself when
        // there is no such child.
        engine::Transform* at = cam->Find("ParticlePosition");
        TourV2OnSpawnArtifactVFX(Effect("PolygonSnow", at ? at : cam, cam->position(), T), teamUse);
      }
      const float slow = book.GetStat("move_speed_percent") * 100.0f;
      // Outside the camera test, so the slow applies even when no snow can be shown.
      for (Troop* t : TroopsOf(opponent)) t->TakeSpellBuff(TroopSpellBuff::ChangeSpeed, -slow, true, T);
      break;
    }
    case MagicBookType::FullEgypt: {
      UnitManager* units = UnitManager::Instance();
      // Of the cast position only x is used: the god appears on the line y = 0, z = 0.
      TroopGod* god = units ? units->SpawnGod("Egypt_God", static_cast<uint8_t>(teamUse), Vector3(pos.x, 0, 0),
                                              networkId, false)
                            : nullptr;
      if (!god) break;
      // Turns the god towards the opposing side: along +x for the player, along -x for the other
      // team.
      god->transform()->SetRotation(
          Quaternion::LookRotation(teamUse == BattlefieldController::PLAYER_TEAM ? Vector3::right() : Vector3::left()));
      Effect("EgyptGodAppear", god->transform(), god->EffectPosition(), kGodEffectSeconds);
      TourV2OnTroopGodSpawned(god, teamUse);
      StartExpire(god, "EgyptGodDisappear", T, teamUse);
      if (auto* stone = dynamic_cast<StoneGod*>(god)) stone->OnBorn();
      break;
    }
    case MagicBookType::FullJapan:
      Revive(teamUse, book.GetStat("japan_special_duration"), book.GetStat("japan_special_number_troop"));
      break;
    // None and the story books have no spell here and end without doing anything.
    default: break;
  }
}

void SpecialArtifact::SummonGod(const std::string& name, const std::string& leaveEffect, int teamUse, Vector3 pos,
                                int networkId, float time) {
  UnitManager* units = UnitManager::Instance();
  TroopGod* god =
      units ? units->SpawnGod(name, static_cast<uint8_t>(teamUse), Vector3(pos.x, 0, 0), networkId, false) : nullptr;
  // Without a god there is nothing to register with the fog and no expiry to start.
  if (!god) return;
  TourV2OnTroopGodSpawned(god, teamUse);
  StartExpire(god, leaveEffect, time, teamUse);
}

void SpecialArtifact::StartExpire(Troop* troop, const std::string& effectName, float time, int teamUse) {
  // Passes a handle because the troop may be destroyed before its time is up.
  if (troop) StartCoroutine(IEExpireTimeTroop(engine::Handle<Troop>(troop), effectName, time, teamUse));
}

// The name and handle are taken by value: references to the caller's arguments could dangle once
// the coroutine suspends.
engine::Routine SpecialArtifact::IEExpireTimeTroop(engine::Handle<Troop> troop, std::string effectName, float time,
                                                   int teamUse) {
  co_await engine::WaitSeconds{time};
  Troop* t = troop.Get();
  // A troop that was destroyed or switched off earlier gets no leave effect and no second removal.
  if (!t || !t->gameObject()->activeInHierarchy()) co_return;
  Effect(effectName, t->transform(), t->EffectPosition(), kGodEffectSeconds);
  if (teamUse != 0 && IsGod(t)) TourV2OnTroopGodExpired(t, teamUse);
  t->SetActive(false);
}

void SpecialArtifact::Revive(int teamUse, float duration, float number) {
  // Rounds to the nearest whole troop, so 2.6 revives up to 3 and anything below 0.5 revives none.
  const int n = static_cast<int>(std::lround(number));
  if (n < 1) return;
  // Oldest death time that still counts: at game time 100 with a duration of 15, deaths from 85 on
  // qualify.
  const float stamp = static_cast<float>(engine::Time::time()) - duration;
  std::vector<size_t> candidates;
  for (size_t i = 0; i < deadTroopInfos.size(); ++i) {
    const DeadTroopInfo& d = deadTroopInfos[i];
    if (d.deadTime < stamp || d.teamIndex != teamUse) continue;
    if (std::find(japanRevivalableUnitTypes.begin(), japanRevivalableUnitTypes.end(), d.unitType) ==
        japanRevivalableUnitTypes.end())
      continue;
    // Lowercased so that the "clubman" exclusion ignores case. The lambda takes unsigned char
    // because tolower is undefined for negative char values.
    std::string name(AllTroopNames::Name(d.troopName));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.find("clubman") != std::string::npos) continue;
    candidates.push_back(i);
  }
  std::vector<size_t> revived;
  TeamManager* team = TeamOf(teamUse);
  for (int k = 0; k < n && !candidates.empty(); ++k) {
    // Every candidate can come back, the most recent death included.
    const int pick = engine::Random::Simulation().Range(0, static_cast<int>(candidates.size()));
    // A copy, so the data stays valid even if deadTroopInfos changes while the troop is being
    // spawned.
    const DeadTroopInfo info = deadTroopInfos[candidates[static_cast<size_t>(pick)]];
    // Marked as used before the spawn, so the record is consumed even when no troop comes back.
    revived.push_back(candidates[static_cast<size_t>(pick)]);
    // Taking the index out of the candidates stops one death from being revived twice.
    candidates.erase(candidates.begin() + pick);
    Troop* troop = nullptr;
    // The castle brings the troop back with its old network id and bonus stats; the path without a
    // castle passes on just the troop name from the record.
    if (team && team->MainCastle())
      troop = team->MainCastle()->RequestSpawnTroopImmediately(info.troopName, info.networkId, info.bonusStats);
    else if (team)
      troop = team->SpawnTroop(info.troopName, true, BattlefieldController::GetAllySpellChance(), 0, false, 0.0f, false);
    if (!troop) continue;
    troop->JumpToPosition(info.deadPosition);
    Effect("JapanSpecialArtifactAppear", troop->transform(), troop->EffectPosition(), kGodEffectSeconds);
  }
  // Erasing from the highest index down keeps the remaining indices right: for 2, 5 and 3 the
  // order is 5, 3, 2. Ascending order would shift later records under their stored indices.
  std::sort(revived.begin(), revived.end(), std::greater<>());
  for (size_t i : revived) deadTroopInfos.erase(deadTroopInfos.begin() + static_cast<std::ptrdiff_t>(i));
}

engine::Routine SpecialArtifact::MoveToNearestEnemy(int teamUse, Vector3 target) {
  // Handles, because troops can die during the one-second wait or between the jumps below.
  std::vector<engine::Handle<Troop>> movers;
  for (Troop* t : TroopsOf(teamUse))
    if (!dynamic_cast<TroopHunter*>(t)) movers.emplace_back(t);
  // With hunters left out, an empty list ends the spell before the attack command, the camera move
  // and the glow.
  if (movers.empty()) co_return;
  // Only the player's own cast presses the player's attack command.
  if (teamUse == BattlefieldController::PLAYER_TEAM) {
    if (BattlefieldUIController* ui = engine::FindObjectOfType<BattlefieldUIController>())
      if (CommandButtonGroup* group = ui->CommandGroup()) group->OnClickAttackBtn();
    if (SlingCamera* sling = SlingCamera::Instance()) sling->MoveCameraToZone(target);
  }
  const bool ally = teamUse == BattlefieldController::PLAYER_TEAM;
  // The glow lies 5 units short of the target on the caster's side: for a target at x = 25, the
  // player's is at 20 and the bot's at 30.
  TourV2OnSpawnArtifactVFX(
      Effect("GlowZoneYellow", nullptr, Vector3(ally ? target.x - 5.0f : target.x + 5.0f, target.y + 0.1f, 0.0f), 2.0f),
      teamUse);
  co_await engine::WaitSeconds{1.0f};
  for (const engine::Handle<Troop>& h : movers) {
    Troop* t = h.Get();
    if (!t || !t->gameObject()->activeInHierarchy()) continue;
    const float r = engine::Random::Simulation().Range(0.0f, 2.0f);
    const Vector3 p = t->Position();
    // Lands 5 to 7 units short of the target and never moves a troop backwards. For the player
    // with target 25 and r = 1 the spot is 19: a troop at 10 jumps there, one at 22 keeps its x.
    const float x = ally ? std::max(p.x, target.x + r - 7.0f) : std::min(p.x, target.x + 7.0f - r);
    t->JumpToPosition(Vector3(x, p.y, p.z));
    // Spreads the jumps over frames, one troop each, so the liveness test above has to be repeated
    // for every handle.
    co_await engine::NextFrame{};
  }
}

engine::Routine SpecialArtifact::SpawnArrowRainning(float minPercent, float maxPercent, float time, int teamUse,
                                                    float hunterAnti) {
  const int opponent = Opponent(teamUse);
  // The target list is fixed at the cast; opponents that spawn later are not picked.
  std::vector<engine::Handle<Troop>> targets;
  for (Troop* t : TroopsOf(opponent)) targets.emplace_back(t);
  engine::RandomStream& rng = engine::Random::Simulation();
  float t = 0.0f, delay = 0.0f;
  while (t < time) {
    if (!targets.empty()) {
      engine::Handle<Troop> pick = targets[static_cast<size_t>(rng.Range(0, static_cast<int>(targets.size())))];
      // Dead troops stay in the list, so a round may pick one and fire nothing. The team is tested
      // again in case it changed since the cast.
      Troop* troop = pick.Get();
      if (troop && troop->IsAlive() && troop->TeamIndex() == opponent)
        TourV2OnSpawnArtifactVFX(SpawnRainShot("SpikeMissileRed", pick, minPercent, maxPercent, hunterAnti), teamUse);
    }
    // The first round has no delay yet and yields a single frame; later rounds wait the delay
    // drawn at the end of the round before.
    if (delay > 0.0f) co_await engine::WaitSeconds{delay};
    else co_await engine::NextFrame{};
    delay = 0.02f + 0.08f * rng.value();
    // Adds up the drawn delays, not measured time. At an average of 0.06 seconds, a time of 6
    // gives about 100 rounds.
    t += delay;
  }
}

void SpecialArtifact::TornadoStep(Vector3 at, int teamUse, float lo, float hi) {
  const double now = engine::Time::time();
  // One timer serves all three tornadoes: after a step at 5.0, steps from any of them are ignored
  // up to and including 5.1. The window is taken even if the step finds nobody.
  if (now <= timeTornadoCanDealDamage) return;
  timeTornadoCanDealDamage = now + 0.1;
  UnitManager* units = UnitManager::Instance();
  if (!units) return;
  for (Troop* t : units->FindTroopsQuick(teamUse, at, 2.0f, FindTeamFilt::Enemy, 0)) {
    // No record of victims is kept, so a troop that stays in the path can be hit again in the next
    // window.
    t->TakeStatus(nullptr, TroopStatus::Fall, 0.0f);
    t->TakeDamage(nullptr, engine::Random::Simulation().Range(lo, hi), 0.0f, true);
  }
}

engine::Routine SpecialArtifact::SpawnTornado(float minDamage, float maxDamage, int teamUse) {
  // Lets the first step of this cast deal damage whatever an earlier cast left in the timer.
  timeTornadoCanDealDamage = 0.0;
  Vector3 start, goal;
  Lane(teamUse, start, goal);
  // The flight ends 20 units beyond the opposing castle: a goal at x = 40 becomes 60 for the
  // player, and one at -40 becomes -60 for the bot.
  const float goalX = teamUse == BattlefieldController::PLAYER_TEAM ? goal.x + 20.0f : goal.x - 20.0f;
  // All three leave from the same point and fan out, since the offset is applied to the goal's z
  // alone.
  for (float offset : {0.0f, -4.5f, 4.5f}) {
    if (VisualFXManager* fx = VisualFXManager::Instance()) {
      if (ProjectileFXBehaviour* p = fx->SpawnProjectile("IceTornado", start, kDown, nullptr, {})) {
        p->SetTargetPosition(Vector3(goalX, goal.y, goal.z + offset));
        // Captures by value and holds a handle, because the projectile can fly on after this
        // coroutine has ended or the component is gone.
        p->CbOnStep = [self = engine::Handle<SpecialArtifact>(this), teamUse, minDamage, maxDamage](Vector3 at) {
          if (SpecialArtifact* s = self.Get()) s->TornadoStep(at, teamUse, minDamage, maxDamage);
        };
        TourV2OnSpawnArtifactVFX(p, teamUse);
      }
    }
    co_await engine::WaitSeconds{engine::Random::Simulation().Range(0.0f, 0.3f)};
  }
}

engine::Routine SpecialArtifact::SpawnSpike(float minDamage, float maxDamage, float time, int teamUse,
                                            float hunterAnti) {
  const int opponent = Opponent(teamUse);
  std::vector<engine::Handle<Troop>> targets;
  for (Troop* t : TroopsOf(opponent)) targets.emplace_back(t);
  engine::RandomStream& rng = engine::Random::Simulation();
  float t = 0.0f, delay = 0.0f;
  while (t < time) {
    if (!targets.empty()) {
      // A raw pointer is enough here: it is used only up to the wait below, and the next round
      // picks afresh.
      Troop* pick = targets[static_cast<size_t>(rng.Range(0, static_cast<int>(targets.size())))].Get();
      if (pick && pick->IsAlive()) {
        TourV2OnSpawnArtifactVFX(Effect("SpikeWaveIce", nullptr, pick->EffectPosition(), 2.0f), teamUse);
        if (UnitManager* units = UnitManager::Instance()) {
          // The picked troop is only the centre: the damage goes to every enemy found around it.
          for (Troop* v : units->FindTroopsQuick(teamUse, pick->Position(), 2.0f, FindTeamFilt::Enemy, 0)) {
            // Rolled for each hunter on each spike: with 0.3, about three in ten of these hits are
            // skipped.
            if (dynamic_cast<TroopHunter*>(v) && rng.value() < hunterAnti) continue;
            v->TakeStatus(nullptr, TroopStatus::Fall, 0.0f);
            v->TakeDamage(nullptr, rng.Range(minDamage, maxDamage), 0.0f, true);
          }
        }
      }
    }
    if (delay > 0.0f) co_await engine::WaitSeconds{delay};
    else co_await engine::NextFrame{};
    // Averages 0.35 seconds, so a time of 7 gives about 20 spikes.
    delay = rng.Range(0.2f, 0.5f);
    t += delay;
  }
}

void SpecialArtifact::PumpkinStep(Vector3 at, int teamUse) {
  const double now = engine::Time::time();
  if (now <= timePumpkinCanDealDamage) return;
  timePumpkinCanDealDamage = now + 0.1;
  UnitManager* units = UnitManager::Instance();
  if (!units) return;
  for (Troop* t : units->FindTroopsQuick(teamUse, at, 3.0f, FindTeamFilt::Enemy, 0)) {
    // Unlike the tornado, a pumpkin cast hits each troop once: the list is shared by all three
    // pumpkins, and a troop already in it is passed over.
    const bool hit = std::any_of(pumpkinDealDamage.begin(), pumpkinDealDamage.end(),
                                 [t](const engine::Handle<Troop>& h) { return h.Get() == t; });
    if (hit) continue;
    pumpkinDealDamage.emplace_back(t);
    t->TakeStatus(nullptr, TroopStatus::Fall, 0.0f);
    // Damage scales with the victim's base hit points: 0.25 against a base of 400 asks for 100.
    t->TakeDamage(nullptr, pumpkinHealthPercent * t->BaseBattleStats().hitPoint, 0.0f, true);
  }
}

engine::Routine SpecialArtifact::SpawnPumpkin(int teamUse) {
  // The victim list and timer belong to a cast but live in fields, so both must be reset before
  // the first pumpkin starts to step.
  pumpkinDealDamage.clear();
  timePumpkinCanDealDamage = 0.0;
  Vector3 start, goal;
  Lane(teamUse, start, goal);
  const float goalX = teamUse == BattlefieldController::PLAYER_TEAM ? goal.x + 20.0f : goal.x - 20.0f;
  for (float offset : {0.0f, -3.5f, 3.5f}) {
    if (VisualFXManager* fx = VisualFXManager::Instance()) {
      // The offset is applied to the start as well as the goal, so the pumpkins roll in parallel
      // lanes 3.5 apart, raised by 1 on y.
      if (ProjectileFXBehaviour* p = fx->SpawnProjectile("Halloween_Pumpkin_VFX",
                                                         Vector3(start.x, start.y + 1.0f, start.z + offset),
                                                         Quaternion::Euler(0.0f, -166.3f, 0.0f), nullptr, {})) {
        p->SetTargetPosition(Vector3(goalX, goal.y + 1.0f, goal.z + offset));
        p->CbOnStep = [self = engine::Handle<SpecialArtifact>(this), teamUse](Vector3 at) {
          if (SpecialArtifact* s = self.Get()) s->PumpkinStep(at, teamUse);
        };
        TourV2OnSpawnArtifactVFX(p, teamUse);
      }
    }
    co_await engine::WaitSeconds{engine::Random::Simulation().Range(0.1f, 0.3f)};
  }
}

// ---------------------------------------------------------------------------------------------------
// Tournament hooks

bool SpecialArtifact::InRunningTournament() {
  // Turns false as soon as the battle has ended, after which the three hooks below leave the fog
  // alone.
  return BattlefieldController::IsTournament() && !BattlefieldController::isEndGame;
}

void SpecialArtifact::TourV2OnSpawnArtifactVFX(VisualFXBehaviour* effect, int team) {
  // Only the player's effects are registered; the gods in the next two hooks are reported for both
  // teams.
  if (!effect || !InRunningTournament() || team != BattlefieldController::PLAYER_TEAM) return;
  if (FogOfWar* fog = FogOfWar::Instance()) fog->RegisterMagicbookArtifactVFX(effect);
}

void SpecialArtifact::TourV2OnTroopGodSpawned(Troop* god, int team) {
  if (!god || !InRunningTournament()) return;
  if (FogOfWar* fog = FogOfWar::Instance()) fog->RegisterTroop(god, team);
}

void SpecialArtifact::TourV2OnTroopGodExpired(Troop* god, int team) {
  // Needs the tournament still running, so a god that expires after the end of the battle is not
  // deregistered here.
  if (!god || !InRunningTournament()) return;
  if (FogOfWar* fog = FogOfWar::Instance()) fog->DeregisterTroop(god, team);
}
