/*
 * Works out what a unit class wears, owns and has learned, and derives its template name and class
 * from that. The setters store a value and mark the template cache stale, and the next PrefabName
 * call rebuilds it. Costumes are added through GotCloth, which refuses duplicates before it
 * reports anything. The skill methods share one list that is created and lengthened on demand, so
 * even reading a level can change the record.
 */
#include "data/UnitRoammingData.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "core/EventDispatcher.h"
#include "core/Log.h"
#include "data/ConfigConstants.h"
#include "data/ConvertData.h"
#include "services/analytics/GameAnalytics.h"

// The trial set hides the saved costume without overwriting it, so setting the trial back to None
// brings the saved one back.
int UnitRoammingData::EquipedCostume() const {
  return troopClothTrial != TroopClothSets::None ? static_cast<int>(troopClothTrial) : equipedCostume;
}

// While a trial set is lent, the new value is stored but EquipedCostume keeps returning the trial.
void UnitRoammingData::SetEquipedCostume(int value) {
  equipedCostume = value;
  isReloadedPrefabName = false;
}

// The saved number is either a set or a horse artifact id, and the same IsHorseArtifact test in
// GotCloth keeps worn and owned numbers comparable.
void UnitRoammingData::SetEquipedCostume(ArtifactType artifact) {
  equipedCostume = ConvertData::IsHorseArtifact(artifact)
                       ? static_cast<int>(artifact)
                       : static_cast<int>(ConvertData::GetTroopsClothSetsArtifact(artifact));
  isReloadedPrefabName = false;
}

void UnitRoammingData::SetTroopClothTrial(TroopClothSets set) {
  troopClothTrial = set;
  isReloadedPrefabName = false;
}

// The reference points at the cache, which a later rebuild overwrites, so copy the string to keep
// it across a costume change. An empty result is never treated as cached and is rebuilt at each
// call.
const std::string& UnitRoammingData::PrefabName() {
  if (!isReloadedPrefabName || prefabNameCache.empty()) {
    prefabNameCache = GetPrefabName(prefabName, static_cast<TroopClothSets>(EquipedCostume()));
    isReloadedPrefabName = true;
  }
  return prefabNameCache;
}

void UnitRoammingData::SetPrefabName(std::string_view name) {
  prefabName = std::string(name);
  isReloadedPrefabName = false;
}

// China with "Hunter" gives "China_Hunter"; a set not listed here gives "Hunter". A set that gets
// templates of its own must be added to these cases.
std::string UnitRoammingData::GetPrefabName(std::string_view name, TroopClothSets set) {
  switch (set) {
    case TroopClothSets::China:
    case TroopClothSets::Germany:
    case TroopClothSets::Spain:
    case TroopClothSets::Roman:
    case TroopClothSets::JoanofArc:
    case TroopClothSets::Halloween:
    case TroopClothSets::Noel:
    case TroopClothSets::Egypt:
    case TroopClothSets::Japan:
      return TroopClothSetsName(set) + "_" + std::string(name);
    default:
      return std::string(name);
  }
}

// Builds on the base name and the costume passed in, so neither the trial set nor the template
// cache plays a part.
std::string UnitRoammingData::GetPrefabNameHourse(int hourseCloth) const {
  switch (hourseCloth) {
    case static_cast<int>(ArtifactType::HorseIron): return prefabName + "_iron";
    case static_cast<int>(ArtifactType::HorseSilver): return prefabName + "_silver";
    case static_cast<int>(ArtifactType::HorseBronze): return prefabName + "_bronze";
    default: return prefabName;
  }
}

// Reads the base name, not the worn template, so a costume cannot change the class. The flag, not
// the value, marks the cache as filled, so a name that matches nothing is searched once and stays
// None until RefreshData.
UnitType UnitRoammingData::GetUnitType() {
  if (isReloadUnitTypeCache) return unitTypeCache;
  unitTypeCache = UnitType::None;
  if (!prefabName.empty()) {
    std::string lower = prefabName;
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Searched in this order: a name may hold several (the horse's contains none of the others).
    static constexpr std::pair<const char*, UnitType> kOrder[] = {
        {"hunter", UnitType::Hunter},   {"swordman", UnitType::SwordMan}, {"bowman", UnitType::Bowman},
        {"hoplite", UnitType::Hoplite}, {"priest", UnitType::Priest},     {"cyclops", UnitType::Cyclops},
        {"tavrinhorse", UnitType::TavrinHorse}};
    for (const auto& [part, type] : kOrder) {
      if (lower.find(part) != std::string::npos) {
        unitTypeCache = type;
        break;
      }
    }
  }
  isReloadUnitTypeCache = true;
  return unitTypeCache;
}

bool UnitRoammingData::GotCloth(TroopClothSets set, std::string_view source, bool ignoreEvent) {
  isReloadedPrefabName = false;
  const int value = static_cast<int>(set);
  // Leaving here for an owned costume keeps the list free of duplicates and stops a second unlock
  // report.
  if (std::find(unlockedCostumes.begin(), unlockedCostumes.end(), value) != unlockedCostumes.end()) return false;
  unlockedCostumes.push_back(value);
  if (!ignoreEvent) {
    const UnitType unit = GetUnitType();
    GameAnalytics::Instance().ArtifactUnlocked(static_cast<int>(unit), value, source);
    // A set alone does not tell which piece was unlocked, so the artifact is looked up from the
    // set and the class together.
    EventDispatcher::Instance().PostEvent(EventID::UnlockArtifact, ConvertData::GetArtifactType(set, unit));
  }
  return true;
}

bool UnitRoammingData::GotCloth(ArtifactType artifact, std::string_view source, bool ignoreEvent) {
  isReloadedPrefabName = false;
  const TroopClothSets set = ConvertData::GetTroopsClothSetsArtifact(artifact);
  // Ownership uses the artifact id for a horse piece and the set for the rest, while the event
  // below carries the artifact as it was given.
  const int value = ConvertData::IsHorseArtifact(artifact) ? static_cast<int>(artifact) : static_cast<int>(set);
  if (std::find(unlockedCostumes.begin(), unlockedCostumes.end(), value) != unlockedCostumes.end()) return false;
  unlockedCostumes.push_back(value);
  if (!ignoreEvent) {
    GameAnalytics::Instance().ArtifactUnlocked(static_cast<int>(GetUnitType()), static_cast<int>(set), source);
    EventDispatcher::Instance().PostEvent(EventID::UnlockArtifact, artifact);
  }
  return true;
}

bool UnitRoammingData::IsUnclockedCloth(TroopClothSets set) const {
  if (set == TroopClothSets::None) return true;
  return std::find(unlockedCostumes.begin(), unlockedCostumes.end(), static_cast<int>(set)) != unlockedCostumes.end();
}

// Compares with the costume in effect, so during a trial the saved costume counts as not worn.
bool UnitRoammingData::IsEquipedCloth(TroopClothSets set) const { return static_cast<int>(set) == EquipedCostume(); }

// Never creates or resizes the talent list: with two slots, a candidate of {3, 2, 5} writes 3 and
// 2 and drops the 5.
void UnitRoammingData::TryAssignTalentLvls(const std::vector<int>& candidate) {
  if (!talentLevels) return;
  const size_t n = std::min(candidate.size(), talentLevels->size());
  for (size_t i = 0; i < n; ++i) (*talentLevels)[i] = candidate[i];
}

int UnitRoammingData::GetEnhanceSkillLevel(int index) {
  if (index < 0) {
    Log::Error("[Data] Skill index out of range: " + std::to_string(index));
    return 0;
  }
  // Asking for index 3 with no list yet creates four zeros and returns 0. The list is a saved
  // member, so the added zeros can reach the file.
  if (!enhanceSkillLevels) enhanceSkillLevels.emplace();
  if (enhanceSkillLevels->size() < static_cast<size_t>(index) + 1) enhanceSkillLevels->resize(static_cast<size_t>(index) + 1, 0);
  return (*enhanceSkillLevels)[static_cast<size_t>(index)];
}

void UnitRoammingData::SetEnhanceSkillLevel(int index, int level) {
  if (index < 0) {
    Log::Error("[Data] Skill index out of range: " + std::to_string(index));
    return;
  }
  // Called only for its side effect: afterwards the list exists and reaches the index, which the
  // write below relies on.
  GetEnhanceSkillLevel(index);
  (*enhanceSkillLevels)[static_cast<size_t>(index)] = level;
}

// The limit is compared with the raw enhance level, not with the value GetSkillLevel divides by
// 10.
bool UnitRoammingData::IsSkillMaxLevel(int index) { return GetEnhanceSkillLevel(index) >= ConfigConstants::LimitLevelSkill; }

// Also compares raw enhance levels: {10, 25, 0} with a requirement of 10 gives 2. It does not
// create the list, and a requirement of 0 counts the padding zeros too.
int UnitRoammingData::GetNumberSkillLevelReached(int requireLevel) const {
  if (!enhanceSkillLevels) return 0;
  return static_cast<int>(std::count_if(enhanceSkillLevels->begin(), enhanceSkillLevels->end(),
                                        [requireLevel](int level) { return level >= requireLevel; }));
}

// Needed after the public members are written directly, since only the setters mark the template
// cache stale.
void UnitRoammingData::RefreshData() {
  isReloadedPrefabName = false;
  isReloadUnitTypeCache = false;
}
