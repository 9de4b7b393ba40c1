#pragma once

#include <cstdint>

// 1/1² + 1/2² + ... + 1/n², each term formed as (1.0 / i) / i in double and
// added in order from the largest, rounding to double after each addition:
// bit for bit the plain loop. 1.0 when n < 2.
double SeriesSum(std::int32_t n);

// Where the terms' rounded values start to hold over runs of many terms
// (about i³/2⁵³ long): before it they are divided in blocks and added one by
// one, from it on added a run at a time.
inline constexpr std::int32_t kSeriesRunsFrom = 1 << 19;
