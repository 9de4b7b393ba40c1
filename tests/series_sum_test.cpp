#include "series/series_sum.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "series/estimate.hpp"
#include "series/report.hpp"
#include "tests/plain_series_sum.hpp"
#include "tests/scripted_console.hpp"

namespace {

using testing::ElementsAre;

// Sizes around the block length, and the real one.
TEST(SeriesSum, SameBitsAsThePlainLoop) {
  for (const std::int32_t n : {-5, 0, 1, 2, 3, 255, 256, 257, 258, 511, 512, 513, 100'000, 10'000'000}) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(SeriesSum(n)), std::bit_cast<std::uint64_t>(PlainSeriesSum(n))) << n;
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
