/*
 * Checks the arithmetic of TimeManager: how a clock set to a given moment advances, where its game
 * day begins and ends, and how days and durations are counted and written. Tests set a clock to
 * ten o'clock through ClockAt, and where time must pass they step the fixture's engine by frames
 * of 1/64 second, so the expected differences are plain numbers. Two kinds of day are kept apart:
 * the calendar day of 86400 seconds and the configured game day, whose length goes in through
 * Setup.
 */
#include "core/TimeManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Time.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;

// 2024-03-05 10:00:00.000, a clock value with no time zone.
DateTime TenOClock() { return DateTime::FromCalendar(2024, 3, 5, 10, 0, 0); }

class ClockTest : public CoreFixture {
 protected:
  // A local-style clock (never synced) set to `at` with that day length.
  TimeManager ClockAt(DateTime at, int64_t dayLength) {
    TimeManager clock;
    clock.Setup(at, false, dayLength);
    return clock;
  }
};

TEST_F(ClockTest, DayBoundsFollowTheConfiguredDayLength) {
  struct Row {
    int64_t dayLength;
    double endAfterNow;    // seconds from now to the end of the game day
    double startBeforeNow; // seconds from the start of the game day to now
    int64_t remain;        // GetTimeOfDayRemainSeconds
  };
  // The distances to the calendar bounds are scaled by dayLength / 86400. From 10:00 to
  // 23:59:59.999 is 50399.999 s, which a 43200 s day halves to 25199.9995 and a 3600 s day divides
  // by 24 to 2099.999958. The expected start lies 1 ms after midnight, hence 35999.999 and not
  // 36000. The whole remaining seconds are cut, not rounded: 50399.999 gives 50399.
  const Row rows[] = {
      {86400, 50399.999, 35999.999, 50399},
      {43200, 25199.9995, 17999.9995, 25199},
      {3600, 2099.999958, 1499.999958, 2099},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dayLength);
    TimeManager clock = ClockAt(TenOClock(), r.dayLength);
    DateTime now = clock.Now();
    EXPECT_EQ(now, TenOClock());
    EXPECT_NEAR(clock.EndTimeOfDay().SecondsSince(now), r.endAfterNow, 1e-6);
    EXPECT_NEAR(now.SecondsSince(clock.StartTimeOfDay()), r.startBeforeNow, 1e-6);
    EXPECT_EQ(clock.GetTimeOfDayRemainSeconds(), r.remain);
    // Differently named getters must give the same cut value, so a change to one has to reach the
    // others.
    EXPECT_EQ(clock.TimeRemainOfDaySeconds(), r.remain);
    EXPECT_EQ(clock.TimeRemaimEndOfDaySeconds(), r.remain);
    EXPECT_FLOAT_EQ(clock.TimeSecondsInDay(), static_cast<float>(r.dayLength));
  }
  // The standard day ends at the calendar bound itself.
  TimeManager standard = ClockAt(TenOClock(), 86400);
  DateTime end = standard.EndTimeOfDay();
  EXPECT_EQ(end.Day(), 5);
  EXPECT_EQ(end.Hour(), 23);
  EXPECT_EQ(end.Minute(), 59);
  EXPECT_EQ(end.Second(), 59);
  EXPECT_EQ(end.Millisecond(), 999);
}

TEST_F(ClockTest, ShortDayBoundsMoveOnWithTheClock) {
  TimeManager clock = ClockAt(TenOClock(), 43200);
  DateTime end0 = clock.EndTimeOfDay();
  Step(64);  // one second of (virtual) real time
  // 64 frames of 1/64 s add up to exactly 1 s, so the tolerance only has to absorb rounding inside
  // the clock.
  EXPECT_NEAR(clock.Now().SecondsSince(TenOClock()), 1.0, 1e-9);
  // Half a day length: the end comes half a second closer to the calendar bound per second.
  EXPECT_NEAR(clock.EndTimeOfDay().SecondsSince(end0), 0.5, 1e-6);
}

TEST_F(ClockTest, NowRunsOnRealTimeEvenWhilePaused) {
  TimeManager clock = ClockAt(TenOClock(), 86400);
  // A scale of 0 stops game time, so the two seconds that 128 frames add can only come from
  // unscaled time.
  engine::Time::SetTimeScale(0.0);
  Step(128);
  EXPECT_NEAR(clock.Now().SecondsSince(TenOClock()), 2.0, 1e-9);
  EXPECT_EQ(clock.NowInSeconds(), TimeManager::GetTimeInSeconds(TenOClock()) + 2);
}

TEST_F(ClockTest, ServerClockIsFixedByItsFirstSuccessfulSync) {
  TimeManager server;
  EXPECT_FALSE(server.IsSyncedTime());
  server.Setup(TenOClock(), true, 86400);
  EXPECT_TRUE(server.IsSyncedTime());
  EXPECT_TRUE(logs.Has("[Time] Current time UTC: 2024-03-05 10:00:00"));
  EXPECT_TRUE(logs.Has("[Time] Is sync time success: True"));

  // After a successful sync a further Setup is ignored as a whole: neither the later moment nor
  // the 600 s day length gets through.
  server.Setup(TenOClock().AddSeconds(3600), true, 600);
  EXPECT_EQ(server.Now(), TenOClock());
  EXPECT_FLOAT_EQ(server.TimeSecondsInDay(), 86400.0f);

  TimeManager local;
  local.Setup(TenOClock(), false, 86400);
  // Without the sync flag the last Setup wins, for the moment as well as for the day length, and
  // the clock still counts as unsynced.
  local.Setup(TenOClock().AddSeconds(3600), false, 600);
  EXPECT_EQ(local.Now(), TenOClock().AddSeconds(3600));
  EXPECT_FLOAT_EQ(local.TimeSecondsInDay(), 600.0f);
  EXPECT_FALSE(local.IsSyncedTime());
}

TEST_F(ClockTest, NewClockReadsTheDeviceClock) {
  engine::WallClock::SetSource([] { return 1'700'000'000.25; });
  TimeManager clock;
  // The source is put back before the checks, so the value read below must have been taken while
  // the clock was constructed. The fraction .25 is exact in binary, which lets the milliseconds be
  // compared for equality.
  engine::WallClock::SetSource({});
  EXPECT_EQ(clock.NowInSeconds(), 1'700'000'000);
  EXPECT_EQ(TimeManager::GetTimeInMiniseconds(clock.Now()), 1'700'000'000'250);
  EXPECT_FLOAT_EQ(clock.TimeSecondsInDay(), 86400.0f);
}

// The analytics day of play counts calendar days of ConfigConstants::TimeDaySeconds, not the game day.
TEST_F(ClockTest, DayCurrentRoundsPlayedDaysHalfToEvenPlusOne) {
  struct Row {
    double hoursAgo;
    int expected;
  };
  // Hours are divided by 24, rounded and raised by one. 36 h is 1.5 days, goes to 2 and gives day
  // 3; 60 h is 2.5 days, also goes to the even 2 and gives day 3 again. A first start 5 h in the
  // future rounds to 0 and gives day 1.
  const Row rows[] = {{2, 1}, {36, 3}, {60, 3}, {11, 1}, {13, 2}, {-5, 1}};
  // Both lengths must give the same results, which shows that the configured game day has no part
  // in this count.
  for (int64_t dayLength : {int64_t{86400}, int64_t{600}}) {
    TimeManager clock = ClockAt(TenOClock(), dayLength);
    for (const Row& r : rows) {
      SCOPED_TRACE(std::to_string(r.hoursAgo) + " h ago, day length " + std::to_string(dayLength));
      int64_t firstStart = clock.NowInSeconds() - static_cast<int64_t>(r.hoursAgo * 3600);
      EXPECT_EQ(clock.GetDayCurrent(firstStart), r.expected);
    }
  }
}

TEST_F(ClockTest, DayCountsAndAddedDaysUseTheConfiguredDay) {
  TimeManager clock = ClockAt(TenOClock(), 43200);
  int64_t now = clock.NowInSeconds();
  // Here the game day of 43200 s is the unit and nothing is added after rounding: 36 h is exactly
  // 3 days. In the same way 1.5 added days are 1.5 * 43200 = 64800 s.
  EXPECT_EQ(clock.GetDayTimeToNow(now - 36 * 3600), 3);
  EXPECT_EQ(clock.GetDayTimeToNow(now - 30 * 3600), 2);  // 2.5 game days: halves go to even
  EXPECT_EQ(clock.AddDayToSeconds(1.5f), now + 64800);
  EXPECT_EQ(clock.GetTimeRemainInSeconds(now + 90), 90);
}

TEST_F(ClockTest, CalendarConversions) {
  DateTime t = DateTime::FromCalendar(2024, 3, 5, 13, 5, 9, 250);
  EXPECT_EQ(TimeManager::FormatTimeToDays(t), 20240305);
  // 24-hour clock: 13:05 and 01:05 are different numbers.
  EXPECT_EQ(TimeManager::FormatTimeToSeconds(t), 20240305130509);
  EXPECT_EQ(TimeManager::FormatTimeToSeconds(DateTime::FromCalendar(2024, 3, 5, 1, 5, 9)), 20240305010509);
  EXPECT_EQ(TimeManager::FormatSecondsToYYYYMMDD(0), "1970-01-01");
  EXPECT_EQ(TimeManager::FormatSecondsToYYYYMMDD(TimeManager::GetTimeInSeconds(t)), "2024-03-05");

  int64_t endOfDay = TimeManager::GetTimeInSeconds(DateTime::FromCalendar(2024, 3, 5, 23, 59, 59));
  // The end of the calendar day is the whole second 23:59:59, and both overloads, from a DateTime
  // and from seconds, must agree on it.
  EXPECT_EQ(TimeManager::GetTimeEndDayInSeconds(t), endOfDay);
  EXPECT_EQ(TimeManager::GetTimeEndDayInSeconds(TimeManager::GetTimeInSeconds(t)), endOfDay);
  // The 250 ms in t make this round trip fail if either direction drops to whole seconds.
  EXPECT_EQ(TimeManager::GetDateTimeFromMiliseconds(TimeManager::GetTimeInMiniseconds(t)), t);
  EXPECT_EQ(TimeManager::GetDateTimeFromSeconds(86400 * 365).Year(), 1971);

  // Month overflow carries into the year; times before the epoch cut fractions towards zero.
  EXPECT_EQ(DateTime::FromCalendar(2023, 13, 1), DateTime::FromCalendar(2024, 1, 1));
  // 2024 is a leap year with 29 days in February, so day 30 runs over by one into March 1.
  EXPECT_EQ(DateTime::FromCalendar(2024, 2, 30), DateTime::FromCalendar(2024, 3, 1));
  // -1500 ms is 23:59:58.5 on the day before the epoch. The count of seconds is cut towards zero
  // to -1, while the calendar field reads 58, so the two must not be derived from each other.
  EXPECT_EQ(TimeManager::GetTimeInSeconds(DateTime::FromMilliseconds(-1500)), -1);
  EXPECT_EQ(DateTime::FromMilliseconds(-1500).Second(), 58);
}

TEST_F(ClockTest, DurationTexts) {
  EXPECT_EQ(TimeManager::FormatSecondsToHHMMSS(0), "00:00:00");
  EXPECT_EQ(TimeManager::FormatSecondsToHHMMSS(-5), "00:00:00");
  // 90061 s is 25 h, 1 min and 1 s. Hours are not wrapped at 24 and may grow past two digits, and
  // negative input is written as zero.
  EXPECT_EQ(TimeManager::FormatSecondsToHHMMSS(90061), "25:01:01");
  EXPECT_EQ(TimeManager::FormatSecondsToHHMMSS(59), "00:00:59");
  EXPECT_EQ(TimeManager::FormatSecondsToHHMMSS(360000), "100:00:00");
  // The labelled forms do not pad with zeros, and the largest unit takes what is left over: 90061
  // s is 1d:1h here but 25h without days, and 3725 s is 62m:5s.
  EXPECT_EQ(TimeManager::FormatSecondsToDDHHMMSS(90061, "d", "h", "m", "s"), "1d:1h:1m:1s");
  EXPECT_EQ(TimeManager::FormatSecondsToDDHHMMSS(3723, "d", "h", "m", "s"), "0d:1h:2m:3s");
  EXPECT_EQ(TimeManager::FormatSecondsToHHMMSS(90061, "h", "m", "s"), "25h:1m:1s");
  EXPECT_EQ(TimeManager::FormatSecondsToMMSS(3725, "m", "s"), "62m:5s");
}

TEST_F(ClockTest, DurationBeyondRangeIsLoggedAndWrittenAsZeros) {
  // One second more than the longest duration accepted at the end of this test. The sign makes no
  // difference, and each refused call logs once, which gives the count of 3.
  const int64_t tooLong = 922337203686LL;
  EXPECT_EQ(TimeManager::FormatSecondsToDDHHMMSS(tooLong, "d", "h", "m", "s"), "0d:0h:0m:0s");
  EXPECT_EQ(TimeManager::FormatSecondsToHHMMSS(-tooLong, "h", "m", "s"), "0h:0m:0s");
  EXPECT_EQ(TimeManager::FormatSecondsToMMSS(tooLong, "m", "s"), "0m:0s");
  EXPECT_EQ(logs.Count("[Time] Duration out of range"), 3);
  // The largest accepted value: 10675199 days leave 10085 s, which is 2 h, 48 min and 5 s.
  EXPECT_EQ(TimeManager::FormatSecondsToDDHHMMSS(922337203685LL, "d", "h", "m", "s"), "10675199d:2h:48m:5s");
}

}  // namespace
