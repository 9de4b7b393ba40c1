#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "common/lanes.hpp"

// Why this gives the plain loop's bits, claim by claim (the tests name the
// claims they check):
// Runs 1. As in sum_in_grid_units.hpp (Grid 1 and 2), S stays in [1, 2) and
//   each term moves it by u_i units of 2⁻⁵², u_i its t_i·2⁵² rounded, except
//   at a tie.
// Runs 2. The terms do not grow, so neither do the u_i, and their sum
//   counts, for each value v >= 1, the terms that reach it:
//   Σ u_i = Σ_v (end(v) − first + 1), end(v) the last i whose t_i·2⁵² lies
//   above v − ½.
// Runs 3. Each end is independent of the others, so several are found side
//   by side: estimated from 2⁵²/i² = v − ½, then settled with the real terms.
//   The estimate only saves time: a term of another shape is settled one
//   step at a time.
// Runs 4. A tie is a term exactly on some v − ½, and is then the first term
//   past end(v).
// Runs 5. With a tie, or where the terms are too far apart for values to be
//   worth counting, the terms are added in order, a run of equal u_i at a
//   time, each tie on its own, rounded to the even sum.
//
// What it needs: 1 <= sum, terms that are not negative and do not grow, and
// the plain loop's sum below 2 to the end; then from any first term it gives
// the plain loop's bits. It is fast where the runs are long, from a few
// hundred thousand terms of the series on.

namespace sum_by_runs {

inline constexpr double kGrid = 0x1p52;

// x rounded to an integer, a tie to the even one, for 0 <= x < 2⁵²: x + 2⁵²
// keeps no bits below the units. Without SSE4.1, std::nearbyint is a call
// into the maths library.
template <typename T>
[[gnu::always_inline]] inline T Rounded(T x) {
  return (x + kGrid) - kGrid;
}

// The largest integer v with v − ½ below x: x rounded, a tie down.
inline double ValuesReached(double x) {
  const double v = Rounded(x);
  return v - 0.5 < x ? v : v - 1.0;
}

// Where the series' terms cross v − ½ units: 2²⁶/√(v − ½).
inline double EstimatedEnd(double v) { return std::sqrt(kGrid / (v - 0.5)); }

template <typename Lanes>
[[gnu::always_inline]] inline Lanes EstimatedEnd(Lanes v) {
  return EachLane(v, [](double lane) { return EstimatedEnd(lane); });
}

// The run-by-run route: in order, each tie on its own.
template <typename Term>
[[gnu::always_inline]] inline double InOrder(double sum, std::int32_t first, std::int32_t last, Term term) {
  const auto units = [&term](std::int64_t i) { return term(static_cast<double>(i)) * kGrid; };
  double s = 0.0;
  for (std::int64_t i = first; i <= last;) {
    const double u = units(i);
    const double v = Rounded(u);
    if (std::fabs(u - v) == 0.5) {
      // A tie rounds to the even sum, which takes the units added so far.
      sum += s * 0x1p-52;
      s = 0.0;
      sum = sum + u * 0x1p-52;
      ++i;
      continue;
    }
    if (v == 0.0) {
      break;
    }
    // The last term above v − ½: estimated, then settled.
    auto end = std::clamp(static_cast<std::int64_t>(EstimatedEnd(v)), i, std::int64_t{last});
    while (end < last && units(end + 1) > v - 0.5) {
      ++end;
    }
    while (units(end) <= v - 0.5) {
      --end;
    }
    s += v * static_cast<double>(end - i + 1);
    i = end + 1;
  }
  assert(sum + s * 0x1p-52 < 2.0);
  return sum + s * 0x1p-52;
}

}  // namespace sum_by_runs

// Adds term(first) ... term(last) to `sum` with the bits of the plain loop
// `sum = sum + term(i)`, under the conditions above. The indices reach
// `term` as doubles, in `Lanes` (common/lanes.hpp) side by side, or one by
// one; `any_lane` tests the lanes of a comparison of them.
template <typename Lanes, typename Term, typename Any = AnyLane>
[[gnu::always_inline]] inline double SumByRuns(double sum, std::int32_t first, std::int32_t last, Term term,
                                               Any any_lane = {}) {
  using sum_by_runs::EstimatedEnd;
  using sum_by_runs::kGrid;
  using sum_by_runs::Rounded;
  using sum_by_runs::ValuesReached;
  assert(1.0 <= sum && sum < 2.0);
  if (first > last) {
    return sum;
  }
  const auto units = [&term](auto i) __attribute__((always_inline)) { return term(i) * kGrid; };
  const auto from = static_cast<double>(first);
  const auto to = static_cast<double>(last);
  assert(units(from) >= units(to) && units(to) >= 0.0);
  const double terms = to - from + 1.0;
  const double top = ValuesReached(units(from));
  const double bottom = ValuesReached(units(to));
  if (units(from) == top + 0.5 || top - bottom > terms) {
    return sum_by_runs::InOrder(sum, first, last, term);
  }
  // Every value up to `bottom` is reached by every term; each value above
  // it ends before `last`. All the counts are integers below 2⁵³: exact.
  double s = bottom * terms;
  // end(v) settled one step at a time, from an estimate in [from, to − 1].
  const auto settle = [&units, to](double v, double end) {
    while (end < to - 1.0 && units(end + 1.0) > v - 0.5) {
      end += 1.0;
    }
    while (units(end) <= v - 0.5) {
      end -= 1.0;
    }
    return end;
  };
  // The estimate, floored (x − ½ rounded to an integer by adding and taking
  // off 2⁵²; a whole x comes out one low and is settled), within [from, to − 1].
  const auto estimate = [ from, to ](auto v) __attribute__((always_inline)) {
    const auto x = EstimatedEnd(v);
    const auto whole = Rounded(x - 0.5);
    const auto low = whole < from ? from : whole;
    return low > to - 1.0 ? to - 1.0 : low;
  };
  // The values above `bottom`, counted from 0: v = bottom + 1 + k.
  const auto values_above = static_cast<std::int64_t>(top - bottom);
  const auto value = [bottom](std::int64_t k) { return bottom + 1.0 + static_cast<double>(k); };
  Lanes counts{};
  std::int64_t k = 0;
  for (; values_above - k >= kLaneCount<Lanes>; k += kLaneCount<Lanes>) {
    const Lanes values = value(k) + LaneNumbers<Lanes>();
    const Lanes threshold = values - 0.5;
    Lanes end = estimate(values);
    // Settled at once unless an estimate is off, or a tie is at the edge.
    if (any_lane((units(end) <= threshold) | (units(end + 1.0) >= threshold))) {
      for (int lane = 0; lane < kLaneCount<Lanes>; ++lane) {
        end[lane] = settle(values[lane], end[lane]);
        if (units(end[lane] + 1.0) == values[lane] - 0.5) {
          return sum_by_runs::InOrder(sum, first, last, term);
        }
      }
    }
    counts += end - from + 1.0;
  }
  for (int lane = 0; lane < kLaneCount<Lanes>; ++lane) {
    s += counts[lane];
  }
  for (; k < values_above; ++k) {
    const double end = settle(value(k), estimate(value(k)));
    if (units(end + 1.0) == value(k) - 0.5) {
      return sum_by_runs::InOrder(sum, first, last, term);
    }
    s += end - from + 1.0;
  }
  assert(sum + s * 0x1p-52 < 2.0);
  return sum + s * 0x1p-52;
}
