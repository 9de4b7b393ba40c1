#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "montecarlo/eight_lanes.hpp"

// The eight lanes' arithmetic, written once with the compiler's vector
// extensions and built for each kind of processor
// (montecarlo/sampling_routes.cpp): every function here is inlined into a
// route, which gives the registers' width, and always, even in a Debug
// build: a template left out of line lacks the route's target and would
// take a 32- or 64-byte vector in memory where the route passes it in
// registers. So no lambda here takes or returns a vector. All eight lanes
// step together, a register's width at a time: in narrower groups stepped
// one after another, each group would be one chain of dependent steps.
// Wider than the registers, a compiler may keep the lanes in memory, or
// split a comparison into one per lane.

// The registers of a kind of processor: 64-bit words or doubles side by
// side, as many as one holds.
template <typename WordsType, typename DoublesType>
struct Registers {
  using Words = WordsType;
  using Doubles = DoublesType;
  // A comparison's result: a lane all ones (−1) where it holds, else 0.
  using Mask = decltype(Doubles{} < Doubles{});
  static constexpr int kWidth = sizeof(Doubles) / sizeof(double);
  // Registers for the eight lanes.
  static constexpr int kParts = kLanes / kWidth;
};

// SSE2 and NEON; AVX2; AVX-512.
using TwoWide = Registers<std::uint64_t __attribute__((vector_size(2 * sizeof(std::uint64_t)))),
                          double __attribute__((vector_size(2 * sizeof(double))))>;
using FourWide = Registers<std::uint64_t __attribute__((vector_size(4 * sizeof(std::uint64_t)))),
                           double __attribute__((vector_size(4 * sizeof(double))))>;
using EightWide = Registers<std::uint64_t __attribute__((vector_size(8 * sizeof(std::uint64_t)))),
                            double __attribute__((vector_size(8 * sizeof(double))))>;

// Loads and stores at any address, as the processor's unaligned moves do
// (the words and the points may lie anywhere: a Windows build does not
// always align its stack), and as vectors: copied with memcpy, the state
// went through the stack in one block at the end of each draw, which made
// the AVX2 route 5 to 13% slower.
template <typename Vector>
struct [[gnu::packed, gnu::may_alias]] Unaligned {
  Vector vector;
};

template <typename Vector, typename Element>
[[gnu::always_inline]] inline Vector LoadVector(const Element* from) {
  return reinterpret_cast<const Unaligned<Vector>*>(from)->vector;
}

template <typename Vector, typename Element>
[[gnu::always_inline]] inline void StoreVector(Element* to, const Vector& vector) {
  reinterpret_cast<Unaligned<Vector>*>(to)->vector = vector;
}

// The lanes' state in registers: word w of lanes p·width ... in s[w][p].
template <typename R>
using LaneVectors = std::array<std::array<typename R::Words, R::kParts>, 4>;

// One xoshiro256+ step of the lanes in register p: the same operations as
// Xoshiro256Plus::Next, lane by lane.
template <typename R>
[[gnu::always_inline]] inline typename R::Words Step(LaneVectors<R>& s, int p) {
  using Words = typename R::Words;
  const Words result = s[0][p] + s[3][p];
  const Words shifted = s[1][p] << 17U;
  s[2][p] ^= s[0][p];
  s[3][p] ^= s[1][p];
  s[1][p] ^= s[2][p];
  s[0][p] ^= s[3][p];
  s[2][p] ^= shifted;
  s[3][p] = (s[3][p] << 45U) | (s[3][p] >> 19U);
  return result;
}

// (bits >> 11) · 2^-53 in each lane, with no 64-bit integer to double
// conversion, which only AVX-512 has. With m = bits >> 12 and b the bit
// below it, the double whose bits are those of 1.0 or'd with m is
// 1 + m·2^-52, and the one whose bits are those of 1.0 less b is
// 1 − b·2^-53. Their difference is m·2^-52 + b·2^-53 = (bits >> 11)·2^-53,
// and it is exact: both lie in [1 − 2^-53, 2), within a factor of two of
// each other.
template <typename R>
[[gnu::always_inline]] inline typename R::Doubles Uniform(typename R::Words bits) {
  using Doubles = typename R::Doubles;
  constexpr std::uint64_t kOne = 0x3ff0000000000000U;
  const auto high = reinterpret_cast<Doubles>((bits >> 12U) | kOne);
  const auto below = reinterpret_cast<Doubles>(kOne - ((bits >> 11U) & 1U));
  return high - below;
}

// The 64 points of a whole draw: eight groups, trial k of a group from lane
// k, its x and then its y.
template <typename R>
[[gnu::always_inline]] inline void DrawPoints(LaneWords& words, Coordinates& x, Coordinates& y) {
  LaneVectors<R> s;
  for (int w = 0; w < 4; ++w) {
    for (int p = 0; p < R::kParts; ++p) {
      s[w][p] = LoadVector<typename R::Words>(&words[w][p * R::kWidth]);
    }
  }
  for (int group = 0; group < kPointsPerDraw; group += kLanes) {
    for (int p = 0; p < R::kParts; ++p) {
      StoreVector(&x[group + p * R::kWidth], Uniform<R>(Step<R>(s, p)));
    }
    for (int p = 0; p < R::kParts; ++p) {
      StoreVector(&y[group + p * R::kWidth], Uniform<R>(Step<R>(s, p)));
    }
  }
  for (int w = 0; w < 4; ++w) {
    for (int p = 0; p < R::kParts; ++p) {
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
