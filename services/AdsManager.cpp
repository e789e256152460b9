/*
 * Passes ad shows and requests from the game to an ad adapter and brings the outcome back.
 * AdsManager picks a ready adapter, marks the kind as pending and hands over a wrapped callback;
 * MediationAds keeps it in a slot for that kind until OnEvent reports how the ad ended. The
 * wrapper then clears the mark, posts AdsShowComplete, answers the caller and requests the next
 * ad. Outside test mode nothing can be shown until Init has registered an adapter.
 */
#include "services/AdsManager.h"

#include <any>
#include <utility>

#include "core/EventDispatcher.h"
#include "core/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/ads/LocalAds.h"

const char* AdsTypeName(AdsType type) {
  switch (type) {
    case AdsType::GameNetworkAds: return "GameNetworkAds";
    case AdsType::SearchNetworkAds: return "SearchNetworkAds";
    case AdsType::MediationAds: return "MediationAds";
    case AdsType::SocialNetworkAds: return "SocialNetworkAds";
  }
  return "Unknown";
}

namespace {
const char* KindName(ShowAdsType kind) {
  switch (kind) {
    case ShowAdsType::RewardVideo: return "RewardVideo";
    case ShowAdsType::Interstitial: return "Interstitial";
    case ShowAdsType::Banner: return "Banner";
    case ShowAdsType::Video: return "Video";
  }
  return "Unknown";
}
}  // namespace

// --- MediationAds ---

void MediationAds::Initialize(const std::string& appId, const std::vector<std::string>&) {
  // A repeated call must do nothing, or the pause listener would be registered and the SDK started
  // a second time.
  if (inited_) return;
  EventDispatcher::Instance().RegisterListener(
      EventID::OnApplicationPause, this, "MediationAds", [this](engine::Component*, const std::any& param) {
        // The pointer form of any_cast gives null for a payload that is not a bool, which then
        // counts as not paused instead of throwing.
        const bool* paused = std::any_cast<bool>(&param);
        const bool value = paused && *paused;
        engine::Debug::Log(std::string("[Ads] Application paused: ") + (value ? "true" : "false"));
        sdk_->SetPaused(value);
      });
  // The device's advertising identifier is never logged: it identifies the player to every reader of the log.
  if (GameSetup* setup = GameSetup::Instance(); setup && setup->ShowLog())
    engine::Debug::Log("[Ads] Mediation adapter debugging on");
  // Nobody is signed in to game services here, so the service gets no user id.
  sdk_->Start(appId, std::string(), [this](const platform::AdEventData& e) { OnEvent(e); });
  inited_ = true;
}

// Waiting requests are dropped without an answer, but waiting shows must get one: AdsManager
// clears its pending mark only in that callback, and without it the kind would be refused from
// then on.
void MediationAds::RemoveEvents() {
  inited_ = false;
  EventDispatcher::Instance().RemoveListener(EventID::OnApplicationPause, this, "MediationAds");
  sdk_->Detach();
  callbackRequestRewardVideo = nullptr;
  callbackRequestInterstitial = nullptr;
  // Answered on the next frame, once the fresh adapter is registered: a caller that looks at readiness
  // in its answer sees the new adapter, not an empty list.
  AdsCallback shows[] = {std::move(callbackRewardVideo), std::move(callbackInterstitial)};
  callbackRewardVideo = callbackInterstitial = nullptr;
  for (AdsCallback& show : shows) {
    if (!show) continue;
    if (engine::Engine::HasCurrent()) {
      // The callback is moved into the task, which therefore does not touch this adapter; Init
      // destroys it before the next frame.
      engine::Engine::Current().Post([show = std::move(show)] { show(AdsCallbackType::Failed); });
    } else {
      // With no engine running there is no next frame to wait for, so the answer is given at once.
      show(AdsCallbackType::Failed);
    }
  }
}

// Empties the slot before calling, because the callback may start a new request or show that fills
// the same slot. It also means that a stored callback runs at most once, however many events
// follow.
void MediationAds::Deliver(AdsCallback& slot, AdsCallbackType result) {
  if (!slot) return;
  AdsCallback callback = std::move(slot);
  slot = nullptr;
  callback(result);
}

// A banner always counts as ready and a plain video never does; only the other two kinds ask the
// SDK.
bool MediationAds::CanShowAds(AdsPlacementType, ShowAdsType kind) {
  switch (kind) {
    case ShowAdsType::RewardVideo: return sdk_->IsReady(platform::AdKind::RewardVideo);
    case ShowAdsType::Interstitial: return sdk_->IsReady(platform::AdKind::Interstitial);
    case ShowAdsType::Banner: return true;
    case ShowAdsType::Video: return false;
  }
  return false;
}

void MediationAds::RequestAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback) {
  AdsCallback* slot = kind == ShowAdsType::RewardVideo    ? &callbackRequestRewardVideo
                      : kind == ShowAdsType::Interstitial ? &callbackRequestInterstitial
                                                          : nullptr;
  if (slot) *slot = std::move(callback);
  if (CanShowAds(placement, kind)) {
    if (slot) Deliver(*slot, AdsCallbackType::NotAvailable);
    return;
  }
  engine::Debug::Log(std::string("[Ads] Request ") + KindName(kind));
  // Reward videos have no load call here: their request waits in its slot for the next
  // availability event.
  if (kind == ShowAdsType::Interstitial) sdk_->LoadInterstitial();
  else if (kind == ShowAdsType::Banner) sdk_->LoadBanner();
}

void MediationAds::ShowAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback) {
  AdsCallback* slot = kind == ShowAdsType::RewardVideo    ? &callbackRewardVideo
                      : kind == ShowAdsType::Interstitial ? &callbackInterstitial
                                                          : nullptr;
  // Stored before the SDK is called, so that an event raised during Show already finds its
  // receiver.
  if (slot) *slot = std::move(callback);
  if (!CanShowAds(placement, kind)) {
    if (slot) Deliver(*slot, AdsCallbackType::NotAvailable);
    return;
  }
  switch (kind) {
    case ShowAdsType::RewardVideo:
      // When the SDK refuses to start, the caller is answered here instead of waiting for a
      // closing event.
      if (!sdk_->Show(platform::AdKind::RewardVideo)) Deliver(*slot, AdsCallbackType::NotAvailable);
      break;
    case ShowAdsType::Interstitial:
      if (!sdk_->Show(platform::AdKind::Interstitial)) Deliver(*slot, AdsCallbackType::NotAvailable);
      break;
    case ShowAdsType::Banner: sdk_->ShowBanner(); break;
    case ShowAdsType::Video: break;
  }
}

void MediationAds::HideAds(AdsPlacementType, ShowAdsType, AdsCallback callback) {
  sdk_->HideBanner();
  if (callback) callback(AdsCallbackType::Finished);
}

void MediationAds::OnEvent(const platform::AdEventData& e) {
  using platform::AdEvent;
  switch (e.event) {
    case AdEvent::RewardedVideoRewarded:
      engine::Debug::Log("[Ads] Rewarded video rewarded: " + e.description);
      Deliver(callbackRewardVideo, AdsCallbackType::Finished);
      break;
    // After a reward the slot is already empty, so this does nothing; Skipped reaches the caller
    // only if no reward came first.
    case AdEvent::RewardedVideoClosed: Deliver(callbackRewardVideo, AdsCallbackType::Skipped); break;
    case AdEvent::RewardedVideoAvailabilityChanged:
      engine::Debug::Log(std::string("[Ads] Rewarded video available: ") + (e.available ? "true" : "false"));
      Deliver(callbackRequestRewardVideo, e.available ? AdsCallbackType::Finished : AdsCallbackType::NotAvailable);
      break;
    // An interstitial grants no reward, so closing it is enough to count as Finished.
    case AdEvent::InterstitialClosed: Deliver(callbackInterstitial, AdsCallbackType::Finished); break;
    case AdEvent::InterstitialShowFailed:
      engine::Debug::LogError("[Ads] Interstitial show failed: " + e.description);
      Deliver(callbackInterstitial, AdsCallbackType::Failed);
      break;
    case AdEvent::InterstitialReady: Deliver(callbackRequestInterstitial, AdsCallbackType::Finished); break;
    case AdEvent::InterstitialLoadFailed:
      engine::Debug::LogError("[Ads] Interstitial load failed: " + e.description);
      Deliver(callbackRequestInterstitial, AdsCallbackType::Failed);
      break;
    case AdEvent::BannerLoadFailed: engine::Debug::LogError("[Ads] Banner load failed: " + e.description); break;
    case AdEvent::BannerLoaded: break;
  }
}

// --- AdsManager ---

std::shared_ptr<platform::IAds> AdsManager::Sdk() {
  if (!sdk_) sdk_ = std::make_shared<platform::LocalAds>();
  return sdk_;
}

void AdsManager::SetSdk(std::shared_ptr<platform::IAds> sdk) {
  sdk_ = std::move(sdk);
  // Before the first Init the SDK is only stored. Later, the adapters are rebuilt, since a live
  // one holds on to the SDK it was created with.
  if (!ads.empty()) Init();
}

// In this mode every kind counts as showable, and ShowAds answers Finished without an adapter and
// without posting AdsShowComplete.
bool AdsManager::IsTest() {
  const GameSetup* setup = GameSetup::Instance();
  return setup && setup->IgnoreWatchAds();
}

void AdsManager::Init() {
  std::vector<std::unique_ptr<IAds>> old = std::move(ads);
  ads.clear();
  // The old adapters let go before the new one starts. Both may share one SDK object, and a Detach
  // after the new Start could cut off the new adapter.
  for (auto& a : old) a->RemoveEvents();
  old.clear();
  std::unique_ptr<IAds> mediation = GetAds(::AdsType::MediationAds);
  if (!mediation) return;
  const GameSetup* setup = GameSetup::Instance();
  mediation->Initialize(setup ? setup->MediationAppKey() : std::string(), {});
  ads.push_back(std::move(mediation));
}

std::unique_ptr<IAds> AdsManager::GetAds(::AdsType type) {
  if (type == ::AdsType::MediationAds) return std::make_unique<MediationAds>(Sdk());
  // The other networks have no service on this platform.
  engine::Debug::LogError(std::string("[Ads] Not implement: ") + AdsTypeName(type));
  return nullptr;
}

IAds* AdsManager::GetAdsFromType(::AdsType type) const {
  for (const auto& a : ads)
    if (a->AdsType() == type) return a.get();
  return nullptr;
}

// List order is priority: the first adapter that is ready for the kind wins.
IAds* AdsManager::GetAdsReady(AdsPlacementType placement, ShowAdsType kind) const {
  for (const auto& a : ads)
    if (a->CanShowAds(placement, kind)) return a.get();
  return nullptr;
}

bool AdsManager::CanShowAds(AdsPlacementType placement, ShowAdsType kind) {
  return IsTest() || GetAdsReady(placement, kind) != nullptr;
}

void AdsManager::ShowAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback) {
  std::string list = "[Ads] Show ads: [";
  for (size_t i = 0; i < ads.size(); ++i) list += std::string(i ? ", " : "") + AdsTypeName(ads[i]->AdsType());
  engine::Debug::Log(list + "]");
  if (IsTest()) {
    if (callback) callback(AdsCallbackType::Finished);
    return;
  }
  const size_t k = static_cast<size_t>(kind);
  IAds* adapter = GetAdsReady(placement, kind);
  // A second show of a kind while one plays would take over the first caller's answer: refused instead.
  if (!adapter || (k < showPending_.size() && showPending_[k])) {
    if (callback) callback(AdsCallbackType::Failed);
    return;
  }
  // These kinds are not tracked: they set no pending mark and post no AdsShowComplete.
  if (kind == ShowAdsType::Banner || kind == ShowAdsType::Video) {
    adapter->ShowAds(placement, kind, {});
    return;
  }
  // Set before the call because the adapter may answer inside it, for example with NotAvailable.
  // Set afterwards, the mark would stay on and block the kind.
  showPending_[k] = true;
  // The type is copied because the adapter may be replaced before the answer comes; RequestAds
  // then finds the current one by type.
  const ::AdsType type = adapter->AdsType();
  adapter->ShowAds(placement, kind, [this, placement, kind, type, k, callback = std::move(callback)](AdsCallbackType r) {
    // Cleared first, so that event listeners and the caller can start another show of this kind
    // from their answer.
    showPending_[k] = false;
    EventDispatcher::Instance().PostEvent(EventID::AdsShowComplete, AdsCallbackData(placement, type, kind, r));
    if (callback) callback(r);
    RequestAds(placement, kind, type, {});
  });
}

void AdsManager::RequestAds(AdsPlacementType placement, ShowAdsType kind, ::AdsType type, AdsCallback callback) {
  engine::Debug::Log(std::string("[Ads] Request ads type ") + AdsTypeName(type));
  // If no adapter of this type is registered, nothing is requested and the callback does not run.
  if (IAds* a = GetAdsFromType(type)) a->RequestAds(placement, kind, std::move(callback));
}

void AdsManager::RequestAllAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback) {
  engine::Debug::Log("[Ads] Request all ads");
  // Each adapter gets its own copy of the callback, so with two adapters it may run twice.
  for (const auto& a : ads) a->RequestAds(placement, kind, callback);
}

// The adapters get empty callbacks, so the caller is answered exactly once, also when the list is
// empty.
void AdsManager::HideAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback) {
  if (!IsTest())
    for (const auto& a : ads) a->HideAds(placement, kind, {});
  if (callback) callback(AdsCallbackType::Finished);
}

void AdsManager::RemoveAds(IAds* a) {
  for (auto it = ads.begin(); it != ads.end(); ++it)
    if (it->get() == a) {
      // Erasing destroys the adapter, so the caller's pointer is dead afterwards. The loop must
      // end here because the iterator is no longer valid.
      ads.erase(it);
      return;
    }
}
