/*
 * Translates between the game's ad kinds and outcomes and those of the platform ad service. KindOf
 * is the gate: a kind it cannot map never reaches the backend.
 */
#include "services/AdsBackend.h"

#include <optional>

#include "platform/ads/LocalAds.h"

namespace {
std::optional<platform::AdKind> KindOf(ShowAdsType type) {
  switch (type) {
    case ShowAdsType::RewardVideo: return platform::AdKind::RewardVideo;
    case ShowAdsType::Interstitial: return platform::AdKind::Interstitial;
    default: return std::nullopt;
  }
}
}  // namespace

platform::IAds& AdsBackend::Backend() {
  if (!backend_) backend_ = std::make_shared<platform::LocalAds>();
  return *backend_;
}

bool AdsBackend::IsReady(ShowAdsType type) {
  const std::optional<platform::AdKind> kind = KindOf(type);
  return kind && Backend().IsReady(*kind);
}

void AdsBackend::Show(ShowAdsType type, std::function<void(const AdsCallbackData&)> done) {
  const std::optional<platform::AdKind> kind = KindOf(type);
  if (!kind) {
    if (done) done(AdsCallbackData{type, AdsCallbackType::NotAvailable});
    return;
  }
  // The outcome is converted by number, so platform::AdOutcome must number its values as
  // AdsCallbackType does; 2, for example, arrives as Finished.
  Backend().Show(*kind, [type, done = std::move(done)](platform::AdOutcome outcome) {
    if (done) done(AdsCallbackData{type, static_cast<AdsCallbackType>(static_cast<int>(outcome))});
  });
}

void AdsBackend::Load(ShowAdsType type) {
  if (const std::optional<platform::AdKind> kind = KindOf(type)) Backend().Load(*kind);
}
