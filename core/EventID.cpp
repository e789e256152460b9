/*
 * Turns an event id into readable text for log messages through a table indexed by the enum's
 * numeric value.
 */
#include "core/EventID.h"

#include <array>
#include <string_view>

std::string EventIDName(EventID id) {
  // Position is the only link to the enum, so the order must match it exactly: index 2 is
  // UpdateMoney. A new event needs its name at the same position and a larger array size; a size
  // raised without a name leaves an empty string at the end.
  static constexpr std::array<std::string_view, 51> kNames = {
      "UpdateBadge",        "TreasureChestChange", "UpdateMoney",        "UpdateExp",
      "UpdatePlayerName",   "TimeScaleChange",     "InApppPurchased",    "InAppPurchaseFail",
      "InputKeyCodeEscape", "PanelOpen",           "PanelClose",         "BuildTroop",
      "UpgradeTroopTalent", "TroopSelectedKill",   "StarGame",           "CompleteGame",
      "UseMagicBook",       "TroopKill",           "RestartGame",        "QuitGame",
      "PopulationChange",   "AdsShowComplete",     "OnApplicationPause", "UpgradeTroopSkill",
      "OpenTreasureChest",  "UnlockArtifact",      "EventQuestClaim",    "EventQuestComplete",
      "UseSpecialArtifact", "Login",               "AutoSkillEnable",    "PandoraChestChange",
      "OpenPandoraChest",   "ChrismasCurrencyChange", "ClosePopupIntro", "OrderSpawn",
      "CancelOrderSpawn",   "TroopSelectedMove",   "TroopSelectedSkill", "AddFoodCost",
      "FoodChange",         "BehaviorChange",      "TournamentMatchStart", "UpdateCrystal",
      "TournamentChestChange", "SyncHealth",       "UpdatePlayerNameTournament", "Emoji",
      "OtherPlayerEmoji",   "UpdateActiveButtonMagicBook", "ReloadTournamentEnergy"};
  const int value = static_cast<int>(id);
  // Both bounds are tested because a cast can produce any number; 51 comes back as "51".
  if (value >= 0 && value < static_cast<int>(kNames.size())) return std::string(kNames[static_cast<size_t>(value)]);
  return std::to_string(value);
}
