#pragma once

#include <cmath>

// √(6·sum), the product and the root at extended precision, then rounded.
inline double EstimateFromSum(double sum) {
  return static_cast<double>(std::sqrt(6.0L * static_cast<long double>(sum)));
}
