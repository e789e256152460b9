#pragma once
// The common part of the player record's sub-records: a write saves the whole player record, a request
// queues this record under "user_data", and the player record that holds it is known (set by the
// player record's property at every access) for the rules that read the rest of the save.
#include "data/ISaveRoamingData.h"

class PlayerRoammingData;

class SubRoamingData : public ISaveRoamingData {
 public:
  bool SaveRoamingData(bool canSaveCloud) override;
  void RequestSaveRoamingData(bool canSaveCloud) override;
  void RefreshData() override {}

  // Borrowed: the player record that handed this record out last; null for a record on its own.
  PlayerRoammingData* Owner() const { return owner_; }
  void SetOwner(PlayerRoammingData* owner) { owner_ = owner; }

 private:
  PlayerRoammingData* owner_ = nullptr;
};
