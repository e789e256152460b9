// The menu scene through the real binary: a new player reaches the home screen with the army lined up,
// a tap on a unit highlights it and opens its page, and after a campaign victory the coins fly into the counter, which then
// shows the new total.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace homeacceptancetest {

using namespace gamerun::drive;

using Json = nlohmann::json;

class HomeAcceptanceTest : public gamerun::GameRunTest {
 protected:
};



TEST_F(HomeAcceptanceTest, ANewPlayerSeesTheIntroThenTheHomeWithTheArmyAndATapHighlightsAUnit) {
  WriteGuideDoneSave();
  // The Bowman of a new save, at line-up position 3, stands about here on a 1920x1080 screen.
  const Json tapBowman = {{"cmd", "tap"}, {"x", 949}, {"y", 513}};
  gamerun::RunResult r = Drive({Wait(10), Find("Canvas-Cinematic"), Get("MenuSceneManager/PanelHome"),  // 0..2
                                WaitUntil("Canvas-Cinematic", false, 20), WaitUntil("Panels/Loading", false, 20),   // 3, 4
                                Get("MenuSceneManager/PanelHome"), Get("LineUp"),                       // 5, 6
                                Find("TavrinHorse"), Find("Hunter"), Find("SwordMan"), Find("Bowman"),  // 7..10
                                Find("Hoplite"), Find("Priest"), Find("Cyclops"),                       // 11..13
                                Wait(60), Get("UnitManager/Hoplite"), tapBowman, Get("LineUp"),         // 14..17
                                Get("MenuSceneManager/PanelCharView/Header/Name"),                      // 18
                                Tap("MenuSceneManager/PanelCharView/Back"), Wait(60), Get("LineUp")});  // 19..21
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> a = r.answers();
  ASSERT_EQ(a.size(), 22u) << r.out;
  for (const Json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_EQ(a[1]["paths"].size(), 1u) << "a player without play time sees the intro";
  EXPECT_EQ(a[3]["ok"], true) << "the intro ends by itself";
  EXPECT_EQ(a[5]["active"], true);
  EXPECT_EQ(Field(a[6], "HighlightingCamera", "hightlightIndex"), -1);
  // One of each; the horse's archer posts hold Bowmen of their own.
  for (int i = 7; i <= 13; ++i) EXPECT_GE(a[static_cast<size_t>(i)]["paths"].size(), 1u) << a[static_cast<size_t>(i)];
  EXPECT_EQ(a[11]["paths"].size(), 1u) << "one Hoplite";
  EXPECT_EQ(Field(a[15], "TroopWarrior", "teamIndex"), 1);
  EXPECT_EQ(Field(a[17], "HighlightingCamera", "hightlightIndex"), 3) << "the tapped Bowman";
  EXPECT_EQ(a[18].value("text", ""), "Bowman") << "his page in the character view";
  // Closing the view takes the camera back to the whole army.
  EXPECT_EQ(Field(a[21], "HighlightingCamera", "hightlightIndex"), -1);
}

TEST_F(HomeAcceptanceTest, AfterACampaignVictoryTheCoinsFlyIntoTheCounterWhichShowsTheNewTotal) {
  const std::string counter = "BattleSceneManager/PopupVictory/CoinCounter/Value";
  gamerun::RunResult r = Drive({WaitFor("BattleSceneManager/PopupVictory", 300), Wait(30),  // 0, 1
                                Get("UIEffectContextRenderer"), Get(counter), Wait(180),          // 2..4
                                Get("UIEffectContextRenderer"), Get(counter)},                    // 5, 6
                               {"--battle", "0:1:0", "--autoplay", "--seed", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> a = r.answers();
  ASSERT_EQ(a.size(), 7u) << r.out;
  for (const Json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_EQ(Field(a[2], "UIEffectRawImage", "enabled"), true) << "the coins are in flight";
  EXPECT_EQ(Field(a[5], "UIEffectRawImage", "enabled"), false) << "off once they have landed";
  const Json save = Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"), nullptr, false);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(a[6].value("text", ""), std::to_string(save.value("money", -1)));
  EXPECT_NE(a[6].value("text", ""), "100") << "more than a new player's coins";
}

}  // namespace homeacceptancetest
