#pragma once
// The stage leaderboards of the game server, cached by stage key for the app run. A board is fetched
// once per key and served from memory until an update replaces it with the server's newer board or the
// cache drops it. Every failure reaches the caller as ERROR_PARAM with no rows, and leaves the cache as
// it was. Its requests go through the server client. May be absent (callers check Current()).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/OptionalService.h"
#include "services/StageRankingItem.h"
#include "services/server/GameClientCode.h"

// A board as the server sends it: {"id": key, "items": [rows]}.
struct ListStageRanking {
  int key = 0;
  std::vector<StageRankingItem> items;
};

// Held by shared pointer (Install): a reply arriving after the service was removed is dropped.
class StageRankingService : public OptionalService<StageRankingService>,
                            public std::enable_shared_from_this<StageRankingService> {
 public:
  using UpdateCallback = std::function<void(GameClientCode, const std::vector<StageRankingItem>&)>;
  // Rows and name lengths a reply may carry; a longer board or name is refused.
  static constexpr size_t kMaxRows = 1000;
  static constexpr size_t kMaxNameBytes = 128;

  virtual ~StageRankingService() = default;
  // A cached board answers at once with SUCCESS; otherwise posts "get-stage-ranking" {"key"}.
  virtual void GetStageRanking(bool canShowLoading, int key, UpdateCallback callback);
  // Always posts "update-stage-ranking" with the player's result.
  virtual void UpdateStageRanking(bool canShowLoading, int key, const StageRankingItem& item, UpdateCallback callback);
  // The cached rows of the key, or null.
  virtual std::vector<StageRankingItem>* GetStageRankingCache(int key);
  // Forgets every board, so the next look-up asks the server again.
  virtual void ClearCache() { cache_.clear(); }
  // A negative key forgets all; otherwise the key's board is dropped.
  void ClearCache(int key);
  // Orders the rows by time (stable) and numbers their ranks from 0, then replaces the key's board.
  void StoreBoard(ListStageRanking board);

  // The reply handling of both requests: caches a good board and answers with its own id's rows.
  void HandleReply(int status, const std::string& body, const UpdateCallback& callback);

 private:
  std::map<int, std::vector<StageRankingItem>> cache_;
};
