// The game-server client: GETs over a real loopback socket (answer, time-out, refusal, a transfer cut
// short, a body that is not JSON), the query and headers it builds, the reply envelope and POST hooks.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "ServicesFixture.h"
#include "platform/http/Http.h"
#include "services/server/GameClient.h"
#include "services/server/GameClientCode.h"
#include "services/server/HttpDefaultParams.h"
#include "tournament/ServerFake.h"
#include "tournament/TournamentService.h"

namespace {

using servicestest::LoopbackServer;
using Json = nlohmann::ordered_json;

class GameClientTest : public servicestest::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    ServerFake::ResetForTests();
    client.Setup("player-token-123", GameProviderType::ANDROID_PREMIUM, "client-key-abc");
    http = std::make_shared<platform::CurlHttp>();
    client.SetHttp(http);
    savedConnect_ = GameClient::connectTimeOut;
    // A fraction of a second, so a silent server ends the request quickly.
    GameClient::connectTimeOut = 0.3;
    http->SetConnectTimeOut(0.3);
    http->SetDefaultTimeOut(0.3);
    hooks.clear();
    show = client.OnShowLoading.AddListener([this] { hooks.push_back("show"); });
    hide = client.OnHideLoading.AddListener([this] { hooks.push_back("hide"); });
  }
  void TearDown() override {
    client.OnShowLoading.RemoveListener(show);
    client.OnHideLoading.RemoveListener(hide);
    client.SetHttp(nullptr);
    GameClient::connectTimeOut = savedConnect_;
    ServicesFixture::TearDown();
  }

  struct Answer {
    bool arrived = false;
    int status = 0;
    std::string body;
    bool onMainThread = false;
    std::vector<std::string> hooksBefore;
  };

  // Sends a GET and runs frames until its callback arrives (bounded; asserts nothing about time).
  Answer Get(const std::string& url, const Json& header = nullptr, const Json& param = nullptr, bool loading = true) {
    Answer a;
    const auto mainThread = std::this_thread::get_id();
    client.CreateGET(url, header, param,
                     [&](int status, const std::string& body) {
                       a.arrived = true;
                       a.status = status;
                       a.body = body;
                       a.onMainThread = std::this_thread::get_id() == mainThread;
                       a.hooksBefore = hooks;
                     },
                     loading);
    EXPECT_FALSE(a.arrived) << "never inside the call";
    for (int frame = 0; frame < 5000 && !a.arrived; ++frame) {
      engine_->StepFrames(1);
      if (!a.arrived) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return a;
  }

  GameClient& client = GameClient::Instance();
  std::shared_ptr<platform::CurlHttp> http;
  std::vector<std::string> hooks;
  int show = 0, hide = 0;

 private:
  double savedConnect_ = 30.0;
};

const std::string kMaintenance = R"({"code":28,"data":""})";

TEST_F(GameClientTest, AnAnswerReachesTheCallbackOnTheMainThreadWithAnEncodedQueryAndTheClientHeaders) {
  LoopbackServer server(LoopbackServer::Mode::Answer, 200, R"({"code":1,"data":"ok"})");
  const Answer a = Get(server.Url("get-event"), Json{{"x-extra", "1"}, {"auth-token", "caller's"}},
                       Json{{"a", 1}, {"b", "x y&z=1"}});
  ASSERT_TRUE(a.arrived);
  EXPECT_TRUE(a.onMainThread);
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.body, R"({"code":1,"data":"ok"})");
  EXPECT_EQ(a.hooksBefore, (std::vector<std::string>{"show", "hide"})) << "hide runs before the callback";
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& head = requests[0];
  EXPECT_EQ(head.rfind("GET /get-event?a=1&b=x%20y%26z%3D1 HTTP/1.1\r\n", 0), 0u) << head;
  EXPECT_NE(head.find("auth-token: player-token-123\r\n"), std::string::npos) << "the caller's value is overwritten";
  EXPECT_NE(head.find("auth-provider: 2\r\n"), std::string::npos);
  EXPECT_NE(head.find("client-key: client-key-abc\r\n"), std::string::npos);
  EXPECT_NE(head.find("x-extra: 1\r\n"), std::string::npos);
  EXPECT_EQ(head.find("caller's"), std::string::npos);
  // The request line logged before the client's headers: neither the token nor the key is in the log.
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "[GET][Response] Url=" + server.Url("get-event")));
  EXPECT_EQ(AllLogs().find("player-token-123"), std::string::npos);
  EXPECT_EQ(AllLogs().find("client-key-abc"), std::string::npos);
}

TEST_F(GameClientTest, FailedTransfersGiveFiveHundredAndTheMaintenanceEnvelope) {
  struct Case {
    const char* name;
    LoopbackServer::Mode mode;
    bool refused;
    const char* log;
  };
  const Case cases[] = {
      {"silent server: processing time-out", LoopbackServer::Mode::Silent, false, "Processing the request Timed Out!"},
      {"connection refused", LoopbackServer::Mode::Answer, true, "Request Finished with Error! "},
      {"transfer cut short", LoopbackServer::Mode::CutShort, false, "Request Finished with Error! "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.clear();
    hooks.clear();
    LoopbackServer server(c.mode);
    const std::string url =
        c.refused ? "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/get-event" : server.Url("get-event");
    const Answer a = Get(url);
    ASSERT_TRUE(a.arrived);
    EXPECT_EQ(a.status, 500);
    EXPECT_EQ(a.body, kMaintenance);
    EXPECT_EQ(a.hooksBefore, (std::vector<std::string>{"show", "hide"}));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, c.log)) << AllLogs();
  }
}

TEST_F(GameClientTest, AnswersThatAreNotJsonOrNotOkPassThroughUnchanged) {
  {
    LoopbackServer server(LoopbackServer::Mode::Answer, 200, "<html>maintenance</html>");
    const Answer a = Get(server.Url("get-event"), nullptr, nullptr, false);
    ASSERT_TRUE(a.arrived);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, "<html>maintenance</html>");
    EXPECT_TRUE(a.hooksBefore.empty()) << "no loading asked, no hook";
  }
  {
    LoopbackServer server(LoopbackServer::Mode::Answer, 404, "missing");
    const Answer a = Get(server.Url("nothing"), nullptr, nullptr, false);
    ASSERT_TRUE(a.arrived);
    EXPECT_EQ(a.status, 404);
    EXPECT_EQ(a.body, "missing");
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "[GET][Response] Url=")) << "a status other than 200 logs an error";
  }
}

TEST_F(GameClientTest, CreateParamEncodesNamesAndValuesInMemberOrder) {
  const struct {
    Json param;
    const char* query;
  } cases[] = {
      {nullptr, ""},
      {Json::object(), ""},
      {Json{{"a", 1}, {"b", "x y"}}, "?a=1&b=x%20y"},
      {Json{{"z", "1"}, {"a", 2}}, "?z=1&a=2"},
      {Json{{"k&=", "v=&?#"}}, "?k%26%3D=v%3D%26%3F%23"},
      {Json{{"neg", -3}, {"f", 1.5}, {"t", true}}, "?neg=-3&f=1.5&t=true"},
      {Json{{"utf", "é"}}, "?utf=%C3%A9"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameClient::CreateParam(c.param), c.query) << c.param.dump();
}

TEST_F(GameClientTest, PrepareHeaderSetsTheThreeValuesOverExistingOnes) {
  client.SetHeaderSync("", GameProviderType::ANDROID, "");
  Json h = client.PrepareHeader(Json{{"auth-token", "old"}, {"keep", "me"}});
  EXPECT_EQ(h.dump(), R"({"auth-token":"","keep":"me","auth-provider":"0","client-key":""})");
  EXPECT_EQ(client.PrepareHeader(nullptr).size(), 3u);
  client.SetHeaderSync("t", GameProviderType::ANDROID_PREMIUM, "k");
  EXPECT_EQ(client.PrepareHeader(nullptr)["auth-provider"], "2");
}

TEST_F(GameClientTest, EachGetCarriesTheConnectTimeOutAndSetupRestoresTheLayersTimeOuts) {
  auto fake = std::make_shared<platform::FakeHttp>();
  client.SetHttp(fake);
  client.Setup("tok", 1, "key");
  EXPECT_DOUBLE_EQ(fake->defaultTimeOut, 15.0);
  EXPECT_DOUBLE_EQ(fake->connectTimeOut, 30.0);
  int calls = 0;
  client.CreateGET("http://server/get-event", nullptr, nullptr, [&](int, const std::string&) { ++calls; }, false);
  ASSERT_EQ(fake->pending.size(), 1u);
  EXPECT_DOUBLE_EQ(fake->pending[0].request.timeOut, 30.0);
  EXPECT_EQ(fake->pending[0].request.headers.size(), 3u);
  // A missing callback is allowed; the aborted request still logs.
  client.CreateGET("http://server/get-event", nullptr, nullptr, nullptr, true);
  ASSERT_TRUE(fake->Complete({platform::HttpState::Finished, platform::HttpResponse{200, "{}"}, ""}));
  ASSERT_TRUE(fake->Complete({platform::HttpState::Aborted, std::nullopt, ""}));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Request Aborted!"));
  EXPECT_EQ(hooks, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(GameClientTest, EnvelopeCodesAndSuccess) {
  const struct {
    int code;
    GameClientCode read;
    bool success;
  } cases[] = {
      {1, GameClientCode::SUCCESS, true},          {0, GameClientCode::FAIL, false},
      {25, GameClientCode::COMPLETE, false},       {28, GameClientCode::SERVER_MAINTAIN, false},
      {30, GameClientCode::LIMIT_REACHED, false},  {31, GameClientCode::FAIL, false},
      {-1, GameClientCode::FAIL, false},
  };
  for (const auto& c : cases) {
    HttpDefaultParams<std::string> e;
    e.SetCode(c.code);
    EXPECT_EQ(e.ClientCode(), c.read) << c.code;
    EXPECT_EQ(e.IsSuccess(), c.success) << c.code;
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Unknown reply code 31"));
  HttpDefaultParams<int> n;
  n.SetCode(GameClientCode::SUCCESS).SetData(7);
  EXPECT_EQ(nlohmann::ordered_json(n).dump(), R"({"code":1,"data":7})") << "code first, then data";
  const auto back = nlohmann::json::parse(R"({"data":"x","code":3})").get<HttpDefaultParams<std::string>>();
  EXPECT_EQ(back.ClientCode(), GameClientCode::ERROR_PARAM);
  EXPECT_EQ(back.Data, "x");
  EXPECT_EQ(GameClient::GetDataResponse({platform::HttpState::TimedOut, std::nullopt, ""}), kMaintenance);
  EXPECT_EQ(GameClient::GetStatusCode({platform::HttpState::Error, std::nullopt, ""}), 500);
}

TEST_F(GameClientTest, PostsAreAnsweredLocallyAndRaiseHooksOnlyWhenAsked) {
  struct Reply {
    int status = -1;
    std::string body;
  };
  Reply config, player, again, other, opponent;
  auto into = [](Reply& r) { return [&r](int s, const std::string& b) { r.status = s, r.body = b; }; };
  client.CreatePOST("base/get-game-config", nullptr, into(config), false);
  client.CreatePOST("base/get-player", Json{{"name", "first"}}, into(player), true);
  client.CreatePOST("base/get-player", Json{{"name", "second"}}, into(again), false);
  client.CreatePOST("base/update-player", Json{{"user_name", "x"}}, into(other), false);
  client.CreatePOST("base/find-player-ai", Json{{"min_elo", 0}}, into(opponent), false);
  EXPECT_EQ(hooks, (std::vector<std::string>{"show"}));
  engine_->StepFrames(static_cast<int>(ServerFake::kReplyDelay * 60) + 5);
  EXPECT_EQ(hooks, (std::vector<std::string>{"show", "hide"}));
  EXPECT_EQ(config.status, 200);
  EXPECT_TRUE(nlohmann::json::parse(config.body).at("code") == 1);
  EXPECT_EQ(nlohmann::json::parse(again.body).at("data").at("name"), "first") << "the first record is kept";
  EXPECT_EQ(other.status, 200);
  EXPECT_EQ(other.body, "");
  EXPECT_EQ(opponent.status, 403);
  EXPECT_EQ(opponent.body, "");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "TourV2 Opponent is null!"));
}

TEST_F(GameClientTest, ARenameIsAnsweredWithTheNameAndAMalformedOneIsRefused) {
  struct Reply {
    int status = -1;
    std::string body;
  };
  Reply good, noToken, empty, tooLong, notText;
  auto into = [](Reply& r) { return [&r](int s, const std::string& b) { r.status = s, r.body = b; }; };
  client.CreatePOST("base/update-name", Json{{"auth_token", "t"}, {"user_name", "Hector"}}, into(good), false);
  client.CreatePOST("base/update-name", Json{{"user_name", "Hector"}}, into(noToken), false);
  client.CreatePOST("base/update-name", Json{{"auth_token", "t"}, {"user_name", ""}}, into(empty), false);
  client.CreatePOST("base/update-name", Json{{"auth_token", "t"}, {"user_name", std::string(65, 'a')}},
                    into(tooLong), false);
  client.CreatePOST("base/update-name", Json{{"auth_token", "t"}, {"user_name", 7}}, into(notText), false);
  engine_->StepFrames(static_cast<int>(ServerFake::kReplyDelay * 60) + 5);
  EXPECT_EQ(good.status, 200);
  EXPECT_EQ(TournamentService::ReadChangeNameReply(good.status, good.body), GameClientCode::SUCCESS);
  EXPECT_EQ(nlohmann::json::parse(good.body).at("data"), "Hector");
  for (const Reply* r : {&noToken, &empty, &tooLong, &notText}) {
    EXPECT_EQ(r->status, 400);
    EXPECT_EQ(r->body, "");
  }
}

TEST_F(GameClientTest, ChangeNamePostsTheTokenAndNameAndSendsNoOverLongName) {
  ClientUserData own;
  own.AccountToken = "token-1";
  std::vector<GameClientCode> codes;
  TournamentService::ChangeName(own, "Hector", [&](GameClientCode c, const std::string&) { codes.push_back(c); },
                                true);
  EXPECT_TRUE(codes.empty()) << "the answer comes on a later frame";
  EXPECT_EQ(hooks, (std::vector<std::string>{"show"}));
  engine_->StepFrames(static_cast<int>(ServerFake::kReplyDelay * 60) + 5);
  EXPECT_EQ(codes, (std::vector<GameClientCode>{GameClientCode::SUCCESS}));
  EXPECT_EQ(hooks, (std::vector<std::string>{"show", "hide"}));

  // 17 four-byte characters pass no name rule; the client does not send them.
  std::string longName;
  for (int i = 0; i < 17; ++i) longName += "\xF0\x9F\x98\x80";
  TournamentService::ChangeName(own, longName, [&](GameClientCode c, const std::string&) { codes.push_back(c); },
                                true);
  TournamentService::ChangeName(own, "", [&](GameClientCode c, const std::string&) { codes.push_back(c); }, true);
  EXPECT_EQ(codes, (std::vector<GameClientCode>{GameClientCode::SUCCESS, GameClientCode::ERROR_PARAM,
                                                GameClientCode::ERROR_PARAM}))
      << "refused at once";
  EXPECT_EQ(hooks, (std::vector<std::string>{"show", "hide"})) << "nothing sent, no loading";
}

}  // namespace
