// Loads the authored content through the game's loaders and checks what one asset says about another:
// every troop a stage, Olympus or hell names has a statistics sheet, every term an intro uses is
// translated, every item a reward table hands out has a name, the counts the screens rely on hold, no
// weighted table is unable to draw, and every event quest is one that a quest kind counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "AssetTestSupport.h"
#include "abilities/MagicBookType.h"
#include "abilities/TroopClothSets.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/UnitType.h"
#include "core/BaseData.h"
#include "core/ParseDataKeyConstants.h"
#include "core/PathObjectConstants.h"
#include "data/ConfigConstants.h"
#include "data/ConvertData.h"
#include "data/GameDataUtility.h"
#include "data/assets/BattleEventAsset.h"
#include "data/assets/ChestConfigAsset.h"
#include "data/assets/EventAsset.h"
#include "data/assets/EventQuestsAsset.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "data/assets/HellModeAsset.h"
#include "data/assets/ListBaseItem.h"
#include "data/assets/MagicBookAsset.h"
#include "data/assets/OlympusAsset.h"
#include "data/assets/PiggyAdsAsset.h"
#include "data/assets/RewardConfigAsset.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/fx/SvgAsset.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "platform/localisation/TermTable.h"

namespace {

namespace fs = std::filesystem;
using assettest::Has;
using assettest::Joined;
using assettest::UseRoot;

// Upper bound, inclusive, for the campaign loop, for hard stage numbers and for the map number a
// quest refers to, so all three move together when maps are added.
constexpr int kCampaignMaps = 53;
// Only picks the wording of a missing-book report: ids 0 to 8 are called story books and ids from
// 9 on full-set books.
constexpr int kStoryBooks = 9;
// Inclusive: CheckMagicBooks asks for every id from 0 up to and including this one.
constexpr int kLastBook = static_cast<int>(MagicBookType::FullJapan);
constexpr int kSkillsPerClass = 3;
// Ceiling for Strength() of a single player troop. Exactly 1600 still passes, because the
// comparison is strictly greater.
constexpr float kDefenseStrength = 1600.0f;
constexpr int kEventQuestDays = 7;
constexpr int kDayProducts = 4;  // one per completion tier
constexpr int kQuestKinds = 7;   // QuestType Build..Unlock
// Multiplies a god set's price for the affordability rule: at a price of 500 the normal campaign
// has to pay at least 3000 coins.
constexpr int kUnitsPerFullSet = 6;

// Collects every problem as text instead of stopping at the first, so one run shows all that is
// wrong. The checks share state: stage checks record stages, worn sets and campaign gold, and
// later checks on play configuration and equipment read them. Results accumulate in the members,
// so an object serves for one Run().
class ContentValidator {
 public:
  // The order matters. LoadTerms comes first because Term() reports every non-empty term while no
  // table is loaded. CheckGamePlay reads normal_ from CheckCampaign, and CheckGodEquipment reads
  // campaignGold_, wornSets_ and offeredSets_, so the campaign, tournament and game play checks
  // have to precede it.
  std::vector<std::string> Run() {
    LoadTerms();
    CheckRequiredSheets();
    CheckCampaign();
    CheckTournament();
    CheckGamePlay();
    CheckGodEquipment();
    CheckMagicBooks();
    CheckChests();
    CheckOlympus();
    CheckHell();
    CheckLiveEvents();
    CheckEventQuests();
    return problems_;
  }

 private:
  void Problem(std::string text) { problems_.push_back(std::move(text)); }

  // Records a failed load itself and returns null, so callers just skip the checks that need the
  // asset. The pointer is not owned here; normal_ and easy_ hold on to it, so it has to stay valid
  // until Run() ends.
  template <class T>
  T* Load(const std::string& path) {
    T* asset = BaseData::Instance().GetDataFromResources<T>(path, true);
    if (!asset) Problem("missing or rejected asset: " + path);
    return asset;
  }

  void LoadTerms() {
    const auto* text = engine::Resources::Load<engine::TextAsset>("Localization/English");
    if (!text) return Problem("missing term table: Localization/English");
    // The last argument turns parse exceptions off: malformed JSON gives a discarded value, which
    // leaves terms_ unset and ends in the same report as a table FromJson refuses.
    const nlohmann::json j = nlohmann::json::parse(text->text(), nullptr, false);
    if (!j.is_discarded()) terms_ = platform::TermTable::FromJson(j, "English");
    if (!terms_) Problem("unreadable term table: Localization/English");
  }

  // An empty term means the asset shows no text there and passes. With no table loaded every
  // non-empty term is reported, so a missing table brings a long list of follow-up problems after
  // its own.
  void Term(const std::string& term, const std::string& where) {
    if (term.empty() || (terms_ && terms_->Find(term))) return;
    Problem("untranslated term '" + term + "' in " + where);
  }

  // The sheet's battle statistics through the game's loader, checked for a usable unit.
  std::optional<UnitBattleStats> Sheet(const std::string& name, const std::string& where, bool fights = true) {
    // Many stages name the same troops, so each sheet is loaded and judged once. Its problems
    // therefore appear once, under the first place that asked, and later callers get the stored
    // result, which is empty for a missing sheet.
    if (auto it = sheets_.find(name); it != sheets_.end()) return it->second;
    std::optional<UnitBattleStats> result;
    const std::string path = "Units/" + name;
    // Existence is tested before loading, so a missing sheet is reported by path and by the place
    // that named it, and the loader is not called for it.
    if (!engine::Resources::Exists<engine::TextAsset>(path)) {
      Problem("no sheet " + path + " for " + where);
    } else {
      const UnitBattleStats s = GameDataUtility::LoadMiscObjConfig(name).battleStats;
      // Hit points are demanded of every sheet, castles and horses included; the attack values
      // below only when the caller says that the unit fights.
      if (s.hitPoint <= 0.0f) Problem("sheet " + path + " has no hit points");
      if (fights && (s.baseAttackTime <= 0.0f || s.attackDamage <= 0.0f || s.sightRange <= 0.0f))
        Problem("sheet " + path + " cannot fight");
      // A range of exactly 60 passes. This applies to units that do not fight as well.
      if (s.attackRange > 60.0f || s.sightRange > 60.0f) Problem("sheet " + path + " sees past the battlefield");
      result = s;
    }
    // A sheet with problems is still stored with its values, so the caller can go on with its own
    // checks; only a missing one is stored as empty.
    sheets_[name] = result;
    return result;
  }

  // A value without a name is reported by number and goes no further, since an empty name would
  // lead to the meaningless path "Units/".
  void Troop(AllTroopName troop, const std::string& where) {
    const std::string_view name = AllTroopNames::Name(troop);
    if (name.empty()) return Problem("unknown troop " + std::to_string(static_cast<int>(troop)) + " in " + where);
    Sheet(std::string(name), where);
  }

  void Troops(const std::vector<AllTroopName>& troops, const std::string& where) {
    for (AllTroopName t : troops) Troop(t, where);
  }

  // An empty wave is reported and the walk goes on, so problems in later waves still show up in
  // the same run.
  void Waves(const std::vector<WaveScenario>& waves, const std::string& where) {
    for (const WaveScenario& w : waves) {
      if (w.troops.empty()) Problem("empty wave in " + where);
      Troops(w.troops, where);
    }
  }

  // Reward dialogs show an item by the term "ui/item_name_<type>_<id>".
  void ItemName(const BaseItem& item, const std::string& where) {
    // An item of type 3 and id 12 needs the term "ui/item_name_3_12". The term is never empty, so
    // an item cannot slip past Term() the way a blank text does.
    Term("ui/item_name_" + std::to_string(item.type) + "_" + std::to_string(item.id), where);
  }

  void ItemNames(const std::vector<BaseItem>& items, const std::string& where) {
    for (const BaseItem& item : items) ItemName(item, where);
  }

  // The sum shows whether a draw can pick anything: weights 0 and 5 pass, 0 and 0 do not. An empty
  // table passes, so a caller that needs entries has to test for that itself, as CheckChests does.
  void Weighted(const ListRandomItem& table, const std::string& where) {
    for (const RandomItem& item : table.items) ItemName(item, where);
    if (table.items.empty()) return;
    int sum = 0;
    for (const RandomItem& item : table.items) sum += item.Point();
    if (sum <= 0) Problem("weighted table with all weights 0: " + where);
  }

  // Draws happen on two levels, so both are checked: the group weights must not all be 0, and each
  // group must be drawable in itself. A group of weight 0 is fine beside a positive one, but its
  // own items are still checked.
  void Weighted(const ListListRandomItem& table, const std::string& where) {
    if (table.items.empty()) return;
    int sum = 0;
    for (size_t i = 0; i < table.items.size(); ++i) {
      sum += table.items[i].point;
      Weighted(table.items[i], where + " group " + std::to_string(i));
    }
    if (sum <= 0) Problem("weighted table with all group weights 0: " + where);
  }

  // Strictly before: a class unlocked by map 3 counts as owned from map 4 on, not on map 3 itself,
  // because the player has yet to win that map.
  static bool UnlockedBefore(const std::map<int, int>& unlockedAt, int unit, int map) {
    auto it = unlockedAt.find(unit);
    return it != unlockedAt.end() && it->second < map;
  }

  // Damage per second plus hit points times damageBlock. With 30 damage every 1.5 seconds, 200 hit
  // points and a damageBlock of 2 that is 20 + 400 = 420. An attack time of 0 adds nothing instead
  // of dividing by zero.
  static float Strength(const UnitBattleStats& s) {
    return (s.baseAttackTime > 0 ? s.attackDamage / s.baseAttackTime : 0) + s.hitPoint * s.damageBlock;
  }

  // Covers units that are needed whatever the stages name. Each player troop is checked in its
  // plain form and in its "Spain_" form, and both have to meet the same limits.
  void CheckRequiredSheets() {
    for (const char* name : {"Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops"}) {
      for (const std::string& variant : {std::string(name), "Spain_" + std::string(name)}) {
        // Empty when the sheet is missing. Sheet() has reported that already, so the tests below
        // are guarded and add no second message.
        auto s = Sheet(variant, "the player's troops");
        // One troop alone must not end a god's patrol.
        if (s && Strength(*s) > kDefenseStrength) Problem("troop " + variant + " alone outweighs a defence");
        // Sheet() does not look at movement, so a unit that stands still is accepted elsewhere;
        // troops the player sends out are held to more.
        if (s && s->movementSpeed <= 0.0f) Problem("troop " + variant + " cannot walk");
        const CharacterSubStats hud = GameDataUtility::LoadCharactersConfig(variant).hudStats;
        // Cost, preparing time and population slots must all be positive; a single zero among them
        // is enough for the report.
        if (s && (hud.foodCost <= 0 || hud.preparingDuration <= 0 || hud.populationSlots <= 0))
          Problem("troop " + variant + " has no cost");
      }
    }
    // Passed as not fighting, so only hit points and the range limit are checked.
    for (const char* name : {"TavrinHorse", "TavrinHorse_iron", "TavrinHorse_silver", "TavrinHorse_bronze"})
      Sheet(name, "the player's castle", false);
    for (const char* name : {"Goalkeeper", "Hermes", "Achiles", "Zeus"}) Sheet(name, "the battle");
  }

  // Shared by the campaign and the tournament. Besides reporting, it gathers the sets that troops
  // and bosses wear, which CheckGodEquipment later looks for in the equipment asset.
  void CheckStage(const StageScenarioAsset& s, const std::string& where) {
    Troops(s.playerDefaultTroops, where);
    Troops(s.botDefaultTroops, where);
    Troops(s.botReinforcementTroops, where);
    for (const BotTroopSet& set : s.botTroopSet) {
      Troop(set.troop, where);
      // Recorded even if the skin is not applied, because the set itself has to exist in
      // GodEquipmentData either way.
      if (set.artifact != TroopClothSets::None) wornSets_.insert(static_cast<int>(set.artifact));
      // A worn skin swaps the troop for its costume form, which needs its own sheet.
      if (set.applySkinArtifact && set.artifact != TroopClothSets::None)
        Sheet(TroopClothSetsName(set.artifact) + "_" + std::string(AllTroopNames::Name(set.troop)), where);
    }
    // The same rule as for weighted tables: one positive spawn rate is enough, and a stage without
    // bot troop sets has nothing to draw.
    if (!s.botTroopSet.empty()) {
      float sum = 0;
      for (const BotTroopSet& set : s.botTroopSet) sum += set.spawnRate;
      if (sum <= 0) Problem("bot troop sets with all spawn rates 0 in " + where);
    }
    Waves(s.waveScenarios, where);
    // Both boss lists follow the same rules, so a boss needs a troop sheet and its own hit points
    // in whichever list it stands.
    for (const auto* list : {&s.bosses, &s.battleBosses})
      for (const LateGameBoss& b : *list) {
        Troop(b.troopName, where);
        // The boss brings its own statistics as JSON beside the troop's sheet. A missing
        // "hitPoint" reads as 0 and is reported like an authored 0.
        if (b.battleStats.value("hitPoint", 0.0f) <= 0.0f) Problem("boss without hit points in " + where);
        if (b.artifact != TroopClothSets::None) wornSets_.insert(static_cast<int>(b.artifact));
      }
    // An empty template means a stage without a castle. A castle is checked as a unit that does
    // not fight.
    if (!s.castleTemplate.empty()) Sheet(s.castleTemplate, where, false);
    // A stage needs a castle, a battle boss or a wave. Entries in `bosses` do not count here, so a
    // stage with nothing else is reported.
    if (s.castleTemplate.empty() && s.battleBosses.empty() && s.waveScenarios.empty())
      Problem("a stage without castle has nothing to beat: " + where);
    Term(s.introHeader, where);
    Term(s.introBody, where);
  }

  // Walks each difficulty from map 1 upwards, since rewards and unlocks are judged against the
  // maps before. Easy and normal have to come before hard in the list, because the hard pass
  // compares each stage with the two recorded earlier.
  void CheckCampaign() {
    const std::pair<DifficultyType, const char*> kinds[] = {
        {DifficultyType::EASY, "easy"}, {DifficultyType::NORMAL, "normal"}, {DifficultyType::HARD, "hard"}};
    for (const auto& [difficulty, label] : kinds) {
      std::map<int, int> unlockedAt;  // unit class -> map
      // The bonuses of the last stage that loaded, restarted at 0 for each difficulty.
      int gold = 0, exp = 0;
      for (int map = 1; map <= kCampaignMaps; ++map) {
        const std::string path = PathObjectConstants::GetCampaignStage(difficulty, map);
        auto* s = Load<StageScenarioAsset>(path);
        // Load() has reported the gap. The next stage is then compared with the last one that
        // loaded, and any unlock on this map is missing from the tally below.
        if (!s) continue;
        CheckStage(*s, path);
        // The intro looks its texts up by the map number, whatever the stage names.
        if (!s->introHeader.empty()) {
          Term("STORYMODE_" + std::to_string(map) + "_INTRO_CAP", path);
          Term("STORYMODE_" + std::to_string(map) + "_INTRO_DESC", path);
        }
        // Only the normal campaign feeds these: CheckGamePlay looks for bosses in its stages, and
        // CheckGodEquipment compares set prices with the sum of its gold bonuses.
        if (difficulty == DifficultyType::NORMAL) {
          normal_[map] = s;
          campaignGold_ += s->goldBonus;
        }
        if (difficulty == DifficultyType::EASY) easy_[map] = s;
        // Equal rewards are allowed. Gold of 50, 60, 55 over three maps reports the third, and the
        // fourth is then measured against 55.
        if (s->goldBonus < gold || s->expBonus < exp) Problem("rewards fall from the map before at " + path);
        gold = s->goldBonus;
        exp = s->expBonus;
        // Looking up a map that did not load yields null, which the test on `lower` skips. Castle
        // hit points, gold and balance bonus may be equal across difficulties, but an easier one
        // may not exceed the hard one.
        if (difficulty == DifficultyType::HARD)
          for (auto* lower : {easy_[map], normal_[map]})
            if (lower && (lower->castleHitPoint > s->castleHitPoint || lower->goldBonus > s->goldBonus ||
                          lower->stageBalanceBonusStats > s->stageBalanceBonusStats))
              Problem("an easier difficulty is harder or pays more at " + path);
        // A stage may hand the player only troops a player reaching it owns.
        for (AllTroopName t : s->playerDefaultTroops) {
          // The two enums are one apart, so the shift is what makes a troop comparable with the
          // unlock table: Hunter is 0 as a troop and 1 as a class.
          const int unit = static_cast<int>(t) + 1;  // AllTroopName Hunter..Cyclops -> unit class 1..6
          // Hunter and SwordMan count as owned from the start. Any other troop must have been
          // unlocked on an earlier map of this same difficulty; unlocks on another difficulty do
          // not help.
          const bool owned = unit == static_cast<int>(UnitType::Hunter) ||
                             unit == static_cast<int>(UnitType::SwordMan) ||
                             UnlockedBefore(unlockedAt, unit, map);
          if (!owned) Problem("a player reaching " + path + " does not own troop " +
                              std::string(AllTroopNames::Name(t)));
        }
        // emplace keeps the first map and returns false for a class already present, which is how
        // a second unlock is noticed.
        for (DefaultLockedTroops t : s->unlockTroops)
          if (!unlockedAt.emplace(static_cast<int>(t), map).second)
            Problem("class " + std::to_string(static_cast<int>(t)) + " unlocked twice on " + label);
      }
      // The order and position checks below only make sense on a complete set, and at() throws for
      // a class that is absent, so an incomplete difficulty is left here.
      if (unlockedAt.size() != 4) {
        Problem(std::string("the ") + label + " campaign does not unlock Bowman to Cyclops");
        continue;
      }
      // The map iterates by class number, so the unlock maps have to rise strictly with the class.
      // Two classes opening on the same map are reported too.
      int previous = 0;
      for (const auto& [unit, map] : unlockedAt) {
        if (map <= previous) Problem(std::string("unlocks out of order on ") + label);
        previous = map;
      }
      // With the strictly rising order above, fixing Bowman at 3 and Cyclops at 6 leaves just maps
      // 4 and 5 for the two classes between them.
      if (unlockedAt.at(static_cast<int>(DefaultLockedTroops::Bowman)) != 3 ||
          unlockedAt.at(static_cast<int>(DefaultLockedTroops::Cyclops)) != 6)
        Problem(std::string("Bowman must open at map 3 and Cyclops at 6 on ") + label);
    }
  }

  // Tournament stages 6 to 14 get the common stage checks, including the record of worn sets, but
  // none of the campaign's rules on rising rewards, ownership or unlocks.
  void CheckTournament() {
    for (int n = 6; n <= 14; ++n) {
      const std::string path = "StageScenarios/StageScenario_Tournament_" + std::to_string(n);
      if (auto* s = Load<StageScenarioAsset>(path)) CheckStage(*s, path);
    }
  }

  // Relies on CheckCampaign having filled normal_: with no stages recorded, the boss test for hard
  // stages would find nothing to report.
  void CheckGamePlay() {
    auto* g = Load<GamePlayConfigAsset>(std::string(PathObjectConstants::GetGamePlayData()));
    if (!g) return;
    for (int unit = 0; unit <= static_cast<int>(UnitType::Zeus); ++unit) {
      const std::string where = "GamePlayData class " + UnitTypeName(static_cast<UnitType>(unit));
      // Looked up by class, so the asset may list the classes in any order and a gap is reported
      // by class name.
      auto it = std::find_if(g->upgradeSkills.begin(), g->upgradeSkills.end(),
                             [&](const UpgradeSkill& u) { return static_cast<int>(u.UnitType()) == unit; });
      if (it == g->upgradeSkills.end()) {
        Problem("no skill costs for " + where);
        continue;
      }
      for (int skill = 0; skill < kSkillsPerClass; ++skill) {
        // A skill needs a first cost table with at least one item in it; any further tables are
        // not examined.
        const UpgradeSkillItem* item = it->GetUpgradeSkill(skill);
        if (!item || item->Items().empty() || item->Items().front().items.empty())
          Problem("no cost table for skill " + std::to_string(skill) + " of " + where);
      }
    }
    // A hard stage has to be a real map number, and the normal stage of that number needs a boss
    // in at least one of the two lists.
    for (int stage : g->hardStages) {
      if (stage < 1 || stage > kCampaignMaps) {
        Problem("hard stage " + std::to_string(stage) + " is not a campaign map");
      } else if (auto it = normal_.find(stage);
                 it != normal_.end() && it->second->bosses.empty() && it->second->battleBosses.empty()) {
        Problem("hard stage " + std::to_string(stage) + " has no boss");
      }
    }
    for (const FullArtifactItem& offer : g->tryFullArtifacts) {
      const int set = static_cast<int>(offer.troopClothType);
      if (set != static_cast<int>(TroopClothSets::Demeter) && set != static_cast<int>(TroopClothSets::Spain))
        Problem("try-artifact offer of set " + std::to_string(set) + " (only Demeter and Spain are offered)");
      // Recorded even when the set was just reported, so a set that may not be offered is also
      // looked for in GodEquipmentData.
      offeredSets_.insert(set);
    }
  }

  // Judges each set by itself first, then asks whether every set that stages wear or offers name
  // is listed at all.
  void CheckGodEquipment() {
    auto* g = Load<GodEquipmentAsset>(std::string(PathObjectConstants::GetGodEquipmentData()));
    if (!g) return;
    if (g->horsePrice.size() != 4) Problem("horsePrice needs four entries");
    if (g->horseArtifactStatsBonus.size() != 4) Problem("horseArtifactStatsBonus needs four entries");
    std::set<int> sets;
    for (const GodEquipmentItemByType& e : g->equipmentSets) {
      sets.insert(static_cast<int>(e.equipment));
      Term(e.description, "GodEquipmentData");
      Term(e.fullEquipedDescription, "GodEquipmentData");
      const std::string name = TroopClothSetsName(e.equipment);
      for (std::string_view chance : {ParseDataKeyConstants::RANDOM_RANGE, ParseDataKeyConstants::RANDOM_MELEE}) {
        // Chances are fractions: 0.25 stands for 25 percent and passes, while 25 written as a
        // whole number is reported.
        const float p = e.GetStat(chance, false, true);
        if (p < 0.0f || p > 1.0f) Problem("set " + name + " has a per-hit chance outside 0..100%");
      }
      const float minTime = e.GetStat(ParseDataKeyConstants::MIN_TIME, false, true);
      const float maxTime = e.GetStat(ParseDataKeyConstants::MAX_TIME, false, true);
      // Both values 0 means that the set has no such interval. Otherwise the minimum must be
      // positive and strictly below the maximum: 3 and 5 pass, 5 and 5 or 0 and 5 do not.
      if ((minTime != 0.0f || maxTime != 0.0f) && !(minTime > 0.0f && minTime < maxTime))
        Problem("set " + name + " has a regeneration interval that never fires");
      // A god set is bought with coins, one unit at a time: a whole set must be within the campaign's pay.
      const int set = static_cast<int>(e.equipment);
      // Selects the god sets by their position in the enum, so a set inserted between Demeter and
      // Hades falls under the coin rules as well.
      if (set >= static_cast<int>(TroopClothSets::Demeter) && set <= static_cast<int>(TroopClothSets::Hades)) {
        if (!e.canSpend || e.price <= 0) Problem("god set " + name + " cannot be bought with coins");
        // Compared with the whole normal campaign's gold. If no normal stage loaded, that sum is 0
        // and every priced god set is reported here too.
        if (e.price * kUnitsPerFullSet > campaignGold_)
          Problem("a full " + name + " set costs more than the campaign pays");
      }
    }
    // Spain is needed even when no stage wears it and no offer names it. Using a set means one
    // report for a missing entry however many stages wear it.
    std::set<int> needed = wornSets_;
    needed.insert(offeredSets_.begin(), offeredSets_.end());
    needed.insert(static_cast<int>(TroopClothSets::Spain));
    for (int set : needed)
      if (!sets.count(set)) Problem("set " + TroopClothSetsName(static_cast<TroopClothSets>(set)) + " is not in GodEquipmentData");
  }

  // Texts are checked for the books that are listed, and the ids gathered on the way show
  // afterwards which ones are absent.
  void CheckMagicBooks() {
    auto* m = Load<MagicBookAsset>(std::string(PathObjectConstants::GetMagicBookData()));
    if (!m) return;
    std::set<int> books;
    for (const MagicBookItem& b : m->bookItems) {
      books.insert(static_cast<int>(b.MagicBookType));
      Term(b.name, "MagicBookData");
      Term(b.description, "MagicBookData");
    }
    for (int b = 0; b <= kLastBook; ++b)
      if (!books.count(b))
        Problem(std::string(b < kStoryBooks ? "story" : "full-set") + " book " +
                MagicBookTypeName(static_cast<MagicBookType>(b)) + " is not in MagicBookData");
  }

  void CheckChests() {
    auto* c = Load<ChestConfigAsset>(std::string(PathObjectConstants::GetChestConfiguration()));
    if (!c) return;
    Weighted(c->randomTreasureChests, "randomTreasureChests");
    Weighted(c->randomPandoraChests, "randomPandoraChests");
    Weighted(c->chrismasTreasureChests, "chrismasTreasureChests");
    Weighted(c->tournamentChests, "tournamentChests");
    // Weighted() lets an empty table pass, so this one needs its own test. The other three chest
    // tables may be empty.
    if (c->randomTreasureChests.items.empty()) Problem("ChestConfiguration has no treasure chest table");
  }

  void CheckOlympus() {
    auto* o = Load<OlympusAsset>(std::string(PathObjectConstants::GetOlympushData()));
    if (!o) return;
    if (o->stages.size() < 3) Problem("OlympusLevelsData needs at least three stages");
    for (size_t i = 0; i < o->stages.size(); ++i) {
      const OlympusStage& s = o->stages[i];
      const std::string where = "Olympus stage " + std::to_string(i);
      // Leaders are stored as template paths: "UnitsPrefabs/Hermes" is cut to "Hermes", which
      // Sheet() then looks up as "Units/Hermes". A leader without the prefix cannot be mapped to a
      // sheet and is reported instead.
      const std::string prefix = "UnitsPrefabs/";
      if (s.leader.rfind(prefix, 0) != 0) Problem("leader of " + where + " is not a unit template");
      else Sheet(s.leader.substr(prefix.size()), where);
      Troops(s.playerDefaultTroops, where);
      Waves(s.waveScenarios, where);
      Term(s.description, where);
      // The Olympus intro shows its header as stored; only its body is a term.
      if (s.introHeader.empty()) Problem("Olympus stage without an intro header: " + where);
      Term(s.introBody, where);
    }
  }

  // Ordinary nights and the nightmare night go through the same wave checks. Each reward band has
  // its own weighted table, reported by its index from 0.
  void CheckHell() {
    auto* h = Load<HellModeAsset>(std::string(PathObjectConstants::GetHellModeSetting()));
    if (!h) return;
    if (h->nights.empty()) Problem("HellModeSetting has no night");
    if (h->nightRewards.size() < 4) Problem("HellModeSetting needs a reward for every band 0 to 3");
    Troops(h->playerTroops, "hell mode");
    for (const HellModeNight& n : h->nights) Waves(n.waves, "a hell night");
    Waves(h->nightmareNight.waves, "the nightmare night");
    for (size_t i = 0; i < h->nightRewards.size(); ++i)
      Weighted(h->nightRewards[i].items, "hell reward " + std::to_string(i));
  }

  // The four assets here are independent, so each is loaded in its own condition and a failed load
  // leaves the others to be checked.
  void CheckLiveEvents() {
    if (auto* p = Load<PiggyAdsAsset>(std::string(PathObjectConstants::GetPiggyAdsData()));
        p && p->m_listPiggyAdsData.size() < 3)
      Problem("PiggyAdsData needs at least three levels");
    if (auto* r = Load<RewardConfigAsset>(std::string(PathObjectConstants::RewardConfigData()))) {
      if (r->SevenDayCheckinRewards.size() != 7) Problem("the check-in needs seven days");
      if (r->dailyRewardsVideo.size() < 3) Problem("dailyRewardsVideo needs three rewards");
      for (const ListBaseItem& day : r->SevenDayCheckinRewards) ItemNames(day.items, "SevenDayCheckinRewards");
      ItemNames(r->dailyRewardsVideo, "dailyRewardsVideo");
      Weighted(r->playAdsRewards, "playAdsRewards");
    }
    if (auto* b = Load<BattleEventAsset>(std::string(PathObjectConstants::GetBattleEventData()));
        b) {
      if (b->m_listTier.empty()) Problem("BattleEventData has no tier");
      for (const BattleEventTierData& tier : b->m_listTier) {
        ItemName(tier.ItemFree(), "BattleEventData");
        ItemName(tier.ItemPremiun(), "BattleEventData");
      }
      for (const BattleEventTierPackData& pack : b->ListTierPack()) ItemNames(pack.ListItem(), "BattleEventData");
    }
    if (auto* e = Load<EventAsset>(std::string(PathObjectConstants::EventDataAsset))) {
      Weighted(e->chrismasCampaignReward, "chrismasCampaignReward");
      for (const ChrismasExchangeItem& offer : e->chrismas) {
        // The asset stores the key without its "ui/" prefix. The prefix also means that a blank
        // key is looked up as "ui/" and does not pass as an absent text.
        Term("ui/" + offer.titleLocalizeKey, "EventData");
        ItemNames(offer.spends, "EventData");
        ItemName(offer.reward, "EventData");
      }
    }
  }

  // An authored quest definition as the quest engine reads it.
  struct QuestDefinition {
    int id = 0;
    std::string identifier, icon, name, description;
    ListBaseItem rewards;
    // The kind starts at -1 because 0 is a real kind (Build): a quest that leaves the field out
    // then fails the range test instead of passing as a Build quest. Likewise a missing count
    // stays 0 and is reported.
    int questType = -1, questTargetType = 0, sourceTargetType = 0, sourceValue = 0, count = 0;
    int requireMapUnlockedToShow = 0;
  };

  // The record is read strictly, so a member not named here makes the whole quest unreadable. That
  // is why even fields no check looks at, such as id and requireMapUnlockedToShow, are read, and
  // why a new quest field has to be added here.
  static void ReadQuestDefinition(AssetReader& r, QuestDefinition& q) {
    r.Read("id", q.id);
    r.Read("identifier", q.identifier);
    r.Read("icon", q.icon);
    r.Read("name", q.name);
    r.Read("description", q.description);
    r.Read("rewards", q.rewards, ReadListBaseItem);
    r.Read("questType", q.questType);
    r.Read("questTargetType", q.questTargetType);
    r.Read("sourceTargetType", q.sourceTargetType);
    r.Read("sourceValue", q.sourceValue);
    r.Read("count", q.count);
    r.Read("requireMapUnlockedToShow", q.requireMapUnlockedToShow);
  }

  // Whether some quest kind counts this target and source (QuestType Build 0 .. Unlock 6).
  static bool Counted(const QuestDefinition& q) {
    // Both values are kept as enum and as number, because troops, sets, books and game modes share
    // one numbering and the helpers and distance tests work on the plain numbers.
    const auto target = static_cast<QuestTargetType>(q.questTargetType);
    const auto source = static_cast<QuestTargetType>(q.sourceTargetType);
    const int t = q.questTargetType, s = q.sourceTargetType;
    // For quests about a particular stage, sourceValue is the campaign map, so 0 or 54 names no
    // stage that can be won.
    const bool stage = q.sourceValue >= 1 && q.sourceValue <= kCampaignMaps;
    const bool campaignSource = ConvertData::IsCampaignMode(source);
    switch (q.questType) {
      case 0:  // Build: a population, or the troops of a kind on the field
        // The source plays no part in this kind. A SwordMan target is not in the list, so such a
        // quest could never advance and is refused.
        return target == QuestTargetType::Population || target == QuestTargetType::Hunter ||
               target == QuestTargetType::Bowman || target == QuestTargetType::Hoplite ||
               target == QuestTargetType::Priest;
      case 1:  // Upgrade
        return target == QuestTargetType::Hunter || target == QuestTargetType::Brasswick ||
               (target == QuestTargetType::Skill && ConfigConstants::IsTroop(s) && s <= 7);
      case 2:  // Kill: enemies by the selected troop's kind or in hell, or a god on Olympus
        return (target == QuestTargetType::Enemy &&
                (source == QuestTargetType::HellMode || (ConfigConstants::IsTroop(s) && s <= 7))) ||
               target == QuestTargetType::Hermes || target == QuestTargetType::Achilles ||
               target == QuestTargetType::Zeus;
      case 3:  // Complete: a stage at a difficulty, wins in a row, hell nights
        if (ConvertData::IsCampaignMode(target))
          return (ConvertData::IsConsecutiveCampaignMode(source) && s - t == 6) || (t == s && stage);
        if (ConvertData::IsPlayCampaignMode(target)) return campaignSource && t - s == 37 && stage;
        // Hell and hell nights are accepted either way round here, while the Count kind takes only
        // hell nights with hell mode as the source.
        return (target == QuestTargetType::HellMode && source == QuestTargetType::HellNight) ||
               (target == QuestTargetType::HellNight && source == QuestTargetType::HellMode);
      case 4:  // Use: a magic book, a stage won without one, chests, a worn set
        // Books and chests are counted whatever the source. Winning without a book needs a
        // campaign mode and a valid map, and a worn set is written with no target and the set as
        // its source.
        return ConfigConstants::IsMagicBookType(t) || target == QuestTargetType::Chest ||
               (target == QuestTargetType::NotUseMagicBook && campaignSource && stage) ||
               (target == QuestTargetType::None && ConfigConstants::IsArtifact(s));
      case 5:  // Count: Olympus coins, hell nights
        return (target == QuestTargetType::Gold && source == QuestTargetType::OlympusMode) ||
               (target == QuestTargetType::HellNight && source == QuestTargetType::HellMode);
      case 6:  // Unlock: a set, a skill level
        return ConfigConstants::IsArtifact(t) ||
               (target == QuestTargetType::LevelSkillReached && ConfigConstants::IsTroop(s));
      default:
        return false;
    }
  }

  // The quest's identifier; empty when it does not read.
  std::string CheckQuest(const nlohmann::json& json, const std::string& where) {
    QuestDefinition q;
    try {
      // `where` serves as the record's name, so a schema error reads like "EventQuestsData day 2
      // quest 0.questTyp: unknown member". After such an error nothing else in the quest can be
      // judged, and the empty result keeps it out of the duplicate check.
      AssetReader::ReadRecord(json, where, q, ReadQuestDefinition, true);
    } catch (const AssetSchemaError& e) {
      Problem(std::string("unreadable quest: ") + e.what());
      return {};
    }
    // Tested before Counted(), which would also refuse an unknown kind but with a message about
    // target and source that hides the real cause.
    if (q.questType < 0 || q.questType >= kQuestKinds) {
      Problem("no quest kind " + std::to_string(q.questType) + " in " + where);
    } else if (!Counted(q)) {
      Problem("a quest nothing counts (" + QuestTargetTypeName(static_cast<QuestTargetType>(q.questTargetType)) +
              " from " + QuestTargetTypeName(static_cast<QuestTargetType>(q.sourceTargetType)) + ") in " + where);
    }
    if (q.count <= 0) Problem("a quest with no target count in " + where);
    if (q.identifier.empty()) Problem("a quest without identifier in " + where);
    Term(q.name, where);
    Term(q.description, where);
    if (q.rewards.items.empty()) Problem("a quest without reward in " + where);
    Rewards(q.rewards.items, where);
    if (!engine::Resources::Exists<engine::SvgAsset>(q.icon)) Problem("no icon '" + q.icon + "' for " + where);
    // Returned even when problems were found, so a faulty quest still takes part in the search for
    // duplicate identifiers.
    return q.identifier;
  }

  // Items a player receives: named and of a positive quantity.
  void Rewards(const std::vector<BaseItem>& items, const std::string& where) {
    ItemNames(items, where);
    // Zero and negative quantities are both reported, one message for each such item.
    for (const BaseItem& item : items)
      if (item.quantity <= 0) Problem("a reward of quantity " + std::to_string(item.quantity) + " in " + where);
  }

  // A wrong number of days is reported without stopping, so the days that exist are still checked.
  // Days and quests are numbered from 0 in the messages.
  void CheckEventQuests() {
    auto* e = Load<EventQuestsAsset>(std::string(PathObjectConstants::GetEventQuestsData()));
    if (!e) return;
    const std::vector<DayQuestData>& days = e->DayQuestsData();
    if (days.size() != kEventQuestDays) Problem("EventQuestsData needs seven days");
    for (size_t d = 0; d < days.size(); ++d) {
      const DayQuestData& day = days[d];
      const std::string where = "EventQuestsData day " + std::to_string(d);
      if (day.m_productID.size() != kDayProducts) Problem(where + " needs four product ids");
      for (const std::string& product : day.m_productID)
        if (product.empty()) Problem("an empty product id in " + where);
      if (day.m_listItemReward.empty()) Problem(where + " has no reward to buy");
      Rewards(day.m_listItemReward, where);
      if (day.eventQuests.empty()) Problem(where + " has no quest");
      // Created anew for each day, so an identifier has to be unique within its day but may return
      // on another.
      std::set<std::string> identifiers;
      for (size_t k = 0; k < day.eventQuests.size(); ++k) {
        const std::string identifier = CheckQuest(day.eventQuests[k], where + " quest " + std::to_string(k));
        // An empty identifier has been reported by CheckQuest already; leaving it out avoids a
        // false duplicate when two quests lack one.
        if (!identifier.empty() && !identifiers.insert(identifier).second)
          Problem("quest identifier " + identifier + " twice in " + where);
      }
    }
  }

  std::vector<std::string> problems_;
  // Stays unset when the table is missing or unreadable.
  std::optional<platform::TermTable> terms_;
  // Keyed by sheet name without the "Units/" prefix. An entry without a value marks a sheet known
  // to be missing, which differs from one not asked for yet.
  std::map<std::string, std::optional<UnitBattleStats>> sheets_;
  // Normal stages by map number, also read after the campaign check; the stages are not owned.
  std::map<int, StageScenarioAsset*> normal_;
  // Needed only while the hard campaign is compared with the easier ones.
  std::map<int, StageScenarioAsset*> easy_;
  // TroopClothSets values as numbers, filled by CheckStage.
  std::set<int> wornSets_;
  // Sets named by try-artifact offers, filled by CheckGamePlay and merged with the worn sets.
  std::set<int> offeredSets_;
  int campaignGold_ = 0;  // the normal campaign's first wins
};

// Points the game's global resources root at the content under test and puts it back afterwards,
// so other tests in the same process keep their own root.
class ContentValidatorTest : public ::testing::Test {
 protected:
  void TearDown() override { UseRoot(saved_); }

  // A new validator for each call, because problems, cached sheets and campaign gold would
  // otherwise carry over from one root to the next.
  std::vector<std::string> Validate(const fs::path& root) {
    UseRoot(root);
    return ContentValidator().Run();
  }

  assettest::LogLines logs;

 private:
  // Initialised when the fixture is constructed, before the test body changes the root, so it
  // holds the root to return to.
  fs::path saved_ = engine::Paths::ResourcesRoot();
};

// The log counts are a second net: an error that a loader logs without failing the load adds no
// entry to the problem list but still fails the test.
TEST_F(ContentValidatorTest, ShippedContentIsComplete) {
  const std::vector<std::string> problems = Validate(fs::path(MB_SOURCE_DIR) / "resources");
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  EXPECT_EQ(logs.Errors("[Data]"), 0) << logs.AllErrors();
  EXPECT_EQ(logs.Errors("[Localize]"), 0) << logs.AllErrors();
}

// Proves that the rules really fire: each expected text belongs to a fault planted in the fixture
// content. The texts are fragments, so the reports may add where the fault lies, and further
// problems are allowed because one fault can cause several.
TEST_F(ContentValidatorTest, BrokenContentIsRejected) {
  const std::vector<std::string> problems =
      Validate(fs::path(MB_SOURCE_DIR) / "tests" / "data" / "fixtures" / "content_broken");
  for (const char* expected : {
           "no sheet Units/Golem",                          // a bot troop without statistics
           "no sheet Units/Castle_Missing",                 // a castle without statistics
           "sheet Units/Hunter has no hit points",          // a sheet the battle cannot use
           "untranslated term 'STORYMODE_1_INTRO_CAP'",     // an intro without its text
           "try-artifact offer of set 3",                   // only Demeter and Spain are offered
           "weighted table with all weights 0: playAdsRewards",
           "the check-in needs seven days",
           "missing or rejected asset: OlympusLevelsData",  // a misspelt member rejects the asset
           "missing or rejected asset: StageScenarios/Easy/StageScenario_02_easy",
           "does not unlock Bowman to Cyclops",
           "does not own troop Cyclops",                    // a troop handed out before it unlocks
           "EventQuestsData needs seven days",
           "EventQuestsData day 0 needs four product ids",
           "a reward of quantity 0 in EventQuestsData day 0",
           "a quest nothing counts (SwordMan from None)",   // musters of swordmen are never counted
           "EventQuestsData day 1 has no quest",
           "EventQuestsData day 2 quest 0.questTyp: unknown member",  // a misspelt quest field
           "god set Demeter cannot be bought with coins",
           "set Achlys has a per-hit chance outside 0..100%",
           "a full Hades set costs more than the campaign pays",
           "set JoanofArc has a regeneration interval that never fires",  // min 5, max 5
       })
    EXPECT_TRUE(Has(problems, expected)) << expected << "\n" << Joined(problems);
}

}  // namespace

namespace {

// The win-rate table that scripts/win-rate writes from the design tables: the automatic player has to
// win less as the stage and the difficulty rise, and a hell run has to end in about twenty minutes.
std::vector<std::string> WinRateProblems(const std::string& text) {
  std::vector<std::string> problems;
  std::vector<std::vector<int>> bands;  // [band][difficulty] in percent
  // Negative means that no hell line has been read, which is reported at the end.
  double hellMinutes = -1;
  std::istringstream in(text);
  // A line counts when its first word is "hell" or a range such as "1-10". Anything else, like the
  // column heading or a blank line, is passed over.
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "hell") {
      int nights = 0;
      std::string word;
      // Reads "hell 9 nights in 21.6 minutes" as 9, two words that are thrown away, and 21.6;
      // whatever follows is ignored.
      if (!(words >> nights >> word >> word >> hellMinutes)) problems.push_back("unreadable hell line: " + line);
    } else if (!first.empty() && std::isdigit(static_cast<unsigned char>(first[0])) &&
               first.find('-') != std::string::npos) {
      std::vector<int> row;
      // atoi stops at the first character that is no digit, so "90%" becomes 90.
      for (std::string cell; words >> cell;) row.push_back(std::atoi(cell.c_str()));
      // A row of the wrong width is left out after the report, which is what lets the loops below
      // use columns 0 to 2 without a bounds test.
      if (row.size() != 3) problems.push_back("a band without three difficulties: " + line);
      else bands.push_back(row);
    }
  }
  if (bands.size() < 3) problems.push_back("fewer than three stage bands");
  // Each cell is compared with the one for the stage band before and the one for the next easier
  // difficulty. Equal values pass, so a row of 100, 100, 90 is fine and 100, 80, 95 is not.
  for (size_t b = 0; b < bands.size(); ++b)
    for (size_t d = 0; d < 3; ++d) {
      const std::string where = "band " + std::to_string(b + 1) + " difficulty " + std::to_string(d);
      if (b > 0 && bands[b][d] > bands[b - 1][d]) problems.push_back("the win rate rises with the stage at " + where);
      if (d > 0 && bands[b][d] > bands[b][d - 1]) problems.push_back("the win rate rises with the difficulty at " + where);
    }
  // Compares the two extreme corners, since a table that never rises could still be almost flat:
  // 100 against 40 is a drop of 60 and passes, 100 against 80 is only 20 and does not.
  if (!bands.empty() && bands.front()[0] - bands.back()[2] < 30)
    problems.push_back("the late hard stages are won nearly as often as the first easy ones");
  // 25 minutes is the limit and still passes, which leaves some room above the intended twenty.
  if (hellMinutes < 0) problems.push_back("no hell run length");
  else if (hellMinutes > 25) problems.push_back("a hell run lasts " + std::to_string(hellMinutes) + " minutes");
  return problems;
}

// Judges the table as it is committed and does not run the simulation again. A missing file stops
// the test at once instead of being reported as an empty table.
TEST(WinRateTableTest, TheCommittedTableFallsWithStageAndDifficulty) {
  const fs::path table = fs::path(MB_SOURCE_DIR) / "docs" / "balance" / "win-rate.txt";
  std::ifstream in(table);
  ASSERT_TRUE(in) << table;
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<std::string> problems = WinRateProblems(text.str());
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(WinRateTableTest, TablesThatDoNotFallAreRefused) {
  // Its first word is neither "hell" nor a range, so the parser skips it.
  const std::string head = "band easy normal hard\n";
  const std::string hell = "hell    9 nights in 21.6 minutes of game time\n";
  // Each table breaks a rule, and `problem` is a fragment that has to appear among the reports.
  // Other reports may come along, such as too few bands for the table with a single row.
  struct Case {
    std::string table, problem;
  } cases[] = {
      {head + "1-10 100% 100% 90%\n11-20 100% 80% 95%\n21-30 90% 60% 40%\n" + hell, "rises with the difficulty"},
      {head + "1-10 100% 90% 70%\n11-20 100% 95% 60%\n21-30 90% 60% 40%\n" + hell, "rises with the stage"},
      {head + "1-10 100% 100% 100%\n11-20 100% 100% 90%\n21-30 100% 90% 80%\n" + hell, "nearly as often"},
      {head + "1-10 100% 90% 70%\n11-20 90% 80% 60%\n21-30 90% 60% 40%\nhell 41 nights in 121.0 minutes\n",
       "a hell run lasts 121"},
      {head + "1-10 100% 90% 70%\n11-20 90% 80% 60%\n21-30 90% 60% 40%\n", "no hell run length"},
      {head + "1-10 100% 90%\n" + hell, "without three difficulties"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> problems = WinRateProblems(c.table);
    EXPECT_TRUE(Has(problems, c.problem.c_str())) << c.problem << "\n" << Joined(problems);
  }
  // The counterpart to the cases above: a table that falls properly yields no problem, so the
  // rules do not simply refuse everything.
  EXPECT_TRUE(WinRateProblems(head + "1-10 100% 90% 70%\n11-20 90% 80% 60%\n21-30 90% 60% 40%\n" + hell).empty());
}

}  // namespace

namespace {

// The stages, sheets and configuration assets are written from design tables by a script; a hand edit
// of a generated file, or a table change without a rerun, leaves the two apart.
TEST(ContentGeneratorTest, CommittedContentMatchesTheDesignTables) {
  // Without an interpreter the command below would fail for a reason that has nothing to do with
  // the content, so the test is skipped.
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  // The quotes keep a source path with spaces in one piece. Any exit status other than 0 fails the
  // test.
  const std::string command =
      std::string("python3 '") + MB_SOURCE_DIR + "/tools/content/generate_content.py' --check";
  EXPECT_EQ(std::system(command.c_str()), 0) << "rerun tools/content/generate_content.py";
}

}  // namespace

namespace {

// The game run headless on a copy of the content with logging on: every term the built screens and the
// battle ask for is translated and every clip they play exists.
class ContentHeadlessRunTest : public ::testing::Test {
 protected:
  // The run's output; `arguments` come after --headless.
  static std::string Run(const std::string& arguments) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's directory.
    // Calls within one process reuse the path in turn, and the removal below clears what an
    // aborted run left behind.
    const fs::path temp = fs::temp_directory_path() / ("mb_content_run_" + std::to_string(::getpid()));
    fs::remove_all(temp);
    fs::create_directories(temp);
    // The settings are changed for the run, so the game gets its own copy and the source tree
    // stays as it is.
    fs::copy(fs::path(MB_SOURCE_DIR) / "resources", temp / "resources", fs::copy_options::recursive);
    const fs::path settingsPath = temp / "resources" / "settings" / "GameSettings.json";
    nlohmann::json settings;
    {
      // The inner scope closes the file before the same path is opened for writing.
      std::ifstream in(settingsPath);
      settings = nlohmann::json::parse(in);
    }
    // Missing terms and clips show up as log lines, so with logging off the tests would pass
    // without having checked anything.
    settings["showLog"] = true;
    // The temporary stream is flushed and closed at the end of this statement, so the game started
    // below reads the complete file.
    std::ofstream(settingsPath) << settings.dump(2);

    // Both resources and data directory point into the temporary copy. popen passes on standard
    // output only, so the error stream is merged into it for the failure message.
    const std::string command = std::string("'") + MB_BINARY + "' --headless " + arguments + " --resources '" +
                                (temp / "resources").string() + "' --data-dir '" + (temp / "data").string() +
                                "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      // Reads until the game closes its end of the pipe; otherwise a talkative run could block on
      // a full pipe and pclose would wait for it forever.
      char buffer[4096];
      while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
      EXPECT_EQ(::pclose(pipe), 0) << output;
    } else {
      ADD_FAILURE() << "cannot start " << MB_BINARY;
    }
    // The console shows warnings, errors and the summary; the log file has every line.
    {
      // Replaces the console text. If the game wrote no log, the result is empty and the check for
      // the logging line below fails.
      std::ifstream log(temp / "data" / "mythbattle.log");
      std::stringstream lines;
      lines << log.rdbuf();
      output = lines.str();
    }
    fs::remove_all(temp);
    // Guards the callers, which look for the absence of certain lines: that means something only
    // if the log was really on.
    EXPECT_NE(output.find("[Log] Set log: True"), std::string::npos) << "logging did not turn on\n" << output;
    return output;
  }

  // Tests line by line so that a failure prints just the offending line and not the whole log.
  static void ExpectNoMissingTermOrClip(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_EQ(line.find("[Localize]"), std::string::npos) << line;
      EXPECT_EQ(line.find("Can't load audio clip"), std::string::npos) << line;
    }
  }
};

TEST_F(ContentHeadlessRunTest, MenuFindsEveryTermAndClip) {
  ExpectNoMissingTermOrClip(Run("--frames 600 --scene Menu"));
}

// Stage 1 on normal with a new player's army, a late hard stage that army loses, an Olympus stage and the
// first hell nights: the intros, the battle menu, the HUD and the result dialogs with their hints.
TEST_F(ContentHeadlessRunTest, BattlesFindEveryTermAndClip) {
  // The second value caps each battle in seconds, with a shorter limit for the hell run than for
  // the other three.
  const std::pair<const char*, int> battles[] = {{"0:1:1", 900}, {"0:53:2", 900}, {"1:0:-1", 900}, {"2:1:-1", 300}};
  for (const auto& [battle, seconds] : battles) {
    // Adds the battle to failures raised inside the helpers, which do not know which one is
    // running.
    SCOPED_TRACE(battle);
    // The fixed seed is there to make a failure repeatable from one run to the next.
    const std::string output = Run(std::string("--battle ") + battle + " --autoplay --seed 1 --max-battle-seconds " +
                                   std::to_string(seconds));
    // A battle that ended without a result would show no missing terms either, so the result line
    // is required. The space after the name keeps "0:1:1" from matching a longer one such as
    // "0:1:10".
    EXPECT_NE(output.find(std::string("[Battle] ") + battle + " "), std::string::npos)
        << "the battle did not report its result\n" << output;
    ExpectNoMissingTermOrClip(output);
  }
}

}  // namespace
