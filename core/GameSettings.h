#pragma once
// The build's settings: switches, the edition, per-edition server addresses and service keys, versions
// and developer overrides. Read from a settings file in the resources (never from code) and validated
// before the game starts: an edition without an entry in every per-edition list is refused.
// Keys are secrets: nothing here logs a value, only the name of what is wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameProviderType.h"

class GameSettings {
 public:
  static constexpr std::string_view kResourcePath = "settings/GameSettings";

  bool isTest = false;
  bool isTestServerLocal = false;
  bool showLog = false;
  bool isTestIAP = false;
  bool ignoreWatchAds = false;
  GameProviderType gameProviderType = GameProviderType::ANDROID;
  int64_t timeSecondsInDay = 86400;  // seconds in a game day
  int limitCampaignMap = 0;
  int gameId = 0;
  std::string emailSupport;
  std::string discordUrl;       // the community chat invite
  std::string storeLinkScheme;  // the store page address; an application id is appended
  std::string storeSigningKey;  // the key store transactions are signed with; empty refuses every purchase
  std::string pcEditionTag;     // ends the version label on the store's PC edition

  // One entry per edition, indexed by gameProviderType.
  std::vector<std::string> serverUrlProductions, serverUrlSandboxs, serverUrlLocals;
  std::vector<std::string> serverGiftCodeProduction, serverGiftCodeSandboxs, serverGiftCodeLocals;
  std::vector<std::string> clientKeys, mediationAppKeys, attributionDevKeys, attributionAppIds;

  // Build descriptor.
  std::string version;
  int versionCode = 0;
  int tournamentVersionCode = 0;
  int testVersion = 0;

  // Developer overrides of the tournament's computer opponent.
  bool ForceTimePlayAITournament = false;
  int ForceTroopClothSets = 0;  // a TroopClothSets value; 0 is none
  bool ForceFullSkillTalent = false;
  int ForceMapTournament = -1;

  // Nullopt with the reason in `error` for a malformed document or a field of the wrong kind.
  // Unknown members are reported as warnings and skipped.
  static std::optional<GameSettings> FromJson(const nlohmann::json& json, std::string& error);
  // The first rule the settings break (an edition outside the enumeration, a per-edition list without
  // a non-empty entry for the edition, a non-positive day length or map count), or nullopt.
  std::optional<std::string> Validate() const;

  // Loads, parses and validates the settings file. On failure one "[Setup] ..." error goes straight to
  // the engine log (whatever the log switch says), `error` gets the same text and nullopt is returned.
  static std::optional<GameSettings> Load(std::string* error = nullptr, std::string_view path = kResourcePath);
};
