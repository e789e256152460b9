/*
 * Converts the config reply to and from JSON, with the time as text down to the microsecond, so
 * that what to_json writes from_json can read back.
 */
#include "services/server/GameConfigResponse.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string>

void to_json(nlohmann::json& j, const GameConfigResponse& r) {
  const DateTime& t = r.time;
  // The second modulo keeps the fraction from 0 to 999999 when microseconds() is negative: -1
  // gives 999999.
  const int64_t micro = ((t.microseconds() % 1'000'000) + 1'000'000) % 1'000'000;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lld", t.Year(), t.Month(), t.Day(), t.Hour(),
                t.Minute(), t.Second(), static_cast<long long>(micro));
  j = nlohmann::json{{"time", text}, {"tournament_time_maintenance", r.tournamentTimeMaintenanceSecs}};
}

void from_json(const nlohmann::json& j, GameConfigResponse& r) {
  const std::string text = j.at("time").get<std::string>();
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
  // %n stores how many characters were read but does not add to the result, so six fields are
  // expected, not seven.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &consumed) != 6 ||
      month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    throw std::invalid_argument("GameConfigResponse: unreadable time '" + text + "'");
  int64_t micro = 0;
  if (text.size() > static_cast<size_t>(consumed) && text[static_cast<size_t>(consumed)] == '.') {
    // The first digit is worth 100000 microseconds, so ".25" gives 200000 + 50000 = 250000. After
    // six digits the scale is 0 and further digits add nothing.
    int64_t scale = 100'000;
    for (size_t i = static_cast<size_t>(consumed) + 1; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      micro += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  r.time = DateTime::FromCalendar(year, month, day, hour, minute, second).AddMicroseconds(micro);
  r.tournamentTimeMaintenanceSecs = j.at("tournament_time_maintenance").get<int64_t>();
}
