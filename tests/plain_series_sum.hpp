#pragma once

#include <cstdint>

// The series summed the obvious way: the reference for every bit.
inline double PlainSeriesSum(std::int32_t n) {
  double sum = 1.0;
  for (std::int32_t i = 2; i <= n; ++i) {
    sum = sum + 1.0 / i / i;
  }
  return sum;
}
