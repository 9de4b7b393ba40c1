#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

// Why this gives the plain loop's bits. The running sum S starts at 1.0 and
// stays below π²/6 < 2, so it is always 1 + s·2⁻⁵² for an integer s, and each
// rounded addition S + t is 1 + (s + t·2⁵²)·2⁻⁵² rounded to that grid: s grows
// by u = t·2⁵² rounded to the nearest integer. Only when u lies exactly
// halfway (a tie) does the result depend on S, rounding to the even s.
//
// The terms never grow as i grows, so neither do their rounded values: past a
// few hundred thousand terms each value holds over a long run of i. The run
// of value v, all of whose terms lie strictly between v − ½ and v + ½, adds
// v times its length whatever S is; a tie can only sit between two runs, and
// is added on its own, in order. Each run's end is first estimated from
// 2⁵²/i² = v − ½, then settled with the real terms, so the estimate only
// saves time. Once the terms fall below ½ they add nothing.

// One term, as the plain loop forms it: two divisions, never i·i.
inline double SeriesTerm(std::int32_t i) {
  const auto divisor = static_cast<double>(i);
  return 1.0 / divisor / divisor;
}

// Adds term(first) ... term(last) to `sum`, 1 <= sum < 2, with the bits of
// the plain loop. `term` must not grow with i.
template <typename Term>
double SumByRuns(double sum, std::int32_t first, std::int32_t last, Term term) {
  constexpr double kGrid = 0x1p52;
  const auto one = std::bit_cast<std::int64_t>(1.0);
  std::int64_t s = std::bit_cast<std::int64_t>(sum) - one;
  const auto units = [&term](std::int64_t i) { return term(static_cast<std::int32_t>(i)) * kGrid; };
  for (std::int64_t i = first; i <= last;) {
    const double u = units(i);
    const double whole = std::floor(u);
    if (u - whole == 0.5) {
      // A tie rounds to the even sum.
      s += static_cast<std::int64_t>(whole);
      s += s & 1;
      ++i;
      continue;
    }
    const double v = std::nearbyint(u);
    if (v == 0.0) {
      break;
    }
    // The last term above v − ½: estimated, then settled.
    std::int64_t end = std::clamp(static_cast<std::int64_t>(std::sqrt(kGrid / (v - 0.5))), i, std::int64_t{last});
    while (end < last && units(end + 1) > v - 0.5) {
      ++end;
    }
    while (units(end) <= v - 0.5) {
      --end;
    }
    s += static_cast<std::int64_t>(v) * (end - i + 1);
    i = end + 1;
  }
  return std::bit_cast<double>(one + s);
}
