#pragma once
// The label of the player's crystals; refreshed at once when they change.
#include "screens/common/SyncTextBase.h"

class CrystalSyncText : public SyncTextBase {
 protected:
  EventID Event() const override { return EventID::UpdateCrystal; }
  int Value() const override;
};
