#pragma once

#include <cstdint>
#include <cstring>

#include "montecarlo/eight_lanes.hpp"

// The eight lanes' arithmetic, written once with the compiler's vector
// extensions and built for each kind of processor (montecarlo/routes.cpp):
// every function here is inlined into a route, which decides the registers'
// width. The eight lanes of a word are one vector, stepped together: split
// into narrower groups, each group would be a chain of dependent steps.
using EightWords = std::uint64_t __attribute__((vector_size(kLanes * sizeof(std::uint64_t))));
using EightDoubles = double __attribute__((vector_size(kLanes * sizeof(double))));

struct LaneVectors {
  EightWords s0, s1, s2, s3;
};

// memcpy, not a cast: the words and the points may lie anywhere, as a
// Windows build does not always align its stack.
template <typename Vector, typename Element>
[[gnu::always_inline]] inline Vector LoadVector(const Element* from) {
  Vector vector;
  std::memcpy(&vector, from, sizeof(vector));
  return vector;
}

template <typename Vector, typename Element>
[[gnu::always_inline]] inline void StoreVector(Element* to, const Vector& vector) {
  std::memcpy(to, &vector, sizeof(vector));
}

// One xoshiro256+ step of all eight lanes: the same operations as
// Xoshiro256Plus::Next, lane by lane.
[[gnu::always_inline]] inline EightWords StepAll(LaneVectors& s) {
  const EightWords result = s.s0 + s.s3;
  const EightWords shifted = s.s1 << 17U;
  s.s2 ^= s.s0;
  s.s3 ^= s.s1;
  s.s1 ^= s.s2;
  s.s0 ^= s.s3;
  s.s2 ^= shifted;
  s.s3 = (s.s3 << 45U) | (s.s3 >> 19U);
  return result;
}

// (bits >> 11) · 2^-53 in each lane, with no 64-bit integer to double
// conversion, which only AVX-512 has. With m = bits >> 12 and b the bit
// below it, the double whose bits are those of 1.0 or'd with m is
// 1 + m·2^-52, and the one whose bits are those of 1.0 less b is
// 1 − b·2^-53. Their difference is m·2^-52 + b·2^-53 = (bits >> 11)·2^-53,
// and it is exact: both lie in [1 − 2^-53, 2), within a factor of two of
// each other.
[[gnu::always_inline]] inline EightDoubles UniformAll(EightWords bits) {
  constexpr std::uint64_t kOne = 0x3ff0000000000000U;
  const auto high = reinterpret_cast<EightDoubles>((bits >> 12U) | kOne);
  const auto below = reinterpret_cast<EightDoubles>(kOne - ((bits >> 11U) & 1U));
  return high - below;
}

// The 64 points of a whole draw: eight groups, trial k of a group from lane
// k, its x and then its y.
[[gnu::always_inline]] inline void DrawWhole(LaneWords& words, Coordinates& x, Coordinates& y) {
  LaneVectors s{LoadVector<EightWords>(words[0].data()), LoadVector<EightWords>(words[1].data()),
                LoadVector<EightWords>(words[2].data()), LoadVector<EightWords>(words[3].data())};
  for (int group = 0; group < kPointsPerDraw; group += kLanes) {
    StoreVector(&x[group], UniformAll(StepAll(s)));
    StoreVector(&y[group], UniformAll(StepAll(s)));
  }
  StoreVector(words[0].data(), s.s0);
  StoreVector(words[1].data(), s.s1);
  StoreVector(words[2].data(), s.s2);
  StoreVector(words[3].data(), s.s3);
}

// How many of a whole draw's points lie strictly inside the unit circle:
// x·x + y·y < 1, both products rounded before the sum. `Doubles` is the
// registers' own width: wider, a compiler may split the comparison into one
// per lane. A comparison sets a lane to all ones, −1, so subtracting it
// counts.
template <typename Doubles>
[[gnu::always_inline]] inline int HitsInWhole(const Coordinates& x, const Coordinates& y) {
  constexpr int kWidth = sizeof(Doubles) / sizeof(double);
  using Counts = decltype(Doubles{} < Doubles{});
  Counts counts{};
  for (int k = 0; k < kPointsPerDraw; k += kWidth) {
    const auto px = LoadVector<Doubles>(&x[k]);
    const auto py = LoadVector<Doubles>(&y[k]);
    counts -= px * px + py * py < 1.0;
  }
  std::int64_t hits = 0;
  for (int lane = 0; lane < kWidth; ++lane) {
    hits += counts[lane];
  }
  return static_cast<int>(hits);
}
