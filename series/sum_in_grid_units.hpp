#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "common/lanes.hpp"

// Why this gives the plain loop's bits, claim by claim (the tests name the
// claims they check):
// Grid 1. The running sum S starts in [1, 2) and stays below 2, so it is
//   1 + s·2⁻⁵² for an integer s.
// Grid 2. Each rounded addition S + t, 0 <= t < 1, moves s by u = t·2⁵²
//   rounded to the nearest integer, whatever S is, except when t·2⁵² lies
//   exactly halfway (a tie), which rounds to the even s.
// Grid 3. For 0 <= t < 1, (1.0 + t) − 1.0 is exactly u·2⁻⁵², and sums of
//   such multiples of 2⁻⁵² stay exact while they stay below 1: so the terms
//   are added in any order, side by side in vector lanes.
// Grid 4. A tie shows itself: there, and only there, (1.0 + t) − 1.0 lies
//   exactly 2⁻⁵³ from t. A block of terms with a tie is added again, one by
//   one, in order.

// Terms per block: enough to keep the lanes busy, few enough that a block
// with a tie costs little to add again.
inline constexpr std::int32_t kGridBlock = 512;

// Adds term(first) ... term(last) to `sum`, with the bits of the plain loop
// `sum = sum + term(i)`, given 1 <= sum, 0 <= term(i) < 1, and the plain
// loop's sum below 2 to the end. The indices reach `term` as doubles, in
// `Lanes` (common/lanes.hpp) side by side, or one by one; `any_lane` tests
// the lanes of a comparison of them.
template <typename Lanes, typename Term, typename Any = AnyLane>
[[gnu::always_inline]] inline double SumInGridUnits(double sum, std::int32_t first, std::int32_t last, Term term,
                                                    Any any_lane = {}) {
  assert(1.0 <= sum && sum < 2.0);
  // Several registers at once, to keep the divider busy.
  constexpr int kVectors = 4;
  constexpr int kStep = kVectors * kLaneCount<Lanes>;
  const auto in_order = [&sum, &term](std::int64_t from, std::int64_t to) {
    for (std::int64_t i = from; i <= to; ++i) {
      const double t = term(static_cast<double>(i));
      assert(0.0 <= t && t < 1.0);
      sum = sum + t;
    }
  };
  std::int64_t i = first;
  for (; last - i >= kGridBlock - 1; i += kGridBlock) {
    std::array<Lanes, kVectors> index{};
    for (int v = 0; v < kVectors; ++v) {
      index[v] = static_cast<double>(i + v * kLaneCount<Lanes>) + LaneNumbers<Lanes>();
    }
    std::array<Lanes, kVectors> units{};
    std::array<Lanes, kVectors> off_grid{};
    for (std::int32_t k = 0; k < kGridBlock; k += kStep) {
      for (int v = 0; v < kVectors; ++v) {
        const Lanes t = term(index[v]);
        assert(!any_lane((t < 0.0) | (t >= 1.0)));
        const Lanes rounded = (1.0 + t) - 1.0;
        units[v] += rounded;
        const Lanes off = rounded - t;
        off_grid[v] = off_grid[v] > off ? off_grid[v] : off;
        off_grid[v] = off_grid[v] > -off ? off_grid[v] : -off;
        index[v] += kStep;
      }
    }
    for (int v = 1; v < kVectors; ++v) {
      units[0] += units[v];
      off_grid[0] = off_grid[0] > off_grid[v] ? off_grid[0] : off_grid[v];
    }
    if (any_lane(off_grid[0] == 0x1p-53)) {
      in_order(i, i + kGridBlock - 1);
    } else {
      for (int lane = 0; lane < kLaneCount<Lanes>; ++lane) {
        sum += units[0][lane];
      }
    }
  }
  in_order(i, last);
  assert(sum < 2.0);
  return sum;
}
