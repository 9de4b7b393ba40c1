#include "montecarlo/eight_lanes.hpp"

#include <cstddef>

#include "common/processor.hpp"

#if defined(__x86_64__)
#include "montecarlo/lanes_avx2.hpp"
#endif

namespace {

using Words = std::array<std::array<std::uint64_t, kLanes>, 4>;

// One xoshiro256+ step of lane `lane`: its 64 bits out.
std::uint64_t Step(Words& words, int lane) {
  std::uint64_t& s0 = words[0][lane];
  std::uint64_t& s1 = words[1][lane];
  std::uint64_t& s2 = words[2][lane];
  std::uint64_t& s3 = words[3][lane];
  const std::uint64_t result = s0 + s3;
  const std::uint64_t shifted = s1 << 17U;
  s2 ^= s0;
  s3 ^= s1;
  s1 ^= s2;
  s0 ^= s3;
  s2 ^= shifted;
  s3 = (s3 << 45U) | (s3 >> 19U);
  return result;
}

double Uniform(std::uint64_t bits) { return static_cast<double>(bits >> 11U) * 0x1p-53; }

void PlainPoints(Words& words, Coordinates& x, Coordinates& y, int count) {
  for (int k = 0; k < count; ++k) {
    const int lane = k % kLanes;
    x[k] = Uniform(Step(words, lane));
    y[k] = Uniform(Step(words, lane));
  }
}

#if defined(__x86_64__)

// Lanes 0-3 and 4-7 side by side, each half's steps a chain of its own.
struct FourLanes {
  __m256i s0, s1, s2, s3;
};

[[gnu::target("avx2")]] inline FourLanes Load(const Words& words, int half) {
  return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(&words[0][half])),
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&words[1][half])),
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&words[2][half])),
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&words[3][half]))};
}

[[gnu::target("avx2")]] inline void Store(const FourLanes& lanes, Words& words, int half) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(&words[0][half]), lanes.s0);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(&words[1][half]), lanes.s1);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(&words[2][half]), lanes.s2);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(&words[3][half]), lanes.s3);
}

[[gnu::target("avx2")]] void VectorPoints(Words& words, Coordinates& x, Coordinates& y) {
  FourLanes low = Load(words, 0);
  FourLanes high = Load(words, 4);
  for (int group = 0; group < kPointsPerDraw; group += kLanes) {
    _mm256_storeu_pd(&x[group], UniformFour(StepFour(low.s0, low.s1, low.s2, low.s3)));
    _mm256_storeu_pd(&x[group + 4], UniformFour(StepFour(high.s0, high.s1, high.s2, high.s3)));
    _mm256_storeu_pd(&y[group], UniformFour(StepFour(low.s0, low.s1, low.s2, low.s3)));
    _mm256_storeu_pd(&y[group + 4], UniformFour(StepFour(high.s0, high.s1, high.s2, high.s3)));
  }
  Store(low, words, 0);
  Store(high, words, 4);
}

const bool kHasAvx2 = ProcessorHasAvx2();

#endif

}  // namespace

EightLaneRandom::EightLaneRandom(std::uint64_t seed) {
  Xoshiro256Plus stream(seed);
  for (int lane = 0; lane < kLanes; ++lane) {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      words_[w][lane] = stream.State()[w];
    }
    stream.Jump();
  }
}

void EightLaneRandom::NextPoints(Coordinates& x, Coordinates& y, int count) {
#if defined(__x86_64__)
  if (count == kPointsPerDraw && kHasAvx2) {
    VectorPoints(words_, x, y);
    return;
  }
#endif
  PlainPoints(words_, x, y, count);
}
