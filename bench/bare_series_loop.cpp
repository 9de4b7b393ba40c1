// The series summed by the plain loop, with one printf: what pi_series is
// timed against.
#include <cmath>
#include <cstdio>

#include "series/plain_series_sum.hpp"

int main() { std::printf("%.10f\n", std::sqrt(6.0 * PlainSeriesSum(10'000'000))); }
