// The Olympus daily caps and the two best scores kept in the map record.
#include <gtest/gtest.h>

#include "SaveTestFixture.h"
#include "core/DateTime.h"
#include "data/MapUserRomaingData.h"
#include "screens/PanelOlympus.h"
#include "services/GameServicesWrapper.h"

namespace {

using savetest::SaveFixture;

class OlympusCapTest : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    WriteResource("OlympusLevelsData.json", R"({"stages": [{"coinPerDay": 12}, {"coinPerDay": 30}]})");
  }
};

TEST_F(OlympusCapTest, AStageStartsAtItsDailyCapAndKeepsWhatIsLeft) {
  EXPECT_EQ(PanelOlympus::GetMaxCoinDrop(0), 12);
  EXPECT_EQ(PanelOlympus::GetMaxCoinDrop(1), 30);
  EXPECT_EQ(PanelOlympus::GetMaxCoinDrop(7), 0);  // not in the asset

  PanelOlympus::SetMaxCoinDrop(0, 12 - 5);
  EXPECT_EQ(PanelOlympus::GetMaxCoinDrop(0), 7);
  EXPECT_EQ(PanelOlympus::GetMaxCoinDrop(1), 30);
  PanelOlympus::SetMaxCoinDrop(0, 7 - 20);  // more than was left: never below 0
  EXPECT_EQ(PanelOlympus::GetMaxCoinDrop(0), 0);
}

TEST_F(OlympusCapTest, SettingACapStampsTheCurrentFourHourWindow) {
  // The fixture's local clock reads 2024-03-05 10:00: the window began at 08:00.
  const DateTime window = DateTime::FromCalendar(2024, 3, 5, 8, 0, 0);
  EXPECT_EQ(PanelOlympus::GetNextTimeReset(), window);
  EXPECT_EQ(PanelOlympus::GetOlympusLastDay(1), window);  // none stored yet

  PanelOlympus::SetMaxCoinDrop(1, 3);
  // Unix seconds of the game clock, whatever the language.
  EXPECT_EQ(engine::PlayerPrefs::GetString("OLYMPUS_LASTDAY_1"), std::to_string(window.TotalSeconds()));
  EXPECT_EQ(PanelOlympus::GetOlympusLastDay(1), window);

  for (const char* unreadable : {"yesterday", "2024-03-05 08:00:00.000", "-5", "12x", ""}) {
    engine::PlayerPrefs::SetString("OLYMPUS_LASTDAY_1", unreadable);  // the current window
    EXPECT_EQ(PanelOlympus::GetOlympusLastDay(1), window) << unreadable;
  }
}

TEST_F(OlympusCapTest, WindowsStartEveryFourHoursFromTheStartOfTheDay) {
  const struct {
    int h, m, s;
    DateTime window;
  } cases[] = {
      {13, 10, 0, DateTime::FromCalendar(2024, 3, 5, 12, 0, 0)},
      {12, 0, 1, DateTime::FromCalendar(2024, 3, 5, 12, 0, 0)},
      {12, 0, 0, DateTime::FromCalendar(2024, 3, 5, 8, 0, 0)},    // a boundary: the window ending there
      {0, 0, 0, DateTime::FromCalendar(2024, 3, 4, 20, 0, 0)},    // the day's start: yesterday's last one
      {0, 0, 1, DateTime::FromCalendar(2024, 3, 5, 0, 0, 0)},
      {23, 59, 59, DateTime::FromCalendar(2024, 3, 5, 20, 0, 0)},
  };
  for (const auto& c : cases) {
    localClock.Setup(DateTime::FromCalendar(2024, 3, 5, c.h, c.m, c.s), false, 86400);
    EXPECT_EQ(PanelOlympus::GetNextTimeReset(), c.window) << c.h << ":" << c.m << ":" << c.s;
  }

  // A cap emptied at 23:10 is stamped 20:00; the next day its stamp still reads 20:00, so it refills
  // from midnight on.
  localClock.Setup(DateTime::FromCalendar(2024, 3, 5, 23, 10, 0), false, 86400);
  PanelOlympus::SetMaxCoinDrop(0, 0);
  localClock.Setup(DateTime::FromCalendar(2024, 3, 6, 0, 30, 0), false, 86400);
  EXPECT_EQ(PanelOlympus::GetOlympusLastDay(0), DateTime::FromCalendar(2024, 3, 5, 20, 0, 0));
  EXPECT_EQ(PanelOlympus::OlympusLastDaySeconds(0) + 14400, DateTime::FromCalendar(2024, 3, 6, 0, 0, 0).TotalSeconds());
}

TEST_F(OlympusCapTest, BestScoresLiveInTheMapRecordAndAreReported) {
  GameServicesWrapper::SetBestScoreHellMode(9);
  GameServicesWrapper::SetBestScoreGodMode(140);
  const MapUserRomaingData& map = DataUtility::RoammingData().MapUserRomaingData();
  EXPECT_EQ(map.BestScoreHellMode(), 9);
  EXPECT_EQ(map.BestScoreOlumpusMode(), 140);
  EXPECT_EQ(GameServicesWrapper::BestScoreHellMode(), 9);
  EXPECT_EQ(GameServicesWrapper::BestScoreGodMode(), 140);
  EXPECT_TRUE(logs.Has("Score 9 reported to 'Zuviziz Uvoviz Erivuruv'"));
  EXPECT_TRUE(logs.Has("Score 140 reported to 'Ruzazivod id Uroziru'"));
}

TEST(DateTimeParseTest, ReadsItsOwnTextBackAndRefusesTheRest) {
  const DateTime t = DateTime::FromCalendar(2025, 12, 31, 23, 59, 58, 125);
  ASSERT_TRUE(DateTime::Parse(t.ToString()));
  EXPECT_EQ(*DateTime::Parse(t.ToString()), t);
  EXPECT_EQ(*DateTime::Parse("2025-01-02 03:04:05"), DateTime::FromCalendar(2025, 1, 2, 3, 4, 5));
  for (const char* bad : {"", "2025-13-01 00:00:00", "2025-01-01 24:00:00", "2025-01-01 00:00:00.5x",
                          "2025-01-01", "01/02/2025 03:04:05"})
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

}  // namespace
