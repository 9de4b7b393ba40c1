// The floor of each route's SampleRun: the eight lanes in registers of the
// route's width from the first trial to the last, each trial's x and y
// drawn and tested there, the hits counted there, with no console, no key
// test and nothing stored. The same lanes as EightLaneRandom, so the same
// hits as SampleRun.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "common/lanes.hpp"
#include "common/processor.hpp"
#include "montecarlo/eight_lanes.hpp"
#include "montecarlo/estimator_state.hpp"
#include "montecarlo/hit_test.hpp"
#include "montecarlo/random.hpp"
#include "montecarlo/whole_draw.hpp"

namespace {

static_assert(kTrials % kLanes == 0, "whole groups of eight trials");

template <typename R>
[[gnu::always_inline]] inline std::int32_t BareHits(std::uint64_t seed, std::int32_t trials) {
  LaneWords words{};
  Xoshiro256Plus stream(seed);
  for (int lane = 0; lane < kLanes; ++lane) {
    for (int w = 0; w < 4; ++w) {
      words[w][lane] = stream.State()[w];
    }
    stream.Jump();
  }
  LaneVectors<R> s;
  for (int w = 0; w < 4; ++w) {
    for (int p = 0; p < kParts<R>; ++p) {
      s[w][p] = LoadVector<typename R::Words>(&words[w][p * R::kWidth]);
    }
  }
  typename R::Mask counts{};
  for (std::int32_t trial = 0; trial < trials; trial += kLanes) {
    for (int p = 0; p < kParts<R>; ++p) {
      const auto x = UniformFromBits<typename R::Doubles>(Xoshiro256PlusStep(Column{s, p}));
      const auto y = UniformFromBits<typename R::Doubles>(Xoshiro256PlusStep(Column{s, p}));
      counts -= x * x + y * y < 1.0;
    }
  }
  std::int64_t hits = 0;
  for (int lane = 0; lane < R::kWidth; ++lane) {
    hits += counts[lane];
  }
  return static_cast<std::int32_t>(hits);
}

std::int32_t BaselineBareHits(std::uint64_t seed, std::int32_t trials) { return BareHits<TwoWide>(seed, trials); }

#if defined(__x86_64__)
[[gnu::target("avx2,fma")]] std::int32_t Avx2BareHits(std::uint64_t seed, std::int32_t trials) {
  return BareHits<FourWide>(seed, trials);
}

[[gnu::target("avx512f,avx512dq,avx512vl")]] std::int32_t Avx512BareHits(std::uint64_t seed, std::int32_t trials) {
  return BareHits<EightWide>(seed, trials);
}
#endif

// The hits of the seed's first `trials` trials, as the program draws them.
std::int32_t ProgramHits(std::uint64_t seed, std::int32_t trials) {
  EightLaneRandom random(seed, Route::kBaseline);
  Coordinates x{};
  Coordinates y{};
  std::int32_t hits = 0;
  for (std::int32_t trial = 0; trial < trials; trial += kPointsPerDraw) {
    hits += random.NextPoints(x, y, kPointsPerDraw);
  }
  return hits;
}

void BareSamplingOn(benchmark::State& state, Route route, std::int32_t (*bare_hits)(std::uint64_t, std::int32_t)) {
  if (!ProcessorRuns(route)) {
    state.SkipWithError("this processor does not run the route");
    return;
  }
  static_assert(kTrials % kPointsPerDraw == 0, "whole draws");
  const std::int32_t expected = ProgramHits(12345, kTrials);
  std::int32_t hits = 0;
  for (auto _ : state) {
    // Hidden from the compiler, which would otherwise take the whole count
    // out of the loop.
    std::uint64_t seed = 12345;
    benchmark::DoNotOptimize(seed);
    hits = bare_hits(seed, kTrials);
    benchmark::DoNotOptimize(hits);
  }
  if (hits != expected) {
    state.SkipWithError("not the hits the program counts");
  }
}

BENCHMARK_CAPTURE(BareSamplingOn, baseline, Route::kBaseline, BaselineBareHits)
    ->Name("BareSampling/baseline")
    ->Unit(benchmark::kMillisecond);
#if defined(__x86_64__)
BENCHMARK_CAPTURE(BareSamplingOn, avx2, Route::kAvx2, Avx2BareHits)
    ->Name("BareSampling/avx2")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareSamplingOn, avx512, Route::kAvx512, Avx512BareHits)
    ->Name("BareSampling/avx512")
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
