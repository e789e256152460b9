/*
 * Turns the outcome of an Olympus battle into money, a smaller stage cap and a choice of how to
 * leave. SetData must run first: it pays the coins, stores CoinCount and decides whether the ad
 * button shows. OnWatchAds later reads that CoinCount to pay the extra share once the ad has
 * finished, and OnContinue reads the reduced cap to choose what the menu opens with. The static
 * StageIndex links both cap accesses, so it must still name the played stage when the player
 * continues.
 */
#include "battle/ui/PopupOlympusResult.h"

#include "battle/BattlefieldController.h"
#include "battle/ui/PopupAds.h"
#include "core/AnalyticsConstants.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/SceneNameConstants.h"
#include "core/screens/PanelController.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "screens/home/MenuUIController.h"
#include "screens/PanelOlympus.h"
#include "services/AdsManager.h"
#include "services/analytics/GameAnalytics.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "data/Saturating.h"

ENGINE_REGISTER_COMPONENT(PopupOlympusResult, "PopupOlympusResult");

void PopupOlympusResult::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("CoinCount", CoinCount);
  v("textTitle", textTitle);
  v("textCoin", textCoin);
  v("textxReward", textxReward);
  v("buttonContinue", buttonContinue);
  v("buttonAds", buttonAds);
}

void PopupOlympusResult::OnCreated() {
  SimplePopUpBase::OnCreated();
  // The listeners hold a handle, not this, so a click that comes after the dialog is gone finds
  // null and does nothing.
  engine::Handle<PopupOlympusResult> self(this);
  if (engine::Button* b = buttonContinue.Get())
    b->onClick.AddListener([self] {
      if (PopupOlympusResult* p = self.Get()) p->OnContinue();
    });
  if (engine::Button* b = buttonAds.Get())
    b->onClick.AddListener([self] {
      if (PopupOlympusResult* p = self.Get()) p->OnWatchAds();
    });
}

int PopupOlympusResult::XReward() { return GameRemoteConfig::Instance().GetNumberAdsOlympusMultiplier(); }

// Each accepted call pays, so passing the same data twice would credit the coins twice. The any
// must hold exactly PopupOlympusResultData; another type gives a null pointer and only a log
// entry.
void PopupOlympusResult::SetData(const std::any& data) {
  const auto* d = std::any_cast<PopupOlympusResultData>(&data);
  if (!d) {
    Log::Error("[Olympus] SetData without PopupOlympusResultData");
    return;
  }
  if (!gameObject()->activeInHierarchy()) return;
  if (engine::Text* t = textTitle.Get())
    t->SetText(GameLocalize::GetText(d->CoinCount <= 0 ? "ui/olympus_defeat" : "VICTORY_MSG"));
  PlayerRoammingData& save = DataUtility::RoammingData();
  DataUtility::Source = std::string(AnalyticsConstants::olympus);
  save.SetMoney(SaturatingAdd(save.Money(), d->CoinCount));
  CoinCount = d->CoinCount;
  DataUtility::RequestSaveRoamingData(true);
  const int stage = BattlefieldController::StageIndex;
  // What was earned comes off what the stage can still drop: a cap of 500 and 120 coins leave 380.
  PanelOlympus::SetMaxCoinDrop(stage, PanelOlympus::GetMaxCoinDrop(stage) - CoinCount);
  if (engine::Text* t = textCoin.Get()) t->SetText(std::to_string(CoinCount));
  // The label follows the remote multiplier; the button shows only with an ad ready.
  if (XReward() > 0)
    if (engine::Text* t = textxReward.Get()) t->SetText(std::string("X").append(std::to_string(XReward() + 1)));
  const bool offer = PopupAds::IsRewardedAdReady() && XReward() > 0 && CoinCount > 0;
  if (engine::Button* b = buttonAds.Get()) b->gameObject()->SetActive(offer);
  if (offer) {
    GameAnalytics::Instance().AdsButtonShow(AnalyticsConstants::olympus);
  }
}

void PopupOlympusResult::OnWatchAds() {
  if (!PopupAds::IsRewardedAdReady()) {
    if (PanelController* panels = PanelController::Instance())
      panels->OpenNotice(GameLocalize::GetText("ui/no_load_ads"));
    return;
  }
  GameAnalytics::Instance().AdsImpression("reward_video", AnalyticsConstants::olympus);
  engine::Handle<PopupOlympusResult> self(this);
  // With 50 coins and a multiplier of 2, the callback adds 100 and the text changes to 150, the
  // total of both payments. The next ad is requested first, whatever the result was.
  AdsManager::Instance().ShowRewardedAd([self](AdsCallbackType result) {
    AdsManager::Instance().LoadRewardAds();
    if (result != AdsCallbackType::Finished) return;
    GameAnalytics::Instance().AdsComplete("reward_video", AnalyticsConstants::olympus);
    PopupOlympusResult* p = self.Get();
    const int coins = p ? p->CoinCount : 0;
    const int x = XReward();
    DataUtility::AddData(0, coins * x, ItemType::Coin, AnalyticsConstants::olympus, true);
    if (!p) return;
    if (engine::Button* b = p->buttonAds.Get()) b->gameObject()->SetActive(false);
    if (engine::Text* t = p->textCoin.Get()) t->SetText(std::to_string(coins * (x + 1)));
  });
}

void PopupOlympusResult::OnContinue() {
  // The flag is set before either exit loads the menu scene. It stays untouched when the stage has
  // no coins left to drop.
  if (PanelOlympus::GetMaxCoinDrop(BattlefieldController::StageIndex) > 0) MenuUIController::OpenOlympusOnAwake = true;
  if (!PopupAds::CanShowInterstitial()) {
    engine::SceneManager::LoadScene(SceneNameConstants::Menu);
    return;
  }
  PopupAds::ShowInterstitial(AnalyticsConstants::olympus, true,
                             [] { engine::SceneManager::LoadScene(SceneNameConstants::Menu); });
}
