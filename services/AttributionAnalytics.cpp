/*
 * Keeps the first call's settings behind a started flag; later calls change nothing, not even the
 * debug mode.
 */
#include "services/AttributionAnalytics.h"

#include "core/Log.h"

void AttributionAnalytics::Init(bool debug, std::string devKey, std::string appId) {
  if (started_) return;
  debug_ = debug;
  devKey_ = std::move(devKey);
  appId_ = std::move(appId);
  started_ = true;
  Log::Info(std::string("[Attribution] Started, debug ") + (debug_ ? "True" : "False"));
}
