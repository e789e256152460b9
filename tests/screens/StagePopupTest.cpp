// The stage popup as shipped: the preselected difficulty and stars from the stage's cleared state, each
// difficulty's reward, the reel (five draws kept across showings until claimed, the cell nearest the
// middle), the play-with-ad button's rules and its one claim per opening; the reward-advert panel; the
// leaderboard rows, the player's own row and the flag, time and border rules.
#include <string>
#include <utility>

#include "core/GameLocalize.h"
#include "data/MapUserRomaingData.h"
#include "data/records/AdUserRoammingData.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/LocalAds.h"
#include "screens/PopupRewardAds.h"
#include "screens/PopupStageMap.h"
#include "screens/map/UIMapRewardItem.h"
#include "services/AdsManager.h"
#include "services/StageRankingService.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

// Drives the shipped stage popup through its buttons, against the saved record, a local advert
// backend and a leaderboard filled by hand. Open loads the prefab on first use, hands it a stage
// with callbacks that note the chosen difficulty in played or playedAds, and steps a frame before
// anything is checked. The reel, the advert SDK and the ranking service are process-wide, so
// TearDown clears all three. Tests that need an advert call AdsReady before they open the popup.
// The advert panel is built from bare objects instead, and the row rules are checked as static
// functions.
class StagePopupTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // The stage title is compared as English text, so the language is pinned.
    GameLocalize::Service().SetCurrentLanguage("English");
    // An empty optional means that no reel has been drawn and the next opening draws one. That
    // differs from an optional holding an empty vector, which counts as a reel and is kept.
    PopupStageMap::Rewards().reset();
    AdsManager::Instance().SetSdk(std::make_shared<platform::LocalAds>(platform::LocalAdsMode::Off));
  }
  void TearDown() override {
    PopupStageMap::Rewards().reset();
    AdsManager::Instance().SetSdk(std::make_shared<platform::LocalAds>(platform::LocalAdsMode::Off));
    StageRankingService::Uninstall();
    ScreensFixture::TearDown();
  }
  // Swaps in a new backend and waits for its advert to fill: the fill time in frames, rounded down
  // by the cast, plus two. A failed assertion in here leaves this helper but not the test that
  // called it.
  void AdsReady(platform::LocalAdsMode mode) {
    AdsManager::Instance().SetSdk(std::make_shared<platform::LocalAds>(mode));
    Step(static_cast<int>(platform::LocalAds::kFillSeconds * kFramesPerSecond) + 2);
    ASSERT_TRUE(AdsManager::Instance().IsRewardedAdReady());
  }
  // Reuses one instance within a test, so a second call is a new opening of the same popup and
  // anything kept between showings stays visible to the test.
  PopupStageMap* Open(int stage) {
    if (!popup_) {
      engine::GameObject* prefab = engine::LoadPrefab("Screens/PopupStageMap");
      EXPECT_NE(prefab, nullptr);
      popup_ = engine::Instantiate(prefab, nullptr, false);
    }
    popup_->SetActive(true);
    auto* p = popup_->GetComponent<PopupStageMap>();
    PopupStageMapData data;
    data.Level = stage;
    // The callbacks write to fixture members, so the vectors collect picks across several
    // openings. Difficulties are kept as numbers: 0 is easy and 1 is normal in the checks below.
    data.OnClickPlay = [this](DifficultyType d) { played.push_back(static_cast<int>(d)); };
    data.OnClickPlayAds = [this](DifficultyType d) { playedAds.push_back(static_cast<int>(d)); };
    p->SetData(data);
    Step();
    return p;
  }
  // Looks at the whole parent chain, so an active object under a hidden parent counts as hidden,
  // as does a null one.
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
  static int StarsShown(const StageMapButtonUI* b) {
    int n = 0;
    for (const auto& s : b->stars) n += Shown(s.Get()) ? 1 : 0;
    return n;
  }

  engine::GameObject* popup_ = nullptr;
  std::vector<int> played, playedAds;
};

TEST_F(StagePopupTest, TheNextDifficultyIsPreselectedAndEachShowsItsReward) {
  MapUserRomaingData& map = Record().MapUserRomaingData();
  map.UnlockMap(DifficultyType::EASY, 2);
  map.UnlockMap(DifficultyType::EASY, 3);
  map.UnlockMap(DifficultyType::NORMAL, 3);
  // Stage 4 gets all three difficulties. In the table below the stars equal the number of
  // difficulties recorded for a stage, and the selection is the next one up, stopping at hard:
  // stage 3 with two gives hard and 2 stars, stage 4 with three gives hard and 3.
  for (int s : {4}) {
    map.UnlockMap(DifficultyType::EASY, s);
    map.UnlockMap(DifficultyType::NORMAL, s);
    map.UnlockMap(DifficultyType::HARD, s);
  }
  const struct {
    int stage;
    DifficultyType selected;
    int stars;
  } cases[] = {{1, DifficultyType::EASY, 0},
               {2, DifficultyType::NORMAL, 1},
               {3, DifficultyType::HARD, 2},
               {4, DifficultyType::HARD, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    PopupStageMap* p = Open(c.stage);
    EXPECT_EQ(p->DifficultySelected(), c.selected);
    EXPECT_EQ(p->textStage->text(), "STAGE " + std::to_string(c.stage));
    // The star count belongs to the stage, so all three buttons show the same number, while the
    // selection mark appears on one of them.
    for (StageMapButtonUI* b : {p->easyStar.Get(), p->normalStar.Get(), p->hardStar.Get()}) {
      EXPECT_EQ(StarsShown(b), c.stars);
      EXPECT_EQ(Shown(b->selectGo.Get()), b->difficultyType == c.selected);
      const CampaignRewardData reward = map.CalculateCampaignReward(GameModeType::Campaign, b->difficultyType, c.stage);
      // Without this, a reward of zero on both sides would let the text comparison pass without
      // proving anything.
      ASSERT_GT(reward.Gold(), 0);
      EXPECT_EQ(b->goldLb->text(), std::to_string(reward.Gold()));
      EXPECT_EQ(b->expLb->text(), std::to_string(reward.Exp()));
      EXPECT_FALSE(Shown(b->starLb.Get()));
    }
  }
  // A pick moves the mark; Play closes and starts the battle with it.
  PopupStageMap* p = Open(1);
  // Invoke runs the button's listeners directly, with no pointer position or hit test involved.
  p->normalStar->button->onClick.Invoke();
  EXPECT_EQ(p->DifficultySelected(), DifficultyType::NORMAL);
  EXPECT_TRUE(Shown(p->normalStar->selectGo.Get()));
  EXPECT_FALSE(Shown(p->easyStar->selectGo.Get()));
  p->buttonPlay->onClick.Invoke();
  // Gives the popup time to close before the callback is checked; the 1 expected below is the
  // normal difficulty picked above.
  Step(60);
  EXPECT_EQ(played, std::vector<int>{1});
}

TEST_F(StagePopupTest, TheAdButtonNeedsAReadyAdvertAndPlaysLeft) {
  AdUserRoammingData& ads = Record().AdUserRoammingData();
  // Plays are available from the start, so the missing advert is the one thing that can hide the
  // button in the first check.
  ads.SetNumberWatchAdPlayRemain(5);
  EXPECT_FALSE(Shown(Open(1)->buttonPlayAds.Get())) << "no advert ready";
  AdsReady(platform::LocalAdsMode::Watch);
  EXPECT_TRUE(Shown(Open(1)->buttonPlayAds.Get()));
  // The advert is still ready here, so the hidden button must come from the play count.
  ads.SetNumberWatchAdPlayRemain(0);
  EXPECT_FALSE(Shown(Open(1)->buttonPlayAds.Get())) << "no plays left today";
}

TEST_F(StagePopupTest, TheReelKeepsItsDrawsUntilClaimedAndItsMiddleCellIsTheReward) {
  // Has to exist before the first opening, because that is when the reel is drawn and the counted
  // line is logged.
  LogCapture log;
  Record().AdUserRoammingData().SetNumberWatchAdPlayRemain(5);
  AdsReady(platform::LocalAdsMode::Watch);
  PopupStageMap* p = Open(1);
  ASSERT_TRUE(PopupStageMap::Rewards().has_value());
  // A copy, so the later comparison does not depend on what happens to the shared reel in the
  // meantime.
  const std::vector<BaseItem> reel = *PopupStageMap::Rewards();
  ASSERT_EQ(reel.size(), 5u);
  // Every draw comes from the shipped table: 100 coins, 60 experience or one magic book.
  for (const BaseItem& r : reel)
    EXPECT_TRUE((r.type == 0 && r.quantity == 100) || (r.type == 1 && r.quantity == 60) ||
                (r.type == 2 && r.quantity == 1))
        << r.type << " " << r.quantity;
  // Closing and reopening for another stage must not draw again: the reel is tied to the claim,
  // not to the stage.
  p->gameObject()->SetActive(false);
  p = Open(2);
  EXPECT_EQ(log.Count("[Map] Reload reward"), 1) << "one reel for every showing";
  // The cell in the middle of the reel is the reward.
  engine::ScrollRect* scroll = p->scroller->scrollRect();
  // The two ends of the scroll range. At 0 the first cell must stand in the middle and at 1 the
  // fifth, so even the outermost rewards can be reached.
  for (float at : {0.0f, 1.0f}) {
    // Leftover scroll speed would carry the content away from the position set on the next line.
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(at);
    // Brings the cells in line with the new position before the middle one is asked for.
    p->scroller->Refresh();
    const std::optional<BaseItem> shown = p->GetRewardShowCurrent();
    ASSERT_TRUE(shown.has_value());
    const BaseItem& want = reel[at == 0.0f ? 0 : 4];
    EXPECT_EQ(shown->type, want.type) << at;
    EXPECT_EQ(shown->quantity, want.quantity) << at;
  }
}

TEST_F(StagePopupTest, AWatchedAdvertGrantsTheMiddleRewardOncePerOpening) {
  AdUserRoammingData& ads = Record().AdUserRoammingData();
  ads.SetNumberWatchAdPlayRemain(5);
  // In this mode the advert runs but does not count as watched, which is the case that must cost
  // and grant nothing.
  AdsReady(platform::LocalAdsMode::Skip);
  // A reel of coins only, 10 to 50 along it.
  std::vector<BaseItem> coinsReel;
  // Five different amounts, so the coins granted tell which cell was paid out. The reel is set
  // before Open, which keeps a reel that already exists.
  for (int i = 1; i <= 5; ++i) coinsReel.emplace_back(0, 10 * i, 0);
  PopupStageMap::Rewards() = coinsReel;
  PopupStageMap* p = Open(1);
  const int coins = Record().Money();
  // The length of the advert in frames plus four, so that its result has arrived before the
  // checks.
  const auto showSteps = static_cast<int>(platform::LocalAds::kShowSeconds * kFramesPerSecond) + 4;
  // Skipped: nothing granted, the reel kept, no battle.
  const std::vector<BaseItem> reel = *PopupStageMap::Rewards();
  p->buttonPlayAds->onClick.Invoke();
  Step(showSteps);
  EXPECT_EQ(ads.NumberWatchAdPlayRemain(), 5);
  EXPECT_EQ(PopupStageMap::Rewards()->size(), reel.size());
  EXPECT_TRUE(playedAds.empty());

  AdsReady(platform::LocalAdsMode::Watch);
  p = Open(1);
  // Read just before the press, as this is the reward the player sees and the one that must be
  // paid.
  const std::optional<BaseItem> reward = p->GetRewardShowCurrent();
  ASSERT_TRUE(reward.has_value());
  p->buttonPlayAds->onClick.Invoke();
  p->buttonPlayAds->onClick.Invoke();  // a second press while the advert plays
  Step(showSteps);
  // Down from 5 to 4 and not to 3, so the second press started no second claim.
  EXPECT_EQ(ads.NumberWatchAdPlayRemain(), 4);
  EXPECT_EQ(Record().Money() - coins, reward->quantity);
  // A new reel after the claim, drawn from the shipped table.
  ASSERT_EQ(PopupStageMap::Rewards()->size(), 5u);
  // None of the amounts 10 to 50 from the hand-made reel would pass, so this also proves that the
  // reel was replaced.
  for (const BaseItem& r : *PopupStageMap::Rewards()) EXPECT_TRUE(r.quantity == 100 || r.quantity == 60 || r.quantity == 1);
  // The same opening cannot claim again, even with another advert ready.
  Step(static_cast<int>(platform::LocalAds::kFillSeconds * kFramesPerSecond) + 2);
  // An advert has had time to fill and four plays remain, so what blocks this press is the claim
  // already made in this opening.
  p->buttonPlayAds->onClick.Invoke();
  Step(showSteps);
  EXPECT_EQ(ads.NumberWatchAdPlayRemain(), 4);
}

TEST_F(StagePopupTest, AnEmptyReelStartsTheBattleWithoutAnAdvert) {
  Record().AdUserRoammingData().SetNumberWatchAdPlayRemain(5);
  AdsReady(platform::LocalAdsMode::Watch);
  // A reel that exists but holds nothing; the popup takes it as it is and does not draw a new one.
  PopupStageMap::Rewards() = std::vector<BaseItem>();
  PopupStageMap* p = Open(3);
  ASSERT_TRUE(Shown(p->buttonPlayAds.Get()));
  p->buttonPlayAds->onClick.Invoke();
  // Checked without a step in between, so the callback must run inside the press itself. The 0 is
  // easy, preselected because stage 3 has no record in this test.
  EXPECT_EQ(playedAds, std::vector<int>{0});
  EXPECT_EQ(Record().AdUserRoammingData().NumberWatchAdPlayRemain(), 5);
}

TEST_F(StagePopupTest, TheRewardAdvertPanelShowsItsMultiplierAndWatchButton) {
  engine::GameObject* go = engine::GameObject::Create("PopupRewardAds");
  // The panel stays inactive until its label and buttons are wired, so it does not wake up with
  // empty references.
  go->SetActive(false);
  auto* panel = go->AddComponent<PopupRewardAds>();
  auto add = [&](const char* name) {
    engine::GameObject* c = engine::GameObject::Create(name);
    c->transform()->SetParent(go->transform(), false);
    return c;
  };
  panel->watchLabel = engine::Handle<engine::Text>(add("Label")->AddComponent<engine::Text>());
  panel->watchButton = engine::Handle<engine::Button>(add("Watch")->AddComponent<engine::Button>());
  panel->continueButton = engine::Handle<engine::Button>(add("Continue")->AddComponent<engine::Button>());
  go->SetActive(true);
  // The multiplier label is hidden at 1, where it would say nothing, although its text is still
  // set. The watch button needs both a ready advert and a multiplier above zero: 0 hides it even
  // with an advert, and 2 hides it without one.
  const struct {
    bool ready;
    int x;
    bool label;
    const char* text;
    bool watch;
  } cases[] = {{true, 0, true, "X0", false}, {true, 1, false, "X1", true}, {true, 2, true, "X2", true},
               {false, 2, true, "X2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    if (c.ready) AdsReady(platform::LocalAdsMode::Watch);
    else AdsManager::Instance().SetSdk(std::make_shared<platform::LocalAds>(platform::LocalAdsMode::Off));
    // Captured by reference and local to one pass, so Continue has to be pressed before the loop
    // body ends.
    int continued = 0;
    panel->SetData(c.x, {BaseItem(0, 50, 0)}, [&] { ++continued; }, {});
    EXPECT_EQ(Shown(panel->watchLabel.Get()), c.label);
    EXPECT_EQ(panel->watchLabel->text(), c.text);
    EXPECT_EQ(Shown(panel->watchButton.Get()), c.watch);
    panel->continueButton->onClick.Invoke();
    EXPECT_EQ(continued, 1);
  }
}

TEST_F(StagePopupTest, TheLeaderboardShowsRankedRowsAndThePlayersOwn) {
  auto service = std::make_shared<StageRankingService>();
  StageRankingService::Install(service);
  // Stored second but with the shortest time, 40 against 95 and 300 seconds, so it comes first
  // only if the rows are ordered by time.
  StageRankingItem mine("", "vn", "Me", 40, 1);
  mine.isOwner = true;
  service->StoreBoard({1, {StageRankingItem("", "fr", "<b>Rival</b>", 95, 0), mine,
                           StageRankingItem("", "XX", "Third", 300, 2)}});
  PopupStageMap* p = Open(1);
  UIStageLeaderBoard* board = p->stageLeaderBoard.Get();
  EXPECT_FALSE(p->IsLeaderBoardShowing());
  p->buttonLeaderBoard->onClick.Invoke();
  Step(2);
  ASSERT_TRUE(p->IsLeaderBoardShowing());
  ASSERT_EQ(board->Items().size(), 3u);
  EXPECT_EQ(board->Items()[0].userName, "Me");
  EXPECT_FALSE(Shown(board->textEmpty.Get()));
  EXPECT_FALSE(Shown(board->owner.Get())) << "no own time saved for the stage yet";
  // Cells belong to the scroller, so the row is fetched through it and checked for null before its
  // component is used.
  engine::GameObject* first = board->scroller->CellAt(0);
  ASSERT_NE(first, nullptr);
  auto* row = first->GetComponent<UIStageRankingItem>();
  EXPECT_EQ(row->textNumber->text(), "1");
  EXPECT_EQ(row->textTime->text(), "00:00:40");
  EXPECT_EQ(row->imageCountry->spritePath(), "Country/vn");
  auto* second = board->scroller->CellAt(1)->GetComponent<UIStageRankingItem>();
  EXPECT_EQ(second->textUserName->text(), "<b>Rival</b>");
  EXPECT_FALSE(second->textUserName->supportRichText()) << "a name is never markup";
  EXPECT_EQ(board->scroller->CellAt(2)->GetComponent<UIStageRankingItem>()->imageCountry->spritePath(),
            "Country/default");

  // Normal has no board here: the view shows it empty, without the own row.
  p->normalStar->button->onClick.Invoke();
  // The view must empty itself on the switch; rows left over from easy would show in the next
  // check.
  Step(40);
  EXPECT_TRUE(board->Items().empty());
  EXPECT_TRUE(Shown(board->textEmpty.Get()));
  EXPECT_FALSE(Shown(board->owner.Get()));

  // With a saved time and no own row in the board, the own row is made from the save.
  Record().MapUserRomaingData().SetStageRankingData(1, 6, 125, 2);
  service->StoreBoard({1, {StageRankingItem("", "fr", "Rival", 95, 0)}});
  // Going back to easy makes the view read the board just stored, which has no row of the player's
  // own.
  p->easyStar->button->onClick.Invoke();
  Step(2);
  ASSERT_TRUE(Shown(board->owner.Get()));
  EXPECT_EQ(board->owner->textNumber->text(), "7");
  EXPECT_EQ(board->owner->textTime->text(), "00:02:05");
  EXPECT_EQ(board->owner->textMagicBook->text(), "2");
}

// Left/right screen edges of a rectangle.
std::pair<float, float> Span(const engine::Transform* t) {
  // Corners 0 and 2 lie diagonally opposite each other, so their x values are the left and right
  // edges.
  engine::Vector3 c[4];
  // The cast is unchecked: the caller must pass the transform of an interface element.
  static_cast<const engine::RectTransform*>(t)->GetWorldCorners(c);
  return {c[0].x, c[2].x};
}

TEST_F(StagePopupTest, TheLeaderboardStandsBesideTheBodyAndThePairStaysOnScreen) {
  PopupStageMap* p = Open(1);
  Step(60);  // past the opening pop
  engine::Transform* body = p->content.Get();
  engine::Transform* board = p->stageLeaderBoard->transform();
  // The popup's root serves as the screen area, so its edges are the limits for both panels.
  const auto screen = Span(popup_->transform());
  const float middle = (screen.first + screen.second) / 2;
  auto centre = [](std::pair<float, float> s) { return (s.first + s.second) / 2; };
  EXPECT_NEAR(centre(Span(body)), middle, 1.0f) << "alone, the body is centred";

  p->buttonLeaderBoard->onClick.Invoke();
  Step(2);
  ASSERT_TRUE(p->IsLeaderBoardShowing());
  const auto b = Span(body), l = Span(board);
  EXPECT_LE(b.second, l.first) << "the board does not cover the body";
  EXPECT_GE(b.first, screen.first);
  EXPECT_LE(l.second, screen.second) << "the board is on screen";
  // Measured from the body's left edge to the board's right edge, so the gap between them counts
  // as part of the pair.
  EXPECT_NEAR((b.first + l.second) / 2, middle, 1.0f) << "the pair is centred";

  // The same button closes the board, and the body has to move back to the middle.
  p->buttonLeaderBoard->onClick.Invoke();
  Step(2);
  EXPECT_FALSE(p->IsLeaderBoardShowing());
  EXPECT_NEAR(centre(Span(body)), middle, 1.0f);
}

TEST_F(StagePopupTest, RowRules) {
  EXPECT_EQ(UIStageRankingItem::NumberText(-1), "N/A");
  EXPECT_EQ(UIStageRankingItem::NumberText(0), "1");
  // 3725 is 3600 + 120 + 5, one hour, two minutes and five seconds. A negative time is shown as
  // zero.
  EXPECT_EQ(UIStageRankingItem::TimeText(3725), "01:02:05");
  EXPECT_EQ(UIStageRankingItem::TimeText(0), "00:00:00");
  EXPECT_EQ(UIStageRankingItem::TimeText(-5), "00:00:00");
  // With four borders the first three ranks get their own and the last is shared by all others,
  // including -1 for a player without a rank.
  const std::pair<int64_t, size_t> borders[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {40, 3}, {-1, 3}};
  for (const auto& [rank, index] : borders) EXPECT_EQ(UIStageRankingItem::BorderIndex(rank, 4), index) << rank;
  // A code must be two lower-case letters and also have a flag: "zz" has the right form and still
  // falls back. Text such as "../" therefore never becomes part of a sprite path.
  const std::pair<const char*, const char*> flags[] = {
      {"fr", "Country/fr"},      {"FR", "Country/default"},  {"", "Country/default"},  {"f", "Country/default"},
      {"../", "Country/default"}, {"zz", "Country/default"}, {"fra", "Country/default"}, {"f/", "Country/default"}};
  for (const auto& [code, path] : flags) EXPECT_EQ(UIStageRankingItem::FlagPath(code), path) << code;
}

}  // namespace
}  // namespace screenstest
