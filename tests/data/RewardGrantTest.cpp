// Granting and spending every item type through DataUtility: what changes, what is posted, what reaches
// analytics under which source, and that the source never outlives its change.
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "data/DataSaveConstants.h"
#include "data/DataUtility.h"
#include "liveops/BattleEventManager.h"
#include "liveops/EventQuestsManager.h"
#include "liveops/EventService.h"
#include "services/SocialLoginManager.h"
#include "screens/common/UIEffectContextRenderer.h"
#include "tools/CheatUI.h"
#include "services/StageRankingService.h"
#include "tests/data/SaveTestFixture.h"

namespace {

using savetest::EventRecorder;

// One row drives the shared count tests. The two lambdas reach the balance on the record itself,
// so a test can compare what DataUtility did with a value that did not pass through it. Where
// event or currency is absent, the matching check is skipped for that row.
struct CountRow {
  ItemType type;
  int id;
  std::function<int(PlayerRoammingData&)> amount;
  std::function<void(PlayerRoammingData&, int)> set;  // puts a balance in place for the can-spend check
  std::optional<EventID> event;
  const char* currency;  // analytics currency name, or null when the change is not logged
};

// The table is built on the first call and shared afterwards, so tests must treat the rows as
// read-only. It holds item types whose grant moves one integer balance by the item's quantity;
// flags, packs and artifacts have their own tests below. The id matters for the magic book row,
// where it picks the book whose count changes.
const std::vector<CountRow>& CountRows() {
  static const std::vector<CountRow> rows = {
      {ItemType::Coin, 0, [](PlayerRoammingData& r) { return r.Money(); },
       [](PlayerRoammingData& r, int v) { r.SetMoney(v); }, EventID::UpdateMoney, "coin"},
      {ItemType::Exp, 0, [](PlayerRoammingData& r) { return r.Exp(); },
       [](PlayerRoammingData& r, int v) { r.SetExp(v); }, EventID::UpdateExp, "exp"},
      {ItemType::MagicBook, 5, [](PlayerRoammingData& r) { return r.GetQuantityMagicBook(MagicBookType::HermesSummon); },
       [](PlayerRoammingData& r, int v) {
         // AddMagicBook takes a difference, not a new total, so the setter passes the wanted count
         // minus the held one. With 3 books held and v = 10 it adds 7.
         r.AddMagicBook(MagicBookType::HermesSummon, v - r.GetQuantityMagicBook(MagicBookType::HermesSummon));
       },
       std::nullopt, nullptr},
      {ItemType::TreaSureChest, 0, [](PlayerRoammingData& r) { return r.TreasureChest(); },
       [](PlayerRoammingData& r, int v) { r.SetTreasureChest(v); }, EventID::TreasureChestChange, "treasure_chest"},
      {ItemType::CampaignStar, 0, [](PlayerRoammingData& r) { return r.TreasureChestStarPoint(); },
       [](PlayerRoammingData& r, int v) { r.SetTreasureChestStarPoint(v); }, std::nullopt, nullptr},
      {ItemType::PandoraChest, 0, [](PlayerRoammingData& r) { return r.PandoraChest(); },
       [](PlayerRoammingData& r, int v) { r.SetPandoraChest(v); }, EventID::PandoraChestChange, "pandora_chest"},
      {ItemType::ChrismasSock, 0, [](PlayerRoammingData& r) { return r.ChrismasEventData().Sock(); },
       [](PlayerRoammingData& r, int v) { r.ChrismasEventData().SetSock(v); }, EventID::ChrismasCurrencyChange, nullptr},
      {ItemType::ChrismasCandy, 0, [](PlayerRoammingData& r) { return r.ChrismasEventData().Candy(); },
       [](PlayerRoammingData& r, int v) { r.ChrismasEventData().SetCandy(v); }, EventID::ChrismasCurrencyChange,
       nullptr},
      {ItemType::ChrismasBell, 0, [](PlayerRoammingData& r) { return r.ChrismasEventData().Bell(); },
       [](PlayerRoammingData& r, int v) { r.ChrismasEventData().SetBell(v); }, EventID::ChrismasCurrencyChange, nullptr},
      {ItemType::TournamentChest, 0, [](PlayerRoammingData& r) { return r.TournamentChest(); },
       [](PlayerRoammingData& r, int v) { r.SetTournamentChest(v); }, EventID::TournamentChestChange, nullptr},
      {ItemType::Crystal, 0, [](PlayerRoammingData& r) { return r.Crystal(); },
       [](PlayerRoammingData& r, int v) { r.SetCrystal(v); }, EventID::UpdateCrystal, "crystal"},
  };
  return rows;
}

// Scripted stand-ins that remember what was asked of them.
struct ScriptedEvents : EventService {
  // Handed to the completion callback. A test sets it to false to play a failed synchronisation.
  bool answer = true;
  int syncs = 0;
  // Starts as true so that a false seen after a synchronisation must have come from the caller.
  bool lastShowLoading = true;
  void SyncAllEvent(bool showLoading, std::function<void(bool)> onDone) override {
    ++syncs;
    lastShowLoading = showLoading;
    // The callback runs before SyncAllEvent returns, so whatever a grant does on completion can be
    // checked right after AddData, with no frame in between.
    onDone(answer);
  }
};
// Records which interface effect each grant asked for.
struct RecordedEffects : UIEffectContextRenderer {
  // Effects in the order they were asked for. Crystals use two names, one for earning and one for
  // spending, because they have separate calls.
  std::vector<std::pair<std::string, int>> calls;
  void EmitCoinEarn(int amount) override { calls.emplace_back("coin", amount); }
  void EmitExpEarn(int amount) override { calls.emplace_back("exp", amount); }
  void EmitCrystalEarn(int amount) override { calls.emplace_back("crystal+", amount); }
  void EmitCrystalSpend(int amount) override { calls.emplace_back("crystal-", amount); }
};

// Keeps the flag of each Init call in order, so comparing the list checks both how often and with
// which argument it ran.
struct ScriptedQuests : EventQuestsManager {
  std::vector<bool> inits;
  void Init(bool clean) override { inits.push_back(clean); }
};
struct ScriptedBattlePass : BattleEventManager {
  std::vector<bool> inits;
  void Init(bool clean) override { inits.push_back(clean); }
};
struct ScriptedRanking : StageRankingService {
  int clears = 0;
  void ClearCache() override { ++clears; }
};
struct ScriptedLogin : SocialLoginManager {
  int logins = 0;
  void Login() override { ++logins; }
};

// Runs every test with scripted services in place of the real ones. The fixture keeps its own
// shared pointers, so counters stay readable even after a test has uninstalled a service.
class RewardGrantTest : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    EventService::Install(events);
    EventQuestsManager::Install(quests);
    BattleEventManager::Install(battlePass);
    StageRankingService::Install(ranking);
    SocialLoginManager::Install(login);
  }
  // Installation goes through static calls, so each one is undone here before the base fixture is
  // torn down. The battle pass test uninstalls two services itself, so Uninstall must also work
  // when nothing is installed.
  void TearDown() override {
    EventService::Uninstall();
    EventQuestsManager::Uninstall();
    BattleEventManager::Uninstall();
    StageRankingService::Uninstall();
    SocialLoginManager::Uninstall();
    SaveFixture::TearDown();
  }

  // The first call loads the record or creates a new player, which is why some tests call it and
  // ignore the result. Granting is tested only once a record exists.
  PlayerRoammingData& Record() { return DataUtility::RoammingData(); }

  // The currency events analytics received since the last clear, as (kind, source, value).
  std::vector<std::string> CurrencyCalls(const char* currency) const {
    std::vector<std::string> out;
    for (const auto& c : analytics->calls) {
      // Keeps the two currency events and drops everything else analytics was told, such as other
      // event names.
      if (c.kind != "event" || (c.name != "earn_currency" && c.name != "spend_currency")) continue;
      if (c.params.value("virtual_currency_name", "") != currency) continue;
      // A grant of 7 from seven_reward becomes "earn_currency:seven_reward:7". Name and source
      // fall back to empty text when missing, but the value has no fallback, so every matching
      // event must carry an integer there.
      out.push_back(c.name + ":" + c.params.value("source", "") + ":" + std::to_string(c.params["value"].get<int>()));
    }
    return out;
  }

  std::shared_ptr<ScriptedEvents> events = std::make_shared<ScriptedEvents>();
  std::shared_ptr<ScriptedQuests> quests = std::make_shared<ScriptedQuests>();
  std::shared_ptr<ScriptedBattlePass> battlePass = std::make_shared<ScriptedBattlePass>();
  std::shared_ptr<ScriptedRanking> ranking = std::make_shared<ScriptedRanking>();
  std::shared_ptr<ScriptedLogin> login = std::make_shared<ScriptedLogin>();
};

// Each row starts at 10, is granted 7 to reach 17 and then spends 4 to reach 13. The affordability
// checks at the end rely on that final 13.
TEST_F(RewardGrantTest, EveryCountableTypeGrantsSpendsPostsAndLogsItsSource) {
  for (const CountRow& row : CountRows()) {
    SCOPED_TRACE(ItemTypeName(row.type));
    PlayerRoammingData& record = Record();
    row.set(record, 10);
    // Setting the starting balance may itself log and post. The clear and the recorder therefore
    // come after it, so that only the grant and the spend are counted.
    analytics->calls.clear();
    std::optional<EventRecorder> posted;
    // The recorder lives for one pass of the loop. The three Christmas rows share an event, so a
    // recorder kept longer would also collect the posts of the next row.
    if (row.event) posted.emplace(*row.event);

    DataUtility::AddData(BaseItem(row.id, 7, row.type), "seven_reward", false);
    EXPECT_EQ(row.amount(record), 17);
    // Source is shared static state that names the origin of a change for analytics. It has to be
    // empty again as soon as the call returns, or the next change would be logged under the wrong
    // origin.
    EXPECT_TRUE(DataUtility::Source.empty());
    DataUtility::AddSpentData(BaseItem(row.id, 4, row.type), "magic_book_shop", false);
    EXPECT_EQ(row.amount(record), 13);
    EXPECT_TRUE(DataUtility::Source.empty());

    if (posted) {
      // One entry for the grant and one for the spend, so neither of them posts twice.
      EXPECT_EQ(posted->params.size(), 2u);
    }
    if (row.currency) {
      EXPECT_EQ(CurrencyCalls(row.currency),
                (std::vector<std::string>{"earn_currency:seven_reward:7", "spend_currency:magic_book_shop:4"}));
    }

    // The limit is inclusive: a balance of 13 pays for 13 but not for 14.
    EXPECT_TRUE(DataUtility::CanSpentData(BaseItem(row.id, 13, row.type)));
    EXPECT_FALSE(DataUtility::CanSpentData(BaseItem(row.id, 14, row.type)));
    // Entries are judged one by one against the whole balance and are not added up. The 13 passes
    // although 13 and 14 together need 27, so only the second entry is reported as missing.
    const std::vector<BaseItem> cost{BaseItem(row.id, 13, row.type), BaseItem(row.id, 14, row.type)};
    EXPECT_FALSE(DataUtility::CanSpentData(cost));
    const std::vector<BaseItem> missing = DataUtility::GetNotEnoughtItems(cost);
    ASSERT_EQ(missing.size(), 1u);
    // The returned item carries the full price of 14, not the shortfall of 1.
    EXPECT_EQ(missing[0].quantity, 14);
  }
}

TEST_F(RewardGrantTest, SourceIsClearedAfterEveryTypeAndAnUnknownOne) {
  Record();
  for (int type = 0; type <= 27; ++type) {
    // Types 0 to 26 are used as they are and the last pass swaps 27 for 99, so the loop also
    // covers a number that the grant code does not know.
    const int value = type == 27 ? 99 : type;
    SCOPED_TRACE(value);
    DataUtility::AddData(BaseItem(0, 1, value), "test", false);
    EXPECT_TRUE(DataUtility::Source.empty());
  }
  // A later direct change is not credited to the last grant.
  analytics->calls.clear();
  // The setter logs on its own, without a grant. The event carries the difference of 5 rather than
  // the new balance, and its source is empty because no grant is running.
  Record().SetMoney(Record().Money() + 5);
  ASSERT_EQ(CurrencyCalls("coin").size(), 1u);
  EXPECT_EQ(CurrencyCalls("coin")[0], "earn_currency::5");
}

TEST_F(RewardGrantTest, ExperienceAndCrystalGrantsShowTheirEffectAndASaveShowsTheCoinsWon) {
  // The component has to exist before the first grant, since the effects are asked for during
  // AddData.
  RecordedEffects* effects = engine::GameObject::Create("UIEffectContextRenderer")->AddComponent<RecordedEffects>();
  // With two arguments BaseItem takes quantity and type; with three, the id comes first. Swapping
  // the forms would turn a quantity into an id.
  DataUtility::AddData(BaseItem(30, ItemType::Exp), "test", false);
  DataUtility::AddData(BaseItem(-10, ItemType::Exp), "test", false);
  DataUtility::AddData(BaseItem(5, ItemType::Crystal), "test", false);
  DataUtility::AddData(BaseItem(-3, ItemType::Crystal), "test", false);
  // Effects receive the size of the change without its sign. Experience has one effect for both
  // directions, so -10 shows as 10, while crystals choose between earn and spend by the sign.
  const std::vector<std::pair<std::string, int>> grants{{"exp", 30}, {"exp", 10}, {"crystal+", 5}, {"crystal-", 3}};
  EXPECT_EQ(effects->calls, grants);

  // The coins: shown when a save finds the money grown, never for a loss.
  effects->calls.clear();
  PlayerRoammingData& record = Record();
  // Money is changed directly here, so the effect can only come from the save, which compares the
  // money with what it last remembered. The first save finds 250 more and shows it; the second
  // finds 40 less and shows nothing.
  record.SetMoney(record.Money() + 250);
  DataUtility::SaveRoammingData(false);
  record.SetMoney(record.Money() - 40);
  DataUtility::SaveRoammingData(false);
  EXPECT_EQ(effects->calls, (std::vector<std::pair<std::string, int>>{{"coin", 250}}));
}

TEST_F(RewardGrantTest, MoneyAndExperienceStopAtZeroOtherCountsMayGoNegative) {
  PlayerRoammingData& record = Record();
  ASSERT_EQ(record.Money(), 100);
  // The check refuses 150 against a balance of 100, yet AddSpentData does not repeat it. The spend
  // goes through and leaves 0, so callers must ask CanSpentData first.
  EXPECT_FALSE(DataUtility::CanSpentData(BaseItem(150, ItemType::Coin)));
  DataUtility::AddSpentData(BaseItem(150, ItemType::Coin), "home", false);
  EXPECT_EQ(record.Money(), 0);
  DataUtility::AddSpentData(BaseItem(3, ItemType::Exp), "home", false);
  EXPECT_EQ(record.Exp(), 0);
  // Crystals start at 0 and have no stop there, so spending 2 leaves a balance of -2.
  DataUtility::AddSpentData(BaseItem(2, ItemType::Crystal), "home", false);
  EXPECT_EQ(record.Crystal(), -2);
}

TEST_F(RewardGrantTest, GrantsAndSpendsStopAtTheLimitsInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  for (const CountRow& row : CountRows()) {
    SCOPED_TRACE(ItemTypeName(row.type));
    PlayerRoammingData& record = Record();
    // Five below the limit, so a grant of 100 would pass it by 95. The second grant adds the
    // largest int to a balance that is already full.
    row.set(record, kMax - 5);
    DataUtility::AddData(BaseItem(row.id, 100, row.type), "victory", false);
    EXPECT_EQ(row.amount(record), kMax) << "a victory near the limit keeps the limit";
    DataUtility::AddData(BaseItem(row.id, kMax, row.type), "victory", false);
    EXPECT_EQ(row.amount(record), kMax);
  }
  PlayerRoammingData& record = Record();
  // The same at the lower end. Crystals may go below zero, so the spend of 100 has only 5 left
  // before the smallest int and stops there.
  record.SetCrystal(std::numeric_limits<int>::min() + 5);
  DataUtility::AddSpentData(BaseItem(100, ItemType::Crystal), "shop", false);
  EXPECT_EQ(record.Crystal(), std::numeric_limits<int>::min());
  // The one quantity without a negation: its negation saturates too, the balance never wraps.
  record.SetTreasureChest(3);
  // A spend is the grant of the negated quantity. The negated minimum does not fit an int and
  // becomes the maximum, and 3 plus the maximum stays at the maximum.
  DataUtility::AddSpentData(BaseItem(std::numeric_limits<int>::min(), ItemType::TreaSureChest), "shop", false);
  EXPECT_EQ(record.TreasureChest(), kMax);
}

TEST_F(RewardGrantTest, FlagsBooksAndPacks) {
  PlayerRoammingData& record = Record();
  DataUtility::AddData(BaseItem(ItemType::RemoveAds), "iap_purchased", false);
  EXPECT_TRUE(record.Setting().IsRemovedAds());
  DataUtility::AddData(BaseItem(ItemType::SpeedUpBattle), "iap_purchased", false);
  EXPECT_TRUE(record.Setting().CanSpeedUpBattle());
  // The purchase gives the right to speed up battles; it does not switch the speed-up on.
  EXPECT_FALSE(record.Setting().SpeedUpBattle());

  // Taken by value, because the grants below change the list inside the record.
  const std::vector<int> before = *record.magicBookQtt;
  // The quantity of 10 does not multiply the pack. Books 4, 5 and 6 each go up by one.
  DataUtility::AddData(BaseItem(10, ItemType::MagicBookPack2), "iap_purchased", false);
  std::vector<int> after = *record.magicBookQtt;
  // The list may grow during a grant. Cutting the copy to its former length limits the comparison
  // to the slots that existed before.
  after.resize(before.size());
  std::vector<int> expected = before;
  for (int book : {4, 5, 6}) ++expected[static_cast<size_t>(book)];
  EXPECT_EQ(after, expected);
  DataUtility::AddData(BaseItem(1, ItemType::MagicBookPack1), "iap_purchased", false);
  DataUtility::AddData(BaseItem(1, ItemType::MagicBookPack3), "iap_purchased", false);
  // The counts are still measured from before all three packs. Books 0, 2 and 8 are not in pack 2,
  // so their gains come from packs 1 and 3 alone. HermesSummon gains 3, one from pack 2 and two
  // from the others.
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::DeerhornsArtemis), before[0] + 3);
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::ArrowOfPhiloctetes), before[2] + 3);
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::TheAuraOfZeus), before[8] + 2);
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::HermesSummon), before[5] + 3);
}

TEST_F(RewardGrantTest, ArtifactUnlocksOnceAndPostsOnce) {
  PlayerRoammingData& record = Record();
  EventRecorder unlocked(EventID::UnlockArtifact);
  DataUtility::AddData(BaseItem(7, 1, ItemType::Artifact), "pandora_chest", false);
  EXPECT_TRUE(record.IsArtifactUnlocked(static_cast<ArtifactType>(7)));
  // Must hold before params[0] is read. The cast that follows needs the exact type, so an event
  // posted with a plain int would throw.
  ASSERT_EQ(unlocked.params.size(), 1u);
  EXPECT_EQ(std::any_cast<ArtifactType>(unlocked.params[0]), static_cast<ArtifactType>(7));
  // Taken after the first unlock, so the second grant has to leave the whole record as it was, not
  // just the artifact list.
  const std::string saved = DataUtility::ToJson(record);
  DataUtility::AddData(BaseItem(7, 1, ItemType::Artifact), "pandora_chest", false);
  EXPECT_EQ(unlocked.params.size(), 1u);
  EXPECT_EQ(DataUtility::ToJson(record), saved);
}

TEST_F(RewardGrantTest, UngrantableTypesLogAndChangeNothingPacksStaySilent) {
  PlayerRoammingData& record = Record();
  // Compared once at the end, so it covers both loops: neither the refused types nor the silent
  // ones may touch the record.
  const std::string saved = DataUtility::ToJson(record);
  for (int type : {10, 21, 99}) {
    logs.Clear();
    DataUtility::AddData(BaseItem(0, 5, type), "home", false);
    EXPECT_TRUE(logs.HasError("[Data] Reward not implement: " + ItemTypeName(static_cast<ItemType>(type)))) << type;
  }
  for (int type : {14, 15, 16}) {
    logs.Clear();
    DataUtility::AddData(BaseItem(0, 5, type), "home", false);
    EXPECT_FALSE(logs.HasError("")) << type;
  }
  EXPECT_EQ(DataUtility::ToJson(record), saved);
}

TEST_F(RewardGrantTest, OtherTypesPassTheAffordabilityCheckWithALog) {
  Record();
  for (ItemType type : {ItemType::Artifact, ItemType::RemoveAds, ItemType::GiftCode, ItemType::ActivePremium}) {
    logs.Clear();
    // These types have no balance to compare with, so even 1000 passes. A true result here means
    // only that nothing refused the cost.
    EXPECT_TRUE(DataUtility::CanSpentData(BaseItem(0, 1000, type)));
    EXPECT_TRUE(logs.HasError("[Data] Not implement: " + ItemTypeName(type)));
  }
  // An empty cost list is affordable, because no entry in it can fail.
  EXPECT_TRUE(DataUtility::CanSpentData(std::vector<BaseItem>{}));
}

TEST_F(RewardGrantTest, NumberCurrencyCoversMoneyExperienceAndChristmas) {
  PlayerRoammingData& record = Record();
  record.SetExp(30);
  record.ChrismasEventData().SetSock(2);
  record.ChrismasEventData().SetCandy(3);
  record.ChrismasEventData().SetBell(4);
  record.SetCrystal(9);
  EXPECT_EQ(DataUtility::GetNumberCurrency(BaseItem(ItemType::Coin)), 100);
  EXPECT_EQ(DataUtility::GetNumberCurrency(BaseItem(ItemType::Exp)), 30);
  EXPECT_EQ(DataUtility::GetNumberCurrency(BaseItem(ItemType::ChrismasSock)), 2);
  EXPECT_EQ(DataUtility::GetNumberCurrency(BaseItem(ItemType::ChrismasCandy)), 3);
  EXPECT_EQ(DataUtility::GetNumberCurrency(BaseItem(ItemType::ChrismasBell)), 4);
  // The record holds 9 crystals, yet the answer is 0, because this lookup does not cover crystals.
  // A zero from it therefore does not prove an empty balance.
  EXPECT_EQ(DataUtility::GetNumberCurrency(BaseItem(ItemType::Crystal)), 0);
}

TEST_F(RewardGrantTest, BattlePassPremiumAndSignIn) {
  PlayerRoammingData& record = Record();
  DataUtility::AddData(BaseItem(ItemType::ActivePremium), "premium", false);
  // Premium shows up in two places, the manager and the saved record, and the grant has to reach
  // both.
  EXPECT_TRUE(battlePass->IsPremium());
  EXPECT_TRUE(record.BattleEventUserRoamingData().IsPremiumUser());
  DataUtility::AddData(BaseItem(40, ItemType::EventBattlePassPoint), "battle_event", false);
  DataUtility::AddData(BaseItem(2, ItemType::EventBattlePassPoint), "battle_event", false);
  // Points add up: 0 + 40 + 2.
  EXPECT_EQ(record.BattleEventUserRoamingData().Point(), 42);
  EXPECT_EQ(battlePass->inits, (std::vector<bool>{true, true}));
  DataUtility::AddData(BaseItem(ItemType::LoginFacebook), "home", false);
  EXPECT_EQ(login->logins, 1);

  // Absent services are skipped.
  BattleEventManager::Uninstall();
  SocialLoginManager::Uninstall();
  // The points live in the record, so they still grow from 42 to 43 when no manager is there to be
  // told. The sign-in request simply does nothing.
  DataUtility::AddData(BaseItem(1, ItemType::EventBattlePassPoint), "battle_event", false);
  DataUtility::AddData(BaseItem(ItemType::LoginFacebook), "home", false);
  EXPECT_EQ(record.BattleEventUserRoamingData().Point(), 43);
}

TEST_F(RewardGrantTest, TestModeSwitchesTheAccountAndRestartsLiveEvents) {
  PlayerRoammingData& record = Record();
  GameSetup* setup = GameSetup::Instance();
  ASSERT_NE(setup, nullptr);
  // The scene's cheat panel: hidden outside test builds, shown once the account turns into a test one.
  engine::GameObject* panel = engine::GameObject::Create("CheatUI");
  engine::GameObject* content = engine::GameObject::Create("Content");
  content->transform()->SetParent(panel->transform());
  CheatUI* cheat = panel->AddComponent<CheatUI>();
  // The link to the content is set by hand, and before the first frame, since the panel hides its
  // content during that step.
  cheat->cheatContent = content;
  Step(1);
  EXPECT_FALSE(content->activeSelf());
  DataUtility::AddData(BaseItem(ItemType::UnlockTest), "test", false);
  // No frame has run since the grant, so the panel is refreshed inside AddData itself.
  EXPECT_TRUE(content->activeSelf());
  EXPECT_TRUE(record.Analytics().IsAccountTest());
  EXPECT_TRUE(setup->IsTest());
  EXPECT_TRUE(setup->ShowLog());
  // Release settings: test mode grants no free purchase and no ad skip.
  EXPECT_FALSE(setup->IsTestIAP());
  EXPECT_FALSE(setup->IgnoreWatchAds());
  EXPECT_EQ(events->syncs, 1);
  EXPECT_FALSE(events->lastShowLoading);
  // The managers are initialised once the synchronisation has reported success. The scripted
  // service reports at once, so this is visible without a step.
  EXPECT_EQ(quests->inits, (std::vector<bool>{true}));
  EXPECT_EQ(battlePass->inits, (std::vector<bool>{true}));
  EXPECT_EQ(ranking->clears, 1);

  // A failed synchronisation re-initialises nothing; the ranking cache is cleared regardless.
  events->answer = false;
  DataUtility::AddData(BaseItem(ItemType::UnlockTest), "test", false);
  // Both lists keep their single entry from the first grant, while the ranking counter moves from
  // 1 to 2.
  EXPECT_EQ(quests->inits.size(), 1u);
  EXPECT_EQ(battlePass->inits.size(), 1u);
  EXPECT_EQ(ranking->clears, 2);
}

TEST_F(RewardGrantTest, UnlockLogTurnsOnLogsButNotTestMode) {
  PlayerRoammingData& record = Record();
  GameSetup* setup = GameSetup::Instance();
  ASSERT_NE(setup, nullptr);
  // Logs are turned off first, so the value seen after the grant must come from the grant.
  setup->SetShowLog(false);
  DataUtility::AddData(BaseItem(ItemType::UnlockLog), "test", false);
  EXPECT_TRUE(record.Analytics().IsAccountTest());
  EXPECT_TRUE(setup->ShowLog());
  EXPECT_FALSE(setup->IsTest());
  // Only the full test mode changes what the live events offer, so this grant leaves them
  // unsynchronised.
  EXPECT_EQ(events->syncs, 0);
}

TEST_F(RewardGrantTest, ListGrantSavesOnceAndAbsentInputsLog) {
  PlayerRoammingData& record = Record();
  // Lets the queue write the new player first. Otherwise that write would be mixed up with the one
  // counted below.
  Step(60);
  ASSERT_FALSE(AutoSaveData::HasPending());
  // Three items of 10 coins take the balance from 100 to 130. The whole list asks for a save once,
  // and the queue writes it later rather than inside the call.
  const std::vector<BaseItem> coins(3, BaseItem(10, ItemType::Coin));
  DataUtility::AddData(coins, "achievement", true);
  EXPECT_EQ(record.Money(), 130);
  EXPECT_TRUE(AutoSaveData::IsPending(DataSaveConstants::UserData));
  logs.Clear();
  Step(60);
  EXPECT_EQ(logs.Count("PlayerRoammingData is Saved"), 1);

  logs.Clear();
  // The casts choose between the item and the list overload; a bare nullptr would fit both pointer
  // types and not compile.
  DataUtility::AddData(static_cast<const BaseItem*>(nullptr), "home", false);
  DataUtility::AddData(static_cast<const std::vector<BaseItem>*>(nullptr), "home", false);
  DataUtility::AddSpentData(static_cast<const BaseItem*>(nullptr), "home", false);
  DataUtility::AddSpentData(static_cast<const std::vector<BaseItem>*>(nullptr), "home", false);
  EXPECT_TRUE(logs.HasError("[Data] Add data item null"));
  EXPECT_TRUE(logs.HasError("[Data] Add data list item null"));
  // Both spend overloads log the same text, so the two calls are told apart from a single one only
  // by the count.
  EXPECT_EQ(logs.Count("[Data] Data null"), 2);
  EXPECT_EQ(record.Money(), 130);
}

}  // namespace
