// The chest, settings and profile screens through the real binary: the share reward's treasure chest
// opened on the chest stage and found in the save; the language switched to French and back with the
// home texts following; a graphics level kept over a restart; a cloud backup and restore.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace chestsettingsruntest {

using namespace gamerun::drive;

using Json = nlohmann::json;

// Ends with a slash, unlike a plain node path, so a button's name follows directly. Being a char
// pointer, it has to be turned into a std::string before + can join it to another literal.
const char* const kHome = "MenuSceneManager/PanelHome/Buttons/";
// The message box is shared by the share, backup, restore and purchase dialogs: "Yes" agrees to a
// question and "Single" closes a notice. An unclosed notice is still there when the next tap
// comes, so the scripts close each one before going on.
const char* const kMessage = "SetupSceneManager/PopupMessage/Content/";


// A test passes its steps to Drive, reads the replies through Answers and then looks at the file
// through Save. Drive adds opening commands in front and Answers drops their replies, so a test
// counts its answers from 0 at its own first step.
class ChestSettingsRunTest : public gamerun::GameRunTest {
 protected:
  // Each test starts as a new player past the guide, whose steps would take the taps.
  void SetUp() override {
    GameRunTest::SetUp();
    WriteGuideDoneSave();
  }

  // Sends the opening commands and then the test's own as one JSON object per line on the game's
  // standard input. The lists carry no quit command: the run is expected to end by itself with
  // exit code 0 when the input is used up. Adding or removing an opening command means changing
  // the 4 in Answers and the copy of the list in the last test.
  gamerun::RunResult Drive(std::vector<Json> commands) {
    std::vector<Json> all{Wait(10), WaitUntil("Canvas-Cinematic", false, 60), WaitUntil("Panels/Loading", false, 20),
                          WaitSeconds(1.5)};
    all.insert(all.end(), commands.begin(), commands.end());
    std::string input;
    for (const Json& c : all) input += c.dump() + "\n";
    return Spawn({MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--drive", "-"}, input);
  }
  // The answers after the home screen is reached.
  static std::vector<Json> Answers(const gamerun::RunResult& r) {
    std::vector<Json> a = r.answers();
    // A run that broke off early may have fewer than four answers, and begin() + 4 would then
    // point past the end. The empty list makes the test's size check fail with the output instead.
    return a.size() >= 4 ? std::vector<Json>(a.begin() + 4, a.end()) : std::vector<Json>{};
  }
  // Broken text gives a discarded value rather than an exception, so a test checks is_object()
  // before it trusts the fields.
  Json Save() const { return Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"), nullptr, false); }
};

// The chest comes from the share reward, so no store is needed. The result is looked at twice
// after the tap on Open: at about 0.4 s, when it must still be hidden, and about 2 s later, when
// it must show. The waits are part of what is tested and can't be shortened freely.
TEST_F(ChestSettingsRunTest, TheShareRewardsChestOpensOnTheStageAndItsRewardsAreSaved) {
  gamerun::RunResult r = Drive({
      Tap(std::string(kHome) + "Setting"), WaitSeconds(1), Tap("MenuSceneManager/PopupSetting/Content/Share"), WaitSeconds(1),
      Tap(std::string(kMessage) + "Yes"), WaitSeconds(2), Tap(std::string(kMessage) + "Single"), WaitSeconds(1),   // 0..7
      Tap("MenuSceneManager/PopupSetting/Content/Close"), WaitSeconds(1), Tap(std::string(kHome) + "Chest"), WaitSeconds(1),  // 8..11
      Tap("MenuSceneManager/PopupChestMain/Content/Treasure"), WaitSeconds(1),                                // 12, 13
      Get("MenuSceneManager/PanelTreasureChest/Open"), Tap("MenuSceneManager/PanelTreasureChest/Open"),  // 14, 15
      WaitSeconds(0.4), Get("MenuSceneManager/PanelTreasureChest/Result"), WaitSeconds(2),                           // 16..18
      Get("MenuSceneManager/PanelTreasureChest/Result"), Get("MenuSceneManager/PanelTreasureChest/Open"),  // 19, 20
      Get("MenuSceneManager/PanelTreasureChest/Stage/Background"),                                     // 21
      Tap("MenuSceneManager/PanelTreasureChest/Claim"), WaitSeconds(1.5),                                     // 22, 23
      Get("MenuSceneManager/PanelTreasureChest/Result"), Get("MenuSceneManager/PanelTreasureChest/BonusLine")});  // 24, 25
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> a = Answers(r);
  ASSERT_EQ(a.size(), 26u) << r.out;
  for (const Json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_EQ(a[14]["interactable"], true) << "the shared game gave one chest to open";
  EXPECT_EQ(a[17]["active"], false) << "no result while the chest punches";
  EXPECT_EQ(a[19]["active"], true) << "the rewards are shown";
  EXPECT_EQ(a[20]["interactable"], false) << "no chest left to open next";
  EXPECT_EQ(a[24]["active"], false) << "claimed: back to the idle chest";
  // Looks for the digit alone, so the wording around it may change.
  EXPECT_NE(a[25].value("text", "").find('9'), std::string::npos) << a[25].dump();
  const Json save = Save();
  ASSERT_TRUE(save.is_object());
  // The one chest given was used up; the default of -1 keeps a missing field from passing as 0.
  EXPECT_EQ(save.value("treasureChest", -1), 0);
  EXPECT_EQ(save.value("isFirstTimeRewarded", false), true);
  EXPECT_EQ(save["013"].value("02", -1), 1) << "one opening towards the bonus box";
  const int money = save.value("money", 0), exp = save.value("exp", 0);
  // Books are stored as a list of amounts, which are added up; an entry that is not a number
  // counts as 0.
  int books = 0;
  for (const Json& n : save.value("magicBookQtt", Json::array())) books += n.is_number() ? n.get<int>() : 0;
  // The test doesn't fix which kinds of reward the chest gives, so coins, experience and books are
  // added together. An unchanged new player has 100 + 0 + 3 = 103, which is not greater than 103
  // and fails.
  EXPECT_GT(money + exp + books, 100 + 3) << "three rewards over a new player's coins and books";
}

TEST_F(ChestSettingsRunTest, FrenchThenEnglishRelaysTheMenuAndTheGraphicsLevelOutlivesARestart) {
  const std::string fight = std::string(kHome) + "Fight/Label";
  // Gives eight commands that open the settings, choose a row and close the list; row 1 is French
  // and row 0 English. The long last wait lets the home texts change before they are read.
  auto pickLanguage = [](int row) {
    return std::vector<Json>{Tap(std::string(kHome) + "Setting"), WaitSeconds(1), Tap("MenuSceneManager/PopupSetting/Content/Language"),
                             WaitSeconds(1), Tap("MenuSceneManager/PopupLanguage/Content/List/Language" + std::to_string(row)),
                             WaitSeconds(0.5), Tap("MenuSceneManager/PopupLanguage/Content/Close"), WaitSeconds(3)};
  };
  // The label is read before, between and after the two changes. With eight commands for each
  // change, the readings land at 0, 9 and 18.
  std::vector<Json> steps{Get(fight)};
  for (const Json& j : pickLanguage(1)) steps.push_back(j);
  steps.push_back(Get(fight));
  for (const Json& j : pickLanguage(0)) steps.push_back(j);
  steps.push_back(Get(fight));
  steps.insert(steps.end(), {Tap(std::string(kHome) + "Setting"), WaitSeconds(1), Tap("MenuSceneManager/PopupSetting/Content/Graphic0"),
                             WaitSeconds(3), Get("MenuSceneManager/PanelHome")});
  gamerun::RunResult r = Drive(steps);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> a = Answers(r);
  ASSERT_EQ(a.size(), steps.size()) << r.out;
  for (const Json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_EQ(a[0].value("text", ""), "FIGHT");
  EXPECT_EQ(a[9].value("text", ""), "COMBAT");
  EXPECT_EQ(a[18].value("text", ""), "FIGHT");
  EXPECT_EQ(a.back()["active"], true) << "the menu came back after the graphics reload";

  // A new process on the same data folder. It only opens the settings and chooses nothing, so the
  // marks show the level that was stored.
  gamerun::RunResult again = Drive({Tap(std::string(kHome) + "Setting"), WaitSeconds(1),
                                    Get("MenuSceneManager/PopupSetting/Content/Graphic0/Selected"),
                                    Get("MenuSceneManager/PopupSetting/Content/Graphic2/Selected")});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const std::vector<Json> b = Answers(again);
  ASSERT_EQ(b.size(), 4u) << again.out;
  EXPECT_EQ(b[2]["active"], true) << "low is still chosen after the restart";
  // The mark of another level must be off, or a screen that marks them all would pass.
  EXPECT_EQ(b[3]["active"], false);
}

// The backup has to come first, since it makes the copy that the restore brings back. Each asks
// for a "Yes", and the backup's notice is closed before Restore is tapped.
TEST_F(ChestSettingsRunTest, BackupTellsOfItsSuccessAndRestoreBringsTheCopyBack) {
  gamerun::RunResult r = Drive({Tap(std::string(kHome) + "Setting"), WaitSeconds(1),
                                Tap("MenuSceneManager/PopupSetting/Content/Backup"), WaitSeconds(1),
                                Tap(std::string(kMessage) + "Yes"), WaitSeconds(2), Get(std::string(kMessage) + "Text"),  // 4..6
                                Tap(std::string(kMessage) + "Single"), WaitSeconds(1),                                     // 7, 8
                                Tap("MenuSceneManager/PopupSetting/Content/Restore"), WaitSeconds(1),                      // 9, 10
                                Tap(std::string(kMessage) + "Yes"), WaitSeconds(4), Get("MenuSceneManager/PanelHome"),     // 11..13
                                {{"cmd", "find"}, {"name", "PopupMessage"}}});                                       // 14
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> a = Answers(r);
  ASSERT_EQ(a.size(), 15u) << r.out;
  for (const Json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  // Searches for one word of the success text, so that a failure notice in the same box can't pass
  // as a success.
  EXPECT_NE(a[6].value("text", "").find("safe"), std::string::npos) << a[6].dump();
  // In this run the cloud is a folder inside the test's data folder, so the copy can be checked as
  // a plain file.
  EXPECT_TRUE(gamerun::fs::exists(dataDir / "cloud" / "My_Saved_Game"));
  EXPECT_EQ(a[13]["active"], true);
  EXPECT_TRUE(gamerun::fs::exists(dataDir / "PlayerRoammingData.before-restore.json")) << "the restore replaced the save";
}



// Buys ten chests in one pack and opens two, the second straight from the first result without a
// claim. The save must count both openings although Claim is never tapped.
TEST_F(ChestSettingsRunTest, AChestFromAPackBoughtInTheLocalStoreOpensAndItsRewardReachesTheSave) {
  std::vector<Json> steps{Tap(std::string(kHome) + "Shop"), WaitSeconds(1.5),
                          Tap("SetupSceneManager/PopupShop/Content/Items/Row10/Button-Buy"), WaitSeconds(3),          // 0..3
                          Tap(std::string(kMessage) + "Single"), WaitSeconds(1), Tap("SetupSceneManager/PopupShop/Content/Close"),
                          WaitSeconds(1), Tap(std::string(kHome) + "Chest"), WaitSeconds(1),                                  // 4..9
                          Tap("MenuSceneManager/PopupChestMain/Content/Treasure"), WaitSeconds(1),                      // 10, 11
                          Get("MenuSceneManager/PanelTreasureChest/Pack/Price"),                                 // 12
                          Tap("MenuSceneManager/PanelTreasureChest/Open"), WaitSeconds(3),                              // 13, 14
                          Get("MenuSceneManager/PanelTreasureChest/Result/Item0"),                               // 15
                          Get("MenuSceneManager/PanelTreasureChest/Open"),                                       // 16
                          Tap("MenuSceneManager/PanelTreasureChest/Open"), WaitSeconds(0.5),                            // 17, 18
                          Get("MenuSceneManager/PanelTreasureChest/Result"), WaitSeconds(1.5),                          // 19, 20
                          Get("MenuSceneManager/PanelTreasureChest/Result"),                                     // 21
                          Get("MenuSceneManager/PanelTreasureChest/Stage/Background")};                          // 22
  // Drive takes no extra flags and this run needs the local store, so its four opening commands
  // are repeated here. They must stay four, because Answers drops that many.
  std::vector<Json> all{Wait(10), WaitUntil("Canvas-Cinematic", false, 60), WaitUntil("Panels/Loading", false, 20),
                        WaitSeconds(1.5)};
  all.insert(all.end(), steps.begin(), steps.end());
  std::string input;
  for (const Json& c : all) input += c.dump() + "\n";
  gamerun::RunResult r =
      Spawn({MB_BINARY, "--headless", "--store", "local", "--data-dir", dataDir.string(), "--drive", "-"}, input);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> a = Answers(r);
  ASSERT_EQ(a.size(), steps.size()) << r.out;
  for (const Json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_FALSE(a[12].value("text", "").empty()) << "the pack shows the store's price";
  // A price text of "UNKNOWN" is not empty and would pass the check above, so it is ruled out by
  // itself.
  EXPECT_NE(a[12].value("text", ""), "UNKNOWN");
  EXPECT_EQ(a[15]["active"], true) << "the first reward is on screen";
  EXPECT_EQ(a[16]["interactable"], true) << "nine chests left to open next";
  const Json save = Save();
  ASSERT_TRUE(save.is_object());
  // Open next at the result: the view stays dark and close, the next rewards follow the punch.
  EXPECT_EQ(a[19]["active"], false) << "the next chest punches first";
  EXPECT_EQ(a[21]["active"], true);
  // The colour is read from the background's second component, so this depends on their order. If
  // that component has no colour, the empty default fails the size check below before dark[3], the
  // opacity, is read.
  const Json dark = a[22]["components"][1].value("color", Json::array());
  ASSERT_EQ(dark.size(), 4u) << a[22].dump();
  EXPECT_GT(dark[3].get<double>(), 0.95) << "the background stays dark between the two results";
  EXPECT_EQ(save.value("treasureChest", -1), 8) << "ten bought, two opened";
  // Each opening counts towards the bonus box: two here, where the share reward's single chest
  // gave 1.
  EXPECT_EQ(save["013"].value("02", -1), 2);
}

}  // namespace chestsettingsruntest
