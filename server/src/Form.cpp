/*
 * Splits a form body at "&" and "=", decodes both halves and keeps the pairs in arrival order,
 * repeats included, so Count can see a name sent twice. A broken escape stops Parse, and the
 * fields read before it stay readable.
 */
#include "Form.h"

#include <charconv>

namespace server {

namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Decode(std::string_view s, std::string& out) {
  out.clear();
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%') {
      // Both digits must lie inside the text: "%41" passes and gives 4 * 16 + 1 = 65, an "A",
      // while "%4" is refused.
      if (i + 2 >= s.size() || Hex(s[i + 1]) < 0 || Hex(s[i + 2]) < 0) return false;
      out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return true;
}

}  // namespace

bool Form::Parse(const std::string& body) {
  fields_.clear();
  std::string_view rest(body);
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    if (pair.empty()) continue;
    // Splitting before decoding keeps an escaped "%26" or "%3D" inside its value. "a=b=c" gives
    // the value "b=c"; a pair without "=" is a name with an empty value.
    const std::size_t eq = pair.find('=');
    std::string name, value;
    if (!Decode(pair.substr(0, eq), name)) return false;
    if (eq != std::string_view::npos && !Decode(pair.substr(eq + 1), value)) return false;
    fields_.emplace_back(std::move(name), std::move(value));
  }
  return true;
}

std::size_t Form::Count(const std::string& name) const {
  std::size_t n = 0;
  for (const auto& f : fields_) n += f.first == name;
  return n;
}

std::optional<std::string> Form::Value(const std::string& name) const {
  for (const auto& f : fields_)
    if (f.first == name) return f.second;
  return std::nullopt;
}

std::optional<std::int64_t> WholeNumber(const std::string& s) {
  std::int64_t v = 0;
  // Eleven characters, sign included, cannot overflow 64 bits.
  if (s.empty() || s.size() > 11) return std::nullopt;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace server
