/*
 * Reports failure to the caller's callback, if any, before SyncAllEvent returns.
 */
#include "liveops/EventService.h"

#include "core/Log.h"

void EventService::SyncAllEvent(bool /*showLoading*/, std::function<void(bool)> onDone) {
  Log::Warning("[Event] No live-event server; events not synchronised");
  if (onDone) onDone(false);
}
