#include "series/series_sum.hpp"

#include <algorithm>

#include "common/processor.hpp"
#include "series/series_term.hpp"
#include "series/sum_by_runs.hpp"
#include "series/sum_in_grid_units.hpp"

namespace {

template <typename Lanes, typename Term>
[[gnu::always_inline]] inline double SumWith(std::int32_t n, Term term) {
  const double head = SumInGridUnits<Lanes>(1.0, 2, std::min(n, kSeriesRunsFrom - 1), term);
  return SumByRuns<Lanes>(head, kSeriesRunsFrom, n, term);
}

}  // namespace

// Where the fused step is an instruction of every processor the build runs
// on (aarch64), the plain route uses it too.
double SeriesSumPlain(std::int32_t n) {
#if defined(FP_FAST_FMA)
  return SumWith<Lanes2>(n, SeriesTermByFma);
#else
  return SumWith<Lanes2>(n, SeriesTerm);
#endif
}

#if defined(__x86_64__)
[[gnu::target("avx2,fma")]] double SeriesSumAvx2AndFma(std::int32_t n) { return SumWith<Lanes4>(n, SeriesTermByFma); }
#else
double SeriesSumAvx2AndFma(std::int32_t n) { return SeriesSumPlain(n); }
#endif

double SeriesSum(std::int32_t n) {
  static const bool avx2_and_fma = ProcessorHasAvx2AndFma();
  return avx2_and_fma ? SeriesSumAvx2AndFma(n) : SeriesSumPlain(n);
}
