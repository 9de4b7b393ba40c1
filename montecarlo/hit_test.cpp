#include "montecarlo/hit_test.hpp"

#include <bit>

#include "common/processor.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

std::uint64_t PlainInside(const Coordinates& x, const Coordinates& y, int count) {
  std::uint64_t inside = 0;
  for (int k = 0; k < count; ++k) {
    inside |= (x[k] * x[k] + y[k] * y[k] < 1.0 ? std::uint64_t{1} : 0) << static_cast<unsigned>(k);
  }
  return inside;
}

#if defined(__x86_64__)

// Four points at a time: the same products, sum and strict comparison,
// rounded as the plain code rounds them (no fused multiply-add).
[[gnu::target("avx2")]] std::uint64_t VectorInside(const Coordinates& x, const Coordinates& y) {
  const __m256d one = _mm256_set1_pd(1.0);
  std::uint64_t inside = 0;
  for (int k = 0; k < kPointsPerDraw; k += 4) {
    const __m256d px = _mm256_loadu_pd(&x[k]);
    const __m256d py = _mm256_loadu_pd(&y[k]);
    const __m256d sum = _mm256_add_pd(_mm256_mul_pd(px, px), _mm256_mul_pd(py, py));
    const auto four = static_cast<std::uint64_t>(_mm256_movemask_pd(_mm256_cmp_pd(sum, one, _CMP_LT_OQ)));
    inside |= four << static_cast<unsigned>(k);
  }
  return inside;
}

// Counted in the same code: without it std::popcount is a call into the
// compiler's runtime library.
[[gnu::target("avx2,popcnt")]] int VectorHits(const Coordinates& x, const Coordinates& y) {
  return std::popcount(VectorInside(x, y));
}

const bool kHasAvx2 = ProcessorHasAvx2();

#endif

}  // namespace

std::uint64_t InsideUnitCircle(const Coordinates& x, const Coordinates& y, int count) {
#if defined(__x86_64__)
  if (count == kPointsPerDraw && kHasAvx2) {
    return VectorInside(x, y);
  }
#endif
  return PlainInside(x, y, count);
}

int HitsInsideUnitCircle(const Coordinates& x, const Coordinates& y, int count) {
#if defined(__x86_64__)
  if (count == kPointsPerDraw && kHasAvx2) {
    return VectorHits(x, y);
  }
#endif
  return std::popcount(PlainInside(x, y, count));
}
