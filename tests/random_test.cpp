#include "montecarlo/random.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "common/clock.hpp"

namespace {

TEST(SeedFromTimeOfDay, PacksHundredthsSinceMidnight) {
  EXPECT_EQ(SeedFromTimeOfDay({0, 0, 0, 0}), 0U);
  EXPECT_EQ(SeedFromTimeOfDay({0, 0, 1, 5}), 105U);
  EXPECT_EQ(SeedFromTimeOfDay({1, 2, 3, 4}), 372'304U);
  EXPECT_EQ(SeedFromTimeOfDay({23, 59, 59, 99}), 8'639'999U);
}

// The published algorithms: SplitMix64 from 0 gives the four state words,
// e220a8397b1dcdaf first; a draw is the top 53 bits of s0 + s3, scaled.
TEST(Xoshiro256Plus, KnownAnswerFromSeedZero) {
  constexpr std::uint64_t kFirstWord = 0xe220a8397b1dcdafU;
  constexpr std::uint64_t kFourthWord = 0xf88bb8a8724c81ecU;
  Xoshiro256Plus random(0);
  const double first = random.NextUniform();
  EXPECT_EQ(first, static_cast<double>((kFirstWord + kFourthWord) >> 11U) * 0x1p-53);
  EXPECT_EQ(first, 0.8541927863674711);
  EXPECT_EQ(random.NextUniform(), 0.19272815297677148);
  EXPECT_EQ(random.NextUniform(), 0.9754980920168359);
  EXPECT_EQ(random.NextUniform(), 0.3117916810130995);
}

TEST(Xoshiro256Plus, NeighbouringSeedsGiveDifferentDraws) {
  Xoshiro256Plus first(372'304);
  Xoshiro256Plus second(372'305);
  EXPECT_NE(first.NextUniform(), second.NextUniform());
}

// A broken generator (a wrong shift, a lost bit, x and y in step) shows up as
// a draw outside [0, 1) or as a hit share far from pi/4.
TEST(Xoshiro256Plus, DrawsAreUniformInTheUnitInterval) {
  Xoshiro256Plus random(0);
  constexpr int kPoints = 1'000'000;
  int hits = 0;
  double lowest = 1.0;
  double highest = 0.0;
  for (int i = 0; i < kPoints; ++i) {
    const double x = random.NextUniform();
    const double y = random.NextUniform();
    lowest = std::fmin(lowest, std::fmin(x, y));
    highest = std::fmax(highest, std::fmax(x, y));
    hits += x * x + y * y < 1.0 ? 1 : 0;
  }
  EXPECT_GE(lowest, 0.0);
  EXPECT_LT(lowest, 1e-5);
  EXPECT_LT(highest, 1.0);
  EXPECT_GT(highest, 1.0 - 1e-5);
  // Five standard deviations of the estimate at this count.
  EXPECT_NEAR(4.0 * hits / kPoints, std::numbers::pi, 0.0082);
}

}  // namespace
