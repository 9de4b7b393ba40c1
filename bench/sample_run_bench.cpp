#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/bare_sampling.hpp"
#include "common/console.hpp"
#include "common/processor.hpp"
#include "montecarlo/eight_lanes.hpp"
#include "montecarlo/estimator_state.hpp"
#include "montecarlo/random.hpp"
#include "montecarlo/sample_run.hpp"

namespace {

std::int64_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

namespace {

// The real console, with no key ever pressed (standard input is /dev/null,
// or whatever the benchmark was started with and nobody types on), on the
// route the program chooses.
void BM_SampleRunWithKeyTest(benchmark::State& state) {
  Console console("sample_run_bench", Console::Keys::kRead);
  EstimatorState estimator;
  for (auto _ : state) {
    EightLaneRandom random(12345);
    const std::int64_t before = allocations;
    benchmark::DoNotOptimize(SampleRun(console, random, estimator, kTrials));
    state.counters["allocations"] = static_cast<double>(allocations - before);
  }
}
BENCHMARK(BM_SampleRunWithKeyTest)->Unit(benchmark::kMillisecond);

// The same on each route: SampleRun/baseline is what aarch64 and an x86-64
// without AVX2 run.
void SampleRunOn(benchmark::State& state, Route route) {
  if (!ProcessorRuns(route)) {
    state.SkipWithError("this processor does not run the route");
    return;
  }
  Console console("sample_run_bench", Console::Keys::kRead);
  EstimatorState estimator;
  for (auto _ : state) {
    EightLaneRandom random(12345, route);
    benchmark::DoNotOptimize(SampleRun(console, random, estimator, kTrials));
  }
}
BENCHMARK_CAPTURE(SampleRunOn, baseline, Route::kBaseline)->Name("SampleRun/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SampleRunOn, avx2, Route::kAvx2)->Name("SampleRun/avx2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SampleRunOn, avx512, Route::kAvx512)->Name("SampleRun/avx512")->Unit(benchmark::kMillisecond);

// The same loop with no key test at all: the floor.
void BM_SamplingLoopWithoutKeyTest(benchmark::State& state) {
  for (auto _ : state) {
    Xoshiro256Plus random(12345);
    benchmark::DoNotOptimize(static_cast<double>(CountHitsWithoutKeyTest(random, kTrials)) / kTrials * 4.0);
  }
}
BENCHMARK(BM_SamplingLoopWithoutKeyTest)->Unit(benchmark::kMillisecond);

}  // namespace
