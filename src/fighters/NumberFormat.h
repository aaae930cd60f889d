#pragma once
// The number format "0" of life, stamina, stat and results texts: rounded half away from zero,
// written without a decimal point.
#include <cmath>
#include <string>

inline std::string FormatWhole(double value) {
  if (!std::isfinite(value)) return "0";
  const double r = std::round(value);
  return std::to_string(static_cast<long long>(r == 0 ? 0 : r));
}
