#pragma once
// The interim store backend: there is no store to reach, so it is never initialised and knows nothing.
#include "platform/store/IStore.h"

namespace platform {

class LocalStore : public IStore {
 public:
  bool IsInitialized() const override { return false; }
  bool HasProduct(std::string_view) const override { return false; }
  std::string LocalizedPrice(std::string_view) const override { return {}; }
  void Purchase(std::string_view, PurchaseDone done) override {
    if (done) done(false, "not initialised");
  }
};

}  // namespace platform
