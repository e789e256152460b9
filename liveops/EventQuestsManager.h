#pragma once
// The running event-quest event. Until the live events are built it holds nothing; Init is where the
// fresh quest-event data is taken. May be absent (callers check Current()).
#include "services/OptionalService.h"

class EventQuestsManager : public OptionalService<EventQuestsManager> {
 public:
  virtual ~EventQuestsManager() = default;
  // Takes the current quest-event data again; with clean, the player's progress of another event goes.
  virtual void Init(bool /*clean*/) {}
};
