#pragma once

#include <cstdint>

// The series summed the obvious way, as SeriesSum (series/series_sum.hpp)
// defines it: the reference of every bit for the tests, and the floor to
// time against for the benchmarks.
inline double PlainSeriesSum(std::int32_t n) {
  double sum = 1.0;
  for (std::int32_t i = 2; i <= n; ++i) {
    sum = sum + 1.0 / i / i;
  }
  return sum;
}
