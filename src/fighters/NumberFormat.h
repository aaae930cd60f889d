#pragma once
// The number format "0" of life, stamina, stat and results texts: rounded half away from zero,
// written without a decimal point.
#include <algorithm>
#include <cmath>
#include <string>

inline std::string FormatWhole(double value) {
  if (!std::isfinite(value)) return "0";
  // Held inside the range of long long: a cast from beyond it is undefined.
  const double r = std::clamp(std::round(value), -9.2e18, 9.2e18);
  return std::to_string(static_cast<long long>(r == 0 ? 0 : r));
}
