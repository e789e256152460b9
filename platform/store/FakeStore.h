#pragma once
// A scripted store for tests: initialised on demand, knowing the products it is given.
#include <set>
#include <string>
#include <string_view>

#include "platform/store/IStore.h"

namespace platform {

class FakeStore : public IStore {
 public:
  bool IsInitialized() const override { return initialized; }
  bool HasProduct(std::string_view productId) const override {
    return products.find(std::string(productId)) != products.end();
  }

  bool initialized = false;
  std::set<std::string> products;
};

}  // namespace platform
