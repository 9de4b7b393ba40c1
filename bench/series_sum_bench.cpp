#include <benchmark/benchmark.h>

#include <cstdint>

#include "common/processor.hpp"
#include "series/series_sum.hpp"
#include "tests/plain_series_sum.hpp"

namespace {

// The sum as pi_series takes it, for 10⁶, 10⁷, 10⁸ and 2³¹ − 1 terms: past
// the first few hundred thousand terms it counts runs by value, so it hardly
// grows with N.
void BM_SeriesSum(benchmark::State& state) {
  const auto terms = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(SeriesSum(terms));
  }
}
BENCHMARK(BM_SeriesSum)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Arg(100'000'000)
    ->Arg(2'147'483'647)
    ->Unit(benchmark::kMillisecond);

// Each route on its own: the plain one is what a processor without AVX2 and
// FMA runs.
void BM_SeriesSumPlainRoute(benchmark::State& state) {
  const auto terms = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(SeriesSumPlain(terms));
  }
}
BENCHMARK(BM_SeriesSumPlainRoute)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

void BM_SeriesSumAvx2AndFmaRoute(benchmark::State& state) {
  if (!ProcessorHasAvx2AndFma()) {
    state.SkipWithError("no AVX2 and FMA here");
    return;
  }
  const auto terms = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(SeriesSumAvx2AndFma(terms));
  }
}
BENCHMARK(BM_SeriesSumAvx2AndFmaRoute)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The plain loop, which grows with N.
void BM_SeriesSumPlainLoop(benchmark::State& state) {
  const auto terms = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlainSeriesSum(terms));
  }
}
BENCHMARK(BM_SeriesSumPlainLoop)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
