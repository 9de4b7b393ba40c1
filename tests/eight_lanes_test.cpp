#include "montecarlo/eight_lanes.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/lanes.hpp"
#include "common/processor.hpp"
#include "montecarlo/hit_test.hpp"
#include "montecarlo/random.hpp"
#include "montecarlo/sampling_routes.hpp"
#include "tests/every_route.hpp"
#include "tests/lane_model.hpp"

namespace {

// The published jump, read on its own: from seed 0, jumped once.
TEST(Xoshiro256PlusJump, KnownAnswerFromSeedZero) {
  Xoshiro256Plus random(0);
  random.Jump();
  EXPECT_EQ(random.NextUniform(), 0.6857310692482534);
}

class DrawOnEveryRoute : public EveryRoute {};

INSTANTIATE_TEST_SUITE_P(Routes, DrawOnEveryRoute, testing::ValuesIn(kRoutes), NameOfRoute);

// Lane k is the seed's stream jumped k times; trial k of a draw takes x and
// then y from lane k % 8. Whole draws run on the route's vector code, short
// ones in plain code: both are the plain model, and both count the hits as
// the plain hit test does.
TEST_P(DrawOnEveryRoute, EachLaneIsTheSeedsStreamJumped) {
  for (const std::uint64_t seed : {0ULL, 372'304ULL, 8'639'999ULL}) {
    std::vector<Xoshiro256Plus> model = LaneModel(seed);
    EightLaneRandom random(seed, GetParam());
    Coordinates x{};
    Coordinates y{};
    for (const int count : {kPointsPerDraw, 5, kPointsPerDraw, 8, 31, kPointsPerDraw, 1}) {
      const int hits = random.NextPoints(x, y, count);
      EXPECT_EQ(hits, std::popcount(InsideUnitCircle(x, y, count))) << seed << " " << count;
      for (int k = 0; k < count; ++k) {
        Xoshiro256Plus& lane = model[static_cast<std::size_t>(k % kLanes)];
        ASSERT_EQ(x[k], lane.NextUniform()) << seed << " " << count << " " << k;
        ASSERT_EQ(y[k], lane.NextUniform()) << seed << " " << count << " " << k;
      }
    }
  }
}

// The bits-to-double step of every route, built as each route builds it;
// eight words in, eight doubles out, through memory, as vectors pass
// differently between code built for different processors.
using UniformOfEight = void (*)(const std::uint64_t* bits, double* drawn);

template <typename R>
[[gnu::always_inline]] inline void UniformOfRegisters(const std::uint64_t* bits, double* drawn) {
  for (int k = 0; k < kLanes; k += R::kWidth) {
    StoreVector(drawn + k, UniformFromBits<typename R::Doubles>(LoadVector<typename R::Words>(bits + k)));
  }
}

void BaselineUniform(const std::uint64_t* bits, double* drawn) { UniformOfRegisters<TwoWide>(bits, drawn); }

#if defined(__x86_64__)
[[gnu::target("avx2,fma")]] void Avx2Uniform(const std::uint64_t* bits, double* drawn) {
  UniformOfRegisters<FourWide>(bits, drawn);
}

[[gnu::target("avx512f,avx512dq,avx512vl")]] void Avx512Uniform(const std::uint64_t* bits, double* drawn) {
  UniformOfRegisters<EightWide>(bits, drawn);
}
#endif

UniformOfEight UniformOn(Route route) {
#if defined(__x86_64__)
  if (route == Route::kAvx2) {
    return Avx2Uniform;
  }
  if (route == Route::kAvx512) {
    return Avx512Uniform;
  }
#endif
  (void)route;
  return BaselineUniform;
}

// The vector route to a draw, and the one word alone as short draws and the
// plain stream take it, against the plain conversion, (bits >> 11)·2^-53:
// the edges of every bit that matters, then a sweep with a prime stride that
// reaches every part of the 64-bit range.
TEST_P(DrawOnEveryRoute, UniformIsThePlainDraw) {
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
  while (bits.size() % kLanes != 0) {
    bits.push_back(0);
  }
  const UniformOfEight uniform = UniformOn(GetParam());
  for (std::size_t i = 0; i < bits.size(); i += kLanes) {
    std::array<double, kLanes> drawn{};
    uniform(&bits[i], drawn.data());
    for (std::size_t k = 0; k < drawn.size(); ++k) {
      const auto plain = std::bit_cast<std::uint64_t>(static_cast<double>(bits[i + k] >> 11U) * 0x1p-53);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(drawn[k]), plain) << std::hex << bits[i + k];
      ASSERT_EQ(std::bit_cast<std::uint64_t>(UniformFromBits<double>(bits[i + k])), plain) << std::hex << bits[i + k];
    }
  }
}

// A draw of no trials, or of more than a whole draw: a Debug build stops
// there.
TEST(EightLaneRandomDeathTest, ADrawOutsideOneToAWholeDrawStopsADebugBuild) {
#if defined(NDEBUG)
  GTEST_SKIP() << "asserts are compiled out of this build";
#else
  EightLaneRandom random(1);
  Coordinates x{};
  Coordinates y{};
  EXPECT_DEATH(random.NextPoints(x, y, 0), "count");
  EXPECT_DEATH(random.NextPoints(x, y, kPointsPerDraw + 1), "count");
#endif
}

// Points on, just inside and just outside the circle, and random ones: each
// decided as x·x + y·y < 1.0 decides it, in whole and in short draws, and
// counted so by the route's hit test of whole draws.
TEST_P(DrawOnEveryRoute, HitTestDecidesEachPointAsThePlainTestDoes) {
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
  std::mt19937_64 random(7);  // NOLINT(cert-msc32-c): a fixed seed, so a failure repeats
  std::uniform_real_distribution<double> near_one(0.70, 0.72);
  while (points.size() < std::size_t{4} * kPointsPerDraw) {
    points.push_back({near_one(random), near_one(random)});
  }
  const auto hits = SamplingRouteOn(GetParam()).hits_in_whole;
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
      if (count == kPointsPerDraw) {
        EXPECT_EQ(hits(x, y), std::popcount(expected)) << first;
      }
    }
  }
  // On the circle after rounding: a miss.
  Coordinates x{0.6};
  Coordinates y{0.8};
  EXPECT_EQ(InsideUnitCircle(x, y, kPointsPerDraw) & 1U, 0U);
  x.fill(0.6);
  y.fill(0.8);
  EXPECT_EQ(hits(x, y), 0);
  x.fill(0.0);
  y.fill(0.0);
  EXPECT_EQ(hits(x, y), kPointsPerDraw);
}

}  // namespace
