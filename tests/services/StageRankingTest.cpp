// Stage leaderboards: the order and ranks of a stored board, the cache (a second look-up asks nothing,
// a reply is cached under its own id), every failure answered ERROR_PARAM with the cache unchanged, and
// the wire forms (no token read from a reply).
#include <gtest/gtest.h>

#include <optional>

#include "ServicesFixture.h"
#include "services/StageRankingService.h"
#include "services/server/HttpConstants.h"
#include "tournament/ServerFake.h"

namespace {

using Answer = std::pair<GameClientCode, std::vector<StageRankingItem>>;

// Builds a successful reply: code 1 marks success, and the board's id and rows sit under "data".
std::string Board(int id, const nlohmann::json& items) {
  return nlohmann::json{{"code", 1}, {"data", {{"id", id}, {"items", items}}}}.dump();
}
nlohmann::json Row(const char* name, int64_t time) {
  return {{"user_name", name}, {"country_code", "fr"}, {"time_play", time}, {"magic_book_use", 1}};
}

// The fake server keeps its canned replies in static state, so it is reset before and after each
// test.
class StageRankingTest : public servicestest::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    ServerFake::ResetForTests();
    service = std::make_shared<StageRankingService>();
  }
  void TearDown() override {
    ServerFake::ResetForTests();
    ServicesFixture::TearDown();
  }
  // Returns what the callback delivered, or nothing if it has not run. With wait false no frame is
  // stepped, so a result means that the answer came inside the call itself.
  std::optional<Answer> Get(int key, bool wait = true) {
    // The callback shares ownership of the result, so a reply that arrives after Get has returned
    // still has somewhere to write.
    auto got = std::make_shared<std::optional<Answer>>();
    service->GetStageRanking(false, key, [got](GameClientCode c, const std::vector<StageRankingItem>& rows) {
      *got = Answer{c, rows};
    });
    // Converts the reply delay from seconds to frames at sixty a second and adds five as a margin.
    if (wait && !got->has_value()) engine_->StepFrames(static_cast<int>(ServerFake::kReplyDelay * 60) + 5);
    return *got;
  }
  // Counts requests by the log lines that name the endpoint. The log is not cleared in between, so
  // the number covers the test so far.
  int Requests() const {
    int n = 0;
    for (const auto& [level, text] : logs)
      if (text.find(HttpConstants::GetStageRanking) != std::string::npos) ++n;
    return n;
  }
  std::shared_ptr<StageRankingService> service;
};

// The times 95, 40, 40 and 300 for a, b, c and d give the order b, c, a, d. As b and c tie, they
// keep the order in which the server sent them.
TEST_F(StageRankingTest, RowsAreRankedByTimeKeepingServerOrderForEqualTimes) {
  ServerFake::SetCannedReplyForTests(std::string(HttpConstants::GetStageRanking), 200,
                                     Board(2012, {Row("a", 95), Row("b", 40), Row("c", 40), Row("d", 300)}));
  const auto got = Get(2012);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->first, GameClientCode::SUCCESS);
  ASSERT_EQ(got->second.size(), 4u);
  const char* names[] = {"b", "c", "a", "d"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(got->second[i].userName, names[i]);
    // Ranks start at 0, so the fastest row has rank 0 and not 1.
    EXPECT_EQ(got->second[i].Rank, static_cast<int64_t>(i));
  }
  // Served from memory from now on, at once.
  EXPECT_EQ(Requests(), 1);
  // Asked without stepping a frame: only a cached board can answer this, and the request count
  // must stay at 1.
  const auto again = Get(2012, false);
  ASSERT_TRUE(again.has_value()) << "answered inside the call";
  EXPECT_EQ(again->second.size(), 4u);
  EXPECT_EQ(Requests(), 1);
  service->ClearCache(2012);
  EXPECT_EQ(service->GetStageRankingCache(2012), nullptr);
}

TEST_F(StageRankingTest, AReplyIsCachedUnderItsOwnId) {
  // The array is spelled out because a brace list with one element can turn into the row itself
  // instead of a list holding it.
  ServerFake::SetCannedReplyForTests(std::string(HttpConstants::GetStageRanking), 200, Board(1005, nlohmann::json::array({Row("x", 10)})));
  const auto got = Get(5);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->second.size(), 1u);
  // The question was about 5 but the reply named 1005, so the board is stored under 1005 and
  // nothing is stored under 5.
  EXPECT_EQ(service->GetStageRankingCache(5), nullptr);
  ASSERT_NE(service->GetStageRankingCache(1005), nullptr);
  // A key of -1 names no stage, yet the board stored under 1005 is dropped.
  service->ClearCache(-1);
  EXPECT_EQ(service->GetStageRankingCache(1005), nullptr);
}

// The replies go straight into HandleReply, so no server or frame is involved until the last part.
// The board stored under 7 is the witness: a bad reply must neither replace nor remove it.
TEST_F(StageRankingTest, EveryFailureAnswersErrorParamAndKeepsTheCache) {
  service->StoreBoard({7, {StageRankingItem("", "fr", "kept", 50, 0)}});
  nlohmann::json tooMany = nlohmann::json::array();
  // The loop includes its upper bound, so it builds one row more than the limit allows.
  for (size_t i = 0; i <= StageRankingService::kMaxRows; ++i) tooMany.push_back(Row("r", 1));
  // The first case has a valid body and fails on its status alone. Most of the others name board
  // 7, so accepting one would visibly damage the stored rows.
  const struct {
    int status;
    std::string body;
  } cases[] = {
      {500, Board(7, nlohmann::json::array({Row("new", 1)}))},
      {200, ""},
      {200, "not json"},
      {200, R"({"code":6,"data":{"id":7,"items":[]}})"},
      {200, R"({"code":1})"},
      {200, R"({"code":1,"data":null})"},
      {200, R"({"code":1,"data":{"items":[]}})"},
      {200, R"({"code":1,"data":{"id":7,"items":{}}})"},
      {200, R"({"code":1,"data":{"id":7,"items":[{"time_play":"soon"}]}})"},
      {200, Board(7, nlohmann::json::array({Row(std::string(StageRankingService::kMaxNameBytes + 1, 'n').c_str(), 1)}))},
      {200, Board(7, tooMany)},
      {200, "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"},
  };
  for (const auto& c : cases) {
    std::optional<Answer> got;
    service->HandleReply(c.status, c.body, [&](GameClientCode code, const std::vector<StageRankingItem>& rows) {
      got = Answer{code, rows};
    });
    ASSERT_TRUE(got.has_value()) << c.body.substr(0, 80);
    // Some bodies are very long, so the failure message shows only their first 80 characters.
    EXPECT_EQ(got->first, GameClientCode::ERROR_PARAM) << c.body.substr(0, 80);
    EXPECT_TRUE(got->second.empty());
    ASSERT_NE(service->GetStageRankingCache(7), nullptr);
    EXPECT_EQ(service->GetStageRankingCache(7)->at(0).userName, "kept") << c.body.substr(0, 80);
  }
  // Through the responder's default empty answer too, with nothing cached for the key.
  const auto empty = Get(8);
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->first, GameClientCode::ERROR_PARAM);
  EXPECT_EQ(service->GetStageRankingCache(8), nullptr);
}

TEST_F(StageRankingTest, WireFormsSendTheOwnTokenAndNeverReadOne) {
  // The whole object is compared, so a field added to what is sent, such as the row id or the
  // rank, fails here.
  const nlohmann::json sent = StageRankingItem("own-token", "vn", "Me", 125, 2);
  EXPECT_EQ(sent, (nlohmann::json{{"auth_token", "own-token"},
                                  {"country_code", "vn"},
                                  {"user_name", "Me"},
                                  {"time_play", 125},
                                  {"magic_book_use", 2}}));
  const auto row = nlohmann::json{{"auth_token", "someone-else"}, {"user_name", "Rival"}, {"row_id", "r-9"},
                                  {"is_owner", true},           {"time_play", 80}}
                       .get<StageRankingItem>();
  // The reply did carry a token, but it belongs to another player and must not end up in the row.
  EXPECT_TRUE(row.authToken.empty());
  EXPECT_EQ(row.rowId, "r-9");
  EXPECT_TRUE(row.isOwner);
  EXPECT_EQ(row.timePlaySeconds, 80);
}

// The server's reply lists "old" before "me", but the cached board is ranked again: 20 seconds
// comes ahead of 50. The two rows replace the single stored one and are not added to it.
TEST_F(StageRankingTest, AnUpdateReplacesTheBoardWithTheServersNewerOne) {
  service->StoreBoard({2012, {StageRankingItem("", "fr", "old", 50, 0)}});
  ServerFake::SetCannedReplyForTests(std::string(HttpConstants::UpdateStageRanking), 200,
                                     Board(2012, {Row("old", 50), Row("me", 20)}));
  std::optional<Answer> got;
  service->UpdateStageRanking(false, 2012, StageRankingItem("own-token", "vn", "me", 20, 0),
                              [&](GameClientCode c, const std::vector<StageRankingItem>& rows) { got = Answer{c, rows}; });
  engine_->StepFrames(static_cast<int>(ServerFake::kReplyDelay * 60) + 5);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->first, GameClientCode::SUCCESS);
  ASSERT_EQ(service->GetStageRankingCache(2012)->size(), 2u);
  EXPECT_EQ(service->GetStageRankingCache(2012)->at(0).userName, "me");
}

TEST_F(StageRankingTest, AReplyAfterTheServiceIsGoneIsDropped) {
  ServerFake::SetCannedReplyForTests(std::string(HttpConstants::GetStageRanking), 200, Board(3, nlohmann::json::array({Row("x", 1)})));
  bool called = false;
  service->GetStageRanking(false, 3, [&](GameClientCode, const std::vector<StageRankingItem>&) { called = true; });
  // The request is still under way when the last reference goes. The frames below run past the
  // reply time, so a callback that was still attached would have fired.
  service.reset();
  engine_->StepFrames(static_cast<int>(ServerFake::kReplyDelay * 60) + 5);
  EXPECT_FALSE(called);
}

}  // namespace
