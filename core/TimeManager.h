#pragma once
// A game clock: "now" from a base time plus the real time elapsed since it was set, the bounds of the
// game day (whose length is configurable, so test builds can run short days), Unix-second conversions
// and the duration texts of count-downs. "Seconds" are whole seconds from Jan1st1970, fractions cut off
// towards zero.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/DateTime.h"

class TimeManager {
 public:
  static inline const DateTime Jan1st1970{};
  static constexpr double TIME_OF_DAY_SECONDS = 86400.0;

  // Base = the device's UTC time now, day length 86400 s, not synced.
  TimeManager();

  // Ignored once a synced set-up was accepted; otherwise stores the base, the real time now, the sync
  // flag and the day length, and logs the new time.
  void Setup(DateTime timeServer, bool isSyncSuccess, int64_t timeSecondsInDayConfig);

  bool IsSyncedTime() const { return isSyncedTime; }
  DateTime Now() const;
  int64_t NowInSeconds() const { return GetTimeInSeconds(Now()); }
  float TimeSecondsInDay() const { return static_cast<float>(timeSecondsInDayConfig); }

  // The current game day's bounds: the calendar day's, pulled towards now by dayLength / 86400.
  DateTime StartTimeOfDay() const;
  int64_t StartTimeOfDaySeconds() const { return GetTimeInSeconds(StartTimeOfDay()); }
  DateTime EndTimeOfDay() const;
  int64_t EndTimeOfDaySeconds() const { return GetTimeInSeconds(EndTimeOfDay()); }
  int64_t GetTimeOfDayRemainSeconds() const { return EndTimeOfDaySeconds() - NowInSeconds(); }
  int64_t TimeRemainOfDaySeconds() const { return GetTimeOfDayRemainSeconds(); }
  int64_t TimeRemaimEndOfDaySeconds() const { return GetTimeOfDayRemainSeconds(); }

  int64_t GetTimeRemainInSeconds(int64_t time) const { return time - NowInSeconds(); }
  // Now plus `day` game days, in seconds.
  int64_t AddDayToSeconds(float day) const;
  // Game days from `timeCheckIn` to now, rounded to the nearest whole number (halves to even).
  int GetDayTimeToNow(int64_t timeCheckIn) const;
  // The day of play since the first start: calendar days (ConfigConstants::TimeDaySeconds, not the
  // configured game day) from `timeStartGameSeconds` to now, never negative, rounded half to even, plus 1.
  int GetDayCurrent(int64_t timeStartGameSeconds) const;

  static int64_t GetTimeInSeconds(DateTime time) { return time.TotalSeconds(); }
  static int64_t GetTimeInMiniseconds(DateTime time) { return time.TotalMilliseconds(); }
  static DateTime GetDateTimeFromSeconds(int64_t seconds) { return DateTime::FromMicroseconds(seconds * 1'000'000); }
  static DateTime GetDateTimeFromMiliseconds(int64_t ms) { return DateTime::FromMilliseconds(ms); }
  // The same calendar date at 23:59:59.999.
  static DateTime GetTimeEndDay(DateTime time);
  static int64_t GetTimeEndDayInSeconds(DateTime time) { return GetTimeInSeconds(GetTimeEndDay(time)); }
  static int64_t GetTimeEndDayInSeconds(int64_t seconds) {
    return GetTimeEndDayInSeconds(GetDateTimeFromSeconds(seconds));
  }

  // yyyyMMdd and yyyyMMddHHmmss as numbers (24-hour clock).
  static int FormatTimeToDays(DateTime time);
  static int64_t FormatTimeToSeconds(DateTime time);
  static std::string FormatSecondsToYYYYMMDD(int64_t seconds);

  // Duration texts with unit suffixes and no leading zeros: "1d:2h:3m:4s". A value beyond what a
  // duration can hold is logged and written with zeros.
  static std::string FormatSecondsToDDHHMMSS(int64_t time, std::string_view formatDay, std::string_view formatHour,
                                             std::string_view formatMinutes, std::string_view formatSeconds);
  // Hours in total (may exceed 23), then minutes and seconds.
  static std::string FormatSecondsToHHMMSS(int64_t time, std::string_view formatHour, std::string_view formatMinutes,
                                           std::string_view formatSeconds);
  // Minutes in total, then seconds.
  static std::string FormatSecondsToMMSS(int64_t time, std::string_view formatMinutes, std::string_view formatSeconds);
  // "00:00:00" for 0 or less; else hours in total, minutes, seconds, two digits at least.
  static std::string FormatSecondsToHHMMSS(int64_t duration);

 private:
  static double RealtimeNow();
  // Calendar bound → game-day bound, scaled around now.
  DateTime ScaleBound(DateTime now, DateTime calendarBound) const;

  bool isSyncedTime = false;
  DateTime hadDateTime;
  double setupRealtime = 0.0;               // seconds of real time since start-up at the last set-up
  int64_t timeSecondsInDayConfig = 86400;  // seconds in a game day
};
