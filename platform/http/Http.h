#pragma once
// HTTP GET for outside services. Completions are delivered on the main thread, from the frame loop; no
// request blocks and no thread is started.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The final state of a request.
enum class HttpState {
  Finished,            // a response arrived (any status)
  Error,               // the transfer failed (refused, cut short, bad address, ...)
  Aborted,             // cancelled before it ended
  ConnectionTimedOut,  // no connection within the connect time-out
  TimedOut,            // connected, but the whole request took longer than its time-out
};

const char* HttpStateName(HttpState state);

struct HttpRequest {
  std::string url;  // with its query string
  std::vector<std::pair<std::string, std::string>> headers;
  // Seconds for the whole request; 0 or less uses the layer's default request time-out.
  double timeOut = 0.0;
};

struct HttpResponse {
  int status = 0;
  std::string body;
};

struct HttpResult {
  HttpState state = HttpState::Error;
  std::optional<HttpResponse> response;  // only when Finished
  std::string error;                     // the transport's message for Error and the time-outs
};

class Http {
 public:
  using Callback = std::function<void(const HttpResult&)>;
  virtual ~Http() = default;

  // Seconds; the request time-out used when a request sets none, and the connect time-out of every request.
  virtual void SetDefaultTimeOut(double seconds) = 0;
  virtual void SetConnectTimeOut(double seconds) = 0;

  // Starts a GET; `done` runs exactly once, on the main thread, on a later frame.
  virtual void Get(HttpRequest request, Callback done) = 0;
};

// Percent-encodes a query name or value (RFC 3986 unreserved characters stay).
std::string HttpEscape(std::string_view text);

// The libcurl backend (multi interface): each frame with requests in flight, the engine's main-thread
// queue runs one non-blocking step and delivers what has ended. The body kept per request is bounded.
class CurlHttp : public Http {
 public:
  static constexpr size_t kMaxBodyBytes = 4u << 20;

  CurlHttp();
  ~CurlHttp() override;  // requests still in flight are dropped without their callbacks

  void SetDefaultTimeOut(double seconds) override;
  void SetConnectTimeOut(double seconds) override;
  void Get(HttpRequest request, Callback done) override;

  // One step of every transfer; delivers those that ended. The frame loop calls it while requests run.
  void Poll();
  int InFlight() const;

 private:
  struct State;
  // Asks the frame loop for one Poll on the next frame (once, however often it is asked before then).
  void SchedulePoll();
  std::shared_ptr<State> state_;
};

// Scripted HTTP for tests: requests are kept; the test answers them.
class FakeHttp : public Http {
 public:
  struct Pending {
    HttpRequest request;
    Callback done;
  };
  void SetDefaultTimeOut(double seconds) override { defaultTimeOut = seconds; }
  void SetConnectTimeOut(double seconds) override { connectTimeOut = seconds; }
  void Get(HttpRequest request, Callback done) override { pending.push_back({std::move(request), std::move(done)}); }
  // Answers the oldest request; false when none waits.
  bool Complete(HttpResult result);

  double defaultTimeOut = 0, connectTimeOut = 0;
  std::vector<Pending> pending;
  std::vector<HttpRequest> answered;
};

}  // namespace platform
