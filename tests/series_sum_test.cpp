#include "series/series_sum.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "series/estimate.hpp"
#include "series/report.hpp"
#include "series/sum_by_runs.hpp"
#include "tests/plain_series_sum.hpp"
#include "tests/scripted_console.hpp"

namespace {

using testing::ElementsAre;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Sizes around the block length, where the runs begin, the real one, where
// the sum stops changing (the terms fall below half a unit), and the largest.
TEST(SeriesSum, SameBitsAsThePlainLoopAtEveryBoundary) {
  for (const std::int32_t n :
       {-5, 0, 1, 2, 3, 255, 256, 257, 258, 511, 512, 513, 100'000, kSeriesRunsFrom - 2, kSeriesRunsFrom - 1,
        kSeriesRunsFrom, kSeriesRunsFrom + 1, kSeriesRunsFrom + 2, 10'000'000}) {
    EXPECT_EQ(Bits(SeriesSum(n)), Bits(PlainSeriesSum(n))) << n;
  }
  // The last term that still adds a unit is the 94,906,265th.
  const double settled = PlainSeriesSum(94'906'265);
  EXPECT_NE(Bits(PlainSeriesSum(94'906'264)), Bits(settled));
  EXPECT_EQ(Bits(PlainSeriesSum(100'000'000)), Bits(settled));
  for (const std::int32_t n : {94'906'264, 94'906'265, 94'906'266, std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ(Bits(SeriesSum(n)), Bits(n < 94'906'265 ? PlainSeriesSum(n) : settled)) << n;
  }
}

// A spread of sizes up to 10⁸, against one pass of the plain loop that
// notes its sum at each of them.
TEST(SeriesSum, SameBitsAsThePlainLoopForASpreadOfSizes) {
  std::mt19937 random(20261222);  // NOLINT(cert-msc32-c,cert-msc51-cpp): a fixed seed, so a failure repeats
  std::uniform_int_distribution<std::int32_t> size(2, 100'000'000);
  std::vector<std::int32_t> sizes(200);
  for (std::int32_t& n : sizes) {
    n = size(random);
  }
  std::sort(sizes.begin(), sizes.end());
  double sum = 1.0;
  std::int32_t i = 2;
  for (const std::int32_t n : sizes) {
    for (; i <= n; ++i) {
      sum = sum + 1.0 / i / i;
    }
    EXPECT_EQ(Bits(SeriesSum(n)), Bits(sum)) << n;
  }
}

// Terms rounded to the 2⁻⁵³ grid are ties about half the time: each must be
// rounded to the even sum, as the plain loop rounds it.
TEST(SumByRuns, TiesRoundAsThePlainLoopRoundsThem) {
  const auto on_the_grid = [](std::int32_t i) { return std::nearbyint(SeriesTerm(i) * 0x1p53) * 0x1p-53; };
  for (const std::int32_t first : {2, 1000, kSeriesRunsFrom}) {
    double plain = 1.0;
    for (std::int32_t i = 2; i < first; ++i) {
      plain = plain + on_the_grid(i);
    }
    const double sum = plain;
    int ties = 0;
    for (std::int32_t i = first; i <= 2'000'000; ++i) {
      plain = plain + on_the_grid(i);
      const double u = on_the_grid(i) * 0x1p52;
      ties += u - std::floor(u) == 0.5 ? 1 : 0;
    }
    EXPECT_GT(ties, 1000) << first;
    EXPECT_EQ(Bits(SumByRuns(sum, first, 2'000'000, on_the_grid)), Bits(plain)) << first;
  }
}

TEST(SeriesSum, OneTermLeavesTheStartingValue) {
  EXPECT_EQ(SeriesSum(1), 1.0);
  ScriptedConsole console;
  WriteSeriesReport(console, 1, EstimateFromSum(SeriesSum(1)));
  ASSERT_FALSE(console.lines.empty());
  EXPECT_EQ(console.lines[0], "Liczba pi = 2.4494897428");
}

// √(6·S) taken in double would differ in the last bit for these N: the
// product and the root are made at extended precision, then rounded.
TEST(SeriesEstimate, RootIsTakenAtExtendedPrecision) {
  struct KnownRoot {
    std::int32_t n;
    std::uint64_t bits;
  };
  for (const KnownRoot known : {KnownRoot{3, 0x4006dca5c20aa6b6U}, KnownRoot{5, 0x4007b5049c6aa262U},
                                KnownRoot{6, 0x4007ee56ccb7bd96U}, KnownRoot{13, 0x40088f83ad344a97U}}) {
    const double sum = PlainSeriesSum(known.n);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(EstimateFromSum(sum)), known.bits) << known.n;
    EXPECT_NE(std::bit_cast<std::uint64_t>(std::sqrt(6.0 * sum)), known.bits) << known.n;
  }
}

TEST(SeriesReport, TenMillionTerms) {
  ScriptedConsole console;
  WriteSeriesReport(console, 10'000'000, EstimateFromSum(SeriesSum(10'000'000)));
  EXPECT_THAT(console.lines, ElementsAre("Liczba pi = 3.1415925581",
                                         "Dok\xb3"
                                         "adno\x9c\xe6: 0.0000001000",
                                         "B\xb3\xb9"
                                         "d: 0.0000000955"));
}

TEST(SeriesReport, ErrorAbovePiKeepsItsSign) {
  ScriptedConsole console;
  WriteSeriesReport(console, 10'000'000, 3.1415927536);
  ASSERT_EQ(console.lines.size(), 3U);
  EXPECT_EQ(console.lines[2],
            "B\xb3\xb9"
            "d: -0.0000001000");
}

}  // namespace
