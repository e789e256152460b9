/*
 * Sends each message to the installed sink or, when there is none, to stderr with a prefix for its
 * level. The sink and the quiet flag are function-local statics, so they are ready even for
 * logging during static initialisation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
Debug::Sink& CurrentSink() {
  static Debug::Sink sink;
  return sink;
}
bool& Quiet() {
  static bool quiet = false;
  return quiet;
}
}  // namespace

void Debug::Log(std::string_view msg) { Write(LogLevel::Info, msg); }
void Debug::LogWarning(std::string_view msg) { Write(LogLevel::Warning, msg); }
void Debug::LogError(std::string_view msg) { Write(LogLevel::Error, msg); }

void Debug::Write(LogLevel level, std::string_view msg) {
  // A sink receives Info lines even when quiet is set.
  if (auto& sink = CurrentSink()) {
    sink(level, msg);
    return;
  }
  if (level == LogLevel::Info && Quiet()) return;
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // A string_view need not be null-terminated, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(msg.size()), msg.data());
}

Debug::Sink Debug::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

void Debug::SetQuiet(bool quiet) { Quiet() = quiet; }

}  // namespace engine
