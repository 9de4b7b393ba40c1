#include "series/series_sum.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "series/series_term.hpp"
#include "series/sum_by_runs.hpp"
#include "series/sum_in_grid_units.hpp"

namespace {

// The head's lanes as wide as the registers; the runs' lanes at most four,
// since one lane's estimate off sends all of them down the slow settling
// (eight there made the AVX-512 route a quarter slower).
template <typename HeadLanes, typename RunLanes, typename Term>
[[gnu::always_inline]] inline double SumWith(std::int32_t n, Term term) {
  const double head = SumInGridUnits<HeadLanes>(1.0, 2, std::min(n, kSeriesRunsFrom - 1), term);
  return SumByRuns<RunLanes>(head, kSeriesRunsFrom, n, term);
}

// Where the fused step is an instruction of every processor the build runs
// on (aarch64), the baseline uses it too.
double BaselineSum(std::int32_t n) {
#if defined(FP_FAST_FMA)
  return SumWith<Lanes2, Lanes2>(n, SeriesTermByFma);
#else
  return SumWith<Lanes2, Lanes2>(n, SeriesTerm);
#endif
}

#if defined(__x86_64__)
[[gnu::target("avx2,fma")]] double Avx2Sum(std::int32_t n) { return SumWith<Lanes4, Lanes4>(n, SeriesTermByFma); }

[[gnu::target("avx512f,avx512dq,avx512vl")]] double Avx512Sum(std::int32_t n) {
  return SumWith<Lanes8, Lanes4>(n, SeriesTermByFma);
}
#endif

// By Route: the baseline only, off x86-64.
constexpr std::array<double (*)(std::int32_t), kRoutes.size()> kSumRoutes = {
    BaselineSum,
#if defined(__x86_64__)
    Avx2Sum,
    Avx512Sum,
#endif
};

}  // namespace

double SeriesSumOnRoute(Route route, std::int32_t n) { return kSumRoutes.at(static_cast<std::size_t>(route))(n); }

double SeriesSum(std::int32_t n) {
  static const auto sum = kSumRoutes.at(static_cast<std::size_t>(FastestRoute()));
  return sum(n);
}
