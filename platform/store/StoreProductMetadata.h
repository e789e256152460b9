#pragma once
// What the store tells about a product's local price.
#include <string>

namespace platform {

struct StoreProductMetadata {
  std::string isoCurrencyCode;  // "EUR"
  double localizedPrice = 0.0;  // in that currency
};

}  // namespace platform
