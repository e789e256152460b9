/*
 * Derives the current time from a stored base plus the real time elapsed since the base was set,
 * so later changes to the device clock do not move it. Setup replaces the base until a synced one
 * is accepted. The game-day bounds and day counts all start from Now(), while the formatting
 * functions are static and work only on their arguments.
 */
#include "core/TimeManager.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "core/Log.h"
#include "data/ConfigConstants.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {
// The longest duration the formatters accept (what a 64-bit count of 100 ns ticks can hold).
constexpr int64_t kMaxDurationSeconds = 922337203685LL;

// Splits a duration into day, hour, minute and second parts that share its sign; false when it is
// longer than a duration can be.
bool SplitDuration(int64_t time, int64_t& d, int64_t& h, int64_t& m, int64_t& s) {
  // The parts are zeroed as well as reported, so callers may print them without looking at the
  // result.
  if (time > kMaxDurationSeconds || time < -kMaxDurationSeconds) {
    Log::Exception(std::overflow_error("[Time] Duration out of range: " + std::to_string(time) + " s"));
    d = h = m = s = 0;
    return false;
  }
  // 90061 s splits into 1 day, 1 hour, 1 minute and 1 second. Division truncates towards zero, so
  // -90061 gives -1 for each part.
  d = time / 86400;
  h = time / 3600 % 24;
  m = time / 60 % 60;
  s = time % 60;
  return true;
}

std::string Two(int64_t v) {
  // The sign comes off before padding, so -5 becomes "-05".
  std::string s = std::to_string(v < 0 ? -v : v);
  if (s.size() < 2) s = "0" + s;
  return v < 0 ? "-" + s : s;
}

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}
}  // namespace

TimeManager::TimeManager() : hadDateTime(DateTime::UtcNow()), setupRealtime(RealtimeNow()) {}

double TimeManager::RealtimeNow() {
  // Without a running engine the elapsed time is 0 and Now() stays at the base.
  return engine::Engine::HasCurrent() ? engine::Time::realtimeSinceStartup() : 0.0;
}

void TimeManager::Setup(DateTime timeServer, bool isSyncSuccess, int64_t timeSecondsInDay) {
  // The server clock is fixed by its first successful sync; the local clock takes every set-up.
  if (isSyncedTime) return;
  // An unsynced call is stored too, and a later one may replace it. The base and the real time
  // must be taken together, because Now() adds their difference.
  hadDateTime = timeServer;
  setupRealtime = RealtimeNow();
  isSyncedTime = isSyncSuccess;
  timeSecondsInDayConfig = timeSecondsInDay;
  Log::Info("[Time] Current time UTC: " + Now().ToString());
  Log::Info(std::string("[Time] Is sync time success: ") + (isSyncSuccess ? "True" : "False"));
}

DateTime TimeManager::Now() const { return hadDateTime.AddSeconds(RealtimeNow() - setupRealtime); }

DateTime TimeManager::ScaleBound(DateTime now, DateTime calendarBound) const {
  // With a 3600 s day at 12:00, the calendar end lies about 43200 s ahead and is scaled to 1800 s,
  // giving 12:30; the start is likewise pulled to 11:30. At 86400 the factor is 1 and the calendar
  // bounds remain.
  double d = calendarBound.SecondsSince(now);
  return now.AddSeconds(d * static_cast<double>(timeSecondsInDayConfig) / TIME_OF_DAY_SECONDS);
}

DateTime TimeManager::StartTimeOfDay() const {
  DateTime now = Now();
  // The day starts one millisecond after midnight.
  return ScaleBound(now, now.Date().AddMicroseconds(1000));
}

DateTime TimeManager::EndTimeOfDay() const {
  DateTime now = Now();
  return ScaleBound(now, GetTimeEndDay(now));
}

int64_t TimeManager::AddDayToSeconds(float day) const {
  return GetTimeInSeconds(Now().AddSeconds(static_cast<double>(day) * static_cast<double>(timeSecondsInDayConfig)));
}

int TimeManager::GetDayTimeToNow(int64_t timeCheckIn) const {
  double days = static_cast<double>(NowInSeconds() - timeCheckIn) / static_cast<double>(timeSecondsInDayConfig);
  // Under the default rounding mode 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2.
  return static_cast<int>(std::nearbyint(days));
}

int TimeManager::GetDayCurrent(int64_t timeStartGameSeconds) const {
  int64_t played = NowInSeconds() - timeStartGameSeconds;
  // A start time in the future counts as no time played, which gives day 1.
  if (played < 0) played = 0;
  double days = static_cast<double>(played) / static_cast<double>(ConfigConstants::TimeDaySeconds);
  // The day number changes around the half day: 0.5 days played is still day 1, 0.6 is day 2 and
  // 1.5 is day 3.
  return static_cast<int>(std::nearbyint(days)) + 1;
}

DateTime TimeManager::GetTimeEndDay(DateTime time) {
  return time.Date().AddMicroseconds(86'400'000'000LL - 1000);
}

// 5 March 2024 becomes 20240305, so these numbers sort in date order.
int TimeManager::FormatTimeToDays(DateTime time) { return time.Year() * 10000 + time.Month() * 100 + time.Day(); }

int64_t TimeManager::FormatTimeToSeconds(DateTime time) {
  // The cast comes before the multiplication because the product does not fit in 32 bits: 14:07:09
  // on that date gives 20240305140709.
  return static_cast<int64_t>(FormatTimeToDays(time)) * 1'000'000 + time.Hour() * 10000 + time.Minute() * 100 +
         time.Second();
}

std::string TimeManager::FormatSecondsToYYYYMMDD(int64_t seconds) {
  DateTime t = GetDateTimeFromSeconds(seconds);
  std::string y = std::to_string(t.Year());
  // Pads early years to four digits, so 987 is written "0987".
  if (y.size() < 4) y.insert(0, 4 - y.size(), '0');
  return y + "-" + Two(t.Month()) + "-" + Two(t.Day());
}

std::string TimeManager::FormatSecondsToDDHHMMSS(int64_t time, std::string_view formatDay, std::string_view formatHour,
                                                 std::string_view formatMinutes, std::string_view formatSeconds) {
  int64_t d, h, m, s;
  SplitDuration(time, d, h, m, s);
  return Cat({std::to_string(d), formatDay, ":", std::to_string(h), formatHour, ":", std::to_string(m), formatMinutes,
              ":", std::to_string(s), formatSeconds});
}

std::string TimeManager::FormatSecondsToHHMMSS(int64_t time, std::string_view formatHour,
                                               std::string_view formatMinutes, std::string_view formatSeconds) {
  int64_t d, h, m, s;
  // Days are folded into the hours, so 90061 s gives 25 hours; m and s still come from the split.
  int64_t hours = SplitDuration(time, d, h, m, s) ? time / 3600 : 0;
  return Cat({std::to_string(hours), formatHour, ":", std::to_string(m), formatMinutes, ":", std::to_string(s),
              formatSeconds});
}

std::string TimeManager::FormatSecondsToMMSS(int64_t time, std::string_view formatMinutes,
                                             std::string_view formatSeconds) {
  int64_t d, h, m, s;
  // 3661 s gives 61 minutes and 1 second.
  int64_t minutes = SplitDuration(time, d, h, m, s) ? time / 60 : 0;
  return Cat({std::to_string(minutes), formatMinutes, ":", std::to_string(s), formatSeconds});
}

std::string TimeManager::FormatSecondsToHHMMSS(int64_t duration) {
  if (duration <= 0) return "00:00:00";
  // 90061 s gives "25:01:01"; the hours widen beyond two digits when needed.
  return Two(duration / 3600) + ":" + Two(duration / 60 % 60) + ":" + Two(duration % 60);
}
