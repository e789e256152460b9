/*
 * Turns menu and panel types into readable names, falling back to the number as text for a value
 * without a name.
 */
#include <array>

#include "core/screens/MenuType.h"
#include "core/screens/PanelType.h"

std::string MenuTypeName(MenuType type) {
  switch (type) {
    case MenuType::Menu: return "Menu";
    case MenuType::Setup: return "Setup";
    case MenuType::Battle: return "Battle";
  }
  // Reached by a value outside the cases above, such as one cast from a number: 7 gives "7".
  return std::to_string(static_cast<int>(type));
}

std::string PanelTypeName(PanelType type) {
  // Indexed by the enum's number, so order matters: 0 gives "Loading", while 44 and -1 fail the
  // range check and give "44" and "-1". Keep the array size equal to the number of names; a spare
  // entry would be a null pointer, which std::string cannot be built from.
  static constexpr std::array<const char*, 44> kNames = {
      "Loading",        "MiniLoading",        "Notice",
      "Shop",           "MagicShop",          "PiggyAds",
      "EventQuests",    "BattleEvent",        "CharView",
      "Achievement",    "MapView",            "Olympus",
      "Chest",          "SevenDaySignin",     "Profile",
      "Language",       "Guide",              "Avatar",
      "StageMap",       "ModeSelection",      "Home",
      "PopupMagicBook", "PopupVictory",       "PopupDefeat",
      "PopupPause",     "PopupStageIntro",    "PopupOlympusResult",
      "PopupSpeedUp",   "PopupFullArtifact",  "BattleMainMenu",
      "PopupMessage",   "TreasureChest",      "PandoraChest",
      "TournamentChest", "PopupChestMain",    "PanelPromo",
      "PopupPromo",     "Chrismas",           "PopupIran",
      "PanelTournament", "PopupTournamentResult", "PanelTournamentChest",
      "PopupEditName",  "PopupTournamentRewardSeasion",
  };
  const int i = static_cast<int>(type);
  if (i >= 0 && i < static_cast<int>(kNames.size())) return kNames[static_cast<size_t>(i)];
  return std::to_string(i);
}
