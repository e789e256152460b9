/*
 * Checks which settings are accepted and how a refusal is reported. A table changes one valid
 * document at a time and runs it through parsing and then Validate; the load tests go through the
 * resource file and the log; the last test reads the file in the source tree. Together they
 * separate errors of kind, found in the JSON, from errors of content, such as a list with no entry
 * for the chosen edition.
 */
#include "core/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;
using coretest::FixtureSettings;

std::optional<GameSettings> Parse(const nlohmann::json& j, std::string& error) {
  return GameSettings::FromJson(j, error);
}

TEST(GameSettingsTest, RulesThatRefuseSettings) {
  struct Row {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* error;  // empty: accepted
  };
  const std::vector<Row> rows = {
      {"fixture", [](nlohmann::json&) {}, ""},
      {"list too short for the edition",
       [](nlohmann::json& j) {
         // Edition 1 reads index 1, but the list holds only index 0. The same list would do for
         // edition 0.
         j["gameProviderType"] = 1;
         j["mediationAppKeys"] = {"m-0"};
       },
       "mediationAppKeys has no entry for edition 1 (IOS)"},
      {"empty entry", [](nlohmann::json& j) { j["serverUrlLocals"][0] = ""; }, "serverUrlLocals has no entry for edition 0"},
      {"missing list", [](nlohmann::json& j) { j.erase("clientKeys"); }, "clientKeys has no entry for edition 0"},
      {"edition outside the enumeration", [](nlohmann::json& j) { j["gameProviderType"] = 3; }, "gameProviderType 3 is not an edition"},
      {"day of zero seconds", [](nlohmann::json& j) { j["timeSecondsInDay"] = 0; }, "timeSecondsInDay must be above 0"},
      {"wrong kind", [](nlohmann::json& j) { j["isTest"] = "yes"; }, "field isTest must be a boolean"},
      {"list of numbers", [](nlohmann::json& j) { j["clientKeys"] = {1, 2, 3}; }, "field clientKeys must be a list of strings"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A fresh copy for each row, so one row's change does not reach the next.
    nlohmann::json j = FixtureSettings();
    r.change(j);
    std::string error;
    std::optional<GameSettings> s = Parse(j, error);
    // Both stages end in one text: the parse error if there is no object, otherwise Validate's
    // message, or an empty string when it has none. The table therefore does not fix which stage
    // refuses.
    std::string problem = s ? s->Validate().value_or("") : error;
    if (std::string(r.error).empty()) {
      // Needs its own branch, because searching for an empty string succeeds in any text and would
      // accept every problem.
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(r.error), std::string::npos) << problem;
    }
  }
}

using GameSettingsLoadTest = CoreFixture;

TEST_F(GameSettingsLoadTest, FailureIsOneSetupErrorEvenWithLoggingOff) {
  // Turned off on purpose: this error has to reach the log past the switch, and exactly once.
  Log::SetMode(false);
  nlohmann::json j = FixtureSettings();
  j["clientKeys"] = nlohmann::json::array();
  WriteSettings(j);
  std::string error;
  EXPECT_FALSE(GameSettings::Load(&error).has_value());
  EXPECT_EQ(logs.Count("[Setup] Settings settings/GameSettings: clientKeys has no entry"), 1);
  EXPECT_NE(error.find("the game cannot start"), std::string::npos);
}

TEST_F(GameSettingsLoadTest, MissingFileIsRefused) {
  std::string error;
  // The path is given without an extension and appears like that in the message. A missing file
  // and broken JSON share one text.
  EXPECT_FALSE(GameSettings::Load(&error, "settings/Nothing").has_value());
  EXPECT_NE(error.find("[Setup] Settings settings/Nothing: missing or not valid JSON"), std::string::npos);
}

// The shipped file: valid for its edition, and no test switches left on.
TEST(GameSettingsReleaseTest, ShippedSettingsAreValidReleaseSettings) {
  // Read straight from the source tree and without the fixture, whose temp resources root holds a
  // different settings file.
  std::ifstream in(std::filesystem::path(MB_SOURCE_DIR) / "resources/settings/GameSettings.json");
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off a syntax error gives a discarded value, which the next check
  // reports as an ordinary failure.
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  std::string error;
  std::optional<GameSettings> s = GameSettings::FromJson(j, error);
  ASSERT_TRUE(s.has_value()) << error;
  EXPECT_EQ(s->Validate(), std::nullopt);
  EXPECT_FALSE(s->isTest);
  EXPECT_FALSE(s->isTestIAP);
  EXPECT_FALSE(s->ignoreWatchAds);
  EXPECT_FALSE(s->showLog);
  EXPECT_EQ(s->ForceMapTournament, -1);
  // Every edition is served, not only the one in use.
  for (int edition = 0; edition <= 2; ++edition) {
    // Only the edition changes; Validate then looks up that index in the lists, so an entry
    // missing for an edition not in use is still found.
    s->gameProviderType = static_cast<GameProviderType>(edition);
    EXPECT_EQ(s->Validate(), std::nullopt) << edition;
  }
}

}  // namespace
