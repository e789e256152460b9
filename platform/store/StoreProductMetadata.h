#pragma once
// What the store tells about a product in the player's language and currency.
#include <string>

namespace platform {

struct StoreProductMetadata {
  std::string localizedTitle;        // "Speed Up"
  std::string localizedPriceString;  // "0,99 €"
  std::string isoCurrencyCode;       // "EUR"
  double localizedPrice = 0.0;       // in that currency
};

}  // namespace platform
