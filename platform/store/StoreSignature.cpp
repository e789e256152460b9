/*
 * Signs a transaction and checks that signature by computing it again. VerifyTransaction calls
 * SignTransaction with the same key, so both sides build their text in one place.
 */
#include "platform/store/StoreSignature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace platform {

std::string SignTransaction(std::string_view key, std::string_view transactionId, std::string_view productId) {
  if (key.empty()) return {};
  // The separator cannot appear in either part, so two different pairs never sign the same text.
  std::string text;
  text.reserve(transactionId.size() + productId.size() + 1);
  text.append(transactionId).push_back('\n');
  text.append(productId);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
            text.size(), mac, &length))
    return {};
  static constexpr char kHex[] = "0123456789abcdef";
  // Two digits a byte, high half first: a 32-byte digest gives 64 characters, and 0xa7 becomes
  // "a7".
  std::string hex(length * 2, '0');
  for (unsigned int i = 0; i < length; ++i) {
    hex[2 * i] = kHex[mac[i] >> 4];
    hex[2 * i + 1] = kHex[mac[i] & 15];
  }
  return hex;
}

bool VerifyTransaction(std::string_view key, const StoreTransaction& t) {
  // Without the newline test, "a\nb" with "c" and "a" with "b\nc" would sign alike.
  if (key.empty() || t.signature.empty() || t.id.find('\n') != std::string::npos ||
      t.productId.find('\n') != std::string::npos)
    return false;
  const std::string expected = SignTransaction(key, t.id, t.productId);
  // The size test comes first because the comparison reads expected.size() bytes from both.
  return expected.size() == t.signature.size() &&
         CRYPTO_memcmp(expected.data(), t.signature.data(), expected.size()) == 0;
}

}  // namespace platform
