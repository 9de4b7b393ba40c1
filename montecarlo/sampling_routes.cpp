#include "montecarlo/sampling_routes.hpp"

#include <array>
#include <cstddef>

#include "montecarlo/lanes.hpp"

// The registers' width decides the hit test's vectors: two doubles in SSE2
// and NEON, four in AVX2, eight in AVX-512.
using TwoDoubles = double __attribute__((vector_size(2 * sizeof(double))));
using FourDoubles = double __attribute__((vector_size(4 * sizeof(double))));

namespace {

void BaselineDraw(LaneWords& words, Coordinates& x, Coordinates& y) { DrawWhole(words, x, y); }
int BaselineHits(const Coordinates& x, const Coordinates& y) { return HitsInWhole<TwoDoubles>(x, y); }

#if defined(__x86_64__)
[[gnu::target("avx2,fma")]] void Avx2Draw(LaneWords& words, Coordinates& x, Coordinates& y) {
  DrawWhole(words, x, y);
}
[[gnu::target("avx2,fma")]] int Avx2Hits(const Coordinates& x, const Coordinates& y) {
  return HitsInWhole<FourDoubles>(x, y);
}

// AVX-512 makes the rotate one instruction and each xor of three words
// another.
[[gnu::target("avx512f,avx512dq,avx512vl")]] void Avx512Draw(LaneWords& words, Coordinates& x, Coordinates& y) {
  DrawWhole(words, x, y);
}
[[gnu::target("avx512f,avx512dq,avx512vl")]] int Avx512Hits(const Coordinates& x, const Coordinates& y) {
  return HitsInWhole<EightDoubles>(x, y);
}
#endif

// By Route: the baseline only, off x86-64.
constexpr std::array<SamplingRoute, kRoutes.size()> kSamplingRoutes = {{
    {BaselineDraw, BaselineHits},
#if defined(__x86_64__)
    {Avx2Draw, Avx2Hits},
    {Avx512Draw, Avx512Hits},
#endif
}};

}  // namespace

const SamplingRoute& SamplingRouteFor(Route route) { return kSamplingRoutes.at(static_cast<std::size_t>(route)); }
