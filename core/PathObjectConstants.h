#pragma once
// Resource paths of configuration assets, stage scenarios, unit templates and icons (icon paths name
// sprites). Paths are relative to the resources root and loaded through BaseData.
#include <string>
#include <string_view>

#include "battle/DifficultyType.h"
#include "data/BaseItem.h"
#include "data/ItemType.h"

struct PathObjectConstants {
  static constexpr std::string_view EventDataAsset = "EventData";

  // Configuration assets.
  static constexpr std::string_view GetChestConfiguration() { return "ChestConfiguration"; }
  static constexpr std::string_view GetGodEquipmentData() { return "GodEquipmentData"; }
  static constexpr std::string_view RewardConfigData() { return "RewardConfigData"; }
  static constexpr std::string_view GetAchievementData() { return "AchievementData"; }
  static constexpr std::string_view GetEventQuestsData() { return "EventQuestsData"; }
  static constexpr std::string_view GetBattleEventData() { return "BattleEventData"; }
  static constexpr std::string_view GetBattleEventChrismasData() { return "BattleEventChrismasData"; }
  static constexpr std::string_view GetTutorialData() { return "TutorialStepsData"; }
  static constexpr std::string_view GetGamePlayData() { return "GamePlayData"; }
  static constexpr std::string_view GetPiggyAdsData() { return "PiggyAdsData"; }
  static constexpr std::string_view GetMagicBookData() { return "MagicBookData"; }
  static constexpr std::string_view GetIAPData() { return "IAPConfiguration"; }
  static constexpr std::string_view GetOlympushData() { return "OlympusLevelsData"; }
  static constexpr std::string_view GetHellModeSetting() { return "HellModeSetting"; }
  static constexpr std::string_view GetTournamentData() { return "TournamentData"; }

  // Stage scenarios and units. The map id is written with at least two digits; a difficulty other than
  // EASY, NORMAL or HARD gives "".
  static std::string GetCampaignStage(DifficultyType difficultyType, int mapId);
  // A random scenario from 6 to 14, or GameSetup.ForceMapTournament when that is 0 or more.
  static std::string CampaignTournament();
  static std::string GetUnit(std::string_view name) { return "UnitsPrefabs/" + std::string(name); }

  // Icons. Item types without a path log "[Path] Path not implement: <type>" and give "".
  static std::string Icon(const BaseItem& item);
  static std::string SmallIcon(const BaseItem& item);
  // By TroopClothSets value.
  static std::string IconArtifactClassType(int troopClothSets);
  static std::string FullEquipArtifactIcon(int troopClothSets);
  static std::string GetAvatarIcon(int avatarIndex);
  // By TournamentRankType value (0 to 7).
  static std::string GetIconRankTournament(int tournamentRankType);
  // The flag sprite; the code is outside data, so loading stays confined to the resources root.
  static std::string GetCountry(std::string_view countryCode) { return "Country/" + std::string(countryCode); }
  static std::string GetEmoji(int id);
  static std::string NameIcon(::ItemType type);
};
