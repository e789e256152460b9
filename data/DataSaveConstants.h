#pragma once
// Save keys: the auto-save key of the player record, the cloud saved-game names of the two editions.
#include <string_view>

struct DataSaveConstants {
  static constexpr std::string_view UserData = "user_data";
  static constexpr std::string_view MySavedGame = "My_Saved_Game";
  static constexpr std::string_view MySavedGamePremium = "MySaveGamePremium";
  static constexpr std::string_view CanShowRating = "can_show_rating";
  // The operator record's own auto-save key, so it and the player record never displace each other.
  static constexpr std::string_view OperatorData = "operator_user_data";
};
