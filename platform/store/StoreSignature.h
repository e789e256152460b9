#pragma once
// The signature of a store transaction: HMAC-SHA256 over its id and product id under the store key, as
// lowercase hex. Verification compares in constant time; an empty key or signature never verifies.
#include <string>
#include <string_view>

#include "platform/store/IStore.h"

namespace platform {

std::string SignTransaction(std::string_view key, std::string_view transactionId, std::string_view productId);
bool VerifyTransaction(std::string_view key, const StoreTransaction& transaction);

}  // namespace platform
