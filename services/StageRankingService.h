#pragma once
// The stage leaderboards fetched from the game server, by stage key. The interim service keeps what it
// was given; its requests go through the server client, whose local responder answers them empty, so
// an update answers FAIL with no list. May be absent (callers check Current()).
#include <functional>
#include <map>
#include <vector>

#include "services/server/GameClientCode.h"
#include "services/OptionalService.h"
#include "services/StageRankingItem.h"

class StageRankingService : public OptionalService<StageRankingService> {
 public:
  using UpdateCallback = std::function<void(GameClientCode, const std::vector<StageRankingItem>&)>;

  virtual ~StageRankingService() = default;
  // Forgets every stage's fetched leaderboard, so the next look-up asks the server again.
  virtual void ClearCache() { cache_.clear(); }
  // A negative key forgets all.
  void ClearCache(int key) {
    if (key < 0)
      ClearCache();
    else
      cache_.erase(key);
  }
  // The fetched leaderboard of the key, or null.
  virtual std::vector<StageRankingItem>* GetStageRankingCache(int key);
  void SetStageRankingCache(int key, std::vector<StageRankingItem> list) { cache_[key] = std::move(list); }
  // Posts the player's result for the key; callback gets the reply's code and list (FAIL and none when
  // the reply does not read).
  virtual void UpdateStageRanking(bool canShowLoading, int key, const StageRankingItem& item, UpdateCallback callback);
  // The reply handling, on its own for tests.
  static GameClientCode ReadReply(int status, const std::string& body, std::vector<StageRankingItem>& list);

 private:
  std::map<int, std::vector<StageRankingItem>> cache_;
};
