/*
 * Changes and queries the player's record: currencies, names, magic books, units with their
 * costumes, and the refresh that follows loading. A currency setter reports old and new value
 * first, then stores, then posts its event, so listeners that read the record find the new amount.
 * Costume methods translate an artifact id into a unit and a set, except for the horse, whose
 * costumes are kept under the artifact id itself. Several unit methods address the list by
 * position, so it must stay in UnitType order with the horse first. RefreshData runs the
 * sub-records' refreshes and ends with the tournament's.
 */
#include "data/PlayerRoammingData.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "core/EventDispatcher.h"
#include "core/Log.h"
#include "data/AutoSaveData.h"
#include "data/ConfigConstants.h"
#include "data/Saturating.h"
#include "data/SaveJson.h"
#include "data/ConvertData.h"
#include "data/DataSaveConstants.h"
#include "data/DataUtility.h"
#include "data/SystemLanguage.h"
#include "engine/io/PlayerPrefs.h"
#include "services/analytics/GameAnalytics.h"
#include "tutorial/Tutorial.h"

namespace {
// The currency setters' common steps: the change goes to analytics with the pending source, which is
// then cleared, before the value is stored.
void LogCurrency(const char* name, int old, int current) {
  // The old amount is passed in by the setter, which therefore has to call this before it assigns
  // the field.
  GameAnalytics::Instance().LogCurrencyChange(name, DataUtility::Source, static_cast<float>(old),
                                              static_cast<float>(current));
  // Cleared so that a later change made without naming a source is not reported under this one.
  DataUtility::Source.clear();
}

// The parameter travels as std::any, so a listener must cast to the exact type posted: int for the
// amounts, std::string for the names.
void Post(EventID id, const std::any& param) { EventDispatcher::Instance().PostEvent(id, param); }
}  // namespace

// The change log and the event get the value as given, the field and the user property the clamped
// one. SetMoney(-5) on 10 coins logs 10 to -5, stores 0, reports 0 as the property and posts -5.
void PlayerRoammingData::SetMoney(int value) {
  LogCurrency("coin", money, value);
  money = std::max(0, value);
  GameAnalytics::Instance().LogUserProperty("coin", money);
  Post(EventID::UpdateMoney, value);
}

void PlayerRoammingData::SetExp(int value) {
  LogCurrency("exp", exp, value);
  // Clamped like money, after the change has been logged with the raw value.
  exp = std::max(0, value);
  GameAnalytics::Instance().LogUserProperty("exp", exp);
  Post(EventID::UpdateExp, value);
}

void PlayerRoammingData::SetTreasureChest(int value) {
  LogCurrency("treasure_chest", treasureChest, value);
  // Stored as given, with no lower limit, unlike money and experience; the Pandora chest and
  // crystal setters do the same.
  treasureChest = value;
  GameAnalytics::Instance().LogUserProperty("treasure_chest", treasureChest);
  Post(EventID::TreasureChestChange, value);
}

void PlayerRoammingData::SetPandoraChest(int value) {
  LogCurrency("pandora_chest", pandoraChest, value);
  pandoraChest = value;
  GameAnalytics::Instance().LogUserProperty("pandora_chest", pandoraChest);
  Post(EventID::PandoraChestChange, value);
}

void PlayerRoammingData::SetCrystal(int value) {
  LogCurrency("crystal", crystal, value);
  crystal = value;
  GameAnalytics::Instance().LogUserProperty("crystal", crystal);
  Post(EventID::UpdateCrystal, value);
}

// Posts its event but logs no currency change, so a pending DataUtility::Source is left untouched.
void PlayerRoammingData::SetTournamentChest(int value) {
  tournamentChest = value;
  Post(EventID::TournamentChestChange, value);
}

void PlayerRoammingData::SetTutorialCheckpoint(int value) {
  tutorialCheckpoint = value;
  GameAnalytics::Instance().LogUserProperty("tut_point", tutorialCheckpoint);
}

void PlayerRoammingData::SetDefaultLoginName(std::string_view name) {
  playerName = std::string(name);
  // Both name setters post the same event, each with the name just set. A listener that wants the
  // name to display should ask PlayerNameCostume, which prefers the costume name.
  Post(EventID::UpdatePlayerName, playerName);
}

const std::string& PlayerRoammingData::PlayerNameCostume() const {
  // Returns a reference to a member, so copy it if it must outlive the next name change.
  return playerNameCostume.empty() ? playerName : playerNameCostume;
}

void PlayerRoammingData::SetPlayerNameCostume(std::string_view name) {
  playerNameCostume = std::string(name);
  Post(EventID::UpdatePlayerName, playerNameCostume);
}

std::string PlayerRoammingData::CountryCode() const {
  if (!countryCode.empty()) return countryCode;
  std::string code = DataUtility::ToCountryCode(DeviceSystemLanguage());
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return code;
}

int PlayerRoammingData::CheckCreateMagicBook(MagicBookType type) {
  const int index = static_cast<int>(type);
  // The list grows to reach the type: a forged id must not grow it past what a save may hold.
  if (index < 0 || static_cast<size_t>(index) >= kMaxSavedListLength) {
    Log::Error("[Data] Magic book type out of range: " + MagicBookTypeName(type));
    return -1;
  }
  if (!magicBookQtt) magicBookQtt.emplace();
  // Only ever grows, with new counts at 0: index 4 on a list of 2 makes it 5 long. Queries come
  // through here too, so asking for a quantity can lengthen the saved list.
  if (magicBookQtt->size() < static_cast<size_t>(index) + 1) magicBookQtt->resize(static_cast<size_t>(index) + 1, 0);
  return index;
}

void PlayerRoammingData::AddMagicBook(MagicBookType type, int quantity) {
  const int index = CheckCreateMagicBook(type);
  // A refused type gives -1 and the quantity is dropped. The sum goes through SaturatingAdd
  // because overflow of a plain int addition is undefined.
  if (index >= 0) (*magicBookQtt)[static_cast<size_t>(index)] = SaturatingAdd((*magicBookQtt)[static_cast<size_t>(index)], quantity);
}

int PlayerRoammingData::GetQuantityMagicBook(MagicBookType type) {
  const int index = CheckCreateMagicBook(type);
  return index >= 0 ? (*magicBookQtt)[static_cast<size_t>(index)] : 0;
}

bool PlayerRoammingData::CanShowRatingPopup() {
  // No tutorial object counts as no tutorial running.
  if (const Tutorial* tutorial = Tutorial::Instance(); tutorial && tutorial->IsDoing()) return false;
  // Both limits are inclusive: reaching the required stage and the first checkpoint exactly is
  // enough.
  return MapUserRomaingData().MapUnlockedCurrent() >= ConfigConstants::RequireMapIndexShowRating &&
         tutorialCheckpoint >= ConfigConstants::FirstTutorialCheckPoint;
}

// Searches by the record's own type, not by position. The pointer leads into the units vector, so
// adding or removing units can leave it dangling.
UnitRoammingData* PlayerRoammingData::GetUnitData(UnitType type) {
  if (!units) return nullptr;
  for (UnitRoammingData& unit : *units)
    if (unit.GetUnitType() == type) return &unit;
  return nullptr;
}

bool PlayerRoammingData::IsUnitUnlocked(UnitType type) const {
  // Uses the type as a position in the list, so the answer is right only while units are kept in
  // UnitType order. A type past the end counts as locked.
  const int index = static_cast<int>(type);
  if (!units || index < 0 || index >= static_cast<int>(units->size())) return false;
  return (*units)[static_cast<size_t>(index)].isUnlocked;
}

// Gives the artifact's costume to the unit it belongs to and puts it on if asked. When that unit
// has no record, the failure is logged and nothing changes.
void PlayerRoammingData::UnlockArtifact(ArtifactType artifact, std::string_view source, bool setEquip) {
  // A horse costume is owned and worn as its artifact id, so a granted one can be read back.
  if (ConvertData::IsHorseArtifact(artifact)) {
    if (!units || units->empty()) {
      Log::Error("[Data] Unlock artifact fail: " + ArtifactTypeName(artifact));
      return;
    }
    // The horse's record is the first in the list.
    UnitRoammingData& horse = (*units)[0];
    // The artifact id is cast to a set only to fit the parameter; IsArtifactUnlocked later looks
    // for that same number in unlockedCostumes.
    horse.GotCloth(static_cast<TroopClothSets>(static_cast<int>(artifact)), source, false);
    if (setEquip) horse.SetEquipedCostume(artifact);
    return;
  }
  const int index = static_cast<int>(ConvertData::GetUnitTypeArtifact(artifact));
  // The unit type comes from a conversion of the artifact, so it is checked against the list
  // before it is used as a position.
  if (!units || index < 0 || index >= static_cast<int>(units->size())) {
    Log::Error("[Data] Unlock artifact fail: " + ArtifactTypeName(artifact));
    return;
  }
  UnitRoammingData& unit = (*units)[static_cast<size_t>(index)];
  const TroopClothSets set = ConvertData::GetTroopsClothSetsArtifact(artifact);
  unit.GotCloth(set, source, false);
  // Equipping does not depend on what GotCloth returned, so a costume the unit already had can be
  // put on this way too.
  if (setEquip) unit.SetEquipedCostume(static_cast<int>(set));
}

bool PlayerRoammingData::UnlockAllArtifact(TroopClothSets set, std::string_view source) {
  if (!units) return false;
  bool any = false;
  for (UnitRoammingData& unit : *units)
    if (unit.GetUnitType() != UnitType::TavrinHorse && unit.GotCloth(set, source, false)) any = true;
  return any;
}

bool PlayerRoammingData::IsArtifactUnlocked(ArtifactType artifact) {
  if (ConvertData::IsHorseArtifact(artifact)) {
    if (!units || units->empty()) return false;
    // Compares raw ids, matching how UnlockArtifact stores a horse costume; the set-based check
    // below would look for a different number.
    const std::vector<int>& owned = (*units)[0].unlockedCostumes;
    return std::find(owned.begin(), owned.end(), static_cast<int>(artifact)) != owned.end();
  }
  UnitRoammingData* unit = GetUnitData(ConvertData::GetUnitTypeArtifact(artifact));
  // A unit without a record counts as not owning the artifact.
  return unit && unit->IsUnclockedCloth(ConvertData::GetTroopsClothSetsArtifact(artifact));
}

// The pointers lead into the units vector and hold only until it is resized or replaced.
std::vector<UnitRoammingData*> PlayerRoammingData::GetUnitClothUnlocked(TroopClothSets set) {
  std::vector<UnitRoammingData*> out;
  if (!units) return out;
  for (UnitRoammingData& unit : *units)
    if (unit.IsUnclockedCloth(set)) out.push_back(&unit);
  return out;
}

std::vector<UnitRoammingData*> PlayerRoammingData::GetUnitClothEquiped(TroopClothSets set) {
  // Turns the optional into a plain pointer, null when there are no units, so the static overload
  // can serve this record's units and any other list alike.
  return GetUnitClothEquiped(set, units ? &*units : nullptr);
}

std::vector<UnitRoammingData*> PlayerRoammingData::GetUnitClothEquiped(TroopClothSets set,
                                                                       std::vector<UnitRoammingData>* list) {
  std::vector<UnitRoammingData*> out;
  if (!list) return out;
  for (UnitRoammingData& unit : *list)
    if (unit.IsEquipedCloth(set)) out.push_back(&unit);
  return out;
}

bool PlayerRoammingData::IsFullClothEquiped(TroopClothSets set) { return IsFullClothEquiped(set, units ? &*units : nullptr); }

bool PlayerRoammingData::IsFullClothEquiped(TroopClothSets set, const std::vector<UnitRoammingData>* list) {
  // None is refused first, so units with no costume cannot add up to a full set.
  if (set == TroopClothSets::None || !list || list->empty()) return false;
  const auto wearing = std::count_if(list->begin(), list->end(), [set](const UnitRoammingData& u) { return u.IsEquipedCloth(set); });
  // A full set means enough wearers to fill a team, not the whole list: with a limit of 5, five
  // wearers among seven units are enough.
  return wearing >= ConfigConstants::LimitNumberTroopUsage;
}

void PlayerRoammingData::SetTroopClothTrial(TroopClothSets set) {
  if (!units) return;
  for (UnitRoammingData& unit : *units) unit.SetTroopClothTrial(set);
}

// Copies each unit through its DeepCopy instead of copying the vector. Missing units and an empty
// list both give an empty result.
std::vector<UnitRoammingData> PlayerRoammingData::CloneUnits() const {
  std::vector<UnitRoammingData> out;
  if (units)
    for (const UnitRoammingData& unit : *units) out.push_back(unit.DeepCopy());
  return out;
}

int PlayerRoammingData::GetNumberSkillLevelReached(UnitType type, int requireLevel) {
  UnitRoammingData* unit = GetUnitData(type);
  // A unit without a record counts as having no skill at the level.
  return unit ? unit->GetNumberSkillLevelReached(requireLevel) : 0;
}

// Hands over to DataUtility without passing this record, whereas the request below names the
// record and its save key.
bool PlayerRoammingData::SaveRoamingData(bool canSaveCloud) { return DataUtility::SaveRoammingData(canSaveCloud); }

void PlayerRoammingData::RequestSaveRoamingData(bool canSaveCloud) {
  AutoSaveData::Request(DataSaveConstants::UserData, this, canSaveCloud);
}

// Each accessor creates its record if needed and sets its owner before the refresh runs. The map
// record relies on that, as it reads unlockedMap from its owner.
void PlayerRoammingData::RefreshData() {
  SevenDayReward().RefreshData();
  Iap().RefreshData();
  Analytics().RefreshData();
  Setting().RefreshData();
  MapUserRomaingData().RefreshData();
  QuestUserRoamingData().RefreshData();
  AdUserRoammingData().RefreshData();
  EventQuestUserRoamingData().RefreshData();
  BattleEventUserRoamingData().RefreshData();
  PiggyAdsUserRoamingData().RefreshData();
  ChestRoammingData().RefreshData();
  ChrismasEventData().RefreshData();

  // The flag is saved, so the preference is read once per save; reading it again would replace
  // points earned since then. The field is assigned directly, so no event or log comes from this.
  if (!isConvertTreasureChestStarPoint) {
    isConvertTreasureChestStarPoint = true;
    treasureChestStarPoint = engine::PlayerPrefs::GetInt(kPrefsStarPoint, 0);
  }

  // Units may be absent from a save and, unlike the sub-records, are not created here.
  if (units)
    for (UnitRoammingData& unit : *units) unit.RefreshData();

  // Last: it reads the synchronised server clock.
  TournamentRoamingData().RefreshData();
}
