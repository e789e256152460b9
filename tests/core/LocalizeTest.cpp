/*
 * Checks the text formatter and the localisation layer that sits on it. The first two tests hand
 * pattern tables straight to TextFormat. The fixture tests write small English and French tables
 * to disk, load them into the service behind GameLocalize, and read the texts back through the
 * lookup calls and through label components. The service and the player prefs outlive a single
 * test, so the fixture resets the prefs and selects English each time. Missing terms and bad
 * formats show up as log lines, so tests clear the captured log before they count or look for
 * them.
 */
#include "core/GameLocalize.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/LocalizedText.h"
#include "core/ScriptLocalization.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/io/PlayerPrefs.h"
#include "platform/localisation/Localization.h"
#include "platform/localisation/TextFormat.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;
using platform::FormatArg;
using platform::TextFormat;

// Leaves out the error argument, so a refused pattern shows here just as an empty optional.
std::optional<std::string> Format(std::string_view pattern, std::vector<FormatArg> args) {
  return TextFormat::Format(pattern, args);
}

// Rows may pass arguments that the pattern never uses, as "{1:0.0}" does with "unused", or use one
// argument twice, as "{0}{0}" does. Neither is an error.
TEST(LocalizeFormatTest, PatternsThatFormat) {
  struct Row {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
  };
  // The rounding rows use 2.25, 0.125 and 2.5, which binary floating point holds exactly, so they
  // are true halves and pin the rounding direction: 2.3, 0.13 and 3. With -0.01 the result rounds
  // to zero and loses its sign. Alignment counts the whole field: {0,5} puts four spaces before
  // the 7, while {1,-3} puts two after the 8.
  const Row rows[] = {
      {"{0}:{1}", {7, "x"}, "7:x"},
      {"{0:00}:{1:00}:{2:00}", {5, 61, 0}, "05:61:00"},
      {"{1:0.0}", {"unused", 2.25}, "2.3"},  // exact halves round away from zero
      {"{0:0.0}", {3}, "3.0"},
      {"{0:00}", {5.6}, "06"},
      {"{0:0.##}", {1.5}, "1.5"},
      {"{0:0.##}", {2.0}, "2"},
      {"{0:#.##}", {0.5}, ".5"},
      {"{0:#,##0}", {1234567}, "1,234,567"},
      {"{0:N1}", {1234.56}, "1,234.6"},
      {"{0:N0}", {-1234}, "-1,234"},
      {"{0:F2}", {0.125}, "0.13"},
      {"{0:F0}", {2.5}, "3"},
      {"{0:D3}", {7}, "007"},
      {"{0:D3}", {-7}, "-007"},
      {"{0:0.0}", {-0.01}, "0.0"},
      {"{0}", {0.3f}, "0.3"},
      {"{0}", {0.1}, "0.1"},
      {"{0}", {1e20}, "1E+20"},
      {"{0}", {1.5e-7}, "1.5E-07"},
      {"{0}", {true}, "True"},
      {"{0:00}", {"text ignores formats"}, "text ignores formats"},
      {"{0,5}|{1,-3}|", {7, 8}, "    7|8  |"},
      {"{{{0}}}", {1}, "{1}"},
      {"no items at all", {}, "no items at all"},
      {"{0}{0}", {"ab"}, "abab"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pattern);
    std::optional<std::string> out = Format(r.pattern, r.args);
    // Dereferencing an empty optional is undefined, so a refused pattern has to end the test here,
    // before the comparison.
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, r.expected);
  }
}

// A refusal has two parts, and both are checked: the result is empty and the error string gets a
// message.
TEST(LocalizeFormatTest, BadPatternsAreRefused) {
  struct Row {
    const char* pattern;
    std::vector<FormatArg> args;
  };
  const Row rows[] = {
      {"{2}", {1, 2}},           // no third argument
      {"{0", {1}},               // unterminated
      {"a } b", {}},             // lone closing brace
      {"{x}", {1}},              // no index
      {"{}", {1}},               // no index
      {"{100}", {1}},            // index beyond the limit
      {"{0,}", {1}},             // alignment without digits
      {"{0,99999}", {1}},        // alignment beyond the limit
      {"{0:Z9}", {1}},           // unknown standard format
      {"{0:D2}", {1.5}},         // D needs a whole number
      {"{0:0.0%}", {1}},         // percent is not supported
      {"{0:F99}", {1}},          // precision beyond the limit
      {"{0:G3}", {1}},           // G takes no precision
      {"{0:0,.}", {1}},          // scaling comma
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pattern);
    // Declared inside the loop so that a message left by one row cannot satisfy the check for the
    // next.
    std::string error;
    EXPECT_FALSE(TextFormat::Format(r.pattern, r.args, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

// Gives each test the same two languages, with English current and an empty log. The French table
// is deliberately thinner than the English one, so the fallback can be seen at work.
class LocalizeTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Has to come before LoadFolder, because a load comes back in the language chosen last; a
    // choice kept from another test would otherwise leak into this one.
    engine::PlayerPrefs::Reset();
    // ui/bad_format asks for {2}, which the tests never supply. The item name keys end in two
    // numbers: BaseItem(12, 1, ItemType::Artifact) is looked up as ui/item_name_4_12, so 4 stands
    // for the type and 12 is the item's first argument. Coin and Crystal items use 0 as the last
    // number.
    WriteResource("Localization/English.json", R"({
      "language": "English", "code": "en",
      "terms": {
        "ui/loading": "Loading...",
        "ui/easy": "Easy", "ui/normal": "Normal", "ui/hard": "Hard",
        "ui/only_english": "Only in English",
        "ui/empty_in_french": "Filled in English",
        "ui/reward_quantity_format": "x{0} {1}",
        "ui/bad_format": "{0} and {2}",
        "ui/item_name_0_0": "Coin",
        "ui/item_name_26_0": "Crystal",
        "ui/item_name_4_12": "Hat",
        "CLAIM": "CLAIM"
      }})");
    // Covers three cases against English: a translated term, a term present but blank, and terms
    // left out altogether. The reward format swaps its placeholders to show that word order
    // belongs to the table.
    WriteResource("Localization/French.json", R"({
      "language": "French", "code": "fr",
      "terms": {"ui/loading": "Chargement...", "ui/empty_in_french": "", "ui/item_name_0_0": "Pièce",
                "ui/reward_quantity_format": "{1} x{0}"}})");
    // Has no "language" entry and no terms. The loader must skip it and still report success for
    // the folder.
    WriteResource("Localization/Broken.json", R"({"code": "xx", "terms": {}})");
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against
    // half-loaded tables.
    ASSERT_TRUE(service().LoadFolder("Localization"));
    service().SetCurrentLanguage("English");
    // Drops whatever loading and the language switch logged, so tests can expect an empty log from
    // here on.
    logs.Clear();
  }
  void TearDown() override {
    engine::PlayerPrefs::Reset();
    CoreFixture::TearDown();
  }
  platform::Localization& service() { return GameLocalize::Service(); }
};

// Broken.json leaves no trace in the names or the codes, and the two lists stay parallel: index 0
// is English and en, index 1 is French and fr.
TEST_F(LocalizeTest, TablesLoadInFileOrderAndSkipBrokenOnes) {
  EXPECT_EQ(service().languageNames(), (std::vector<std::string>{"English", "French"}));
  EXPECT_EQ(service().languageCodes(), (std::vector<std::string>{"en", "fr"}));
  EXPECT_EQ(service().fallbackLanguage(), "English");
  EXPECT_TRUE(service().HasLanguage("French"));
  EXPECT_FALSE(service().HasLanguage("Broken"));
}

TEST_F(LocalizeTest, LookupUsesTheCurrentLanguageThenTheFallback) {
  ASSERT_TRUE(service().SetCurrentLanguage("French"));
  EXPECT_EQ(GameLocalize::GetText("ui/loading"), "Chargement...");
  // GetTextUI takes the term without its "ui/" prefix and reaches the same entry as the line
  // above.
  EXPECT_EQ(GameLocalize::GetTextUI("loading"), "Chargement...");
  EXPECT_EQ(GameLocalize::GetText("ui/only_english"), "Only in English");
  // A blank translation counts as missing, so the English text is used instead of an empty string.
  EXPECT_EQ(GameLocalize::GetText("ui/empty_in_french"), "Filled in English");
  EXPECT_EQ(ScriptLocalization::ui::loading(), "Chargement...");
  EXPECT_EQ(ScriptLocalization::CLAIM(), "CLAIM");
  // Falling back is normal operation and must not log; a line is due when no language has the
  // term.
  EXPECT_TRUE(logs.lines.empty());
}

TEST_F(LocalizeTest, UnknownTermGivesEmptyTextAndOneLineNamingIt) {
  EXPECT_EQ(GameLocalize::GetText("ui/no_such_term"), "");
  ASSERT_EQ(logs.lines.size(), 1u);
  // Searching backwards from position 0 can match at the start only, which makes this a prefix
  // test.
  EXPECT_EQ(logs.lines[0].text.rfind("[Localize] ", 0), 0u);
  EXPECT_NE(logs.lines[0].text.find("ui/no_such_term"), std::string::npos);
  logs.Clear();
  // The missing term is reported once. The two arguments must not lead to a second line about
  // formatting the empty text.
  EXPECT_EQ(GameLocalize::GetTextFormat("ui/no_such_term", 1, 2), "");
  EXPECT_EQ(logs.lines.size(), 1u);
}

TEST_F(LocalizeTest, LanguageChoiceIsCheckedAndRemembered) {
  // The revision tells users of the service that the language has changed. A refused name must
  // leave it alone, and a real switch must raise it.
  unsigned revision = service().revision();
  EXPECT_FALSE(service().SetCurrentLanguage("Klingon"));
  EXPECT_EQ(service().currentLanguage(), "English");
  EXPECT_TRUE(logs.Has("[Localize] Unknown language: Klingon"));
  EXPECT_EQ(service().revision(), revision);

  ASSERT_TRUE(service().SetCurrentLanguage("French"));
  EXPECT_EQ(service().currentLanguageCode(), "fr");
  EXPECT_GT(service().revision(), revision);
  // A fresh load (next start) comes back in the chosen language.
  ASSERT_TRUE(service().LoadFolder("Localization"));
  EXPECT_EQ(service().currentLanguage(), "French");
}

TEST_F(LocalizeTest, FormatFailureLogsAndGivesTheUnformattedText) {
  // Two arguments fill indexes 0 and 1, so {2} has nothing to take. The caller gets the raw
  // pattern back, not an empty string, and the log names the term.
  EXPECT_EQ(GameLocalize::GetTextFormat("ui/bad_format", 1, 2), "{0} and {2}");
  EXPECT_TRUE(logs.Has("[Localize] Text format error: ui/bad_format"));
  logs.Clear();
  // StringFormat takes the pattern itself, not a term, but fails the same way: one log line and
  // the pattern unchanged.
  EXPECT_EQ(GameLocalize::StringFormat("{0} of {1}", 3), "{0} of {1}");
  EXPECT_EQ(logs.lines.size(), 1u);
  EXPECT_EQ(GameLocalize::StringFormat("{0} of {1:00}", 3, 4), "3 of 04");
}

TEST_F(LocalizeTest, RewardLinesAndItemNames) {
  // The quantity is argument 0 and the item name argument 1. "x{0} {1}" gives "x300 Coin", and the
  // French "{1} x{0}" gives "Pièce x300" from the same call.
  EXPECT_EQ(GameLocalize::GetRewardDescription(BaseItem(300, ItemType::Coin)), "x300 Coin");
  service().SetCurrentLanguage("French");
  EXPECT_EQ(GameLocalize::GetRewardDescription(BaseItem(300, ItemType::Coin)), "Pièce x300");
  service().SetCurrentLanguage("English");
  // An artifact is described by its name alone, without the quantity.
  EXPECT_EQ(GameLocalize::GetRewardDescription(BaseItem(12, 1, ItemType::Artifact)), "Hat");
  EXPECT_TRUE(logs.lines.empty());

  // A type without a description rule still gives its name, but logs the type; hence the check for
  // an empty log just before.
  EXPECT_EQ(GameLocalize::GetRewardDescription(BaseItem(5, ItemType::Crystal)), "Crystal");
  EXPECT_TRUE(logs.Has("[Localize] Not implement itemType: Crystal"));

  std::vector<BaseItem> two{BaseItem(1, ItemType::Coin), BaseItem(1, ItemType::Crystal)};
  // Lists put a newline after each entry, the last one included, so an empty list gives an empty
  // string and a single reward still ends in a newline.
  EXPECT_EQ(GameLocalize::GetItemName(two), "Coin\nCrystal\n");
  EXPECT_EQ(GameLocalize::GetItemName(std::vector<BaseItem>{}), "");
  EXPECT_EQ(GameLocalize::GetRewardDescription(std::vector<BaseItem>{BaseItem(2, ItemType::Coin)}), "x2 Coin\n");
}

TEST_F(LocalizeTest, QuestStageTexts) {
  // A plain number is always shown, and certain stages get a place name in brackets after it; 25
  // has none.
  EXPECT_EQ(GameLocalize::GetQuestStageDescription(25), "25");
  EXPECT_EQ(GameLocalize::GetQuestStageDescription(12), "12 (Troy)");
  EXPECT_EQ(GameLocalize::GetQuestStageDescription(26), "26 (Ithaca )");
  EXPECT_EQ(GameLocalize::GetQuestStageDescription(40), "40 (Marathon)");
  EXPECT_EQ(GameLocalize::GetQuestStageDescription(53), "53 (Thermopylae)");
  // The cast selects the handling for target types, where the number is not a stage: 9 and 11 give
  // difficulty words from the English table. 12 gives nothing here, though as a stage number it
  // gave "12 (Troy)".
  EXPECT_EQ(GameLocalize::GetQuestStageDescription(static_cast<QuestTargetType>(9)), "Easy");
  EXPECT_EQ(GameLocalize::GetQuestStageDescription(static_cast<QuestTargetType>(11)), "Hard");
  EXPECT_EQ(GameLocalize::GetQuestStageDescription(static_cast<QuestTargetType>(12)), "");
}

// None of these names is a term in the fixture's tables, and a failed lookup would log, so the
// empty log after the loop also shows that they do not depend on the tables.
TEST_F(LocalizeTest, ArtifactSetNamesAndBadges) {
  struct Row {
    int set;
    const char* name;
    const char* badge;
  };
  // The set values are not contiguous: they run up to 12 and resume at 1000. An empty badge is a
  // valid answer and logs nothing.
  const Row rows[] = {{0, "None", ""},           {1, "Demeter", ""},           {5, "Hades", "SR"},
                      {6, "SunTzu", ""},         {7, "Hermann", ""},           {8, "ElCid", "SR"},
                      {9, "Julius Caesar", "SR"}, {10, "JoanofArc", ""},        {11, "Halloween", "HOT"},
                      {12, "Christmas", "HOT"},  {1000, "Osiris", "NEW"},      {1001, "Takeda Shingen", "NEW"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.set);
    auto set = static_cast<TroopClothSets>(r.set);
    EXPECT_EQ(GameLocalize::GetTroopClothName(set), r.name);
    EXPECT_EQ(GameLocalize::GetClassTypeDescription(set), r.badge);
  }
  EXPECT_TRUE(logs.lines.empty());
  // 13 lies in the gap after 12. It gives an empty name and a log line, so it comes after the
  // check that the log is empty.
  EXPECT_EQ(GameLocalize::GetTroopClothName(static_cast<TroopClothSets>(13)), "");
  EXPECT_TRUE(logs.Has("[Localize] Not implement: Hourse"));
}

TEST_F(LocalizeTest, ShippedTablesLoadAndTheSecondLanguageOnlyUsesKnownTerms) {
  // Switches from the small tables written by SetUp to the real resource folder. The tables go
  // into a local Localization object, so the shared service keeps the fixture's languages.
  engine::Paths::SetResourcesRoot(std::string(MB_SOURCE_DIR) + "/resources");
  engine::Resources::Reset();
  platform::Localization shipped;
  ASSERT_TRUE(shipped.LoadFolder("Localization"));
  EXPECT_TRUE(logs.lines.empty());
  EXPECT_EQ(shipped.fallbackLanguage(), "English");
  ASSERT_TRUE(shipped.HasLanguage("French"));

  // Reads the raw JSON because a lookup through the service falls back to English and would hide
  // which file a key is in. A missing or malformed file makes parse throw, which fails the test.
  auto read = [](const char* file) {
    std::ifstream in(std::string(MB_SOURCE_DIR) + "/resources/Localization/" + file);
    return nlohmann::json::parse(in)["terms"];
  };
  nlohmann::json english = read("English.json"), french = read("French.json");
  // Checked in one direction only: a French key unknown to English is an error, but English may
  // have more keys, since the fallback covers them.
  for (auto it = french.begin(); it != french.end(); ++it) EXPECT_TRUE(english.contains(it.key())) << it.key();
  for (const char* term : {"ui/loading", "ui/easy", "ui/normal", "ui/hard", "ui/reward_quantity_format",
                           "ui/item_name_0_0", "ui/notice", "CLAIM", "STAGE"})
    EXPECT_TRUE(english.contains(term)) << term;
}

}  // namespace

namespace {

// A screen label: the Text's own words stand until the term is found, and follow the player's language.
TEST_F(LocalizeTest, LabelsShowTheirTermAndFollowALanguageSwitch) {
  // The term is assigned after AddComponent has returned, so the label can look it up no earlier
  // than that; the checks therefore wait for a Step.
  auto label = [](const char* term) {
    engine::GameObject* go = engine::GameObject::Create("Label");
    auto* text = go->AddComponent<engine::Text>();
    text->SetText("as drawn");
    go->AddComponent<LocalizedText>()->term = term;
    return text;
  };
  engine::Text* loading = label("ui/loading");
  engine::Text* english = label("ui/only_english");
  engine::Text* missing = label("ui/no_such_label");
  Step();
  EXPECT_EQ(loading->text(), "Loading...");
  EXPECT_EQ(english->text(), "Only in English");
  EXPECT_EQ(missing->text(), "as drawn") << "an unknown term keeps the drawn words";
  EXPECT_TRUE(logs.Has("[Localize] Term not found: ui/no_such_label"));

  ASSERT_TRUE(service().SetCurrentLanguage("French"));
  // Nothing tells the labels about the switch; one step is enough for them to notice it.
  Step();
  EXPECT_EQ(loading->text(), "Chargement...");
  EXPECT_EQ(english->text(), "Only in English") << "the fallback language fills what French lacks";
  logs.Clear();
  // The label with the unknown term makes this check work: looking it up again would log another
  // line, so three silent steps mean no repeated lookups.
  Step(3);
  EXPECT_TRUE(logs.lines.empty()) << "nothing is looked up again while the language stays";
}

}  // namespace
