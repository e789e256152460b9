/*
 * Builds resource path strings from ids, enum values and item types. Nothing is loaded or checked
 * for existence here, so a returned path only follows the naming pattern. An input outside the
 * known ranges usually gives an empty string, and some cases also log an error. Item icons go
 * through a switch on the item's type, with the item's id added where one type has many pictures;
 * the small icon lookup falls back on the large one for several types.
 */
#include "core/PathObjectConstants.h"

#include <array>

#include "core/GameSetup.h"
#include "core/Log.h"
#include "engine/core/Random.h"

namespace {

// Pads 0 to 9 with one zero: 7 gives "07", 12 stays "12" and 123 stays "123". Negative values are
// written as they are, so -3 gives "-3".
std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  if (value >= 0 && text.size() < 2) return "0" + text;
  return text;
}

// Shared fallback of both icon switches: logs the type at error level and gives an empty path, so
// a caller sees a missing icon as "" and not as an exception.
std::string NotImplemented(::ItemType type) {
  Log::Error("[Path] Path not implement: " + ItemTypeName(type));
  return {};
}

// The order is part of the id scheme: id % 6 picks the word for ordinary sets, and the offset from
// 1000 or 1100 picks it for the two later ranges. Reordering the words would change the path of
// artifacts in all three.
constexpr std::array<std::string_view, 6> kUnitWords = {"hunter", "swordman", "bowman", "hoplite", "priest", "cyclops"};

// By ArtifactType id: six pieces per set in unit order, then the horse's, Egypt and Japan.
std::string ArtifactIcon(int id) {
  // Indexed by id / 6, so a new word may only go at the end, and the upper bound of 78 (13 sets of
  // 6) has to grow with it. The ids from 78 on are already taken by the next range. The spellings
  // are part of the file names.
  static constexpr std::array<std::string_view, 13> kSetWords = {
      "demeter", "achlys", "chronos", "ares", "hades", "defaul", "china",
      "germany", "spain",  "roman",   "joanofarc", "halloween", "noel"};
  const std::string prefix = "Icons/icon_artifacts/icon_artifacts_";
  // Id 20 gives 20 / 6 = 3, "ares", and 20 % 6 = 2, "bowman", so the path ends in "ares_bowman".
  // The lower bound keeps negative ids away from the array index.
  if (id >= 0 && id < 78)
    return prefix + std::string(kSetWords[static_cast<size_t>(id / 6)]) + "_" + std::string(kUnitWords[static_cast<size_t>(id % 6)]);
  // Four pieces numbered from 0: id 78 ends in "hourse_0" and id 81 in "hourse_3".
  if (id >= 78 && id <= 81) return prefix + "hourse_" + std::to_string(id - 78);
  if (id >= 1000 && id <= 1005) return prefix + "egypt_" + std::string(kUnitWords[static_cast<size_t>(id - 1000)]);
  if (id >= 1100 && id <= 1105) return prefix + "japan_" + std::string(kUnitWords[static_cast<size_t>(id - 1100)]);
  // Ids in the gaps, such as 82 to 999, give an empty path without a log line.
  return {};
}

}  // namespace

// The difficulty appears twice, as folder and as suffix: EASY with map 3 gives
// "StageScenarios/Easy/StageScenario_03_easy".
std::string PathObjectConstants::GetCampaignStage(DifficultyType difficultyType, int mapId) {
  const std::string map = TwoDigits(mapId);
  switch (difficultyType) {
    case DifficultyType::EASY:
      return "StageScenarios/Easy/StageScenario_" + map + "_easy";
    case DifficultyType::NORMAL:
      return "StageScenarios/Normal/StageScenario_" + map + "_normal";
    case DifficultyType::HARD:
      return "StageScenarios/Hard/StageScenario_" + map + "_hard";
    default:
      return {};
  }
}

std::string PathObjectConstants::CampaignTournament() {
  // A negative value means no forced map. It stays so when there is no GameSetup instance or its
  // own setting is negative, and only then is a random number drawn.
  int scenario = -1;
  if (const GameSetup* setup = GameSetup::Instance()) scenario = setup->ForceMapTournament;
  // The map shapes the match, so it comes from the simulation stream.
  if (scenario < 0) scenario = engine::Random::Range(6, 15);
  return "StageScenarios/StageScenario_Tournament_" + std::to_string(scenario);
}

std::string PathObjectConstants::Icon(const BaseItem& item) {
  const ::ItemType type = item.ItemType();
  switch (type) {
    case ::ItemType::Coin:
      return "Icons/icon_artifacts_coin";
    case ::ItemType::Exp:
      return "Icons/icon_exp";
    case ::ItemType::MagicBook:
      // The raw id is used here, unpadded and counted from 0 if the ids are, unlike the small icon
      // of the same book.
      return "Icons/magic_book/item_magic_" + std::to_string(item.Id());
    case ::ItemType::TreaSureChest:
      return "Icons/icon_reward_chest";
    case ::ItemType::Artifact:
      return ArtifactIcon(item.Id());
    case ::ItemType::RemoveAds:
      return "Icons/no_ads";
    case ::ItemType::SpeedUpBattle:
      return "Icons/speed_x2";
    case ::ItemType::CampaignStar:
      return "SmallIcons/campaign_star";
    case ::ItemType::MagicBookPack1:
      return "SmallIcons/icon_magic_pack1";
    case ::ItemType::MagicBookPack2:
      return "SmallIcons/icon_magic_pack2";
    case ::ItemType::MagicBookPack3:
      return "SmallIcons/icon_magic_pack3";
    case ::ItemType::ArtifactPack1:
    case ::ItemType::ArtifactPack2:
    case ::ItemType::ArtifactPack3:
      return "SmallIcons/hoicham";
    case ::ItemType::PandoraChest:
      return "Icons/icon_pandora_chest";
    case ::ItemType::PopupPromoSelect:
      return "Icons/item_select";
    case ::ItemType::ChrismasSock:
      return "SmallIcons/sock_stanta";
    case ::ItemType::ChrismasCandy:
      return "SmallIcons/candy_santa";
    case ::ItemType::ChrismasBell:
      return "SmallIcons/bell_santa";
    case ::ItemType::TournamentChest:
      return "Icons/icon_tournament_chest";
    case ::ItemType::Crystal:
      return "Icons/icon_reward_crystal";
    default:
      return NotImplemented(type);
  }
}

std::string PathObjectConstants::SmallIcon(const BaseItem& item) {
  const ::ItemType type = item.ItemType();
  switch (type) {
    case ::ItemType::Coin:
      return "SmallIcons/icon_coin_03";
    case ::ItemType::Exp:
      return "SmallIcons/icon_exp_03";
    case ::ItemType::MagicBook:
      // Small book icons are numbered one above the id and padded: id 0 gives "01" and id 9 gives
      // "10".
      return "SmallIcons/icon_magic_new_" + TwoDigits(item.Id() + 1);
    case ::ItemType::TreaSureChest:
    case ::ItemType::CampaignStar:
    case ::ItemType::MagicBookPack1:
    case ::ItemType::MagicBookPack2:
    case ::ItemType::MagicBookPack3:
    case ::ItemType::ArtifactPack1:
    case ::ItemType::ArtifactPack2:
    case ::ItemType::ArtifactPack3:
    case ::ItemType::PandoraChest:
    case ::ItemType::PopupPromoSelect:
    case ::ItemType::ChrismasSock:
    case ::ItemType::ChrismasCandy:
    case ::ItemType::ChrismasBell:
      // These types share the large icon's path, so a change in Icon shows here too. A type must
      // be listed above to get this; others reach the logged fallback even if Icon knows them.
      return Icon(item);
    default:
      return NotImplemented(type);
  }
}

// Takes set numbers, not artifact ids: 1001 is Japan here, while Japan's artifact ids start at
// 1100. Sets without a badge give an empty path, with no log.
std::string PathObjectConstants::IconArtifactClassType(int troopClothSets) {
  switch (troopClothSets) {
    case 5:  // Hades
    case 8:  // Spain
    case 9:  // Roman
      return "Icons/icon_classtype/sr";
    case 11:  // Halloween
    case 12:  // Noel
      return "Icons/icon_classtype/hot";
    case 1000:  // Egypt
    case 1001:  // Japan
      return "Icons/icon_classtype/new";
    default:
      return {};
  }
}

std::string PathObjectConstants::FullEquipArtifactIcon(int troopClothSets) {
  return "FullArtifactIcons/FullArtifactIcons_" + std::to_string(troopClothSets);
}

std::string PathObjectConstants::GetAvatarIcon(int avatarIndex) {
  // 04 and 11 are not used.
  static constexpr std::array<std::string_view, 11> kAvatars = {"01", "02", "03", "05", "06", "07",
                                                                "08", "09", "10", "12", "13"};
  // The index counts from 1, and because of the skipped files it is not always the file number: 3
  // gives "03", 4 gives "05" and 11 gives "13". Anything outside 1 to 11 gets the default avatar.
  if (avatarIndex < 1 || avatarIndex > static_cast<int>(kAvatars.size())) return "Avatar/avatar_icon_defaul";
  return "Avatar/avatar_icon_" + std::string(kAvatars[static_cast<size_t>(avatarIndex - 1)]);
}

std::string PathObjectConstants::GetIconRankTournament(int tournamentRankType) {
  // Ranks count from 0 but files from 1, so rank 0 maps to file 1 and rank 7 to file 8.
  if (tournamentRankType < 0 || tournamentRankType > 7) return {};
  return "TournamentRank/icon_huyhieu_" + std::to_string(tournamentRankType + 1);
}

std::string PathObjectConstants::GetEmoji(int id) {
  if (id < 0 || id > 4) {
    Log::Error("Not found sprite emoji id: " + std::to_string(id));
    return {};
  }
  // Ids 0 to 4 map to files 1 to 5.
  return "Emoji/emoji_" + std::to_string(id + 1);
}

// Gives a bare sprite name without a folder; types other than Coin give an empty string silently.
std::string PathObjectConstants::NameIcon(::ItemType type) {
  return type == ::ItemType::Coin ? "icon_artifacts_coin" : std::string();
}
