#pragma once
// A thin service over the game-server client: the server time sync that start-up runs, and gift-code claims.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "data/BaseItem.h"
#include "services/server/GameClientCode.h"

class GameClientService : public Singleton<GameClientService> {
 public:
  // The reply data of "claim-gift": "data" holds a JSON list of reward items as text.
  struct ClaimGiftCodeItem {
    std::string data;
  };

  // The gift-code record "create-gift" answers with; `quantity` is not part of its JSON form.
  class ParseGiftCodeItem {
   public:
    int id = 0;
    int type = 0;
    std::string code;
    std::string data;
    int64_t quantity = 0;
    const std::string& Code() const { return code; }
    void SetCode(std::string value) { code = std::move(value); }
  };

  using ClaimCallback = std::function<void(GameClientCode, std::optional<std::vector<BaseItem>>)>;

  // Asks "get-game-config"; on a successful reply stores the tournament's maintenance time and fixes
  // the root object's server clock to the reply's time (a synced clock keeps its first sync), then calls
  // back true; otherwise false.
  void SyncTimeWithServer(bool canShowLoading, std::function<void(bool)> callback);
  // The reply handling, on its own for tests.
  static bool ApplyGameConfigReply(int status, const std::string& body);

  // Claims a code: an empty code or one longer than the limit (in characters) is refused at once with
  // ERROR_PARAM and nothing is sent. Otherwise SUCCESS with the reward items of a successful reply (items
  // a reward may not carry are refused and logged), NOT_EXIST for a status other than 200, ERROR_PARAM for
  // any other reply. The callback runs exactly once.
  void ClaimGiftCode(const std::string& giftCode, int gameId, bool canShowLoading, ClaimCallback callback);
  static void HandleClaimReply(int status, const std::string& body, const ClaimCallback& callback);
  // Characters (code points) of a UTF-8 text; a byte that starts no character counts as one.
  static size_t CodePointCount(std::string_view text);
};

void to_json(nlohmann::json& j, const GameClientService::ClaimGiftCodeItem& item);
void from_json(const nlohmann::json& j, GameClientService::ClaimGiftCodeItem& item);
void to_json(nlohmann::json& j, const GameClientService::ParseGiftCodeItem& item);
void from_json(const nlohmann::json& j, GameClientService::ParseGiftCodeItem& item);
