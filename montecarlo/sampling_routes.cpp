#include "montecarlo/sampling_routes.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "common/lanes.hpp"
#include "common/route_table.hpp"
#include "montecarlo/whole_draw.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

void BaselinePoints(LaneWords& words, Coordinates& x, Coordinates& y) { DrawPoints<TwoWide>(words, x, y); }
int BaselineHits(const Coordinates& x, const Coordinates& y) { return HitsInWhole<TwoWide>(x, y); }

#if defined(__x86_64__)
[[gnu::target("avx2,fma")]] void Avx2Points(LaneWords& words, Coordinates& x, Coordinates& y) {
  DrawPoints<FourWide>(words, x, y);
}

// The count by hand: the comparisons' sign bits gathered four at a time and
// counted once. The portable count (HitsInWhole) made the whole SampleRun
// 4-6% slower here (AMD EPYC, Zen 5, GCC 12): the compiler loads all 128
// coordinates first and spills them.
[[gnu::target("avx2,fma,popcnt")]] int Avx2Hits(const Coordinates& x, const Coordinates& y) {
  const __m256d one = _mm256_set1_pd(1.0);
  std::uint64_t inside = 0;
  for (int k = 0; k < kPointsPerDraw; k += 4) {
    const __m256d px = _mm256_loadu_pd(&x[k]);
    const __m256d py = _mm256_loadu_pd(&y[k]);
    const __m256d sum = _mm256_add_pd(_mm256_mul_pd(px, px), _mm256_mul_pd(py, py));
    inside |= static_cast<std::uint64_t>(_mm256_movemask_pd(_mm256_cmp_pd(sum, one, _CMP_LT_OQ)))
              << static_cast<unsigned>(k);
  }
  return std::popcount(inside);
}

// AVX-512 makes the rotate one instruction and two xors another.
[[gnu::target("avx512f,avx512dq,avx512vl")]] void Avx512Points(LaneWords& words, Coordinates& x, Coordinates& y) {
  DrawPoints<EightWide>(words, x, y);
}
[[gnu::target("avx512f,avx512dq,avx512vl")]] int Avx512Hits(const Coordinates& x, const Coordinates& y) {
  return HitsInWhole<EightWide>(x, y);
}
#endif

// The baseline only, off x86-64.
constexpr auto kSamplingRoutes = RouteTable(std::to_array<SamplingRoute>({
  {BaselinePoints, BaselineHits},
#if defined(__x86_64__)
      {Avx2Points, Avx2Hits}, {Avx512Points, Avx512Hits},
#endif
}));

}  // namespace

const SamplingRoute& SamplingRouteOn(Route route) { return kSamplingRoutes.at(static_cast<std::size_t>(route)); }
