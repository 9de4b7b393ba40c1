#pragma once

#include <cstdint>

// 1/1² + 1/2² + ... + 1/n², each term formed as (1.0 / i) / i in double and
// added in order from the largest, rounding to double after each addition:
// bit for bit the plain loop. 1.0 when n < 2.
double SeriesSum(std::int32_t n);

// Where the runs begin: before it the terms are added in grid units, side
// by side (series/sum_in_grid_units.hpp); from it on their rounded values
// hold over runs long enough to count by value (series/sum_by_runs.hpp).
inline constexpr std::int32_t kSeriesRunsFrom = 370'000;

// The routes SeriesSum chooses between, for the tests and the benchmarks:
// the same bits from each. The AVX2 and FMA route runs only where
// ProcessorHasAvx2AndFma() (common/processor.hpp) says the processor has
// both.
double SeriesSumPlain(std::int32_t n);
double SeriesSumAvx2AndFma(std::int32_t n);
