// The character view through the real binary: from the home screen the artifact button opens the Hunter,
// ten skill steps bought with coins raise its skill a level, the Demeter set is bought and worn, and the
// next campaign battle fields a Hunter in that set with the raised skill. A set sold in the local store
// is bought from its detail, worn at once, and still owned and worn after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace characterviewruntest {

using namespace gamerun::drive;

using Json = nlohmann::json;
namespace fs = std::filesystem;
// Written without a slash at the end, so the paths built from it start their own part with one, as
// in kView + "/Back".
const std::string kView = "MenuSceneManager/PanelCharView";

// The tests here work in rounds on one data folder: a scripted run of the game, a check of its
// answers, then a check of the save it left behind. A later run starts from that save, so the
// order of the runs matters, and a battle run shows whether what the menu stored reaches the
// fight.
class CharacterViewRunTest : public gamerun::GameRunTest {
 protected:
  // Parses without exceptions: broken or empty text gives a discarded value, for which is_object()
  // is false. Each call reads the file anew, so a copy taken before a run has to be fetched again
  // after it.
  gamerun::Json Save() { return gamerun::Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"), nullptr, false); }
};


// Picks the first component of a Get answer that has the given field, so a test needn't know the
// order of the components. With no components or no match it returns a null Json; value() throws
// on null, so a caller unsure of the match checks is_object() first, as the second test does with
// "setType".
Json Component(const Json& answer, const std::string& field) {
  if (!answer.contains("components")) return nullptr;
  for (const Json& c : answer["components"])
    if (c.contains(field)) return c;
  return nullptr;
}

// One run buys the skill steps and the set, the save is checked, and a second run fights with it.
// The same purchase is thus seen on screen, in the file and on the battle's unit.
TEST_F(CharacterViewRunTest, ASkillBoughtAndASetWornInTheViewAreWhatTheNextBattleFields) {
  // A first visit makes the save, past the guide so its greeting takes no taps; the player then holds the
  // coins of a few dozen stages.
  ASSERT_NO_FATAL_FAILURE(WriteGuideDoneSave());
  gamerun::Json save = Save();
  ASSERT_TRUE(save.is_object());
  // Ten skill steps of 50 coins and the Demeter set, whatever it costs.
  const gamerun::Json sets = gamerun::Json::parse(gamerun::ReadAll(fs::path(MB_SOURCE_DIR) / "resources/GodEquipmentData.json"));
  // The price comes from the game's own data, so a new price needs no change here. The check below
  // ties entry 0 to id 1, the number later expected in the save and as the unit's setType.
  const int price = sets["equipmentSets"][0]["price"];
  ASSERT_EQ(sets["equipmentSets"][0]["equipment"], 1);
  // 500 pays for ten steps at 50 and price for the set; the last 100 should be left over, which
  // the check on the saved money relies on.
  save["money"] = 500 + price + 100;
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // game starts and reads it.
  std::ofstream(dataDir / "PlayerRoammingData.json") << save.dump();

  std::vector<Json> commands{Wait(30), {{"cmd", "wait_for"}, {"path", "Panels/Loading"}, {"active", false}},
                             Wait(60), Tap("MenuSceneManager/PanelHome/Buttons/Artifact"), Wait(60),
                             Get(kView + "/Header/Name"), Tap(kView + "/Panel/Tabs/Skill")};  // 0..6
  // Adds twenty commands, which take the places 7 to 26; a different number of steps or waits
  // moves all the counts noted below.
  for (int i = 0; i < 10; ++i) {
    commands.push_back(Tap(kView + "/Panel/Groups/Skill/Skill0/Upgrade/Button"));
    commands.push_back(Wait(12));
  }
  commands.insert(commands.end(), {Get(kView + "/Panel/Groups/Skill/Skill0/Level/Text"),              // 27
                                   Get(kView + "/Panel/Groups/Skill/Skill0/ProgressText"),             // 28
                                   Tap(kView + "/Panel/Tabs/Artifact"),                                // 29
                                   Tap(kView + "/Panel/Groups/Artifact/Content/God/Items/Item0"), Wait(10),  // 30, 31
                                   Get(kView + "/Panel/Groups/Artifact/Detail/Name"),                  // 32
                                   Tap(kView + "/Panel/Groups/Artifact/Detail/Buttons/Unlock"), Wait(30),
                                   Get(kView + "/Panel/Groups/Artifact/Content/God/Items/Item0/Equipped"),   // 35
                                   Tap(kView + "/Back"), Wait(60), {{"cmd", "quit"}}});
  // A save without play time opens with the intro, which ends by itself; the answers counted above follow it.
  const std::vector<Json> intro{Wait(10),
                                {{"cmd", "wait_for"}, {"path", "Canvas-Cinematic"}, {"active", false}, {"timeout", 60}}};
  // Put in front only now, so that the counts above can start after the intro. The same two
  // answers are cut off again before a[5] and the others are read.
  commands.insert(commands.begin(), intro.begin(), intro.end());
  gamerun::RunResult r = Drive(commands);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<Json> a = r.answers();
  // One answer for each command, quit included. Without this check a lost answer would shift the
  // places and compare the wrong texts.
  ASSERT_EQ(a.size(), commands.size()) << r.out;
  for (const Json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  a.erase(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(intro.size()));
  EXPECT_EQ(a[5].value("text", ""), "Hunter") << "the artifact button opens the first troop";
  EXPECT_EQ(a[27].value("text", ""), "2") << "ten steps make the next level (levels show from 1)";
  EXPECT_EQ(a[28].value("text", ""), "10/60");
  EXPECT_EQ(a[32].value("text", ""), "DEMETER");
  EXPECT_EQ(a[35].value("activeSelf", false), true) << "bought and worn";
  save = Save();
  // 500 + price + 100, less ten times 50 and less the price, leaves 100. A missing field gives -1
  // and fails too.
  EXPECT_EQ(save.value("money", -1), 100);
  EXPECT_EQ(save["units"][1]["equipedCostume"], 1);
  // The save keeps the steps bought, not the level: ten steps are stored as 10, shown as level 2
  // and reach the battle as skillLevel 1, which counts from 0.
  EXPECT_EQ(save["units"][1]["00"][0], 10);

  gamerun::RunResult battle = Drive({{{"cmd", "wait_for"}, {"path", "UnitManager/Hunter"}, {"active", true}, {"timeout", 120}},
                                     Get("UnitManager/Hunter"), {{"cmd", "quit"}}},
                                    {"--battle", "0:1:0", "--autoplay", "--seed", "1"});
  ASSERT_EQ(battle.exitCode, 0) << battle.err;
  a = battle.answers();
  // Only the first two answers are needed, the wait and the Get, so the check asks for at least
  // two rather than an exact number.
  ASSERT_GE(a.size(), 2u) << battle.out;
  ASSERT_TRUE(a[1].value("ok", false)) << a[1].dump();
  EXPECT_EQ(Component(a[1], "teamIndex").value("teamIndex", -1), 1) << "the player's Hunter";
  EXPECT_EQ(Component(a[1], "skillLevel").value("skillLevel", -1), 1);
  EXPECT_EQ(Component(a[1], "setType").value("setType", -1), 1) << "in the Demeter set";
}

TEST_F(CharacterViewRunTest, ASetBoughtInTheLocalStoreIsWornAndStillOwnedAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(WriteGuideDoneSave());
  const std::string item = kView + "/Panel/Groups/Artifact/Content/Human/Items/Item0";  // SunTzu, store only
  const std::string detail = kView + "/Panel/Groups/Artifact/Detail";
  // Seven commands from the start of the game to the open view. Both the buying run and the
  // restart begin with them, so the places of later answers are counted from the size of this
  // list.
  const std::vector<Json> toView{Wait(10),
                                 {{"cmd", "wait_for"}, {"path", "Canvas-Cinematic"}, {"active", false}, {"timeout", 60}},
                                 Wait(30),
                                 {{"cmd", "wait_for"}, {"path", "Panels/Loading"}, {"active", false}},
                                 Wait(60),
                                 Tap("MenuSceneManager/PanelHome/Buttons/Artifact"),
                                 Wait(60)};
  std::vector<Json> commands = toView;
  // The base for the "+n" marks below: with seven commands before it, +3 is answer 10.
  const size_t first = commands.size();
  commands.insert(commands.end(), {Get(item + "/Lock"),                                   // +0
                                   Tap(item), Wait(10),                                   // +1, +2
                                   Get(detail + "/Name"),                                 // +3
                                   Get(detail + "/Buttons/Unlock"),                       // +4
                                   Get(detail + "/Buttons/UnlockIAP/Text - Price"),       // +5
                                   Tap(detail + "/Buttons/UnlockIAP"),                    // +6
                                   Wait(75),  // the store answers a second later, takes the acknowledgement a second after
                                   Get("SetupSceneManager/PopupMessage/Content/Gifts/Title"),  // +8
                                   Tap("SetupSceneManager/PopupMessage/Content/Single"), Wait(30),
                                   Get(item + "/Lock"), Get(item + "/Equipped"),          // +11, +12
                                   Tap(item), Wait(10),
                                   Get(detail + "/Buttons/UnlockIAP"), Get(detail + "/Buttons/Equip"),  // +15, +16
                                   Wait(30), {{"cmd", "quit"}}});
  gamerun::RunResult r = Drive(commands, {"--store", "local"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<Json> a = r.answers();
  ASSERT_EQ(a.size(), commands.size()) << r.out;
  for (size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(a[i].value("ok", false)) << i << ": " << a[i].dump();
  // The default given to value() is the one that fails the check: false where true is expected and
  // true where false is. An answer without the field therefore can't pass.
  EXPECT_TRUE(a[first + 0].value("activeSelf", false)) << "locked before";
  EXPECT_EQ(a[first + 3].value("text", ""), "SUNTZU");
  EXPECT_FALSE(a[first + 4].value("activeSelf", true)) << "not for coins";
  EXPECT_EQ(a[first + 5].value("text", ""), "4,99 €");
  EXPECT_EQ(a[first + 8].value("text", ""), "<b>Purchase complete.</b>\nSunTzu Hunter Armour");
  EXPECT_FALSE(a[first + 11].value("activeSelf", true)) << "owned";
  EXPECT_TRUE(a[first + 12].value("activeSelf", false)) << "and worn";
  EXPECT_FALSE(a[first + 15].value("activeSelf", true)) << "nothing left to buy";
  EXPECT_FALSE(a[first + 16].value("activeSelf", true)) << "already worn";
  // The set's id, which has to be the same in the save's worn and unlocked fields and in the
  // battle unit's setType.
  const int china = 6;
  Json save = Save();
  EXPECT_EQ(save["units"][1]["equipedCostume"], china);
  // Compares the whole list, so a second entry for the same set would fail as well as a missing
  // one.
  EXPECT_EQ(save["units"][1]["unlockedCostumes"], Json::array({china}));
  EXPECT_EQ(save["01"]["06"].size(), 1u) << "one transaction recorded";

  // A restart on the same data folder, the store on again: still owned and worn, not granted again.
  std::vector<Json> again = toView;
  // Nothing is tapped on the set this time: the lock and the worn mark must come from what the
  // first run stored.
  again.insert(again.end(), {Get(item + "/Lock"), Get(item + "/Equipped"), {{"cmd", "quit"}}});
  r = Drive(again, {"--store", "local"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  a = r.answers();
  ASSERT_EQ(a.size(), again.size()) << r.out;
  EXPECT_FALSE(a[toView.size()].value("activeSelf", true)) << "owned after the restart";
  EXPECT_TRUE(a[toView.size() + 1].value("activeSelf", false)) << "worn after the restart";
  save = Save();
  EXPECT_EQ(save["units"][1]["unlockedCostumes"], Json::array({china}));
  // Still one transaction: had the store's second start recorded the purchase again, the size
  // would be 2.
  EXPECT_EQ(save["01"]["06"].size(), 1u);

  // And the next battle's Hunter wears it.
  gamerun::RunResult battle = Drive({{{"cmd", "wait_for"}, {"path", "UnitManager/China_Hunter"}, {"active", true}, {"timeout", 120}},
                                     Get("UnitManager/China_Hunter"), {{"cmd", "quit"}}},
                                    {"--battle", "0:1:0", "--autoplay", "--seed", "1"});
  ASSERT_EQ(battle.exitCode, 0) << battle.err;
  a = battle.answers();
  ASSERT_GE(a.size(), 2u) << battle.out;
  ASSERT_TRUE(a[1].value("ok", false)) << a[1].dump();
  // Kept and checked as an object first, so that a unit without a set fails with its dump instead
  // of an exception from value().
  const Json set = Component(a[1], "setType");
  ASSERT_TRUE(set.is_object()) << a[1].dump();
  EXPECT_EQ(Component(a[1], "teamIndex").value("teamIndex", -1), 1) << "the player's Hunter, in the set's own look";
  EXPECT_EQ(set.value("setType", -1), china) << "in the SunTzu set";
}

}  // namespace characterviewruntest
