#pragma once
// A calendar date with a time of day, to the microsecond, and no time zone: arithmetic and conversion to
// seconds take the calendar fields as they are, so a local clock's value counts local wall-clock time as
// if it were UTC. Held as microseconds from 1970-01-01 00:00:00.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
 public:
  constexpr DateTime() = default;

  static DateTime FromMicroseconds(int64_t us) { return DateTime(us); }
  static DateTime FromMilliseconds(int64_t ms) { return DateTime(ms * 1000); }
  static DateTime FromSeconds(double seconds);
  // Fields out of range are carried over (month 13 is January of the next year).
  static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               int millisecond = 0);
  // The device clock (engine::WallClock): in UTC, and as local wall-clock time.
  static DateTime UtcNow();
  static DateTime LocalNow();

  int64_t microseconds() const { return us_; }
  // Whole units from the epoch, fractions cut off towards zero.
  int64_t TotalSeconds() const { return us_ / 1'000'000; }
  int64_t TotalMilliseconds() const { return us_ / 1000; }

  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31
  int Hour() const;   // 0..23
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  DateTime AddSeconds(double seconds) const;
  DateTime AddMicroseconds(int64_t us) const { return DateTime(us_ + us); }
  // Seconds from `earlier` to this value (negative when this one is earlier).
  double SecondsSince(DateTime earlier) const { return static_cast<double>(us_ - earlier.us_) / 1e6; }
  // The same calendar date at 00:00:00.000.
  DateTime Date() const;

  // "yyyy-MM-dd HH:mm:ss.fff".
  std::string ToString() const;
  // Reads ToString's text back (the milliseconds may be left out); nullopt for anything else.
  static std::optional<DateTime> Parse(std::string_view text);

  auto operator<=>(const DateTime&) const = default;

 private:
  constexpr explicit DateTime(int64_t us) : us_(us) {}
  int64_t us_ = 0;
};
