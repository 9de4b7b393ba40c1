#pragma once

#include <cstdint>

// 1/1² + 1/2² + ... + 1/n², each term formed as (1.0 / i) / i in double and
// added in order from the largest, rounding to double after each addition:
// bit for bit the plain loop. 1.0 when n < 2.
double SeriesSum(std::int32_t n);
