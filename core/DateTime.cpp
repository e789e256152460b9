/*
 * Converts between calendar fields, text and a single signed count of microseconds since
 * 1970-01-01 00:00. Everything is computed from that count: it is split into a day number and the
 * time within that day, and the standard calendar types turn the day number into year, month and
 * day. No time zone is stored, so a local time is simply a count shifted by the zone's offset.
 * Text written by ToString can be read back by Parse, to the millisecond.
 */
#include "core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace {
constexpr int64_t kUsPerDay = 86'400'000'000LL;

// Days from the epoch, rounded towards minus infinity, and the microseconds into that day.
int64_t DayOf(int64_t us) { return us >= 0 ? us / kUsPerDay : -((-us + kUsPerDay - 1) / kUsPerDay); }
// Never negative, because DayOf rounds down: for -1 the day is -1 and the rest is 86'399'999'999,
// the last microsecond of 1969-12-31. The hour, minute and second getters rely on this.
int64_t TimeOfDay(int64_t us) { return us - DayOf(us) * kUsPerDay; }

std::chrono::year_month_day Civil(int64_t us) {
  return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(DayOf(us))));
}

// The width counts digits only and the sign goes in front: (7, 3) gives "007" and (-5, 4) gives
// "-0005". Longer numbers are not cut.
std::string Pad(int64_t v, int width) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return v < 0 ? "-" + s : s;
}
}  // namespace

// Rounds to the nearest microsecond; plain truncation would lose one whenever the product lands
// just below a whole number.
DateTime DateTime::FromSeconds(double seconds) { return DateTime(static_cast<int64_t>(std::llround(seconds * 1e6))); }

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  using namespace std::chrono;
  // Normalise the month first so year_month_day sees a valid month; days and below simply add up.
  int m0 = month - 1;
  // Carries whole years out of the month, rounding down for negative values since C++ division
  // rounds towards zero. Month 13 gives m0 = 12 and the next year; month 0 gives m0 = -1 and -(12
  // / 12), the year before.
  int y = year + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
  // The second % 12 brings a negative remainder into 0..11: month 0 becomes 12, month 13 becomes
  // 1.
  int m = ((m0 % 12) + 12) % 12 + 1;
  sys_days first = sys_days(std::chrono::year(y) / std::chrono::month(static_cast<unsigned>(m)) / 1);
  // Counting on from the first of the month lets a day run past its end: 2024-02-30 is 29 days
  // after 1 February, which is 1 March.
  int64_t days = first.time_since_epoch().count() + (day - 1);
  int64_t us = days * kUsPerDay + ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 1'000'000LL +
               static_cast<int64_t>(millisecond) * 1000;
  return DateTime(us);
}

DateTime DateTime::UtcNow() { return FromSeconds(engine::WallClock::UnixSeconds()); }

DateTime DateTime::LocalNow() {
  double unix = engine::WallClock::UnixSeconds();
  double whole = std::floor(unix);
  std::time_t t = static_cast<std::time_t>(whole);
  std::tm local{};
  // If the zone conversion fails, the result is the UTC time.
  if (!localtime_r(&t, &local)) return FromSeconds(unix);
  // The wall-clock fields, read back as if they were UTC.
  return FromSeconds(unix + static_cast<double>(local.tm_gmtoff));
}

int DateTime::Year() const { return static_cast<int>(Civil(us_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(us_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(us_).day())); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(us_) / 3'600'000'000LL); }
// For 3'725 seconds into a day this is 62 % 60 = 2, with hour 1 and second 5.
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(us_) / 60'000'000LL % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(us_) / 1'000'000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TimeOfDay(us_) / 1000 % 1000); }

DateTime DateTime::AddSeconds(double seconds) const {
  return DateTime(us_ + static_cast<int64_t>(std::llround(seconds * 1e6)));
}

// Midnight at the start of the same day, also for times before 1970.
DateTime DateTime::Date() const { return DateTime(DayOf(us_) * kUsPerDay); }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milli = 0, used = 0;
  // %n stores how many characters were read and is not counted in the result, so a full match
  // returns 6.
  const int n = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                            &used);
  if (n < 6) return std::nullopt;
  if (static_cast<size_t>(used) < copy.size()) {
    int more = 0;
    // The only thing allowed after the seconds is a dot and a millisecond number reaching the end
    // of the text: ".007" gives 7, while any further character fails the parse.
    if (std::sscanf(copy.c_str() + used, ".%3d%n", &milli, &more) != 1 || static_cast<size_t>(used + more) != copy.size())
      return std::nullopt;
  }
  // %d accepts a minus sign, so the lower bounds are checked as well as the upper ones.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || hour < 0 ||
      minute < 0 || second < 0 || milli < 0)
    return std::nullopt;
  return FromCalendar(year, month, day, hour, minute, second, milli);
}

// The fixed widths make the texts of years 0 to 9999 sort in time order. Microseconds below a
// whole millisecond are dropped, not rounded.
std::string DateTime::ToString() const {
  return Pad(Year(), 4) + "-" + Pad(Month(), 2) + "-" + Pad(Day(), 2) + " " + Pad(Hour(), 2) + ":" + Pad(Minute(), 2) +
         ":" + Pad(Second(), 2) + "." + Pad(Millisecond(), 3);
}
