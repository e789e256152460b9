#pragma once
// The in-app purchasing service as the game sees it before purchases exist: whether it is initialised
// and which products it knows.
#include <string_view>

namespace platform {

class IStore {
 public:
  virtual ~IStore() = default;
  virtual bool IsInitialized() const = 0;
  virtual bool HasProduct(std::string_view productId) const = 0;
};

}  // namespace platform
