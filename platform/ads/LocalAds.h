#pragma once
// The interim ads backend: no advert network, so nothing is ever ready and a show is not available.
#include "platform/ads/IAds.h"

namespace platform {

class LocalAds : public IAds {
 public:
  bool IsReady(AdKind) const override { return false; }
  void Show(AdKind kind, std::function<void(AdOutcome)> done) override;
};

}  // namespace platform
