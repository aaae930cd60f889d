#pragma once
// application/x-www-form-urlencoded bodies, byte by byte: letters, digits and "-._*" stay, a blank
// becomes "+", every other byte "%" and two upper-case hexadecimal digits. Header-only and free of
// the engine, so the game server builds the same bodies in its tests.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

inline void AppendFormEncoded(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (alnum || c == '-' || c == '.' || c == '_' || c == '*') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

// name=value pairs joined by "&", in the order given.
inline std::string EncodeFormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    AppendFormEncoded(body, name);
    body += '=';
    AppendFormEncoded(body, value);
  }
  return body;
}

}  // namespace eng
