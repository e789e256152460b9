// The tournament's rating change, the check of a side's unit records, and the ranking reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tournament/OpponentRecordCheck.h"
#include "tournament/TournamentManager.h"
#include "tournament/TournamentService.h"

namespace {

// Tables of inputs and expected answers are fed straight to the rating, record check and reply
// functions, with no scene set up around them. The rating table expects the change that is left
// after the limits are applied, not the raw gain or loss. The record check starts from one
// accepted roster and mostly spoils a single field at a time, so a refusal can be tied to its
// reason. The reply tests hand over a status and a body as plain values.
TEST(CalculateEloTest, FollowsTheRatingRule) {
  TournamentManager tournament;  // served configuration: start 1000, K 40/30/15/10
  // Result 0 is a draw, 1 a win and 2 a loss for `you`. Equal ratings give an expected score of
  // one half, so a win at 2399 is worth 15 × 0.5 = 7.5, and the table wants 7.
  struct Case {
    int result, you, other, change;
  } cases[] = {
      {0, 1200, 1500, 0},     // a draw changes nothing
      {1, 1000, 1000, 20},    // K 40 × (1 − 0.5)
      {2, 1000, 1000, 0},     // 980 is raised back to the start rating
      {2, 1200, 1200, -20},
      {1, 0, 0, 1000},        // a record without a start value is raised to it whatever happens
      {2, 0, 0, 1000},
      {1, 4995, 5000, 5},     // capped at 5000
      {1, 1599, 1599, 20},    // band edges: 1599 takes K 40, 1600 K 30, 2400 K 10
      {1, 1600, 1600, 15},
      {1, 2399, 2399, 7},
      {1, 2400, 2400, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tournament.CalculateElo(c.result, c.you, c.other), c.change) << c.result << " " << c.you << " " << c.other;
}

// Sets the name alone; the accepted roster below shows that the other fields pass the check at
// their defaults.
UnitRoammingData Record(const std::string& name) {
  UnitRoammingData r;
  r.prefabName = name;
  return r;
}

TEST(OpponentRecordCheckTest, RefusesRecordsThatCannotBuildASide) {
  // The order matters to the cases below, which reach the horse as `u[0]`, the hunter as `u[1]`
  // and the swordsman as `u[2]`.
  const std::vector<UnitRoammingData> good{Record("TavrinHorse"), Record("Hunter"), Record("SwordMan")};
  EXPECT_TRUE(OpponentRecordCheck::Validate(good));

  struct Case {
    // Text that must occur in the reported reason, so a refusal for another cause fails the case.
    const char* what;
    std::vector<UnitRoammingData> units;
  };
  // Each call changes its own copy, so no case sees the damage done by an earlier one.
  auto with = [&good](auto change) {
    std::vector<UnitRoammingData> units = good;
    change(units);
    return units;
  };
  // Some lists break several rules: the empty one also lacks a horse, and so do the 33 hunters.
  // The reason must still name the count.
  const std::vector<Case> cases{
      {"no unit records", {}},
      {"no horse record", {Record("Hunter"), Record("SwordMan")}},
      {"no hunter record", {Record("TavrinHorse"), Record("SwordMan")}},
      {"names no unit class", with([](auto& u) { u[2].prefabName = "../../etc/passwd"; })},
      {"names no unit class", with([](auto& u) { u[2].prefabName = "China_Hunter"; })},
      {"talent level out of range", with([](auto& u) { u[1].talentLevels = std::vector<int>{1, -1, 0}; })},
      {"too many talent levels", with([](auto& u) { u[1].talentLevels = std::vector<int>(17, 1); })},
      {"skill level out of range", with([](auto& u) { u[1].enhanceSkillLevels = std::vector<int>{5000}; })},
      {"wears an unknown costume", with([](auto& u) { u[0].equipedCostume = 8; })},  // a troop set on the horse
      {"wears an unknown costume", with([](auto& u) { u[1].equipedCostume = 79; })},
      {"owns an unknown costume", with([](auto& u) { u[1].unlockedCostumes = {6, 999}; })},
      {"too many unit records", std::vector<UnitRoammingData>(33, Record("Hunter"))},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(OpponentRecordCheck::Validate(c.units, &why)) << c.what;
    EXPECT_NE(why.find(c.what), std::string::npos) << c.what << " / " << why;
  }
  // Worn horse costumes 0 and 78..81 and the two sets outside the run are fine.
  EXPECT_TRUE(OpponentRecordCheck::Validate(with([](auto& u) {
    u[0].equipedCostume = 81;
    u[1].equipedCostume = 1001;
  })));
}

TEST(TournamentRankingReplyTest, OnlyAReadable200AnswerCounts) {
  // Starts at a value the reply does not hold, so the 7 below must have been written by the call.
  int value = -1;
  EXPECT_EQ(TournamentService::ReadRankingReply(200, R"({"code":1,"data":7})", value), GameClientCode::SUCCESS);
  EXPECT_EQ(value, 7);
  // The body is the one accepted above, so the status alone causes the refusal.
  EXPECT_EQ(TournamentService::ReadRankingReply(500, R"({"code":1,"data":7})", value), GameClientCode::ERROR_PARAM);
  // A refused reply overwrites the 7 left by the earlier call with 0.
  EXPECT_EQ(value, 0);
  EXPECT_EQ(TournamentService::ReadRankingReply(200, "", value), GameClientCode::ERROR_PARAM);  // the local server
  EXPECT_EQ(TournamentService::ReadRankingReply(200, "not json", value), GameClientCode::ERROR_PARAM);
}

TEST(TournamentRenameReplyTest, TheCodeOfAReadable200AnswerElseErrorParam) {
  struct Case {
    int status;
    const char* body;
    GameClientCode code;
  };
  // Valid JSON is not enough: an array, a code given as a string and an object without a code all
  // end as ERROR_PARAM.
  const Case cases[] = {
      {200, R"({"code":1,"data":"Hector"})", GameClientCode::SUCCESS},
      {200, R"({"code":14,"data":""})", GameClientCode::EXIST},
      {400, R"({"code":1})", GameClientCode::ERROR_PARAM},
      {200, "", GameClientCode::ERROR_PARAM},
      {200, "[1]", GameClientCode::ERROR_PARAM},
      {200, R"({"code":"1"})", GameClientCode::ERROR_PARAM},
      {200, R"({"data":1})", GameClientCode::ERROR_PARAM},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TournamentService::ReadChangeNameReply(c.status, c.body), c.code) << c.status << " " << c.body;
}

}  // namespace

