#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// Doubles side by side in one vector register (GCC's and clang's vector
// extensions): eight for the AVX-512 route, four for the AVX2 one, two for
// the baseline (SSE2 on x86-64, NEON on aarch64). Arithmetic works lane by
// lane, rounded as for one double; a comparison gives each lane all ones or
// zero.
//
// Whatever takes or returns them is always inlined, lambdas too
// (`__attribute__((always_inline))` after the parameters, where g++ and
// clang both honour it), so that they pass only inside the route's own
// function. A template or lambda instantiated there does not take on the
// route's target: left out of line, as a Debug build leaves it, it passes a
// 32- or 64-byte vector in memory while the route passes it in registers
// (what -Wpsabi warns of), and the Debug build crashed (g++) or summed
// wrongly (clang).
using Lanes2 = double __attribute__((vector_size(2 * sizeof(double))));
using Lanes4 = double __attribute__((vector_size(4 * sizeof(double))));
using Lanes8 = double __attribute__((vector_size(8 * sizeof(double))));

template <typename Lanes>
inline constexpr int kLaneCount = sizeof(Lanes) / sizeof(double);

// 0, 1, 2 ... in the lanes.
template <typename Lanes>
[[gnu::always_inline]] inline Lanes LaneNumbers() {
  Lanes numbers{};
  for (int lane = 0; lane < kLaneCount<Lanes>; ++lane) {
    numbers[lane] = lane;
  }
  return numbers;
}

// f applied to each lane, or to the one double; the compiler keeps it in the
// register where the processor has the instruction.
template <typename F>
[[gnu::always_inline]] inline double EachLane(double x, F f) {
  return f(x);
}

template <typename Lanes, typename F>
[[gnu::always_inline]] inline Lanes EachLane(Lanes x, F f) {
  Lanes result{};
  for (int lane = 0; lane < kLaneCount<Lanes>; ++lane) {
    result[lane] = f(x[lane]);
  }
  return result;
}

// a·b + c rounded once, a double or lane by lane.
[[gnu::always_inline]] inline double FusedMultiplyAdd(double a, double b, double c) { return std::fma(a, b, c); }

template <typename Lanes>
[[gnu::always_inline]] inline Lanes FusedMultiplyAdd(Lanes a, Lanes b, Lanes c) {
  Lanes result{};
  for (int lane = 0; lane < kLaneCount<Lanes>; ++lane) {
    result[lane] = std::fma(a[lane], b[lane], c[lane]);
  }
  return result;
}

// Whether any lane of a comparison's result is set.
template <typename Mask>
[[gnu::always_inline]] inline bool AnyLane(Mask mask) {
  std::int64_t any = 0;
  for (std::size_t lane = 0; lane < sizeof(Mask) / sizeof(std::int64_t); ++lane) {
    any |= mask[lane];
  }
  return any != 0;
}

#if defined(__x86_64__) && !defined(__clang__)
// One instruction, the lanes' sign bits gathered: the portable loop above
// made SeriesSum on the AVX2 route 5% slower (AMD EPYC, Zen 5, GCC 12).
// GCC inlines it into the AVX2 and AVX-512 routes; clang holds an AVX2
// function called from a template without that target an error, and
// gathers the lanes well enough by itself. Not always inlined, which GCC
// refuses into the templates without that target; out of line it has the
// routes' target, and takes the mask in a register as they pass it.
[[gnu::target("avx2")]] inline bool AnyLane(decltype(Lanes4{} < Lanes4{}) mask) {
  return _mm256_movemask_pd(reinterpret_cast<__m256d>(mask)) != 0;
}
#endif
