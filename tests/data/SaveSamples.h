/*
 * Builds one PlayerRoammingData in memory and hands ownership to the caller. The record's own
 * members are set first; then each sub-record is fetched by reference from its accessor and filled
 * in place, so those writes land in the record without being stored back. Lists of items are made
 * as locals and then copied in. The values set here are literals or come from loop counters, and
 * neighbouring fields mostly differ, so a field that is lost or swapped on the way through a save
 * shows up in a comparison.
 */
#pragma once
// A player record with every member and every sub-record holding something other than its default:
// the load→save→load tests and the save benchmark use it.
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerRoammingData.h"
#include "liveops/BattleEventDay.h"

namespace savetest {

inline std::unique_ptr<PlayerRoammingData> FullRecord() {
  auto r = std::make_unique<PlayerRoammingData>();
  // Every sub-record created and its one-time take-overs done, so a refresh after loading changes nothing.
  r->RefreshData();
  // Larger than a signed 32-bit integer can hold (2147483647), so a save path that narrows these
  // times would change them.
  constexpr int64_t kFuture = 4102444800;  // 2100-01-01: no daily reset is due
  r->SetDefaultLoginName("Ari");
  r->SetAuthToken("token-123");
  r->SetCountryCode("fr");
  r->SetMoney(12345);
  r->SetExp(678);
  r->talentPoint = 3;
  r->SetTreasureChest(4);
  r->SetPandoraChest(2);
  r->SetTournamentChest(1);
  r->SetCrystal(99);
  r->SetTutorialCheckpoint(21);
  r->SetPlayerNameCostume("Ari the Bold");
  r->SetIsEditedName(true);
  r->SetTreasureChestStarPoint(17);
  r->SetIsConvertTreasureChestStarPoint(true);
  r->lastUnitsReleased = std::vector<int>{3, 4};
  r->magicBookQtt = std::vector<int>(23, 2);
  r->unlockedMap = 5;
  r->isMuteMusic = true;
  r->claimedAchievementRewards = std::vector<std::string>{"first_blood"};
  r->unlockedAchievements = std::vector<std::string>{"first_blood", "hunter_10"};
  r->totalTimePlayed = 1234.5f;
  r->isFirstTimeRewarded = true;

  const char* names[] = {"TavrinHorse", "Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops"};
  std::vector<UnitRoammingData> units;
  for (int i = 0; i < 7; ++i) {
    UnitRoammingData u;
    // The loop bound must match the number of entries in names.
    u.prefabName = names[i];
    // The last level is the loop index, so the lists differ between units: the third unit gets {1,
    // 2, 3, 2}.
    u.talentLevels = std::vector<int>{1, 2, 3, i};
    u.equipedCostume = i == 0 ? 80 : 8;
    // Keeps the equipped costume among the unlocked ones: 80 is in {79, 80}, and 8 is in {1, 8,
    // 9}.
    u.unlockedCostumes = i == 0 ? std::vector<int>{79, 80} : std::vector<int>{1, 8, 9};
    u.isUnlocked = i < 4;
    u.enhanceSkillLevels = std::vector<int>{10, 25, 60};
    units.push_back(u);
  }
  r->units = units;

  auto& seven = r->SevenDayReward();
  seven.SetNextTimeReceiveSeconds(kFuture);
  seven.SetDayReceived(3);
  seven.DayReceivedAds()[1] = true;

  auto& iap = r->Iap();
  iap.AddPurchasedId("pack_a");
  // The same id goes in twice, so the record covers a repeated purchase beside a single one.
  iap.AddPurchasedId("pack_a");
  iap.AddPurchasedId("promo_key");
  iap.SetEndTimeShowFirstPurchase(kFuture);
  iap.SetFirstPurchaseMultiplier(2);

  auto& analytics = r->Analytics();
  for (int stage = 0; stage < 30; ++stage) {
    analytics.CampaignStatics().AddNumberPlay(GameModeType::Campaign, DifficultyType::EASY, stage);
    analytics.CampaignStatics().AddNumberPlay(GameModeType::Campaign, DifficultyType::NORMAL, stage);
    // HARD plays go to the win table and the other two difficulties to the first table, so mixing
    // up the two tables is visible.
    analytics.CampaignWinStatics().AddNumberPlay(GameModeType::Campaign, DifficultyType::HARD, stage);
  }
  analytics.SetTimeStartGameSeconds(1690000000);
  analytics.SetNumberShowRewardAdComplete(12);
  analytics.SetNumberShowInterAdComplete(7);
  analytics.SetNumberDayPlay(40);
  analytics.SetIsAccountTest(true);

  auto& setting = r->Setting();
  // Neither 0.3f nor 0.7f is exact in binary, so a text save must print enough digits to read the
  // same float back.
  setting.SetMusicValue(0.3f);
  setting.SetSoundValue(0.7f);
  setting.SetGraphicQuantity(1);
  setting.SetAvatarIndex(4);
  setting.SetSpeedUpBattle(true);
  setting.SetCanSpeedUpBattle(true);
  setting.SetIsRemovedAds(true);
  setting.SetAutoSkillEnable(true);
  setting.SetCanAutoSkill(true);
  setting.SetVersionShowPopupIran(120);
  setting.SetIsShowPopupIran(true);
  setting.SetClickNewGame(true);

  auto& map = r->MapUserRomaingData();
  map.UnlockMapTo(DifficultyType::EASY, 30);
  map.UnlockMapTo(DifficultyType::NORMAL, 20);
  map.UnlockMapTo(DifficultyType::HARD, 10);
  map.SetBestScoreOlumpusMode(900);
  map.SetBestScoreHellMode(12);
  for (int stage = 0; stage < 5; ++stage) map.SetCoinRemainOlympus(stage, 100 * stage);
  map.AddTrialFullArtifactTrial(TroopClothSets::Spain);
  // Stages count from 1 here. Stage 20 passes (1020, 20, 80, 2); the offsets keep the first three
  // arguments apart.
  for (int stage = 1; stage <= 20; ++stage) map.SetStageRankingData(stage + 1000, stage, 60 + stage, stage % 3);
  map.SetNumberRemainHellMode(3);
  map.SetNextTimeResetHellSec(kFuture);

  auto& quests = r->QuestUserRoamingData();
  for (int id = 0; id < 60; ++id) {
    QuestUserItem& q = quests.GetOrCreateQuest(id);
    q.SetCount(id * 3);
    q.SetComplete(id % 2 == 0);
    // Multiples of 4 are also even, so a received quest is always complete: id 4 is both, id 2 is
    // complete but not received, id 3 is neither.
    q.SetReceived(id % 4 == 0);
  }

  auto& ads = r->AdUserRoammingData();
  ads.SetNextTimeResetAd(kFuture);
  ads.SetNumberWatchAddailyRewardRemain(2);
  ads.SetNumberWatchAdPlayRemain(4);
  ads.SetNumberWatchAdUpgradeTalent(1);
  ads.SetNumberWatchAdCampaighMagicbook(3);

  auto& eventQuests = r->EventQuestUserRoamingData();
  for (int day = 0; day < 7; ++day) {
    EventQuestDayUserData d;
    d.CalculateInitQuestData(5);
    // The modulus matches the 5 passed above and keeps the index within 0 to 4: days 5 and 6 wrap
    // to 0 and 1.
    d.Quests()[static_cast<size_t>(day % 5)].SetCount(day);
    d.SetIndexChooseItem(day % 3);
    d.SetSumBougthIAP(day % 2);
    eventQuests.AddEventQuestDay(d);
  }
  eventQuests.SetIndexDayCheats(2);

  auto& pass = r->BattleEventUserRoamingData();
  // Runs ahead of the setters and list additions below, so those have the last word on the pass
  // data.
  pass.ReloadData(5);
  pass.SetIsPremiumUser(true);
  pass.SetPoint(321);
  for (int tier = 0; tier < 30; ++tier) {
    BattleEventTierUserData t;
    // The limits give four groups: tiers 0 to 4 have both items received, 5 to 9 only the free
    // one, 10 and 11 can receive both but have neither, and 12 up have no flag set. No tier is
    // received without being receivable.
    t.SetIsReceviedItemFree(tier < 10);
    t.SetCanReceviedItemFree(tier < 12);
    t.SetIsReceviedItemPremiun(tier < 5);
    t.SetCanReceviedtemPremiun(tier < 12);
    pass.ListTier().push_back(t);
  }
  for (int pack = 0; pack < 3; ++pack) {
    BattleEventTierPackUserData p;
    p.SetIsReceived(pack == 0);
    p.SetIndexChoose(pack);
    pass.ListTierPack().push_back(p);
  }
  pass.SetIndexArtifactPack1(2);
  BattleEventDay day;
  day.m_winStagePoint = 3;
  day.m_loginPoint = 1;
  day.m_index = 2;
  day.m_costCoinPoint = 4;
  day.m_currentCoin = 800;
  pass.Day().SetData(day);

  auto& piggy = r->PiggyAdsUserRoamingData();
  piggy.SetDailyAdsShowed(true);
  for (int i = 0; i < 5; ++i) {
    PiggyAdsItemUserData drop;
    // The five drops carry 40 to 44 with 0 to 4, so both their order and their pairing can be
    // checked.
    drop.SetData(40 + i, i, DifficultyType::HARD);
    piggy.ListPiggyAdsItem().push_back(drop);
  }
  piggy.SetLevel(2);
  piggy.SetNextTimeResetAd(kFuture);

  auto& chest = r->ChestRoammingData();
  chest.SetNumberBuyPandoraRemain(2);
  chest.SetNumberOpenChestReceivePandora(7);

  auto& xmas = r->ChrismasEventData();
  xmas.SetSock(5);
  xmas.SetCandy(6);
  xmas.SetBell(7);
  xmas.SetNumberOpenXmasBoxInDay(2);
  xmas.SetNumberBellOpen(1);

  auto& tour = r->TournamentRoamingData();
  tour.SetMagicBookChoose({BaseItem(0, 2, ItemType::MagicBook), BaseItem(3, 1, ItemType::MagicBook)});
  tour.ArtifactChoose();
  tour.TavrinChoose();
  tour.SetNumberPlayMatch(2);
  tour.SetNumberPlayIAPBonus(5);
  tour.SetNumberPlayAdsBonus(1);
  tour.SetIsShowPopupNewTournament(true);
  return r;
}

}  // namespace savetest
