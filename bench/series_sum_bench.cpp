#include <benchmark/benchmark.h>

#include <cstdint>

#include "series/series_sum.hpp"
#include "tests/plain_series_sum.hpp"

namespace {

// The sum as pi_series takes it, for 10⁶, 10⁷ and 10⁸ terms: past the first
// half million terms it adds a run at a time, so it hardly grows with N.
void BM_SeriesSum(benchmark::State& state) {
  const auto terms = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(SeriesSum(terms));
  }
}
BENCHMARK(BM_SeriesSum)->Arg(1'000'000)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);

// The plain loop, which grows with N.
void BM_SeriesSumPlainLoop(benchmark::State& state) {
  const auto terms = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlainSeriesSum(terms));
  }
}
BENCHMARK(BM_SeriesSumPlainLoop)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
