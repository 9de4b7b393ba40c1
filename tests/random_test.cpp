#include "montecarlo/random.hpp"

#include <gtest/gtest.h>

#include <cstdint>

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

// Another seed, that of 01:02:03.04, by the same published algorithms: a
// generator that lost part of its seed, or mixed it wrongly, draws otherwise
// here, while seed 0 may not show it.
TEST(Xoshiro256Plus, KnownAnswerFromTheSeedOfATimeOfDay) {
  Xoshiro256Plus random(SeedFromTimeOfDay({1, 2, 3, 4}));
  EXPECT_EQ(random.NextUniform(), 0.27915944006614923);
  EXPECT_EQ(random.NextUniform(), 0.659469143849538);
  EXPECT_EQ(random.NextUniform(), 0.2538105588752855);
  EXPECT_EQ(random.NextUniform(), 0.6328360197949414);
}

}  // namespace
