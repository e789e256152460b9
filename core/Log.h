#pragma once
// The game's logger: a front over the engine log with one switch. Messages start with a bracketed
// area tag ("[Data] ...", "[Setup] ..."). While the switch is off nothing is written; lines that must
// always appear go to engine::Debug directly.
#include <exception>
#include <string_view>

class Log {
 public:
  // On at program start, until the first SetMode.
  static bool IsShowLog();
  // Sets the switch, then writes "[Log] Set log: True|False" (so switching off writes nothing).
  static void SetMode(bool value);

  static void Info(std::string_view content);
  static void Warning(std::string_view content);
  static void Error(std::string_view content);
  // The exception's type and message, at error level.
  static void Exception(const std::exception& e);
};
