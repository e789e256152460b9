/*
 * Runs HTTP GETs through libcurl's multi interface on the engine's frame loop. Get configures a
 * transfer, adds it to the shared multi handle and asks SchedulePoll for a Poll one frame later.
 * Poll advances the transfers, turns each ended one into an HttpResult, frees its handles and only
 * then runs the callbacks, asking for another frame while transfers remain. The scripted FakeHttp
 * instead ends a request when its Complete is called.
 */
#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Engine.h"
#include "platform/http/Http.h"

namespace platform {

const char* HttpStateName(HttpState state) {
  switch (state) {
    case HttpState::Finished: return "Finished";
    case HttpState::Error: return "Error";
    case HttpState::Aborted: return "Aborted";
    case HttpState::ConnectionTimedOut: return "ConnectionTimedOut";
    case HttpState::TimedOut: return "TimedOut";
  }
  return "Unknown";
}

namespace {

// libcurl's global set-up must precede its other calls and run once per process, so both
// HttpEscape and the constructor come through here.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Rounds a positive time up to at least 1 ms, because libcurl reads 0 as "no limit" or "use the
// default": 0.0004 s truncates to 0 and becomes 1.
long Millis(double seconds) { return seconds <= 0 ? 0L : std::max(1L, static_cast<long>(seconds * 1000.0)); }

}  // namespace

std::string HttpEscape(std::string_view text) {
  GlobalInit();
  // One handle for escaping, made once per thread.
  thread_local std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
  // Empty text must stop here: curl_easy_escape takes length 0 to mean "use strlen", and a
  // string_view need not end in a zero byte.
  if (!handle || text.empty()) return std::string();
  char* escaped = curl_easy_escape(handle.get(), text.data(), static_cast<int>(text.size()));
  if (!escaped) return std::string();
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

// Each Transfer lives on the heap because libcurl keeps raw pointers to it and its error buffer,
// which must not move when the vector grows.
struct CurlHttp::State {
  struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool overflow = false;
    char error[CURL_ERROR_SIZE] = {};
    Callback done;
  };

  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;
  double defaultTimeOut = 15.0, connectTimeOut = 30.0;
  bool scheduled = false;

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A body of exactly kMaxBodyBytes still passes; the chunk that would exceed it is dropped
    // whole. The flag lets Poll report the size instead of libcurl's general write error.
    if (t->body.size() + n > kMaxBodyBytes) {
      t->overflow = true;
      return 0;  // ends the transfer with an error
    }
    t->body.append(data, n);
    return n;
  }

  static void Release(Transfer& t, CURLM* multi) {
    if (t.easy) {
      // An easy handle must leave the multi handle before its clean-up, and the header list must
      // outlive the easy handle that points to it.
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.headers) curl_slist_free_all(t.headers);
    t.headers = nullptr;
  }
};

CurlHttp::CurlHttp() : state_(std::make_shared<State>()) {
  GlobalInit();
  state_->multi = curl_multi_init();
}

CurlHttp::~CurlHttp() {
  // Transfers go first, since releasing them still needs the multi handle.
  for (auto& t : state_->transfers) State::Release(*t, state_->multi);
  state_->transfers.clear();
  if (state_->multi) curl_multi_cleanup(state_->multi);
  state_->multi = nullptr;
}

void CurlHttp::SetDefaultTimeOut(double seconds) { state_->defaultTimeOut = seconds; }
void CurlHttp::SetConnectTimeOut(double seconds) { state_->connectTimeOut = seconds; }
int CurlHttp::InFlight() const { return static_cast<int>(state_->transfers.size()); }

void CurlHttp::Get(HttpRequest request, Callback done) {
  State& s = *state_;
  auto t = std::make_unique<State::Transfer>();
  t->done = std::move(done);
  t->easy = curl_easy_init();
  if (!t->easy || !s.multi) {
    // Reported on a later frame like any other failure.
    HttpResult failed{HttpState::Error, std::nullopt, "cannot create a transfer"};
    auto cb = std::move(t->done);
    if (t->easy) curl_easy_cleanup(t->easy);
    if (engine::Engine::HasCurrent())
      engine::Engine::Current().PostAfterFrames(1, [cb = std::move(cb), failed] { if (cb) cb(failed); });
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  // Only web addresses: never files or other schemes, not even through a redirect.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(s.connectTimeOut));
  // This limit covers the whole request, connecting included, so it can expire before the connect
  // limit does.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(request.timeOut > 0 ? request.timeOut : s.defaultTimeOut));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &State::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  for (const auto& [name, value] : request.headers) {
    const std::string line = name + ": " + value;
    t->headers = curl_slist_append(t->headers, line.c_str());
  }
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  curl_multi_add_handle(s.multi, e);
  s.transfers.push_back(std::move(t));
  SchedulePoll();
}

void CurlHttp::SchedulePoll() {
  State& s = *state_;
  if (s.scheduled || !engine::Engine::HasCurrent()) return;
  s.scheduled = true;
  std::weak_ptr<State> weak = state_;
  // The weak pointer is tested before `this` is used: if the object is destroyed before the next
  // frame, the lock fails and the task does nothing.
  engine::Engine::Current().PostAfterFrames(1, [this, weak] {
    if (auto alive = weak.lock()) {
      // Cleared before Poll so that Poll can schedule the following frame.
      alive->scheduled = false;
      Poll();
    }
  });
}

void CurlHttp::Poll() {
  State& s = *state_;
  if (!s.multi || s.transfers.empty()) return;
  int running = 0;
  curl_multi_perform(s.multi, &running);
  std::vector<std::pair<Callback, HttpResult>> ended;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(s.transfers.begin(), s.transfers.end(),
                           [&](const auto& t) { return t->easy == msg->easy_handle; });
    if (it == s.transfers.end()) continue;
    State::Transfer& t = **it;
    // Copied now because the message is no longer valid once Release removes its handle.
    const CURLcode code = msg->data.result;
    HttpResult result;
    if (code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
      result.state = HttpState::Finished;
      result.response = HttpResponse{static_cast<int>(status), std::move(t.body)};
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      curl_off_t connected = 0;
      curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connected);
      // The connect time stays 0 until a connection is made, which tells the two time-outs apart.
      result.state = connected > 0 ? HttpState::TimedOut : HttpState::ConnectionTimedOut;
      result.error = t.error[0] ? t.error : curl_easy_strerror(code);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
      result.state = HttpState::Aborted;
    } else {
      result.state = HttpState::Error;
      result.error = t.overflow ? "response body too large" : (t.error[0] ? t.error : curl_easy_strerror(code));
    }
    // Callbacks wait in a local list: one that calls Get changes `transfers`, which must not
    // happen during this loop.
    ended.emplace_back(std::move(t.done), std::move(result));
    State::Release(t, s.multi);
    s.transfers.erase(it);
  }
  // Keep stepping on later frames while anything runs; callbacks may start new requests.
  if (!s.transfers.empty()) SchedulePoll();
  for (auto& [done, result] : ended)
    if (done) done(result);
}

bool FakeHttp::Complete(HttpResult result) {
  if (pending.empty()) return false;
  // Taken out of the queue before the callback runs, so a callback that calls Get can append to
  // `pending` without disturbing this request.
  Pending p = std::move(pending.front());
  pending.erase(pending.begin());
  answered.push_back(p.request);
  if (p.done) p.done(result);
  return true;
}

}  // namespace platform
