/*
 * Fetches and updates stage leaderboards over HTTP and keeps the received boards in memory, keyed
 * by stage. Both requests end in HandleReply, which checks the status, the envelope and the rows,
 * lets StoreBoard sort, rank and cache them, and then answers the caller. The cache is written
 * only after the whole reply has been read, so a bad reply cannot leave half a board behind.
 */
#include "services/StageRankingService.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/GameSetup.h"
#include "core/Log.h"
#include "engine/io/JsonRead.h"
#include "services/server/GameClient.h"
#include "services/server/HttpConstants.h"

void to_json(nlohmann::json& j, const StageRankingItem& item) {
  j = nlohmann::json{{"auth_token", item.authToken},         {"country_code", item.countryCode},
                     {"user_name", item.userName},           {"time_play", item.timePlaySeconds},
                     {"magic_book_use", item.magicBookUse}};
}

namespace {
std::string BoundedString(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return {};
  std::string s = it->get<std::string>();
  // The limit counts bytes, not characters. The throw leaves from_json and is caught in
  // HandleReply, so one overlong name refuses the whole board.
  if (s.size() > StageRankingService::kMaxNameBytes) throw std::length_error(std::string(key) + " is too long");
  return s;
}
}  // namespace

void from_json(const nlohmann::json& j, StageRankingItem& item) {
  if (!j.is_object()) throw std::invalid_argument("a ranking row is not an object");
  // Resetting first clears the token and rank of a reused item, since neither is read below.
  item = StageRankingItem();
  item.countryCode = BoundedString(j, "country_code");
  item.userName = BoundedString(j, "user_name");
  item.rowId = BoundedString(j, "row_id");
  // A missing key gives the default, but a present value of the wrong type, null included, throws
  // and refuses the board.
  item.timePlaySeconds = j.value("time_play", int64_t{0});
  item.magicBookUse = j.value("magic_book_use", 0);
  item.isOwner = j.value("is_owner", false);
}

std::vector<StageRankingItem>* StageRankingService::GetStageRankingCache(int key) {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

void StageRankingService::ClearCache(int key) {
  if (key < 0)
    ClearCache();
  else
    cache_.erase(key);
}

void StageRankingService::StoreBoard(ListStageRanking board) {
  // Times 40, 25, 40 become 25, 40, 40 with ranks 0, 1, 2: equal times keep the reply's order and
  // still get different ranks.
  std::stable_sort(board.items.begin(), board.items.end(),
                   [](const StageRankingItem& a, const StageRankingItem& b) {
                     return a.timePlaySeconds < b.timePlaySeconds;
                   });
  for (size_t i = 0; i < board.items.size(); ++i) board.items[i].Rank = static_cast<int64_t>(i);
  cache_[board.key] = std::move(board.items);
}

void StageRankingService::HandleReply(int status, const std::string& body, const UpdateCallback& callback) {
  auto fail = [&callback] {
    if (callback) callback(GameClientCode::ERROR_PARAM, {});
  };
  if (status != GameClientStatusCode::SUCCESS) return fail();
  int code = 0;
  int key = 0;
  try {
    const nlohmann::json envelope = engine::ParseJson(body);
    if (envelope.is_discarded() || !envelope.is_object()) throw std::runtime_error("the reply is not readable JSON");
    code = envelope.at("code").get<int>();
    // A refusal by the server is not logged, and its own code is replaced by ERROR_PARAM. Past
    // this line the code is always SUCCESS.
    if (code != static_cast<int>(GameClientCode::SUCCESS)) return fail();
    const nlohmann::json& data = envelope.at("data");
    if (!data.is_object()) throw std::runtime_error("the reply has no board");
    ListStageRanking board;
    board.key = data.at("id").get<int>();
    // Missing or null items give an empty board that is cached like any other, so the next look-up
    // of that key answers with no rows and no request.
    if (auto it = data.find("items"); it != data.end() && !it->is_null()) {
      // The size is checked before conversion, so no rows are built for an oversized list; 1000
      // rows pass and 1001 do not.
      if (!it->is_array() || it->size() > kMaxRows) throw std::length_error("the board's rows are unreadable");
      board.items = it->get<std::vector<StageRankingItem>>();
    }
    key = board.key;
    StoreBoard(std::move(board));
  } catch (const std::exception& e) {
    Log::Exception(e);
    return fail();
  }
  // The success callback runs outside the try block, so an exception it throws is not taken for a
  // bad reply and answered a second time.
  if (callback) callback(static_cast<GameClientCode>(code), cache_[key]);
}

namespace {
std::string Url(std::string_view endpoint) {
  const GameSetup* setup = GameSetup::Instance();
  std::string url = setup ? setup->ServerUrl() : std::string();
  url.append(endpoint);
  return url;
}
}  // namespace

void StageRankingService::GetStageRanking(bool canShowLoading, int key, UpdateCallback callback) {
  if (std::vector<StageRankingItem>* cached = GetStageRankingCache(key)) {
    if (callback) callback(GameClientCode::SUCCESS, *cached);
    return;
  }
  GameClient::Instance().CreatePOST(
      Url(HttpConstants::GetStageRanking), nlohmann::json{{"key", key}},
      [self = weak_from_this(), callback = std::move(callback)](int status, const std::string& body) {
        // When the service is gone, the caller's callback is not called at all, not even with an
        // error.
        if (auto service = self.lock()) service->HandleReply(status, body, callback);
      },
      canShowLoading);
}

void StageRankingService::UpdateStageRanking(bool canShowLoading, int key, const StageRankingItem& item,
                                             UpdateCallback callback) {
  nlohmann::json param = item;
  // The key is added after the conversion because to_json replaces the whole object.
  param["key"] = key;
  GameClient::Instance().CreatePOST(
      Url(HttpConstants::UpdateStageRanking), param,
      [self = weak_from_this(), callback = std::move(callback)](int status, const std::string& body) {
        if (auto service = self.lock()) service->HandleReply(status, body, callback);
      },
      canShowLoading);
}
