/*
 * Sends game requests and hands each caller a status code and a body text. CreateGET builds the
 * query and headers and goes through the shared HTTP object, while CreatePOST is answered by
 * ServerFake. Setup stores the credentials that PrepareHeader adds to GET requests, along with the
 * timeouts for the HTTP object. The loading events are raised around a request only when the
 * caller asks for them.
 */
#include "services/server/GameClient.h"

#include <exception>

#include "core/Log.h"
#include "services/server/GameClientCode.h"
#include "services/server/HttpDefaultParams.h"
#include "tournament/ServerFake.h"

namespace {

// A member's plain text: a text without quotes, anything else as JSON.
std::string PlainText(const nlohmann::ordered_json& value) {
  // A string x gives x, where dump would give "x" with quotes; 5 gives 5 and true gives true.
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Without a '?', find returns npos and substr keeps the whole address.
std::string AddressWithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

}  // namespace

void GameClient::Setup(std::string authToken, GameProviderType provider, std::string clientKey) {
  requestTimeOut_ = serverTimeOut;
  connectTimeOut = 30.0;
  // An HTTP object that already exists gets the timeouts now; otherwise Http() applies them when
  // it creates one.
  if (http_) {
    http_->SetDefaultTimeOut(requestTimeOut_);
    http_->SetConnectTimeOut(connectTimeOut);
  }
  SetHeaderSync(std::move(authToken), provider, std::move(clientKey));
}

void GameClient::SetHeaderSync(std::string authToken, GameProviderType provider, std::string clientKey) {
  authToken_ = std::move(authToken);
  authProvider_ = provider;
  clientKey_ = std::move(clientKey);
}

// Installs the object as it is; the timeouts reach it only through a later Setup. After a null,
// Http() creates a new object on next use.
void GameClient::SetHttp(std::shared_ptr<platform::Http> http) { http_ = std::move(http); }

platform::Http& GameClient::Http() {
  if (!http_) {
    http_ = std::make_shared<platform::CurlHttp>();
    http_->SetDefaultTimeOut(requestTimeOut_);
    http_->SetConnectTimeOut(connectTimeOut);
  }
  return *http_;
}

// The header is ignored, and only the address and parameters reach ServerFake.
void GameClient::CreatePOST(const std::string& url, const nlohmann::json& /*header*/, const nlohmann::json& param,
                            Callback callback, bool isShowLoading) {
  if (isShowLoading) OnShowLoading.Invoke();
  ServerFake::CreatePOST(url, param, [callback = std::move(callback), isShowLoading](int status, const std::string& body) {
    // The lambda does not capture this, so it reaches the event through the singleton. Loading is
    // hidden before the callback runs, so a request started there can show it again.
    if (isShowLoading) GameClient::Instance().OnHideLoading.Invoke();
    if (callback) callback(status, body);
  });
}

// Gives an empty text for null, a non-object or an empty object. Otherwise {"a":1,"b":"x"} becomes
// "?a=1&b=x", in insertion order, with keys and values escaped.
std::string GameClient::CreateParam(const nlohmann::ordered_json& param) {
  if (!param.is_object() || param.empty()) return std::string();
  std::string query = "?";
  bool first = true;
  for (auto it = param.begin(); it != param.end(); ++it) {
    if (!first) query += '&';
    first = false;
    query += platform::HttpEscape(it.key());
    query += '=';
    query += platform::HttpEscape(PlainText(it.value()));
  }
  return query;
}

nlohmann::ordered_json GameClient::PrepareHeader(nlohmann::ordered_json header) const {
  // Indexing an array or plain value by a string key would throw, so anything but an object is
  // replaced by an empty one.
  if (!header.is_object()) header = nlohmann::ordered_json::object();
  // These assignments replace entries of the same name supplied by the caller.
  header["auth-token"] = authToken_;
  header["auth-provider"] = std::to_string(static_cast<int>(authProvider_));
  header["client-key"] = clientKey_;
  return header;
}

// A request that ended without a response is reported as INTERNAL_SERVER_ERROR, so callers get a
// status in every case.
int GameClient::GetStatusCode(const platform::HttpResult& result) {
  return result.response ? result.response->status : GameClientStatusCode::INTERNAL_SERVER_ERROR;
}

// Without a response, the body is a serialized envelope with the SERVER_MAINTAIN code and empty
// data, so the callback still receives JSON text.
std::string GameClient::GetDataResponse(const platform::HttpResult& result) {
  if (result.response) return result.response->body;
  HttpDefaultParams<std::string> envelope;
  envelope.SetCode(GameClientCode::SERVER_MAINTAIN);
  envelope.SetData(std::string());
  return nlohmann::ordered_json(envelope).dump();
}

void GameClient::CreateGET(const std::string& url, const nlohmann::ordered_json& header,
                           const nlohmann::ordered_json& param, Callback callback, bool showLoading) {
  if (showLoading) OnShowLoading.Invoke();
  platform::HttpRequest request;
  // CreateParam starts its text with '?', so url must not already contain a query when param has
  // members.
  request.url = url + CreateParam(param);
  // Logged before the client's own headers are added, so the token and key never reach the log.
  auto text = [](const nlohmann::ordered_json& j) { return j.is_null() ? std::string() : j.dump(); };
  Log::Info("[GET] Url=" + AddressWithoutQuery(request.url) + " \nHeader=" + text(header) + " \nparam=" + text(param));
  const nlohmann::ordered_json headers = PrepareHeader(header);
  for (auto it = headers.begin(); it != headers.end(); ++it) request.headers.emplace_back(it.key(), PlainText(it.value()));
  request.timeOut = connectTimeOut;
  // Copied before the request is moved away below, since the callback needs the address for its
  // log line.
  const std::string fullUrl = request.url;
  Http().Get(std::move(request), [callback = std::move(callback), showLoading, fullUrl](const platform::HttpResult& r) {
    // An exception while logging is caught here so that hiding the loading display and calling
    // back still happen.
    try {
      LogResponse(fullUrl, r);
    } catch (const std::exception& e) {
      Log::Error(e.what());
    }
    if (showLoading) GameClient::Instance().OnHideLoading.Invoke();
    if (callback) callback(GetStatusCode(r), GetDataResponse(r));
  });
}

void GameClient::LogResponse(const std::string& url, const platform::HttpResult& r) {
  switch (r.state) {
    case platform::HttpState::Finished: {
      if (!r.response) return;
      const std::string line = "[GET][Response] Url=" + url + " \nCode=" + std::to_string(r.response->status) +
                               " \nData=" + r.response->body;
      // Only SUCCESS is logged as information; other status codes go to the error log although the
      // request itself finished.
      if (r.response->status == GameClientStatusCode::SUCCESS) Log::Info(line);
      else Log::Error(line);
      return;
    }
    case platform::HttpState::Error:
      Log::Error("Request Finished with Error! " + (r.error.empty() ? std::string("No Exception") : r.error + "\n"));
      return;
    case platform::HttpState::Aborted: Log::Error("Request Aborted!"); return;
    case platform::HttpState::ConnectionTimedOut: Log::Error("Connection Timed Out!"); return;
    case platform::HttpState::TimedOut: Log::Error("Processing the request Timed Out!"); return;
  }
}
