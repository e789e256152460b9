#pragma once
// The game's door to the advertising service: readiness and a show whose outcome arrives as the game's
// AdsCallbackData. Without a backend set by the app (or a test) the interim local one answers
// "not ready".
#include <functional>
#include <memory>

#include "core/Singleton.h"
#include "platform/ads/IAds.h"
#include "services/AdsCallbackData.h"

class AdsBackend : public Singleton<AdsBackend> {
 public:
  void SetBackend(std::shared_ptr<platform::IAds> backend) { backend_ = std::move(backend); }
  // Reward videos and interstitials only; other kinds are never ready.
  bool IsReady(ShowAdsType type);
  // done runs once; a kind that cannot be shown answers NotAvailable.
  void Show(ShowAdsType type, std::function<void(const AdsCallbackData&)> done);
  // Requests the next ad of that kind (after one was shown).
  void Load(ShowAdsType type);

 private:
  platform::IAds& Backend();
  std::shared_ptr<platform::IAds> backend_;
};
