#pragma once
// What every saved record can do: write now, ask the auto-save queue for a write, and bring itself up
// to date after loading (daily resets, one-time migrations, caches).
class ISaveRoamingData {
 public:
  ISaveRoamingData() = default;
  ISaveRoamingData(const ISaveRoamingData&) = default;
  ISaveRoamingData& operator=(const ISaveRoamingData&) = default;
  // A record that goes away takes its pending save request with it, so the queue never writes through
  // a dead record.
  virtual ~ISaveRoamingData();

  // True when the write reached its store; a failed write is logged by the writer.
  virtual bool SaveRoamingData(bool canSaveCloud) = 0;
  virtual void RequestSaveRoamingData(bool canSaveCloud) = 0;
  virtual void RefreshData() = 0;
};
