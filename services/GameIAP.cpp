#include "services/GameIAP.h"

#include "platform/store/LocalStore.h"

platform::IStore& GameIAP::Backend() {
  if (!backend_) backend_ = std::make_shared<platform::LocalStore>();
  return *backend_;
}

bool GameIAP::IsInitialized() { return Backend().IsInitialized(); }

bool GameIAP::IsInitialized(std::string_view productId) {
  return Backend().IsInitialized() && !productId.empty() && Backend().HasProduct(productId);
}
