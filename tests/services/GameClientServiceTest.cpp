// Gift-code claims (length rule, reply handling, the outside-reward validator) and the server time sync.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "core/GameSetup.h"
#include "data/DataUtility.h"
#include "engine/core/GameObject.h"
#include "services/server/GameClientService.h"
#include "services/server/GameConfigResponse.h"
#include "tournament/ServerFake.h"
#include "tournament/TournamentService.h"

namespace {

using Claim = std::pair<GameClientCode, std::optional<std::vector<BaseItem>>>;

class GiftCodeTest : public servicestest::ServicesFixture {
 protected:
  // What arrived inside the call (the answer of a sent code comes on a later frame).
  std::optional<Claim> ClaimNow(const std::string& code) {
    auto got = std::make_shared<std::optional<Claim>>();
    answers.push_back(got);
    GameClientService::Instance().ClaimGiftCode(code, 1, false,
                                                [got](GameClientCode c, std::optional<std::vector<BaseItem>> items) {
                                                  EXPECT_FALSE(got->has_value()) << "exactly once";
                                                  *got = Claim{c, std::move(items)};
                                                });
    return *got;
  }
  std::vector<std::shared_ptr<std::optional<Claim>>> answers;
  static Claim Reply(int status, const std::string& body) {
    Claim got{GameClientCode::FAIL, std::nullopt};
    GameClientService::HandleClaimReply(status, body, [&](GameClientCode c, std::optional<std::vector<BaseItem>> items) {
      got = Claim{c, std::move(items)};
    });
    return got;
  }
};

TEST_F(GiftCodeTest, CodesOutsideTheLengthRuleAreRefusedWithoutARequest) {
  std::string thirty(30, 'A'), thirtyOne(31, 'A');
  // Thirty characters of two bytes each are still thirty characters.
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "é";
  EXPECT_EQ(GameClientService::CodePointCount(wide), 30u);
  for (const std::string& refused : {std::string(), thirtyOne, wide + "é"}) {
    const auto got = ClaimNow(refused);
    ASSERT_TRUE(got.has_value()) << "at once";
    EXPECT_EQ(got->first, GameClientCode::ERROR_PARAM);
    EXPECT_FALSE(got->second.has_value());
  }
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "TourV2 CreatePOST url")) << "nothing was sent";
  for (const std::string& sent : {thirty, wide}) {
    logs.clear();
    EXPECT_FALSE(ClaimNow(sent).has_value()) << "answered later";
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "claim-gift"));
  }
  // The local responder gives the claim an empty body: every sent code ends in ERROR_PARAM.
  std::optional<Claim> later;
  GameClientService::Instance().ClaimGiftCode("CODE", 1, false, [&](GameClientCode c, auto items) {
    later = Claim{c, std::move(items)};
  });
  engine_->StepFrames(static_cast<int>(ServerFake::kReplyDelay * 60) + 5);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(later->first, GameClientCode::ERROR_PARAM);
}

TEST_F(GiftCodeTest, RepliesMapToTheirCodes) {
  const struct {
    int status;
    const char* body;
    GameClientCode code;
    bool list;
  } cases[] = {
      {404, R"({"code":1,"data":{"data":"[]"}})", GameClientCode::NOT_EXIST, false},
      {200, "", GameClientCode::ERROR_PARAM, false},
      {200, R"({"code":15,"data":{"data":"[]"}})", GameClientCode::ERROR_PARAM, false},
      {200, R"({"code":1,"data":{"data":"[]"}})", GameClientCode::SUCCESS, true},
      {200, R"({"code":1,"data":{"data":"not json"}})", GameClientCode::ERROR_PARAM, false},
      {200, R"({"code":1,"data":{}})", GameClientCode::ERROR_PARAM, false},
      {200, R"({"code":1,"data":{"data":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"}})",
       GameClientCode::ERROR_PARAM, false},
  };
  for (const auto& c : cases) {
    const Claim got = Reply(c.status, c.body);
    EXPECT_EQ(got.first, c.code) << c.body;
    EXPECT_EQ(got.second.has_value(), c.list) << c.body;
    if (c.list) {
      EXPECT_TRUE(got.second->empty());
    }
  }
}

TEST_F(GiftCodeTest, NestedItemsPassTheValidatorAndRefusedOnesAreLogged) {
  const nlohmann::json items = nlohmann::json::array({
      {{"00", 0}, {"01", 500}, {"02", 0}},       // coins: kept
      {{"00", 0}, {"01", 1}, {"02", 8}},         // test unlock: never
      {{"00", 0}, {"01", 1}, {"02", 9}},         // log switch: never
      {{"00", 0}, {"01", 1}, {"02", 18}},        // social login: never
      {{"00", 0}, {"01", 0}, {"02", 0}},         // no quantity
      {{"00", 0}, {"01", -5}, {"02", 26}},       // a spend in disguise
      {{"00", 0}, {"01", 2}, {"02", 5}},         // remove-ads beyond its bound of 1
      {{"00", 3}, {"01", 2}, {"02", 3}},         // two treasure chests: kept
      {{"00", 0}, {"01", 1}, {"02", 99}},        // no such type
  });
  const nlohmann::json envelope = {{"code", 1}, {"data", {{"data", items.dump()}}}};
  const Claim got = Reply(200, envelope.dump());
  ASSERT_EQ(got.first, GameClientCode::SUCCESS);
  ASSERT_TRUE(got.second.has_value());
  ASSERT_EQ(got.second->size(), 2u);
  EXPECT_EQ(got.second->at(0).quantity, 500);
  EXPECT_EQ(got.second->at(1).ItemType(), ItemType::TreaSureChest);
  int refused = 0;
  for (const auto& [level, text] : logs)
    if (level == engine::LogLevel::Error && text.find("[Data] Refused outside reward") != std::string::npos) ++refused;
  EXPECT_EQ(refused, 7);
}

TEST_F(GiftCodeTest, OutsideRewardBounds) {
  const struct {
    ItemType type;
    int quantity;
    bool valid;
  } cases[] = {
      {ItemType::Coin, 1, true},          {ItemType::Coin, 1'000'000, true}, {ItemType::Coin, 1'000'001, false},
      {ItemType::RemoveAds, 1, true},     {ItemType::ActivePremium, 2, false}, {ItemType::UnlockTest, 1, false},
      {ItemType::UnlockLog, 1, false},    {ItemType::LoginFacebook, 1, false}, {ItemType::Crystal, 0, false},
      {ItemType::PandoraChest, 100, true}, {ItemType::PandoraChest, 101, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DataUtility::IsValidOutsideReward(BaseItem(0, c.quantity, c.type)), c.valid)
        << static_cast<int>(c.type) << " x" << c.quantity;
}

TEST_F(GiftCodeTest, GiftCodeRecordKeepsItsQuantityOutOfJson) {
  GameClientService::ParseGiftCodeItem item;
  item.id = 4;
  item.type = 10;
  item.SetCode("ABC");
  item.data = "[]";
  item.quantity = 9;
  const nlohmann::json j = item;
  EXPECT_FALSE(j.contains("quantity"));
  const auto back = j.get<GameClientService::ParseGiftCodeItem>();
  EXPECT_EQ(back.Code(), "ABC");
  EXPECT_EQ(back.quantity, 0);
}

class TimeSyncTest : public servicestest::ServicesFixture {};

TEST_F(TimeSyncTest, TheFirstSuccessfulSyncWinsAndFailuresChangeNothing) {
  GameSetup* setup = engine::GameObject::Create("GameSetup")->AddComponent<GameSetup>();
  ASSERT_NE(GameSetup::Instance(), nullptr);
  const int64_t before = TournamentService::TimeMaintainance;
  auto reply = [](int code, DateTime time, int64_t maintenance) {
    GameConfigResponse r;
    r.time = time;
    r.tournamentTimeMaintenanceSecs = maintenance;
    return nlohmann::json{{"code", code}, {"data", r}}.dump();
  };
  const DateTime first = DateTime::FromCalendar(2030, 1, 2, 3, 4, 5);
  EXPECT_FALSE(GameClientService::ApplyGameConfigReply(200, reply(0, first, 7)));
  EXPECT_FALSE(GameClientService::ApplyGameConfigReply(200, "{"));
  EXPECT_FALSE(setup->TimeUTC().IsSyncedTime());
  EXPECT_EQ(TournamentService::TimeMaintainance, before);

  ASSERT_TRUE(GameClientService::ApplyGameConfigReply(200, reply(1, first, 7)));
  EXPECT_TRUE(setup->TimeUTC().IsSyncedTime());
  EXPECT_EQ(setup->TimeUTC().Now().Year(), 2030);
  EXPECT_TRUE(GameClientService::ApplyGameConfigReply(200, reply(1, DateTime::FromCalendar(2040, 1, 1), 8)));
  EXPECT_EQ(setup->TimeUTC().Now().Year(), 2030) << "a synced clock keeps its first sync";
  engine::Destroy(setup->gameObject());
}

}  // namespace
