#pragma once
// The live-event list from the game server. The interim service has no server: every synchronisation
// fails, so nothing downstream re-initialises. May be absent (callers check Current()).
#include <functional>

#include "liveops/EventType.h"
#include "services/OptionalService.h"

class EventService : public OptionalService<EventService> {
 public:
  virtual ~EventService() = default;
  // Fetches the event list again; onDone(success) runs once the answer is known.
  virtual void SyncAllEvent(bool showLoading, std::function<void(bool success)> onDone);
  // The synchronised list holds an open event of that type; never without a server.
  virtual bool IsOpenEvent(EventType /*type*/) const { return false; }
};
