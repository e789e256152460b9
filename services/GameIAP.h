#pragma once
// The game's in-app purchasing facade. Only readiness and product knowledge exist yet; without a
// backend set by the app (or a test) the interim local one answers "not initialised".
#include <memory>
#include <string_view>

#include "core/Singleton.h"
#include "platform/store/IStore.h"

class GameIAP : public Singleton<GameIAP> {
 public:
  void SetBackend(std::shared_ptr<platform::IStore> backend) { backend_ = std::move(backend); }
  bool IsInitialized();
  // Initialised and the product is one it sells.
  bool IsInitialized(std::string_view productId);

 private:
  platform::IStore& Backend();
  std::shared_ptr<platform::IStore> backend_;
};
