/*
 * Decides by plain byte tests whether account fields are acceptable. Fighter names go through
 * IsCleanText, which walks the text one UTF-8 sequence at a time with Utf8Length; device ids,
 * usernames and addresses admit ASCII alone and need no decoding. Sizes count bytes, not
 * characters, and no state is kept between calls.
 */
#include "online/wire/AccountRules.h"

#include <cstdint>

namespace online::wire {

namespace {

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Length of the UTF-8 sequence starting at s[i], 0 when it is malformed or overlong.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto b = static_cast<std::uint8_t>(s[i]);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) {
    n = 2;
    cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3;
    cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4;
    cp = b & 0x07;
  } else
    return 0;
  // Tested before the loop, so a sequence cut off by the end of the text is not read past it.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<std::uint8_t>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Smallest code point that needs n bytes, indexed by n. The bytes C0 AF decode to 0x2F, below
  // kMin[2] = 0x80, so they are refused as overlong; C3 A9 gives 0xE9 and passes.
  static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (cp >= 0x80 && cp < 0xA0) return 0;  // C1 controls
  return n;
}

}  // namespace

bool IsCleanText(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<std::uint8_t>(s[i]);
    if (b < 0x20 || b == 0x7F) return false;
    const std::size_t n = Utf8Length(s, i);
    // Must leave here: with n at 0 the index would not advance and the loop would not end.
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool IsValidDeviceId(std::string_view s) {
  if (s.empty() || s.size() > kMaxDeviceIdBytes) return false;
  // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
  // unsigned, they fail the second.
  for (char c : s)
    if (c <= 0x20 || c >= 0x7F) return false;
  return true;
}

bool IsValidUsername(std::string_view s) {
  if (s.empty() || s.size() > kMaxUsernameBytes) return false;
  for (char c : s)
    if (!IsAsciiAlnum(c) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

bool IsValidEmail(std::string_view s) {
  if (s.size() < 5 || s.size() > kMaxEmailBytes) return false;
  const std::size_t at = s.find('@');
  if (at == 0 || at == std::string_view::npos || s.find('@', at + 1) != std::string_view::npos) return false;
  for (char c : s.substr(0, at))
    if (!IsAsciiAlnum(c) && c != '.' && c != '_' && c != '%' && c != '+' && c != '-') return false;
  const std::string_view domain = s.substr(at + 1);
  const std::size_t dot = domain.rfind('.');
  // At least one character must follow the last dot: "a." has dot 1 and 3 > 2 refuses it, while
  // "a.b" gives 3 > 3 and goes on.
  if (dot == std::string_view::npos || dot == 0 || dot + 2 > domain.size()) return false;
  if (domain.front() == '.' || domain.front() == '-' || domain.find("..") != std::string_view::npos) return false;
  for (char c : domain)
    if (!IsAsciiAlnum(c) && c != '.' && c != '-') return false;
  return true;
}

bool IsValidFighterName(std::string_view s) {
  if (s.empty() || s.size() > kMaxFighterNameBytes || !IsCleanText(s)) return false;
  // The second search refuses a name made of blanks alone.
  return s.find_first_of("/[]") == std::string_view::npos && s.find_first_not_of(' ') != std::string_view::npos;
}

std::string FoldCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace online::wire
