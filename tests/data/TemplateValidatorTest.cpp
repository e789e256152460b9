// Loads the object templates through the engine's prefab loader and checks them against the content that
// names them: every template a stage, Olympus, hell, the player's records, a costume or the code asks for
// exists; troop templates are troop names, carry their sheet's population, keep inside the formation's
// layers, reach every clip, event, body point and pose they use and have a team livery on both sides;
// projectiles loop; castles have their posts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "abilities/kinds/Ability.h"
#include "battle/managers/Castle.h"
#include "battle/managers/RectangleFormationGrid.h"
#include "battle/ui/BattleHUDManager.h"
#include "battle/ui/HUDHealthBarBehaviour.h"
#include "battle/ui/HUDTextBehaviour.h"
#include "battle/ui/ProjectileFXBehaviour.h"
#include "battle/ui/VisualFXBehaviour.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/DeadDeer.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopGod.h"
#include "battle/units/TroopHunter.h"
#include "battle/units/TroopLivery.h"
#include "battle/units/TroopWarrior.h"
#include "core/BaseData.h"
#include "core/EffectNameConstants.h"
#include "core/PathObjectConstants.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "data/UnitRoammingData.h"
#include "data/assets/GodEquipmentAsset.h"
#include "data/assets/HellModeAsset.h"
#include "data/assets/OlympusAsset.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/SpriteRenderer.h"
#include "engine/fx/SvgAsset.h"
#include "engine/fx/UnitSprite.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"

namespace {

namespace fs = std::filesystem;
using assettest::Has;
using assettest::Joined;
using assettest::UseRoot;

// Maps count from 1 to 53 inclusive on each of three difficulties, so CollectNamedByContent tries
// 3 * 53 = 159 campaign paths.
constexpr int kCampaignMaps = 53;
// Both ends are inclusive: 6 to 14 gives nine tournament paths.
constexpr int kTournamentFirst = 6, kTournamentLast = 14;
// Rooms count from 0, unlike the maps: 6 rooms ask for the scenes TourV2_Map0 to TourV2_Map5.
constexpr int kBetRooms = 6;
// Each name serves twice: as a unit template and as the prefix of two effects, so "Zeus" also asks
// for ZeusSummonMeteor and ZeusSummonHit.
const char* const kGods[] = {"Hermes", "Achiles", "Zeus"};
const char* const kHorses[] = {"TavrinHorse", "TavrinHorse_iron", "TavrinHorse_silver", "TavrinHorse_bronze"};
const char* const kPlayerTroops[] = {"Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops"};

// Works in two halves that share the member maps: the collecting methods load the templates and
// note every name something asks for, the checking methods inspect what was loaded. Findings pile
// up as text in problems_ instead of stopping at the first, so one run shows them all. An object
// is meant for a single Run, since nothing clears the maps.
class TemplateValidator {
 public:
  explicit TemplateValidator(fs::path root) : root_(std::move(root)) {}

  // The order matters. Templates are loaded first because the later steps read those maps and the
  // layer limit. The unit and effect checks add needs of their own (projectiles, impacts, a
  // castle's archers), so the needed names are compared with the loaded ones only at the end.
  // CheckHud relies on the projectile names gathered by the unit checks, and CheckScenes on the
  // scenes gathered from the content.
  std::vector<std::string> Run() {
    CheckController();
    CollectTemplates();
    CollectNamedByContent();
    for (const auto& [name, go] : units_) CheckUnitTemplate(name, go);
    for (const auto& [name, go] : effects_) CheckEffect(name, go);
    for (const auto* folder : {&units_, &effects_, &hud_})
      for (const auto& [name, go] : *folder) CheckSprites(name, go);
    CheckHud();
    CheckScenes();
    // Each missing name is reported once, with the first place that asked for it.
    for (const auto& [name, where] : neededUnits_)
      if (!units_.count(name)) Problem("no template UnitsPrefabs/" + name + " for " + where);
    for (const auto& [name, where] : neededEffects_)
      if (!effects_.count(name)) Problem("no effect template Effects/" + name + " for " + where);
    return problems_;
  }

 private:
  void Problem(std::string text) { problems_.push_back(std::move(text)); }

  // Every "<folder>/<name>.prefab.json" as name → loaded template; a root named unlike its file is a problem.
  std::map<std::string, engine::GameObject*> LoadFolder(const std::string& folder) {
    std::map<std::string, engine::GameObject*> out;
    // With an error code the iterator does not throw on a missing folder: the loop sees no
    // entries, the map stays empty, and the gaps show up later as needs nobody meets.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root_ / folder, ec)) {
      const std::string file = entry.path().filename().string();
      const std::string ext = ".prefab.json";
      // The size test also drops a file called just ".prefab.json", which would leave an empty
      // name. "Hunter.prefab.json" has 18 characters and the ending 12, so the first 6 are kept:
      // "Hunter".
      if (file.size() <= ext.size() || !file.ends_with(ext)) continue;
      const std::string name = file.substr(0, file.size() - ext.size());
      // Loading goes through the engine's resource root while the listing above uses root_, so
      // both must point at the same folder; Validate sets them together.
      engine::GameObject* go = engine::LoadPrefab(folder + "/" + name);
      if (!go) {
        Problem("template " + folder + "/" + name + " does not load");
        continue;
      }
      if (go->name != name) Problem("template " + folder + "/" + name + " has the root name '" + go->name + "'");
      // Keyed by the file's name even when the root is named otherwise, because content asks for
      // templates by file name. A wrong root name therefore costs one problem and not a second one
      // for a missing template.
      out[name] = go;
    }
    return out;
  }

  void CollectTemplates() {
    units_ = LoadFolder("UnitsPrefabs");
    effects_ = LoadFolder("Effects");
    hud_ = LoadFolder("HUD");
    // The formation every castle carries bounds the warriors' layers.
    for (const auto& [name, go] : units_) {
      if (!go->GetComponent<Castle>()) continue;
      auto grids = go->GetComponentsInChildren<RectangleFormationGrid>(true);
      if (grids.empty()) {
        Problem("castle " + name + " has no formation grid");
        continue;
      }
      // The tightest castle wins: with grids of 8 and 6 layers, warriors are held to 6. Only the
      // first grid of each castle counts, and a castle without one leaves the limit as it was.
      maxLayers_ = std::min(maxLayers_, grids.front()->maxLayerCount);
    }
  }

  // An empty name means nothing is wanted and is dropped. emplace keeps the first entry for a
  // name, so the order in which content is collected decides which place a problem mentions.
  void NeedUnit(const std::string& name, const std::string& where) {
    if (!name.empty()) neededUnits_.emplace(name, where);
  }
  void NeedTroop(AllTroopName t, const std::string& where) { NeedUnit(std::string(AllTroopNames::Name(t)), where); }
  void NeedTroops(const std::vector<AllTroopName>& list, const std::string& where) {
    for (AllTroopName t : list) NeedTroop(t, where);
  }
  void NeedEffect(const std::string& name, const std::string& where) {
    if (!name.empty()) neededEffects_.emplace(name, where);
  }
  void NeedWaves(const std::vector<WaveScenario>& waves, const std::string& where) {
    for (const WaveScenario& w : waves) NeedTroops(w.troops, where);
  }

  // Looks before it loads, so an absent asset gives null and its caller simply asks for nothing.
  // This lets a small fixture root hold one stage instead of the full set.
  template <class T>
  const T* Asset(const std::string& path) {
    if (!engine::Resources::Exists<engine::TextAsset>(path)) return nullptr;
    return BaseData::Instance().GetDataFromResources<T>(path, true);
  }

  // Passes the stage's own path along as the place that asked, with a suffix such as " castle" or
  // " boss" where the field matters. The expected texts in BrokenTemplatesAreRejected contain
  // these strings, so rewording one means changing both.
  void NeedStage(const std::string& path) {
    const StageScenarioAsset* s = Asset<StageScenarioAsset>(path);
    if (!s) return;
    NeedTroops(s->playerDefaultTroops, path);
    NeedTroops(s->botDefaultTroops, path);
    NeedTroops(s->botReinforcementTroops, path);
    for (const BotTroopSet& set : s->botTroopSet) {
      NeedTroop(set.troop, path);
      // The plain troop is needed in any case; the costume's template comes on top of it, and only
      // when the set really applies the skin.
      if (set.applySkinArtifact)
        NeedUnit(UnitRoammingData::GetPrefabName(AllTroopNames::Name(set.troop), set.artifact), path + " (costume)");
    }
    NeedWaves(s->waveScenarios, path);
    for (const auto* list : {&s->bosses, &s->battleBosses}) {
      for (const LateGameBoss& b : *list) {
        NeedTroop(b.troopName, path + " boss");
        NeedEffect(b.vfxReveal, path + " boss reveal");
      }
    }
    NeedUnit(s->castleTemplate, path + " castle");
    NeedUnit(s->playerAlterCastle, path + " player castle");
    // The style's number is padded to two digits: 0 becomes "Level_00", 7 becomes "Level_07", and
    // 12 stays "Level_12".
    scenes_.insert("Level_" + std::string(static_cast<int>(s->environmentStyle) < 10 ? "0" : "") +
                   std::to_string(static_cast<int>(s->environmentStyle)));
  }

  // Only gathers names and judges none of them; Run and CheckScenes compare them with what exists
  // once all the needs are in.
  void CollectNamedByContent() {
    for (DifficultyType d : {DifficultyType::EASY, DifficultyType::NORMAL, DifficultyType::HARD})
      for (int map = 1; map <= kCampaignMaps; ++map) NeedStage(PathObjectConstants::GetCampaignStage(d, map));
    for (int n = kTournamentFirst; n <= kTournamentLast; ++n)
      NeedStage("StageScenarios/StageScenario_Tournament_" + std::to_string(n));
    if (const OlympusAsset* o = Asset<OlympusAsset>(std::string(PathObjectConstants::GetOlympushData()))) {
      for (const OlympusStage& stage : o->stages) {
        // A copy, because the stage is const and the prefix may have to be cut off.
        std::string leader = stage.leader;
        const std::string prefix = "UnitsPrefabs/";
        // Loaded units are keyed by bare name, so "UnitsPrefabs/Zeus" has to become "Zeus" or it
        // would never be found. A leader written without the folder passes through unchanged.
        if (leader.starts_with(prefix)) leader.erase(0, prefix.size());
        NeedUnit(leader, "Olympus leader");
        NeedTroops(stage.playerDefaultTroops, "Olympus");
        NeedWaves(stage.waveScenarios, "Olympus");
      }
    }
    if (const HellModeAsset* h = Asset<HellModeAsset>(std::string(PathObjectConstants::GetHellModeSetting()))) {
      NeedTroops(h->playerTroops, "hell");
      for (const HellModeNight& night : h->nights) NeedWaves(night.waves, "hell");
      // The nightmare night is a field apart from the list of nights, so the loop above does not
      // reach its waves.
      NeedWaves(h->nightmareNight.waves, "hell nightmare");
    }
    for (const std::string& unit : DataUtility::DEFAULT_PLAYER_UNITS()) NeedUnit(unit, "the player's units");
    for (const char* horse : kHorses) NeedUnit(horse, "the horse's armour");
    for (const char* god : kGods) {
      NeedUnit(god, "the gods");
      NeedEffect(std::string(god) + "SummonMeteor", "the god's arrival");
      NeedEffect(std::string(god) + "SummonHit", "the god's arrival");
    }
    NeedUnit("DeadDeer", "the hunters' meat");
    // Every costume set on sale dresses the player's troops in a template of its own.
    if (const GodEquipmentAsset* g = Asset<GodEquipmentAsset>(std::string(PathObjectConstants::GetGodEquipmentData()))) {
      for (const GodEquipmentItemByType& set : g->equipmentSets) {
        // A set that can be neither bought nor spent on is skipped, so its templates may be
        // absent.
        if (!set.canPurchase && !set.canSpend) continue;
        for (const char* troop : kPlayerTroops) {
          std::string name = UnitRoammingData::GetPrefabName(troop, set.equipment);
          // When the lookup hands back the troop's own name, the set has no separate template for
          // that troop and there is nothing further to ask for.
          if (name != troop) NeedUnit(name, "costume set " + TroopClothSetsName(set.equipment));
        }
      }
    }
    for (const char* fx : {"BloodExplosion", "BloodBoneExplosionHuge", "SurfaceImpactDirt", "SmokeOnKnockdownLand",
                           "CollectableCoinObject_v2"})
      NeedEffect(fx, "the battle");
    for (const char* fx : {"DashGreen", "TorchRed", "BeamupCylinderGreen"}) NeedEffect(fx, "the artifact sets");
    NeedEffect(std::string(EffectNameConstants::SelectionBuffAura), "the leader's aura");
    NeedEffect(std::string(EffectNameConstants::SelectionBuffAuraEnemy), "the leader's aura");
    scenes_.insert({"Olympus_00", "Hell_01"});
    for (int room = 0; room < kBetRooms; ++room) scenes_.insert("TourV2_Map" + std::to_string(room));
  }

  void CheckController() {
    const auto* c = engine::Resources::Exists<engine::AnimatorController>("TroopAnimatorController")
                        ? engine::Resources::Load<engine::AnimatorController>("TroopAnimatorController")
                        : nullptr;
    // Returning the call to Problem, itself void, reports and leaves in one statement. The checks
    // use this form wherever the lines below would need the pointer that is missing.
    if (!c) return Problem("no animator controller TroopAnimatorController");
    for (std::string_view state : TroopAnimationSet::kStates)
      if (c->FindState(state) < 0) Problem("the troop animator lacks the state " + std::string(state));
    if (c->FindState("WalkOrRun") < 0) Problem("the troop animator lacks the state WalkOrRun");
  }

  // Gives null in two cases that callers must tell apart: an empty path is silent, since many
  // clips are optional, while a path that leads nowhere is reported here. A caller that requires
  // the clip has to test for the empty path or the null itself.
  const engine::AnimationClip* Clip(const std::string& path, const std::string& where) {
    if (path.empty()) return nullptr;
    if (!engine::Resources::Exists<engine::AnimationClip>(path)) {
      Problem("missing clip " + path + " in " + where);
      return nullptr;
    }
    return engine::Resources::Load<engine::AnimationClip>(path);
  }

  // One match is enough: the names are alternatives, not a list that must all be present.
  static bool HasEvent(const engine::AnimationClip* clip, std::initializer_list<std::string_view> names) {
    for (const auto& e : clip->events)
      if (std::find(names.begin(), names.end(), e.name) != names.end()) return true;
    return false;
  }

  // Matches the object's whole name, case included, and returns the first hit, or null when there
  // is none.
  static engine::Transform* Bone(engine::GameObject* go, std::string_view name) {
    for (engine::Transform* t : go->GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject()->name == name) return t;
    return nullptr;
  }

  void CheckTroopClips(const std::string& where, Troop* troop) {
    // Despite its name this holds the event that fits the troop: "Shoot" for ranged troops, "Hit"
    // for the others. A bow attack whose clip carries only "Hit" is therefore a problem.
    const std::string melee = troop->IsRanged() ? "Shoot" : "Hit";
    for (int i = 0; i < TroopAnimationSet::kCount; ++i) {
      const std::string state(TroopAnimationSet::kStates[static_cast<size_t>(i)]);
      const engine::AnimationClip* clip = Clip(troop->animationSet.At(i), where + " " + state);
      if (!clip) {
        // Only these states must have a clip; the others may be left empty. A required state with
        // a dead path yields two problems: Bowman's Attack2 on Clips/Missing is reported as a
        // missing clip by Clip and as having no clip here.
        if (state == "Idle" || state == "Walk" || state == "Death" || state.starts_with("Attack") ||
            state == "Critical")
          Problem(where + " has no " + state + " clip");
        continue;
      }
      if ((state.starts_with("Attack") || state == "Critical") && !HasEvent(clip, {melee}))
        Problem(where + " " + state + " clip has no " + melee + " event");
      if ((state == "Walk" || state == "Run" || state == "WalkInjured") && !HasEvent(clip, {"FootL"}))
        Problem(where + " " + state + " clip has no footsteps");
      // States that last as long as the troop stays in them must loop; all others, attacks and
      // Death among them, must play once. The comparison works both ways: a Walk that stops and a
      // Death that repeats are both reported.
      const bool loops = state == "Idle" || state == "IdleInjured" || state == "Walk" || state == "WalkInjured" ||
                         state == "Run" || state == "Stunned";
      if (clip->loop != loops) Problem(where + " " + state + " clip " + (loops ? "must" : "must not") + " loop");
    }
    for (Ability* a : troop->gameObject()->GetComponents<Ability>()) {
      if (!a->iconHUD.empty() && !engine::Resources::Exists<engine::SvgAsset>(a->iconHUD))
        Problem(where + " ability icon " + a->iconHUD + " does not exist");
      // An ability with no clip passes, because Clip is silent on an empty path. With a clip,
      // either of the two effect events will do.
      if (const engine::AnimationClip* clip = Clip(a->performClip, where + " ability")) {
        if (!HasEvent(clip, {"ActivateEffect", "ActivateCharacterEffect"}))
          Problem(where + " ability clip " + a->performClip + " has no effect event");
      }
    }
  }

  // The missing points are reported one after another; only missing unit art ends the check early,
  // since the pose paths below are built from the art's folder.
  void CheckBody(const std::string& where, engine::GameObject* go, Troop* troop) {
    if (!troop->Heart()) Problem(where + " has no Heart");
    if (troop->IsRanged() && !troop->ProjectileLaunchOrigin()) Problem(where + " has no ProjectileLaunchOrigin");
    for (const char* bone : {"LeftFoot", "RightFoot"})
      if (!Bone(go, bone)) Problem(where + " has no " + std::string(bone));
    auto* animator = go->GetComponentInChildren<engine::Animator>(true);
    if (!animator || animator->controllerPath != "TroopAnimatorController")
      Problem(where + " has no animator on TroopAnimatorController");
    auto* art = go->GetComponentInChildren<engine::UnitSprite>(true);
    // The null test must stay first, as the other two use the pointer. The renderer has to sit on
    // the same object as the UnitSprite, not on a child.
    if (!art || !art->art().starts_with("Art/Units/") ||
        !art->gameObject()->GetComponent<engine::SpriteRenderer>())
      return Problem(where + " has no unit art");
    // A pose the art lacks shows the default pose instead: the base poses and every alias must be drawn.
    std::set<std::string> shown = {"Idle", "Walk", "Hit", "Death"};
    // Only the pose an alias leads to has to be drawn, not the state it stands for. The set folds
    // repeats, so two states that both show "Hit" add no second check.
    for (const auto& [state, pose] : art->poses) shown.insert(pose);
    // Carrying poses are asked of hunters alone. The path comes from the art folder and not the
    // template's name, so a Hunter that uses SwordMan's art is reported for
    // Art/Units/SwordMan/Carry.
    if (dynamic_cast<TroopHunter*>(troop)) shown.insert({TroopHunter::kCarryPose, TroopHunter::kCarryIdlePose});
    for (const std::string& pose : shown)
      if (!engine::Resources::Exists<engine::SvgAsset>(art->art() + "/" + pose))
        Problem(where + " shows the pose " + art->art() + "/" + pose + ", which is not drawn");
  }

  // Sorts a template by the component on its root: castles go to CheckCastle, a deer needs nothing
  // more here, and whatever is left must be a troop.
  void CheckUnitTemplate(const std::string& name, engine::GameObject* go) {
    const std::string where = "UnitsPrefabs/" + name;
    if (auto* castle = go->GetComponent<Castle>()) return CheckCastle(where, name, castle);
    if (go->GetComponent<DeadDeer>()) return;
    auto* troop = go->GetComponent<Troop>();
    if (!troop) return Problem(where + " is neither troop, castle nor deer");
    // Gods are exempt from the troop name rule but still go through the sheet, clip, body and
    // livery checks below.
    const bool god = dynamic_cast<TroopGod*>(troop) != nullptr;
    if (!god && !AllTroopNames::Parse(name)) Problem(where + " is not a troop name");
    if (!engine::Resources::Exists<engine::TextAsset>("Units/" + name)) {
      Problem(where + " has no sheet Units/" + name);
    } else {
      const CharacterDataSet sheet = GameDataUtility::LoadCharactersConfig(name);
      if (troop->population != sheet.hudStats.populationSlots)
        Problem(where + " population " + std::to_string(troop->population) + " differs from its sheet's " +
                std::to_string(sheet.hudStats.populationSlots));
      // Template and sheet must agree exactly, the empty case included: a troop that shoots
      // nothing needs a sheet that names no projectile.
      if (troop->projectileFX != sheet.constStats.projectileName)
        Problem(where + " shoots '" + troop->projectileFX + "' but its sheet names '" +
                sheet.constStats.projectileName + "'");
    }
    // Layers count from 0, so the limit itself is already outside: with 6 layers, 0 to 5 pass and
    // 6 is reported. For a troop that is no warrior the cast gives null and the range is not
    // looked at.
    if (auto* warrior = dynamic_cast<TroopWarrior*>(troop);
        warrior && (warrior->sortingOrder < 0 || warrior->sortingOrder >= maxLayers_))
      Problem(where + " layer " + std::to_string(warrior->sortingOrder) + " is outside the formation's " +
              std::to_string(maxLayers_));
    // These needs are added while the units are being checked, which is why Run looks for missing
    // effects only afterwards.
    NeedEffect(troop->projectileFX, where + " projectile");
    NeedEffect(troop->vfxCleaveAOE, where + " cleave");
    NeedEffect(troop->vfxTakeDamage, where + " hit");
    // Kept for CheckHud, which later tests that these effects loop.
    if (!troop->projectileFX.empty()) projectiles_.insert(troop->projectileFX);
    CheckTroopClips(where, troop);
    CheckBody(where, go, troop);
    CheckLiveries(where, name);
    if (auto* hunter = dynamic_cast<TroopHunter*>(troop)) {
      if (!hunter->meatPiece) Problem(where + " has no meat piece");
      // Called for its report alone; the clip it returns is not used. As Clip says nothing about
      // an empty path, the test for unset clips has to follow separately.
      Clip(hunter->clipTransportMeat, where + " transport");
      Clip(hunter->clipIdleWithMeat, where + " idle with meat");
      if (hunter->clipTransportMeat.empty() || hunter->clipIdleWithMeat.empty())
        Problem(where + " has no carrying clips");
      for (const char* bone : {"LeftHand", "RightHand"})
        if (!Bone(go, bone)) Problem(where + " has no " + std::string(bone));
    }
  }

  // Both sides' liveries, each with the colour it gives the art.
  void CheckLiveries(const std::string& where, const std::string& name) {
    // Side 1 is the player and side 2 the bot; the number is part of the path, as in
    // CharacterTextures/2/SwordMan_01.
    for (int team : {1, 2}) {
      const std::string path = TroopLivery::Path(team, name);
      if (!engine::Resources::Exists<engine::SvgAsset>(path)) {
        Problem(where + " has no livery " + path);
        continue;
      }
      const engine::SvgAsset* svg = engine::Resources::Load<engine::SvgAsset>(path);
      // A livery that exists but fails to load counts as having no colour, so the text is never
      // read through a null pointer.
      const std::optional<engine::Color> c = svg ? TroopLivery::PrimaryColor(svg->text()) : std::nullopt;
      // Only red and blue are compared, and strictly: the player's colour needs more blue than
      // red, the bot's more red than blue. With red 0.5 and blue 0.5 a livery fails on either
      // side; green plays no part.
      if (!c) {
        Problem(path + " has no primary colour");
      } else if (team == 1 ? c->b <= c->r : c->r <= c->b) {
        Problem(path + " is not in its side's colours");  // the player's blue, the bot's red
      }
    }
  }

  // Reports each gap on its own and never stops early, so one castle can add several problems.
  void CheckCastle(const std::string& where, const std::string& name, Castle* castle) {
    if (!engine::Resources::Exists<engine::TextAsset>("Units/" + name)) Problem(where + " has no sheet Units/" + name);
    if (castle->archerPositions.empty()) Problem(where + " has no archer posts");
    for (auto& post : castle->archerPositions)
      if (!post) Problem(where + " has an archer post that does not resolve");
    if (!castle->gatePosition) Problem(where + " has no gate");
    // Counting the children first keeps GetChild(0) from being asked of a castle without any. The
    // pieces are looked for under the first child only, so putting another child ahead of the body
    // makes this check fail.
    if (castle->gameObject()->transform()->childCount() == 0 ||
        castle->gameObject()->transform()->GetChild(0)->gameObject()->GetComponentsInChildren<engine::WorldDrawable>(true).empty())
      Problem(where + " has no body pieces to break into");
    NeedEffect(castle->vfxBreaking, where + " breaking");
    // The archers are units too: whatever troop guards the castle must have a template, even if no
    // stage names it.
    NeedUnit(std::string(AllTroopNames::Name(castle->guardianTemplate)), where + " archers");
  }

  // A projectile asks in turn for its impact and muzzle effects. They may come earlier or later in
  // the map, since the lookup happens after all effects are checked.
  void CheckEffect(const std::string& name, engine::GameObject* go) {
    const std::string where = "Effects/" + name;
    auto* fx = go->GetComponent<VisualFXBehaviour>();
    if (!fx) return Problem(where + " has no VisualFXBehaviour");
    if (auto* p = dynamic_cast<ProjectileFXBehaviour*>(fx)) {
      NeedEffect(p->vfxImpact, where + " impact");
      NeedEffect(p->vfxMuzzle, where + " muzzle");
    }
  }

  // Missing art draws nothing, so every picture a template names must exist.
  void CheckSprites(const std::string& name, engine::GameObject* go) {
    // An empty sprite name is allowed; only a name that leads to no picture is reported. Run
    // applies this to units, effects and HUD templates alike.
    for (auto* sprite : go->GetComponentsInChildren<engine::SpriteRenderer>(true))
      if (!sprite->sprite.empty() && !engine::Resources::Exists<engine::SvgAsset>(sprite->sprite))
        Problem(name + " draws " + sprite->sprite + ", which does not exist");
  }

  void CheckHud() {
    // The tests run left to right, so the component is not touched when the template is absent.
    // Both the background and the foreground must be set; any gap gives the same single message.
    auto bar = hud_.find(BattleHUDManager::kHealthBarTemplate);
    if (bar == hud_.end() || !bar->second->GetComponent<HUDHealthBarBehaviour>() ||
        !bar->second->GetComponent<HUDHealthBarBehaviour>()->background ||
        !bar->second->GetComponent<HUDHealthBarBehaviour>()->foreground)
      Problem("no health bar template HUD/" + std::string(BattleHUDManager::kHealthBarTemplate));
    for (const char* name : {"Text-NormalDamage", "Text-CriticalDamage", "Text-HealthRestore", "Text-Stunned"}) {
      auto it = hud_.find(name);
      if (it == hud_.end() || !it->second->GetComponent<HUDTextBehaviour>())
        Problem("no text template HUD/" + std::string(name));
    }
    // Projectiles count as looping: their trail must keep emitting until they land.
    for (const std::string& name : projectiles_) {
      auto it = effects_.find(name);
      // A missing effect has already been noted as a need by CheckUnitTemplate, so reporting it
      // here would double the problem.
      if (it == effects_.end()) continue;
      auto* p = it->second->GetComponent<ProjectileFXBehaviour>();
      if (!p) {
        Problem("Effects/" + name + " is no projectile");
        continue;
      }
      // The behaviour's own flag and every particle system below it must loop; a single one that
      // does not turns the result false. With no particle systems the flag alone decides.
      bool loops = p->isLoop;
      for (auto* ps : it->second->GetComponentsInChildren<engine::ParticleSystem>(true)) loops = loops && ps->loop;
      if (!loops) Problem("projectile Effects/" + name + " does not loop");
    }
  }

  // Only looks for the files on disk; the scenes are not loaded, so their contents go unchecked.
  void CheckScenes() {
    for (const std::string& scene : scenes_)
      if (!fs::is_regular_file(root_ / "scenes" / (scene + ".scene.json"))) Problem("no environment scene " + scene);
  }

  fs::path root_;
  std::vector<std::string> problems_;
  // Keyed by file name. The pointers come from LoadPrefab and are not deleted here, so the engine
  // has to outlive the validator.
  std::map<std::string, engine::GameObject*> units_, effects_, hud_;
  // Name to the first place that asked for it.
  std::map<std::string, std::string> neededUnits_, neededEffects_;
  std::set<std::string> projectiles_;
  std::set<std::string> scenes_;
  // Starts at the grid's full height and is only ever lowered, by CollectTemplates, so it still
  // holds a usable limit when no castle is loaded.
  int maxLayers_ = RectangleFormationGrid::GRID_SIZE_HEIGHT;
};

class TemplateValidatorTest : public ::testing::Test {
 protected:
  // The engine goes first, while its own root is still set; only then is the earlier root put back
  // for the tests that follow.
  void TearDown() override {
    engine_.reset();
    UseRoot(saved_);
  }

  // The root must be set before the engine is built and anything is loaded. The validator is a
  // temporary that hands back plain strings, so the problems stay valid after it is gone, while
  // the engine lives on until TearDown.
  std::vector<std::string> Validate(const fs::path& root) {
    UseRoot(root);
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, 1.0 / 64.0});
    return TemplateValidator(root).Run();
  }

  // Declared ahead of engine_, so it is there before the engine starts and can count errors logged
  // during loading.
  assettest::LogLines logs;
  std::unique_ptr<engine::Engine> engine_;

 private:
  // Read when the fixture is constructed, before Validate changes the root; reading it any later
  // would save the test's own folder.
  fs::path saved_ = engine::Paths::ResourcesRoot();
};

// Two separate conditions: the validator finds nothing, and loading logs no error. The second
// catches trouble that still leaves a template behind and so never reaches the problem list.
TEST_F(TemplateValidatorTest, ShippedTemplatesAreComplete) {
  const std::vector<std::string> problems = Validate(fs::path(MB_SOURCE_DIR) / "resources");
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  EXPECT_EQ(logs.Errors(), 0) << logs.AllErrors();
}

// Each listed text must turn up among the problems, but further ones do not fail the test, and
// logged errors are not counted here. The texts repeat the validator's wording, so a changed
// message has to be changed in this list as well.
TEST_F(TemplateValidatorTest, BrokenTemplatesAreRejected) {
  const std::vector<std::string> problems =
      Validate(fs::path(MB_SOURCE_DIR) / "tests" / "data" / "fixtures" / "templates_broken");
  for (const char* expected : {
           "no template UnitsPrefabs/Castle_Gone for StageScenarios/Normal/StageScenario_01_normal castle",
           "no template UnitsPrefabs/Golem for StageScenarios/Normal/StageScenario_01_normal",
           "UnitsPrefabs/Spearman is not a troop name",
           "UnitsPrefabs/SwordMan population 2 differs from its sheet's 1",
           "UnitsPrefabs/Bowman layer 6 is outside the formation's 6",
           "projectile Effects/Arrow does not loop",
           "missing clip Clips/Missing in UnitsPrefabs/Bowman Attack2",
           "UnitsPrefabs/SwordMan Attack1 clip has no Hit event",
           "UnitsPrefabs/Hunter has no LeftHand",
           "UnitsPrefabs/SwordMan has no Heart",
           "no effect template Effects/CastleBreaking for UnitsPrefabs/Castle_Bot breaking",
           "no environment scene Level_00",
           "UnitsPrefabs/SwordMan shows the pose Art/Units/SwordMan/Idle, which is not drawn",
           "UnitsPrefabs/Hunter shows the pose Art/Units/SwordMan/Carry, which is not drawn",
           "UnitsPrefabs/SwordMan has no livery CharacterTextures/2/SwordMan_01",
           "CharacterTextures/1/Bowman_01 has no primary colour",
           "CharacterTextures/1/Hunter_01 is not in its side's colours",
       })
    EXPECT_TRUE(Has(problems, expected)) << expected << "\n" << Joined(problems);
}

}  // namespace
