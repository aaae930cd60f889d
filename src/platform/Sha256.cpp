/*
 * Computes SHA-256 digests by feeding bytes to a libcrypto context and writing the result as
 * hexadecimal text. Both entry points share Digest, which remembers any failed step and reports it
 * at the end.
 */
#include "platform/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

namespace eng {

namespace {

struct Digest {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
  // Must stay declared after `ctx`, because members are initialised in declaration order.
  bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) == 1;

  void Add(const void* data, std::size_t size) {
    ok = ok && EVP_DigestUpdate(ctx.get(), data, size) == 1;
  }
  std::optional<std::string> Hex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned int size = 0;
    // Finalising ends the digest, so Hex is called once, after the last Add.
    if (!ok || EVP_DigestFinal_ex(ctx.get(), md.data(), &size) != 1) return std::nullopt;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
      // High half first: byte 0x3a is written as "3a".
      out += kDigits[md[i] >> 4];
      out += kDigits[md[i] & 0xf];
    }
    return out;
  }
};

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  Digest d;
  d.Add(bytes.data(), bytes.size());
  return d.Hex().value_or("");
}

std::optional<std::string> Sha256HexOfFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Digest d;
  std::array<char, 1 << 16> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    // The last read usually comes up short and ends the loop, yet its bytes still count.
    if (in.gcount() > 0) d.Add(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return d.Hex();
}

}  // namespace eng
