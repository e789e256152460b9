/*
 * Gathers the endpoint names in one place, so the code that builds a request address does not
 * repeat the text.
 */
#pragma once
// Game-server endpoint names, appended to a base address that ends in "/".
#include <string_view>

// The views point at string literals and stay valid for the whole run. Callers wrap them in
// std::string before joining them to a base address.
struct HttpConstants {
  static constexpr std::string_view GetEvent = "get-event";
  static constexpr std::string_view CreateEvent = "create-event";
  static constexpr std::string_view DeleteEvent = "delete-event";
  static constexpr std::string_view EditEvent = "edit-event";
  // The reply payload is read as GameConfigResponse.
  static constexpr std::string_view GetGameConfig = "get-game-config";
  static constexpr std::string_view GetTournamentConfig = "get-tournament-config";
  // Joined to GameSetup's ServerGiftCodeUrl, whereas get-game-config is joined to ServerUrl, so
  // the two can go to different hosts.
  static constexpr std::string_view ClaimGiftCode = "claim-gift";
  static constexpr std::string_view VerifyOperator = "verify-operator";
  static constexpr std::string_view CreateGiftCode = "create-gift";
  static constexpr std::string_view CleanCache = "clean-cache";
  static constexpr std::string_view GetStageRanking = "get-stage-ranking";
  static constexpr std::string_view UpdateStageRanking = "update-stage-ranking";
  static constexpr std::string_view GetTournamentBattleHistory = "get-tournament-battle-history";
  static constexpr std::string_view UpdateTournamentRanking = "update-tournament-ranking";
  static constexpr std::string_view GetTournamentGroupRanking = "get-tournament-group-ranking";
  static constexpr std::string_view UpdateName = "update-name";
  static constexpr std::string_view ClaimTournamentReward = "claim-tournament-reward";
  static constexpr std::string_view GetPlayer = "get-player";
  static constexpr std::string_view UpdatePlayer = "update-player";
  static constexpr std::string_view FindPlayerAI = "find-player-ai";
};
