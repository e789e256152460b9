#pragma once
// The advertising service as the game sees it before adverts exist: readiness per kind and a show
// whose outcome is answered once.
#include <functional>

namespace platform {

enum class AdKind { RewardVideo = 0, Interstitial = 1 };
// Same order as the game's own ad outcome.
enum class AdOutcome { Failed = 0, Skipped = 1, Finished = 2, NotAvailable = 3 };

class IAds {
 public:
  virtual ~IAds() = default;
  virtual bool IsReady(AdKind kind) const = 0;
  // done runs once with the outcome, on the main thread, never inside this call.
  virtual void Show(AdKind kind, std::function<void(AdOutcome)> done) = 0;
  // Asks the network for the next ad of that kind; nothing to ask without one.
  virtual void Load(AdKind /*kind*/) {}
};

}  // namespace platform
