/*
 * Turns the settings JSON into a GameSettings and refuses one that breaks its rules. A table pairs
 * each member name with a reader that checks the JSON kind before writing the field. FromJson
 * looks each key of the document up in that table, Validate checks the values against the chosen
 * edition, and Load runs both on the resource file. The first failure ends the work, so Load gives
 * a complete, checked object or nothing. A new setting needs its field in the class and its row in
 * the table.
 */
#include "core/GameSettings.h"

#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/JsonAsset.h"
#include "engine/io/Resources.h"

namespace {

using Json = nlohmann::json;

// How one member is read; false when the JSON value has the wrong kind.
using Reader = std::function<bool(const Json&, GameSettings&)>;

// The pointer to member is copied into the lambda and applied to the object passed in, so one
// factory serves all the fields of its type.
Reader Bool(bool GameSettings::*field) {
  return [field](const Json& j, GameSettings& s) {
    if (!j.is_boolean()) return false;
    s.*field = j.get<bool>();
    return true;
  };
}

// A number with a decimal point is refused even when it is whole: 86400 is read, 86400.0 is not.
template <class Int>
Reader Integer(Int GameSettings::*field) {
  return [field](const Json& j, GameSettings& s) {
    if (!j.is_number_integer()) return false;
    s.*field = j.get<Int>();
    return true;
  };
}

Reader Text(std::string GameSettings::*field) {
  return [field](const Json& j, GameSettings& s) {
    if (!j.is_string()) return false;
    s.*field = j.get<std::string>();
    return true;
  };
}

Reader TextList(std::vector<std::string> GameSettings::*field) {
  return [field](const Json& j, GameSettings& s) {
    if (!j.is_array()) return false;
    // The list is built aside, so a wrong element leaves the field as it was. An empty array is
    // accepted here; for the per-edition lists Validate refuses it later.
    std::vector<std::string> out;
    for (const Json& e : j) {
      if (!e.is_string()) return false;
      out.push_back(e.get<std::string>());
    }
    s.*field = std::move(out);
    return true;
  };
}

// `kind` ends the message "field ... must be ..." and has to agree with what the reader accepts.
struct Member {
  const char* name;
  Reader read;
  const char* kind;
};

// Built once, at the first call, so the pointers FromJson takes into it stay valid. Names match
// exactly, upper and lower case included.
const std::vector<Member>& Members() {
  static const std::vector<Member> members = {
      {"isTest", Bool(&GameSettings::isTest), "a boolean"},
      {"isTestServerLocal", Bool(&GameSettings::isTestServerLocal), "a boolean"},
      {"showLog", Bool(&GameSettings::showLog), "a boolean"},
      {"isTestIAP", Bool(&GameSettings::isTestIAP), "a boolean"},
      {"ignoreWatchAds", Bool(&GameSettings::ignoreWatchAds), "a boolean"},
      {"gameProviderType",
       [](const Json& j, GameSettings& s) {
         // Whether the number is an edition is left to Validate, so a 7 is refused there, with a
         // message that lists the editions.
         if (!j.is_number_integer()) return false;
         s.gameProviderType = static_cast<GameProviderType>(j.get<int>());
         return true;
       },
       "an integer"},
      {"timeSecondsInDay", Integer(&GameSettings::timeSecondsInDay), "an integer"},
      {"limitCampaignMap", Integer(&GameSettings::limitCampaignMap), "an integer"},
      {"gameId", Integer(&GameSettings::gameId), "an integer"},
      {"emailSupport", Text(&GameSettings::emailSupport), "a string"},
      {"discordUrl", Text(&GameSettings::discordUrl), "a string"},
      {"storeLinkScheme", Text(&GameSettings::storeLinkScheme), "a string"},
      {"storeSigningKey", Text(&GameSettings::storeSigningKey), "a string"},
      {"pcEditionTag", Text(&GameSettings::pcEditionTag), "a string"},
      {"serverUrlProductions", TextList(&GameSettings::serverUrlProductions), "a list of strings"},
      {"serverUrlSandboxs", TextList(&GameSettings::serverUrlSandboxs), "a list of strings"},
      {"serverUrlLocals", TextList(&GameSettings::serverUrlLocals), "a list of strings"},
      {"serverGiftCodeProduction", TextList(&GameSettings::serverGiftCodeProduction), "a list of strings"},
      {"serverGiftCodeSandboxs", TextList(&GameSettings::serverGiftCodeSandboxs), "a list of strings"},
      {"serverGiftCodeLocals", TextList(&GameSettings::serverGiftCodeLocals), "a list of strings"},
      {"clientKeys", TextList(&GameSettings::clientKeys), "a list of strings"},
      {"mediationAppKeys", TextList(&GameSettings::mediationAppKeys), "a list of strings"},
      {"attributionDevKeys", TextList(&GameSettings::attributionDevKeys), "a list of strings"},
      {"attributionAppIds", TextList(&GameSettings::attributionAppIds), "a list of strings"},
      {"version", Text(&GameSettings::version), "a string"},
      {"versionCode", Integer(&GameSettings::versionCode), "an integer"},
      {"tournamentVersionCode", Integer(&GameSettings::tournamentVersionCode), "an integer"},
      {"testVersion", Integer(&GameSettings::testVersion), "an integer"},
      {"ForceTimePlayAITournament", Bool(&GameSettings::ForceTimePlayAITournament), "a boolean"},
      {"ForceTroopClothSets", Integer(&GameSettings::ForceTroopClothSets), "an integer"},
      {"ForceFullSkillTalent", Bool(&GameSettings::ForceFullSkillTalent), "a boolean"},
      {"ForceMapTournament", Integer(&GameSettings::ForceMapTournament), "an integer"},
  };
  return members;
}

}  // namespace

std::optional<GameSettings> GameSettings::FromJson(const Json& json, std::string& error) {
  if (!json.is_object()) {
    error = "the settings are not a JSON object";
    return std::nullopt;
  }
  // Starts from the defaults of the class, so an absent key is no error here: without
  // limitCampaignMap the field stays 0, which Validate refuses.
  GameSettings settings;
  for (const auto& [key, value] : json.items()) {
    // The empty check comes first because front() must not be called on an empty string; an empty
    // key is reported as an unknown field.
    if (!key.empty() && key.front() == '_') continue;  // "_comment" and the like
    const Member* member = nullptr;
    for (const Member& m : Members())
      if (key == m.name) member = &m;
    if (!member) {
      engine::Debug::LogWarning("[Setup] Settings: unknown field " + key + " ignored");
      continue;
    }
    // Integers that do not fit their field land here too, as a type error.
    bool ok = false;
    try {
      ok = member->read(value, settings);
    } catch (const nlohmann::json::exception&) {
      ok = false;
    }
    if (!ok) {
      // Names the field and the kind wanted but not the value, which may be a key. The fields read
      // so far are dropped with `settings`.
      error = "field " + key + " must be " + member->kind;
      return std::nullopt;
    }
  }
  return settings;
}

std::optional<std::string> GameSettings::Validate() const {
  const int edition = static_cast<int>(gameProviderType);
  // Has to come first: the edition is the index into every list below.
  if (edition < 0 || edition > static_cast<int>(GameProviderType::ANDROID_PREMIUM))
    return "gameProviderType " + std::to_string(edition) + " is not an edition (0 ANDROID, 1 IOS, 2 ANDROID_PREMIUM)";
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"serverUrlProductions", &serverUrlProductions},
      {"serverUrlSandboxs", &serverUrlSandboxs},
      {"serverUrlLocals", &serverUrlLocals},
      {"serverGiftCodeProduction", &serverGiftCodeProduction},
      {"serverGiftCodeSandboxs", &serverGiftCodeSandboxs},
      {"serverGiftCodeLocals", &serverGiftCodeLocals},
      {"clientKeys", &clientKeys},
      {"mediationAppKeys", &mediationAppKeys},
      {"attributionDevKeys", &attributionDevKeys},
      {"attributionAppIds", &attributionAppIds},
  };
  for (const auto& [name, list] : lists) {
    // A list must reach the edition and hold text there; gaps for other editions are allowed. For
    // edition 1, {"", "x"} passes while {"x"} is too short.
    if (static_cast<int>(list->size()) <= edition || (*list)[static_cast<size_t>(edition)].empty())
      return std::string(name) + " has no entry for edition " + std::to_string(edition) + " (" +
             GameProviderTypeName(gameProviderType) + ")";
  }
  if (timeSecondsInDay <= 0) return "timeSecondsInDay must be above 0";
  if (limitCampaignMap <= 0) return "limitCampaignMap must be above 0";
  return std::nullopt;
}

std::optional<GameSettings> GameSettings::Load(std::string* error, std::string_view path) {
  // The single way out for a failure. The line is logged before it is moved to the caller's
  // string.
  auto fail = [&](const std::string& why) -> std::optional<GameSettings> {
    std::string line = "[Setup] Settings " + std::string(path) + ": " + why + "; the game cannot start";
    engine::Debug::LogError(line);
    if (error) *error = std::move(line);
    return std::nullopt;
  };
  const engine::JsonAsset* asset = engine::Resources::Load<engine::JsonAsset>(path);
  if (!asset) return fail("missing or not valid JSON");
  std::string why;
  std::optional<GameSettings> settings = FromJson(asset->json(), why);
  if (!settings) return fail(why);
  if (auto broken = settings->Validate()) return fail(*broken);
  // A caller may reuse its string, so a success leaves no older message in it.
  if (error) error->clear();
  return settings;
}
