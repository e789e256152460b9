/*
 * Sends two kinds of request through GameClient, the ranking report and the name change, and turns
 * their replies into a code for the caller's callback. The reply readers are separate static
 * methods that need no network: the lambdas call them once the answer arrives. A failed status or
 * unreadable body becomes ERROR_PARAM.
 */
#include "tournament/TournamentService.h"

#include <exception>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameSetup.h"
#include "core/Log.h"
#include "services/server/GameClient.h"
#include "services/server/HttpConstants.h"
#include "engine/io/JsonRead.h"

// Sets the value to 0 before any check, so the caller reads a defined number on failure too.
GameClientCode TournamentService::ReadRankingReply(int status, const std::string& body, int& value) {
  value = 0;
  if (status != GameClientStatusCode::SUCCESS) return GameClientCode::ERROR_PARAM;
  try {
    const nlohmann::json envelope = engine::ParseJson(body);
    if (envelope.is_discarded()) throw std::runtime_error("the reply is not readable JSON");
    // Throws when "data" is missing or the envelope is not an object; the handler below turns that
    // into ERROR_PARAM.
    const nlohmann::json& data = envelope.at("data");
    // Data that is not an integer still counts as success, with value 0.
    value = data.is_number_integer() ? data.get<int>() : 0;
    return GameClientCode::SUCCESS;
  } catch (const std::exception& e) {
    Log::Exception(e);
    value = 0;
    return GameClientCode::ERROR_PARAM;
  }
}

void TournamentService::UpdateTournamentRanking(const ClientUserData& /*own*/, const ClientUserData& other,
                                                TournamentResultType result, RankingCallback callback,
                                                bool canShowLoading) {
  const GameSetup* setup = GameSetup::Instance();
  std::string url = setup ? setup->ServerUrl() : std::string();
  url.append(HttpConstants::UpdateTournamentRanking);
  const nlohmann::json param = {{"auth_token", other.AccountToken},
                                {"elo", other.Elo},
                                {"name", other.Name},
                                {"country_code", other.CountryCode},
                                {"result", static_cast<int>(result)}};
  GameClient::Instance().CreatePOST(
      url, param,
      [callback = std::move(callback)](int status, const std::string& body) {
        int value = 0;
        const GameClientCode code = ReadRankingReply(status, body, value);
        if (callback) callback(code, value);
      },
      canShowLoading);
}

GameClientCode TournamentService::ReadChangeNameReply(int status, const std::string& body) {
  if (status != GameClientStatusCode::SUCCESS) return GameClientCode::ERROR_PARAM;
  const nlohmann::json envelope = engine::ParseJson(body);
  // The shape is checked by hand here, step by step, because this reader has no exception handler.
  if (envelope.is_discarded() || !envelope.is_object()) return GameClientCode::ERROR_PARAM;
  const auto code = envelope.find("code");
  if (code == envelope.end() || !code->is_number_integer()) return GameClientCode::ERROR_PARAM;
  return static_cast<GameClientCode>(code->get<int>());
}

void TournamentService::ChangeName(const ClientUserData& authToken, const std::string& name,
                                   ChangeNameCallback callback, bool canShowLoading) {
  // The size counts bytes, not characters: 16 characters of four bytes make 64 and pass, while 65
  // bytes are refused.
  if (name.empty() || name.size() > kMaxNameBytes) {
    Log::Error("[Tournament] A name of " + std::to_string(name.size()) + " bytes is not sent");
    // Here the callback runs before the method returns, with an empty body.
    if (callback) callback(GameClientCode::ERROR_PARAM, std::string());
    return;
  }
  const GameSetup* setup = GameSetup::Instance();
  std::string url = setup ? setup->ServerUrl() : std::string();
  url.append(HttpConstants::UpdateName);
  const nlohmann::json param = {{"auth_token", authToken.AccountToken}, {"user_name", name}};
  GameClient::Instance().CreatePOST(
      url, param,
      [callback = std::move(callback)](int status, const std::string& body) {
        // The whole body goes along with the code, so the caller can read further fields itself.
        if (callback) callback(ReadChangeNameReply(status, body), body);
      },
      canShowLoading);
}
