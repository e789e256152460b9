#pragma once
// The game-server client. POSTs never leave the device: the local responder answers them on a later
// frame. GETs go over HTTP through the platform's HTTP layer with the client's three headers. While a
// request that asked for it runs, the client's show-loading and hide-loading hooks run around it.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameProviderType.h"
#include "core/Singleton.h"
#include "engine/ui/UiEvent.h"
#include "platform/http/Http.h"

class GameClient : public Singleton<GameClient> {
 public:
  // (HTTP status, body text).
  using Callback = std::function<void(int status, const std::string& body)>;

  static constexpr double serverTimeOut = 15.0;  // seconds: the HTTP layer's default request time-out
  // Seconds: the HTTP layer's connect time-out, each GET's own time-out, and how long the loading panel
  // stays up at most for a request.
  static inline double connectTimeOut = 30.0;

  // The time-outs, and the account token, edition and client key later requests send.
  void Setup(std::string authToken, GameProviderType provider, std::string clientKey);
  void Setup(std::string authToken, int provider, std::string clientKey) {
    Setup(std::move(authToken), static_cast<GameProviderType>(provider), std::move(clientKey));
  }
  // The three header values only.
  void SetHeaderSync(std::string authToken, GameProviderType provider, std::string clientKey);

  // `url` is a base address and an endpoint name; `param` the body (null for none). `header` is unused:
  // the local responder reads no headers.
  void CreatePOST(const std::string& url, const nlohmann::json& header, const nlohmann::json& param,
                  Callback callback, bool isShowLoading);
  void CreatePOST(const std::string& url, const nlohmann::json& param, Callback callback, bool isShowLoading) {
    CreatePOST(url, nullptr, param, std::move(callback), isShowLoading);
  }
  // `url` plus the query of `param`; the headers of `header` plus the client's own; in every final state
  // the callback gets the status and body, or 500 and the server-maintenance envelope without a response.
  void CreateGET(const std::string& url, const nlohmann::ordered_json& header, const nlohmann::ordered_json& param,
                 Callback callback, bool showLoading);

  // "" for no or an empty object, else "?name=value&..." in member order, names and values percent-encoded
  // (a text without quotes, a number in decimal).
  static std::string CreateParam(const nlohmann::ordered_json& param);
  // `header` with "auth-token", "auth-provider" (decimal) and "client-key" set (overwritten).
  nlohmann::ordered_json PrepareHeader(nlohmann::ordered_json header) const;
  static int GetStatusCode(const platform::HttpResult& result);
  static std::string GetDataResponse(const platform::HttpResult& result);

  // The HTTP layer (tests give a fake or a short time-out backend); created on first GET otherwise.
  void SetHttp(std::shared_ptr<platform::Http> http);
  platform::Http& Http();

  const std::string& AuthToken() const { return authToken_; }
  GameProviderType AuthProvider() const { return authProvider_; }
  const std::string& ClientKey() const { return clientKey_; }
  double RequestTimeOut() const { return requestTimeOut_; }

  engine::UiEvent<> OnShowLoading;
  engine::UiEvent<> OnHideLoading;

 private:
  static void LogResponse(const std::string& url, const platform::HttpResult& result);

  std::string authToken_;  // sent with requests; never logged
  GameProviderType authProvider_ = GameProviderType::ANDROID;
  std::string clientKey_;  // a secret: never logged
  double requestTimeOut_ = serverTimeOut;
  std::shared_ptr<platform::Http> http_;
};
