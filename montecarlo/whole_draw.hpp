#pragma once

#include <array>
#include <cstdint>

#include "common/lanes.hpp"
#include "montecarlo/eight_lanes.hpp"
#include "montecarlo/random.hpp"

// A whole draw on the eight lanes, in the registers `R` of a route
// (common/lanes.hpp). All eight lanes step together, a register's width at a
// time: in narrower groups stepped one after another, each group would be
// one chain of dependent steps. Wider than the registers, a compiler may
// keep the lanes in memory, or split a comparison into one per lane.

// Registers for the eight lanes.
template <typename R>
inline constexpr int kParts = kLanes / R::kWidth;

// The lanes' state in registers: word w of lanes p·width ... in s[w][p].
template <typename R>
using LaneVectors = std::array<std::array<typename R::Words, kParts<R>>, 4>;

// The 64 points of a whole draw: eight groups, trial k of a group from lane
// k, its x and then its y.
template <typename R>
[[gnu::always_inline]] inline void DrawPoints(LaneWords& words, Coordinates& x, Coordinates& y) {
  LaneVectors<R> s;
  for (int w = 0; w < 4; ++w) {
    for (int p = 0; p < kParts<R>; ++p) {
      s[w][p] = LoadVector<typename R::Words>(&words[w][p * R::kWidth]);
    }
  }
  for (int group = 0; group < kPointsPerDraw; group += kLanes) {
    for (int p = 0; p < kParts<R>; ++p) {
      StoreVector(&x[group + p * R::kWidth], UniformFromBits<typename R::Doubles>(Xoshiro256PlusStep(Column{s, p})));
    }
    for (int p = 0; p < kParts<R>; ++p) {
      StoreVector(&y[group + p * R::kWidth], UniformFromBits<typename R::Doubles>(Xoshiro256PlusStep(Column{s, p})));
    }
  }
  for (int w = 0; w < 4; ++w) {
    for (int p = 0; p < kParts<R>; ++p) {
      StoreVector(&words[w][p * R::kWidth], s[w][p]);
    }
  }
}

// How many of a whole draw's points lie strictly inside the unit circle:
// x·x + y·y < 1, both products rounded before the sum. Drawn first, then
// counted: counted group by group as the points came, reading back what was
// just stored, the AVX2 route was 9% slower. Subtracting a comparison's
// result counts.
template <typename R>
[[gnu::always_inline]] inline int HitsInWhole(const Coordinates& x, const Coordinates& y) {
  typename R::Mask counts{};
  for (int k = 0; k < kPointsPerDraw; k += R::kWidth) {
    const auto px = LoadVector<typename R::Doubles>(&x[k]);
    const auto py = LoadVector<typename R::Doubles>(&y[k]);
    counts -= px * px + py * py < 1.0;
  }
  std::int64_t total = 0;
  for (int lane = 0; lane < R::kWidth; ++lane) {
    total += counts[lane];
  }
  return static_cast<int>(total);
}
