/*
 * Hashes text and draws random integers through OpenSSL, throwing std::runtime_error when a
 * library call reports failure, so a caller never goes on with a half-made result.
 */
#include "Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace server {

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("sha256 failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  // Two digits a byte, high half first: 0xA7 becomes "a7".
  for (unsigned int i = 0; i < len; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

std::int64_t RandomBetween(std::int64_t low, std::int64_t high) {
  const auto span = static_cast<std::uint64_t>(high - low) + 1;
  // Rejection keeps the draw uniform.
  const std::uint64_t limit = span == 0 ? 0 : UINT64_MAX - UINT64_MAX % span;
  for (;;) {
    std::uint64_t v = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1) throw std::runtime_error("no randomness");
    if (span == 0) return static_cast<std::int64_t>(v);
    // For 1 to 6 the span is 6, so a draw of 20 gives 1 + 20 % 6 = 3.
    if (v < limit) return low + static_cast<std::int64_t>(v % span);
  }
}

}  // namespace server
