#pragma once

// The routes' test of four lanes, in a file of its own so that the tests
// run the sums with it as the routes do (series/series_sum.cpp).
#include "common/lanes.hpp"

#if defined(__x86_64__) && !defined(__clang__)
#include <immintrin.h>

// Four lanes tested in one instruction, their sign bits gathered: the
// portable test made SeriesSum on the AVX2 route 5% slower (AMD EPYC, Zen 5,
// GCC 12). GCC inlines it into the AVX2 and AVX-512 routes; clang holds an
// AVX2 function called from a template without that target an error, and
// gathers the lanes well enough by itself. Not always inlined, which GCC
// refuses into the templates without that target; out of line it has the
// routes' target, and takes the mask in a register as they pass it.
struct AnyLaneOfFour : AnyLane {
  using AnyLane::operator();
  [[gnu::target("avx2")]] bool operator()(FourWide::Mask mask) const {
    return _mm256_movemask_pd(reinterpret_cast<__m256d>(mask)) != 0;
  }
};
#else
using AnyLaneOfFour = AnyLane;
#endif
