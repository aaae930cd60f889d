#pragma once
// Arithmetic on values that come from stores, options and prizes: it holds at the ends of the int
// range instead of wrapping, so a balance at the top stays at the top and a huge stage cannot turn
// a prize negative.
#include <climits>
#include <cmath>
#include <cstdint>

namespace eng {

// a + b, held to [INT_MIN, INT_MAX].
constexpr int AddSaturated(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
  return sum;
}

// The whole part of `value` (as a cast takes it), held to the int range; NaN gives `nanValue`.
inline int ToIntSaturated(double value, int nanValue = 0) {
  if (std::isnan(value)) return nanValue;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// `value` held to [lo, hi].
constexpr int ClampInt(std::int64_t value, int lo, int hi) {
  return value < lo ? lo : value > hi ? hi : static_cast<int>(value);
}

}  // namespace eng
