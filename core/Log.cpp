/*
 * Forwards messages to the engine log behind one file-wide switch. Each write reads the switch
 * first, and an exception is turned into text from its runtime type name and message.
 */
#include "core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"

namespace {
bool g_showLog = true;

std::string TypeName(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  // The demangler returns a malloc'ed buffer, so the owner releases it with free, not delete. On
  // failure the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}
}  // namespace

bool Log::IsShowLog() { return g_showLog; }

void Log::SetMode(bool value) {
  g_showLog = value;
  Info(std::string("[Log] Set log: ") + (value ? "True" : "False"));
}

void Log::Info(std::string_view content) {
  if (g_showLog) engine::Debug::Log(content);
}

void Log::Warning(std::string_view content) {
  if (g_showLog) engine::Debug::LogWarning(content);
}

void Log::Error(std::string_view content) {
  if (g_showLog) engine::Debug::LogError(content);
}

void Log::Exception(const std::exception& e) {
  // Leaves before the type name is demangled and the message built.
  if (!g_showLog) return;
  engine::Debug::LogError(TypeName(e) + ": " + e.what());
}
