/*
 * Splits dotted version text into whole numbers and compares two versions by them, giving no
 * answer when either text cannot be read.
 */
#include "online/AppVersion.h"

#include <algorithm>
#include <cstddef>

#ifndef MMA_APP_VERSION
#define MMA_APP_VERSION "0.0.0"
#endif

namespace online {

std::string_view AppVersion() { return MMA_APP_VERSION; }

std::optional<std::vector<int>> ParseVersion(std::string_view text) {
  std::vector<int> parts;
  std::size_t start = 0;
  while (true) {
    // Without another dot, find returns npos and min turns it into the end of the text.
    const std::size_t dot = std::min(text.find('.', start), text.size());
    const std::string_view part = text.substr(start, dot - start);
    // Nine digits reach 999999999, which fits an int; a trailing dot as in "1." leaves an empty
    // part and is refused.
    if (part.empty() || part.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    parts.push_back(value);
    if (dot == text.size()) return parts;
    start = dot + 1;
  }
}

std::optional<int> CompareVersions(std::string_view a, std::string_view b) {
  const auto pa = ParseVersion(a), pb = ParseVersion(b);
  if (!pa || !pb) return std::nullopt;
  const std::size_t n = std::max(pa->size(), pb->size());
  for (std::size_t i = 0; i < n; ++i) {
    // For 1.4 against 1.4.2 the third pass compares 0 with 2 and returns -1.
    const int x = i < pa->size() ? (*pa)[i] : 0, y = i < pb->size() ? (*pb)[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace online
