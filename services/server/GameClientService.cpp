/*
 * Sends two kinds of POST through GameClient and turns the replies into plain results for the
 * caller. A reply passes through the same stages each time: HTTP status, bounded JSON parse,
 * envelope code, then payload. Anything that throws on the way is logged and becomes a failure
 * result, so parse errors do not leave the reply handlers. The time sync writes its result to
 * shared state, TournamentService and the GameSetup clock, while a gift claim hands its items to
 * the callback only.
 */
#include "services/server/GameClientService.h"

#include <exception>
#include <stdexcept>

#include "core/GameSetup.h"
#include "core/Log.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "services/server/GameClient.h"
#include "services/server/GameConfigResponse.h"
#include "services/server/HttpConstants.h"
#include "services/server/HttpDefaultParams.h"
#include "platform/BoundedJson.h"
#include "tournament/TournamentService.h"

namespace {

// Turns the parser's empty result into an exception, so text that does not parse and members that
// do not fit share one catch block in the callers.
nlohmann::json ParseOrThrow(std::string_view text) {
  std::optional<nlohmann::json> json = platform::bounded_json::Parse(text);
  if (!json) throw std::invalid_argument("reply is not JSON within bounds");
  return std::move(*json);
}

}  // namespace

void to_json(nlohmann::json& j, const GameClientService::ClaimGiftCodeItem& item) { j = nlohmann::json{{"data", item.data}}; }
void from_json(const nlohmann::json& j, GameClientService::ClaimGiftCodeItem& item) {
  item.data = j.at("data").get<std::string>();
}

void to_json(nlohmann::json& j, const GameClientService::ParseGiftCodeItem& item) {
  j = nlohmann::json{{"id", item.id}, {"type", item.type}, {"code", item.code}, {"data", item.data}};
}
void from_json(const nlohmann::json& j, GameClientService::ParseGiftCodeItem& item) {
  item.id = j.at("id").get<int>();
  item.type = j.at("type").get<int>();
  item.code = j.at("code").get<std::string>();
  item.data = j.at("data").get<std::string>();
  // The JSON has no quantity, so it is cleared here; otherwise reading into a used object would
  // keep the earlier count.
  item.quantity = 0;
}

bool GameClientService::ApplyGameConfigReply(int status, const std::string& body) {
  if (status != GameClientStatusCode::SUCCESS) return false;
  try {
    // The payload is read before the code is checked, so a failure reply whose "data" does not fit
    // throws and also ends in false.
    const auto envelope = ParseOrThrow(body).get<HttpDefaultParams<GameConfigResponse>>();
    if (!envelope.IsSuccess()) return false;
    // Stored before the GameSetup check, so the maintenance value is kept even when there is no
    // root object whose clock could be set.
    TournamentService::TimeMaintainance = envelope.Data.tournamentTimeMaintenanceSecs;
    if (GameSetup* setup = GameSetup::Instance())
      setup->TimeUTC().Setup(envelope.Data.time, true, setup->timeSecondsInDay);
    return true;
  } catch (const std::exception& e) {
    // An empty body (no envelope) lands here too.
    Log::Exception(e);
    return false;
  }
}

void GameClientService::SyncTimeWithServer(bool canShowLoading, std::function<void(bool)> callback) {
  const GameSetup* setup = GameSetup::Instance();
  const std::string url = (setup ? setup->ServerUrl() : std::string()) + std::string(HttpConstants::GetGameConfig);
  GameClient::Instance().CreatePOST(
      url, nullptr,
      [callback = std::move(callback)](int status, const std::string& body) {
        const bool ok = ApplyGameConfigReply(status, body);
        if (callback) callback(ok);
      },
      canShowLoading);
}

size_t GameClientService::CodePointCount(std::string_view text) {
  size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx. For the bytes C3 A9 only C3 is counted,
  // giving one character.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;  // continuation bytes belong to the character before
  return count;
}

void GameClientService::HandleClaimReply(int status, const std::string& body, const ClaimCallback& callback) {
  if (status != GameClientStatusCode::SUCCESS) {
    if (callback) callback(GameClientCode::NOT_EXIST, std::nullopt);
    return;
  }
  GameClientCode code = GameClientCode::ERROR_PARAM;
  std::optional<std::vector<BaseItem>> items;
  try {
    const auto envelope = ParseOrThrow(body).get<HttpDefaultParams<ClaimGiftCodeItem>>();
    if (envelope.IsSuccess()) {
      // The payload is JSON text inside a JSON string, so it needs a second parse, under the same
      // bounds as the first.
      const auto list = ParseOrThrow(envelope.Data.data).get<std::vector<BaseItem>>();
      code = envelope.ClientCode();
      items = DataUtility::ValidOutsideRewards(list);
    }
  } catch (const std::exception& e) {
    Log::Exception(e);
    // The code may already be SUCCESS if the throw came while the rewards were being checked, so
    // it is set back along with the items.
    code = GameClientCode::ERROR_PARAM;
    items.reset();
  }
  // Called outside the try block, so an exception from the callback is not taken for a bad reply
  // and cannot lead to a second call.
  if (callback) callback(code, std::move(items));
}

void GameClientService::ClaimGiftCode(const std::string& giftCode, int gameId, bool canShowLoading,
                                      ClaimCallback callback) {
  if (giftCode.empty() || CodePointCount(giftCode) > static_cast<size_t>(ConfigConstants::LimitLengthGiftCode)) {
    if (callback) callback(GameClientCode::ERROR_PARAM, std::nullopt);
    return;
  }
  const GameSetup* setup = GameSetup::Instance();
  const std::string url =
      (setup ? setup->ServerGiftCodeUrl() : std::string()) + std::string(HttpConstants::ClaimGiftCode);
  nlohmann::json body = {{"code", giftCode}, {"game_id", gameId}};
  GameClient::Instance().CreatePOST(
      url, nullptr, body,
      [callback = std::move(callback)](int status, const std::string& text) { HandleClaimReply(status, text, callback); },
      canShowLoading);
}
