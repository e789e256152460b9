#pragma once
// The label of the player's experience points; refreshed at once when they change.
#include "screens/common/SyncTextBase.h"

class ExpSyncText : public SyncTextBase {
 protected:
  EventID Event() const override { return EventID::UpdateExp; }
  int Value() const override;
};
