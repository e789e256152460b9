/*
 * Stores the session's settings and passes POSTs to the local responder, wrapping its answer so
 * the loading hooks run in pairs.
 */
#include "services/GameClient.h"

#include "tournament/ServerFake.h"

void GameClient::Setup(std::string authToken, GameProviderType provider, std::string clientKey) {
  requestTimeOut_ = serverTimeOut;
  connectTimeOut = 30.0;
  authToken_ = std::move(authToken);
  authProvider_ = provider;
  clientKey_ = std::move(clientKey);
}

void GameClient::CreatePOST(const std::string& url, const nlohmann::json& param, Callback callback,
                            bool isShowLoading) {
  if (isShowLoading) OnShowLoading.Invoke();
  ServerFake::CreatePOST(url, param, [callback = std::move(callback), isShowLoading](int status, const std::string& body) {
    // Hiding comes before the callback, so a follow-up request started there can show loading
    // again without this hide cancelling it.
    if (isShowLoading) GameClient::Instance().OnHideLoading.Invoke();
    if (callback) callback(status, body);
  });
}
