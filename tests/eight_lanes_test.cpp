#include "montecarlo/eight_lanes.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/processor.hpp"
#include "montecarlo/hit_test.hpp"
#include "montecarlo/random.hpp"
#include "tests/lane_model.hpp"

#if defined(__x86_64__)
#include "montecarlo/lanes_avx2.hpp"
#endif

namespace {

// The published jump, read on its own: from seed 0, jumped once.
TEST(Xoshiro256PlusJump, KnownAnswerFromSeedZero) {
  Xoshiro256Plus random(0);
  random.Jump();
  EXPECT_EQ(random.NextUniform(), 0.6857310692482534);
}

// Lane k is the seed's stream jumped k times; trial k of a draw takes x and
// then y from lane k % 8. Whole draws run in vector registers where the
// processor has them, short ones in plain code: both are the plain model.
TEST(EightLaneRandom, EachLaneIsTheSeedsStreamJumped) {
  for (const std::uint64_t seed : {0ULL, 372'304ULL, 8'639'999ULL}) {
    std::vector<Xoshiro256Plus> model = LaneModel(seed);
    EightLaneRandom random(seed);
    Coordinates x{};
    Coordinates y{};
    for (const int count : {kPointsPerDraw, 5, kPointsPerDraw, 8, 31, kPointsPerDraw, 1}) {
      random.NextPoints(x, y, count);
      for (int k = 0; k < count; ++k) {
        Xoshiro256Plus& lane = model[static_cast<std::size_t>(k % kLanes)];
        ASSERT_EQ(x[k], lane.NextUniform()) << seed << " " << count << " " << k;
        ASSERT_EQ(y[k], lane.NextUniform()) << seed << " " << count << " " << k;
      }
    }
  }
}

#if defined(__x86_64__)

[[gnu::target("avx2")]] std::array<double, 4> UniformOfFour(const std::array<std::uint64_t, 4>& bits) {
  std::array<double, 4> out{};
  _mm256_storeu_pd(out.data(), UniformFour(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bits.data()))));
  return out;
}

// The vector route to a draw against the plain one, (bits >> 11)·2^-53: the
// edges of every bit that matters, then a sweep with a prime stride that
// reaches every part of the 64-bit range.
TEST(UniformFour, SameDrawAsThePlainRoute) {
  if (!ProcessorHasAvx2()) {
    GTEST_SKIP() << "no AVX2 here";
  }
  std::vector<std::uint64_t> bits = {0,
                                     1,
                                     0x7ff,
                                     0x800,
                                     0xfff,
                                     0x1000,
                                     0x1800,
                                     ~0ULL,
                                     ~0ULL - 0x7ff,
                                     ~0ULL << 11,
                                     0x8000000000000000ULL,
                                     0x7fffffffffffffffULL,
                                     0x3ff0000000000000ULL};
  for (unsigned shift = 0; shift < 64; ++shift) {
    bits.push_back(1ULL << shift);
    bits.push_back((1ULL << shift) - 1);
  }
  for (std::uint64_t b = 0, i = 0; i < 1'000'000; ++i, b += 0x9e3779b97f4a7c15ULL) {
    bits.push_back(b);
  }
  while (bits.size() % 4 != 0) {
    bits.push_back(0);
  }
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    const std::array<std::uint64_t, 4> four{bits[i], bits[i + 1], bits[i + 2], bits[i + 3]};
    const std::array<double, 4> drawn = UniformOfFour(four);
    for (std::size_t k = 0; k < 4; ++k) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(drawn[k]),
                std::bit_cast<std::uint64_t>(static_cast<double>(four[k] >> 11U) * 0x1p-53))
          << std::hex << four[k];
    }
  }
}

#endif

// Points on, just inside and just outside the circle, and random ones: each
// decided as x·x + y·y < 1.0 decides it, in whole and in short draws.
TEST(InsideUnitCircle, DecidesEachPointAsThePlainTestDoes) {
  const double edge = std::sqrt(0.5);
  std::vector<std::array<double, 2>> points = {{0.0, 0.0},
                                               {0.6, 0.8},
                                               {0.8, 0.6},
                                               {1.0 - 0x1p-53, 0.0},
                                               {0.0, 1.0 - 0x1p-53},
                                               {edge, edge},
                                               {std::nextafter(edge, 0.0), edge},
                                               {std::nextafter(edge, 1.0), edge},
                                               {0.5, 0.5},
                                               {0.99, 0.2}};
  std::mt19937_64 random(7);  // NOLINT(cert-msc32-c,cert-msc51-cpp): a fixed seed, so a failure repeats
  std::uniform_real_distribution<double> near_one(0.70, 0.72);
  while (points.size() < std::size_t{4} * kPointsPerDraw) {
    points.push_back({near_one(random), near_one(random)});
  }
  for (std::size_t first = 0; first < points.size(); first += kPointsPerDraw) {
    for (const int count : {kPointsPerDraw, 7}) {
      Coordinates x{};
      Coordinates y{};
      std::uint64_t expected = 0;
      for (int k = 0; k < count; ++k) {
        x[k] = points[first + static_cast<std::size_t>(k)][0];
        y[k] = points[first + static_cast<std::size_t>(k)][1];
        expected |= (x[k] * x[k] + y[k] * y[k] < 1.0 ? std::uint64_t{1} : 0) << static_cast<unsigned>(k);
      }
      EXPECT_EQ(InsideUnitCircle(x, y, count), expected) << first << " " << count;
    }
  }
  // On the circle after rounding: a miss.
  Coordinates x{0.6};
  Coordinates y{0.8};
  EXPECT_EQ(InsideUnitCircle(x, y, kPointsPerDraw) & 1U, 0U);
}

}  // namespace
