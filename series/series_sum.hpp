#pragma once

#include <cstdint>

#include "common/processor.hpp"

// 1/1² + 1/2² + ... + 1/n², each term formed as (1.0 / i) / i in double and
// added in order from the largest, rounding to double after each addition:
// bit for bit the plain loop. 1.0 when n < 2.
double SeriesSum(std::int32_t n);

// Where the runs begin: before it the terms are added in grid units, side
// by side (series/sum_in_grid_units.hpp); from it on their rounded values
// hold over runs long enough to count by value (series/sum_by_runs.hpp).
inline constexpr std::int32_t kSeriesRunsFrom = 370'000;

// The sum on the code built for `route` (common/processor.hpp), for the
// tests and the benchmarks: the same bits from each. Only for a route
// ProcessorRuns(route) says this processor runs.
double SeriesSumOnRoute(Route route, std::int32_t n);
