#include <benchmark/benchmark.h>

#include <cstdint>

#include "series/series_sum.hpp"
#include "tests/plain_series_sum.hpp"

namespace {

constexpr std::int32_t kTerms = 10'000'000;

void BM_SeriesSumInBlocks(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(SeriesSum(kTerms));
  }
}
BENCHMARK(BM_SeriesSumInBlocks)->Unit(benchmark::kMillisecond);

void BM_SeriesSumPlainLoop(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlainSeriesSum(kTerms));
  }
}
BENCHMARK(BM_SeriesSumPlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace
