#pragma once
// The game-server client. Every request here is a POST, and POSTs never leave the device: the local
// responder answers them on a later frame. While a request that asked for it runs, the client's
// show-loading and hide-loading hooks run around it.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameProviderType.h"
#include "core/Singleton.h"
#include "engine/ui/UiEvent.h"

class GameClient : public Singleton<GameClient> {
 public:
  // (HTTP status, body text).
  using Callback = std::function<void(int status, const std::string& body)>;

  static constexpr double serverTimeOut = 15.0;  // seconds
  // Seconds; also how long the loading panel stays up at most for a request.
  static inline double connectTimeOut = 30.0;

  // The time-outs, and the account token, edition and client key later requests send.
  void Setup(std::string authToken, GameProviderType provider, std::string clientKey);
  // `url` is a base address and an endpoint name; `param` the body (null for none).
  void CreatePOST(const std::string& url, const nlohmann::json& param, Callback callback, bool isShowLoading);

  const std::string& AuthToken() const { return authToken_; }
  GameProviderType AuthProvider() const { return authProvider_; }
  const std::string& ClientKey() const { return clientKey_; }
  double RequestTimeOut() const { return requestTimeOut_; }

  engine::UiEvent<> OnShowLoading;
  engine::UiEvent<> OnHideLoading;

 private:
  std::string authToken_;  // sent with requests; never logged
  GameProviderType authProvider_ = GameProviderType::ANDROID;
  std::string clientKey_;
  double requestTimeOut_ = serverTimeOut;
};
