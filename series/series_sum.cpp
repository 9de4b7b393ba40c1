#include "series/series_sum.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "common/lanes.hpp"
#include "common/route_table.hpp"
#include "series/any_lane_of_four.hpp"
#include "series/series_term.hpp"
#include "series/sum_by_runs.hpp"
#include "series/sum_in_grid_units.hpp"

namespace {

// The head's lanes as wide as the registers; the runs' lanes at most four,
// since one lane's estimate off sends all of them down the slow settling
// (eight there made the AVX-512 route a quarter slower).
template <typename HeadLanes, typename RunLanes, typename Term, typename Any = AnyLane>
[[gnu::always_inline]] inline double SumWith(std::int32_t n, Term term, Any any_lane = {}) {
  const double head = SumInGridUnits<HeadLanes>(1.0, 2, std::min(n, kSeriesRunsFrom - 1), term, any_lane);
  return SumByRuns<RunLanes>(head, kSeriesRunsFrom, n, term, any_lane);
}

// Where the fused step is an instruction of every processor the build runs
// on (aarch64), the baseline uses it too.
double BaselineSum(std::int32_t n) {
#if defined(FP_FAST_FMA)
  return SumWith<TwoWide::Doubles, TwoWide::Doubles>(n, SeriesTermByFma);
#else
  return SumWith<TwoWide::Doubles, TwoWide::Doubles>(n, SeriesTerm);
#endif
}

#if defined(__x86_64__)
[[gnu::target("avx2,fma")]] double Avx2Sum(std::int32_t n) {
  return SumWith<FourWide::Doubles, FourWide::Doubles>(n, SeriesTermByFma, AnyLaneOfFour{});
}

[[gnu::target("avx512f,avx512dq,avx512vl")]] double Avx512Sum(std::int32_t n) {
  return SumWith<EightWide::Doubles, FourWide::Doubles>(n, SeriesTermByFma, AnyLaneOfFour{});
}
#endif

// The baseline only, off x86-64.
constexpr auto kSumRoutes = RouteTable(std::to_array<double (*)(std::int32_t)>({
  BaselineSum,
#if defined(__x86_64__)
      Avx2Sum, Avx512Sum,
#endif
}));

}  // namespace

double SeriesSumOnRoute(Route route, std::int32_t n) { return kSumRoutes.at(static_cast<std::size_t>(route))(n); }

double SeriesSum(std::int32_t n) {
  static const auto sum = kSumRoutes.at(static_cast<std::size_t>(FastestRoute()));
  return sum(n);
}
