#include "progression/CounterText.h"

namespace counter_text {

std::string Group(const std::string& digits) {
  const size_t n = digits.size();
  if (n < 4 || n > 8) return digits;
  std::string out;
  out.reserve(n + 2);
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    // A mark after position i whenever the digits still to come are a whole number of groups.
    const size_t rest = n - 1 - i;
    if (rest > 0 && rest % 3 == 0) out += '.';
  }
  return out;
}

}  // namespace counter_text
