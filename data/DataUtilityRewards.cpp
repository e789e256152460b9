// Granting, spending, affordability and the offers' purchase checks.
#include <cstdlib>
#include <string>

#include "core/GameSetup.h"
#include "data/Saturating.h"
#include "core/Log.h"
#include "core/TimeManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelType.h"
#include "core/screens/PopupMessageData.h"
#include "core/GameLocalize.h"
#include "data/ConvertData.h"
#include "data/DataUtility.h"
#include "data/SaveClock.h"
#include "engine/core/Log.h"
#include "liveops/BattleEventManager.h"
#include "liveops/EventQuestsManager.h"
#include "liveops/EventService.h"
#include "liveops/PopupPromoItem.h"
#include "liveops/PopupPromoService.h"
#include "screens/home/PanelHome.h"
#include "screens/common/UIEffectContextRenderer.h"
#include "services/GameIAP.h"
#include "services/SocialLoginManager.h"
#include "services/StageRankingService.h"
#include "tools/CheatUI.h"

namespace {
// Each listed book gets the full quantity; it is not shared out. A quantity of 3 with three books
// adds nine in all.
void AddBooks(PlayerRoammingData& record, int quantity, std::initializer_list<MagicBookType> books) {
  for (MagicBookType book : books) record.AddMagicBook(book, quantity);
}

// The account becomes a test account: logs and the test switch on, then the live events are fetched
// again and everything built from them starts afresh.
void SwitchToTestMode(PlayerRoammingData& record) {
  record.Analytics().SetIsAccountTest(true);
  if (GameSetup* setup = GameSetup::Instance()) {
    setup->SetIsTest(true);
    setup->SetShowLog(true);
  }
  if (CheatUI* cheat = CheatUI::Instance()) cheat->Setup();
  if (EventService* events = EventService::Current()) {
    // The callback captures nothing and looks each manager up when it runs, so one that is gone by
    // then is skipped. The home screen reloads last, after the quests and the battle pass have
    // been set up again. A failed sync leaves all three as they were.
    events->SyncAllEvent(false, [](bool success) {
      if (!success) return;
      if (EventQuestsManager* quests = EventQuestsManager::Current()) quests->Init(true);
      if (BattleEventManager* battlePass = BattleEventManager::Current()) battlePass->Init(true);
      if (PanelHome* home = PanelHome::Instance()) home->ReloadEvent();
    });
  }
  // Outside the callback, so the ranking cache is dropped whether or not the event sync succeeds.
  if (StageRankingService* ranking = StageRankingService::Current()) ranking->ClearCache();
}
}  // namespace

void DataUtility::LogNullList(std::string_view message) { Log::Error(message); }

// Applies one reward to the record and, if asked, requests a save. The request comes last, so the
// record already holds the change by then. Passing false for saveData lets a caller apply several
// rewards and ask for one save at the end.
void DataUtility::AddData(const BaseItem* reward, std::string_view source, bool saveData) {
  if (!reward) {
    Log::Error("[Data] Add data item null");
    return;
  }
  Log::Info("itemType: " + ItemTypeName(reward->ItemType()) + ", quantity: " + std::to_string(reward->quantity) +
            "id : " + std::to_string(reward->id));
  ApplyReward(*reward, source);
  // Types that change no currency leave the source unused; it must not reach a later change.
  Source.clear();
  if (saveData) RequestSaveRoamingData(true);
}

// Does the work of AddData without null check, save request or clearing of Source; AddData does
// those around it. Source is set before the switch because the record's setters run inside it.
// Handled types return from their case, so whatever leaves the switch, by break or as a number
// with no case, reaches the error log at the end.
void DataUtility::ApplyReward(const BaseItem& reward, std::string_view source) {
  PlayerRoammingData& record = RoammingData();
  Source = std::string(source);
  const int q = reward.quantity;
  switch (reward.ItemType()) {
    case ItemType::Coin: record.SetMoney(SaturatingAdd(record.Money(), q)); return;
    case ItemType::Exp:
      record.SetExp(SaturatingAdd(record.Exp(), q));
      // The effect is given the size of the change, not its sign. The negation goes through a
      // helper because the lowest int has no positive counterpart, and a plain minus on it would
      // be undefined.
      if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->EmitExpEarn(q < 0 ? SaturatingNegate(q) : q);
      return;
    case ItemType::MagicBook: record.AddMagicBook(static_cast<MagicBookType>(reward.id), q); return;
    case ItemType::TreaSureChest: record.AddTreasureChest(q); return;
    case ItemType::Artifact: record.UnlockArtifact(static_cast<ArtifactType>(reward.id), source, false); return;
    case ItemType::RemoveAds: record.Setting().SetIsRemovedAds(true); return;
    case ItemType::SpeedUpBattle: record.Setting().SetCanSpeedUpBattle(true); return;
    case ItemType::CampaignStar: record.SetTreasureChestStarPoint(SaturatingAdd(record.TreasureChestStarPoint(), q)); return;
    case ItemType::UnlockTest: SwitchToTestMode(record); return;
    case ItemType::UnlockLog:
      record.Analytics().SetIsAccountTest(true);
      if (GameSetup* setup = GameSetup::Instance()) setup->SetShowLog(true);
      return;
    case ItemType::MagicBookPack1:
      AddBooks(record, 3, {MagicBookType::DeerhornsArtemis, MagicBookType::TheseussCourage,
                           MagicBookType::ArrowOfPhiloctetes});
      return;
    case ItemType::MagicBookPack2:
      AddBooks(record, 1, {MagicBookType::SpellOfHera, MagicBookType::HermesSummon, MagicBookType::AchillesSummon});
      return;
    case ItemType::MagicBookPack3:
      AddBooks(record, 2, {MagicBookType::TheAuraOfZeus, MagicBookType::HermesSummon, MagicBookType::AchillesSummon});
      return;
    case ItemType::ArtifactPack1:
    case ItemType::ArtifactPack2:
    case ItemType::ArtifactPack3: return;
    case ItemType::ActivePremium:
      // The record keeps the flag for a manager that starts later.
      record.BattleEventUserRoamingData().SetIsPremiumUser(true);
      if (BattleEventManager* battlePass = BattleEventManager::Current()) battlePass->SetIsPremium(true);
      return;
    case ItemType::LoginFacebook:
      if (SocialLoginManager* login = SocialLoginManager::Current()) login->Login();
      return;
    case ItemType::EventBattlePassPoint: {
      ::BattleEventUserRoamingData& pass = record.BattleEventUserRoamingData();
      // The new total is written before the manager is set up again, so anything it takes from the
      // record there already includes these points. Without a running manager the record alone
      // carries them.
      pass.SetPoint(SaturatingAdd(pass.Point(), q));
      if (BattleEventManager* battlePass = BattleEventManager::Current()) battlePass->Init(true);
      return;
    }
    case ItemType::PandoraChest: record.SetPandoraChest(SaturatingAdd(record.PandoraChest(), q)); return;
    case ItemType::ChrismasSock: record.ChrismasEventData().SetSock(SaturatingAdd(record.ChrismasEventData().Sock(), q)); return;
    case ItemType::ChrismasCandy: record.ChrismasEventData().SetCandy(SaturatingAdd(record.ChrismasEventData().Candy(), q)); return;
    case ItemType::ChrismasBell: record.ChrismasEventData().SetBell(SaturatingAdd(record.ChrismasEventData().Bell(), q)); return;
    case ItemType::TournamentChest: record.SetTournamentChest(SaturatingAdd(record.TournamentChest(), q)); return;
    case ItemType::Crystal:
      record.SetCrystal(SaturatingAdd(record.Crystal(), q));
      if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) {
        // Gain and loss have separate effects and both take a positive amount: a change of -30 is
        // shown as a spend of 30.
        if (q < 0) fx->EmitCrystalSpend(SaturatingNegate(q));
        else fx->EmitCrystalEarn(q);
      }
      return;
    case ItemType::GiftCode:
    case ItemType::PopupPromoSelect: break;
  }
  // Shown whatever the log switch: a reward that cannot be paid is a content fault.
  engine::Debug::LogError("[Data] Reward not implement: " + ItemTypeName(reward.ItemType()));
}

// Spending is granting a negated item, so a price of 50 Coin goes on as -50 through the same path
// as a reward. Nothing here compares the price with the balance; CanSpentData answers that and has
// to be asked beforehand.
void DataUtility::AddSpentData(const BaseItem* item, std::string_view source, bool saveData) {
  if (!item) {
    Log::Error("[Data] Data null");
    return;
  }
  const std::vector<BaseItem> spent{Negated(*item)};
  AddData(&spent, source, saveData);
}

// Only compares, without reserving or taking anything, so the answer holds until the record next
// changes. A balance equal to the price is enough: 100 Coin pay for 100.
bool DataUtility::CanSpentData(const BaseItem& item) {
  PlayerRoammingData& record = RoammingData();
  const int q = item.quantity;
  switch (item.ItemType()) {
    case ItemType::Coin: return record.Money() >= q;
    case ItemType::Exp: return record.Exp() >= q;
    case ItemType::MagicBook: return record.GetQuantityMagicBook(static_cast<MagicBookType>(item.id)) >= q;
    case ItemType::TreaSureChest: return record.TreasureChest() >= q;
    case ItemType::PandoraChest: return record.PandoraChest() >= q;
    case ItemType::TournamentChest: return record.TournamentChest() >= q;
    case ItemType::Crystal: return record.Crystal() >= q;
    case ItemType::CampaignStar: return record.TreasureChestStarPoint() >= q;
    case ItemType::ChrismasSock: return record.ChrismasEventData().Sock() >= q;
    case ItemType::ChrismasCandy: return record.ChrismasEventData().Candy() >= q;
    case ItemType::ChrismasBell: return record.ChrismasEventData().Bell() >= q;
    default: break;
  }
  Log::Error("[Data] Not implement: " + ItemTypeName(item.ItemType()));
  return true;
}

// Covers just the currencies listed in the switch. A result of 0 can therefore mean an empty
// balance or a type that is not reported here.
int DataUtility::GetNumberCurrency(const BaseItem& item) {
  PlayerRoammingData& record = RoammingData();
  switch (item.ItemType()) {
    case ItemType::Coin: return record.Money();
    case ItemType::Exp: return record.Exp();
    case ItemType::ChrismasSock: return record.ChrismasEventData().Sock();
    case ItemType::ChrismasCandy: return record.ChrismasEventData().Candy();
    case ItemType::ChrismasBell: return record.ChrismasEventData().Bell();
    default: return 0;
  }
}

// Asks whether buying the item would still give the player something, not whether the price can be
// paid. One-time items are refused once owned, and an artifact also needs its unit unlocked first.
// Other types can be bought repeatedly.
bool DataUtility::CanPurchase(const BaseItem& item) {
  PlayerRoammingData& record = RoammingData();
  switch (item.ItemType()) {
    case ItemType::Artifact: {
      const auto artifact = static_cast<ArtifactType>(item.id);
      return record.IsUnitUnlocked(ConvertData::GetUnitTypeArtifact(artifact)) && !record.IsArtifactUnlocked(artifact);
    }
    case ItemType::SpeedUpBattle: return !record.Setting().CanSpeedUpBattle();
    case ItemType::RemoveAds: return !record.Setting().IsRemovedAds();
    default: return true;
  }
}

// A bundle is all or nothing: one item that can't be bought refuses the whole list. A null or
// empty list has nothing to object to and passes.
bool DataUtility::CanPurchase(const std::vector<BaseItem>* rewards) {
  if (!rewards) return true;
  for (const BaseItem& item : *rewards)
    if (!CanPurchase(item)) return false;
  return true;
}

// An item that still has the PopupPromoSelect type is an open choice, so the purchase has to wait
// until a real gift takes its place.
bool DataUtility::CheckSelectedGift(const BaseItem& item, bool showNotice) {
  if (item.ItemType() != ItemType::PopupPromoSelect) return true;
  if (showNotice) {
    // A missing menu manager only costs the notice; the answer stays false.
    if (MenuManager* setup = MenuManagerFactory::GetMenuManager(MenuType::Setup))
      setup->ShowPanel(PanelType::PopupMessage,
                       PopupMessageData(PopupMessageType::Notice, GameLocalize::GetText("ui/notice"),
                                        GameLocalize::GetText("ui/notice_choose_gift")));
  }
  return false;
}

// Stops at the first open choice, so several of them in one list still raise a single notice.
bool DataUtility::CheckSelectedGift(const std::vector<BaseItem>* rewards, bool showNotice) {
  if (!rewards) return true;
  for (const BaseItem& item : *rewards)
    if (!CheckSelectedGift(item, showNotice)) return false;
  return true;
}

// Replaces the open choices in an offer with the gifts the player picked. The result has the same
// length and order as the input, and an unfilled choice stays in it as a placeholder, which
// CheckSelectedGift then catches.
std::vector<BaseItem> DataUtility::CalculateGifts(const std::vector<BaseItem>& gifts) {
  PopupPromoService& promos = PopupPromoService::Instance();
  std::vector<BaseItem> out;
  out.reserve(gifts.size());
  for (size_t k = 0; k < gifts.size(); ++k) {
    const BaseItem& gift = gifts[k];
    if (gift.ItemType() != ItemType::PopupPromoSelect) {
      out.push_back(gift.ConvertBaseItem());
      continue;
    }
    // The slot is the position in the whole list, not a count of the choices. For Coin, choice,
    // choice the slots are 1 and 2, so reordering an offer's gifts would detach earlier picks.
    const int slot = static_cast<int>(k);
    std::optional<BaseItem> chosen = promos.GetGiftSelected(ItemType::PopupPromoSelect, slot);
    if (chosen && CanPurchase(*chosen)) {
      out.push_back(*chosen);
      continue;
    }
    // The pick can no longer be bought, for instance because its artifact has been unlocked since.
    // It is forgotten, so the placeholder returns and the player chooses again.
    if (chosen) promos.RemoveGiftSelected(ItemType::PopupPromoSelect, slot);
    out.push_back(gift.ConvertBaseItem());
  }
  return out;
}

// Each condition can close the offer, and only one that passes them all opens. Numeric limits of 0
// or below are switched off. A missing GameSetup closes just the offers that require a version.
bool DataUtility::CanOpen(const PopupPromoItem& promo) {
  const GameSetup* setup = GameSetup::Instance();
  if (promo.requireVersionCode > 0 && (!setup || setup->GameVersion() < promo.requireVersionCode)) return false;

  PlayerRoammingData& record = RoammingData();
  const std::string& key = promo.PopupKey();
  if (promo.limitNumberBuyPerDay > 0 && record.Iap().IsLimitedNumberPurchaseInDay(key, promo.limitNumberBuyPerDay))
    return false;

  // Without a local clock no time limit can be checked, so a limited offer stays closed.
  const TimeManager* clock = SaveClock::Local();
  // The end time is exclusive: at that very second the offer is already closed.
  if (promo.timeEndSecs > 0 && (!clock || clock->NowInSeconds() >= promo.timeEndSecs)) return false;
  if (promo.CanLimitTimeInDay()) {
    if (!clock) return false;
    const int hour = clock->Now().Hour();
    // Both hours are inclusive, so 18 to 20 accepts the hours 18, 19 and 20, the last one in full.
    // The start must not be greater than the end, or no hour matches.
    if (hour < promo.hourStartInDay || hour > promo.hourEndInDay) return false;
  }

  PopupPromoService& promos = PopupPromoService::Instance();
  // With a limit of 3 the offer may open at counts 0, 1 and 2.
  if (promo.limitNumberShowPerPlay > 0 && promos.GetNumberShow(key) >= promo.limitNumberShowPerPlay) return false;
  const std::vector<BaseItem>* items = promo.items ? &*promo.items : nullptr;
  if (!promos.CanShowPromo(key, items) || (!promo.CanSpend() && !promo.CanPurchase())) return false;
  // The null test is needed here because CanPurchase accepts a null list, while an offer without
  // items must stay closed.
  if (!items || !CanPurchase(items)) return false;
  if (!promo.ShowAfterPurchased() && record.Iap().IsPurchasedId(key)) return false;
  // An offer without a product id doesn't go through the store, so it needn't wait for it. The
  // others open only once GameIAP reports their product as initialized.
  if (promo.productId.empty()) return true;
  return GameIAP::Instance().IsInitialized(promo.productId);
}
