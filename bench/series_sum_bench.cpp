#include <benchmark/benchmark.h>

#include <cstdint>

#include "common/processor.hpp"
#include "series/plain_series_sum.hpp"
#include "series/series_sum.hpp"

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

// Each route on its own: the baseline is what aarch64 and an x86-64
// without AVX2 and FMA run.
void SeriesSumOn(benchmark::State& state, Route route) {
  if (!ProcessorRuns(route)) {
    state.SkipWithError("this processor does not run the route");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(SeriesSumOnRoute(route, 10'000'000));
  }
}
BENCHMARK_CAPTURE(SeriesSumOn, baseline, Route::kBaseline)->Name("SeriesSum/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SeriesSumOn, avx2, Route::kAvx2)->Name("SeriesSum/avx2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SeriesSumOn, avx512, Route::kAvx512)->Name("SeriesSum/avx512")->Unit(benchmark::kMillisecond);

// The plain loop, which grows with N.
void BM_SeriesSumPlainLoop(benchmark::State& state) {
  const auto terms = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlainSeriesSum(terms));
  }
}
BENCHMARK(BM_SeriesSumPlainLoop)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
