#include "series/series_sum.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "common/lanes.hpp"
#include "common/processor.hpp"
#include "series/any_lane_of_four.hpp"
#include "series/estimate.hpp"
#include "series/plain_series_sum.hpp"
#include "series/report.hpp"
#include "series/series_term.hpp"
#include "series/sum_by_runs.hpp"
#include "series/sum_in_grid_units.hpp"
#include "tests/every_route.hpp"
#include "tests/scripted_console.hpp"

namespace {

using testing::ElementsAre;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

class SumOnEveryRoute : public EveryRoute {};

INSTANTIATE_TEST_SUITE_P(Routes, SumOnEveryRoute, testing::ValuesIn(kRoutes), NameOfRoute);

// Sizes around the blocks' edges (the blocks start at term 2), where the
// runs begin, the real one, where the sum stops changing (the terms fall
// below half a unit), and the largest: in order, against one pass of the
// plain loop that notes its sum at each.
TEST_P(SumOnEveryRoute, SameBitsAsThePlainLoopAtEveryBoundary) {
  double plain = 1.0;
  std::int32_t i = 2;
  const auto plain_sum = [&plain, &i](std::int32_t n) {
    for (; i <= n; ++i) {
      plain = plain + 1.0 / i / i;
    }
    return plain;
  };
  for (const std::int32_t n : {-5,
                               0,
                               1,
                               2,
                               3,
                               kGridBlock,
                               kGridBlock + 1,
                               kGridBlock + 2,
                               2 * kGridBlock,
                               2 * kGridBlock + 1,
                               2 * kGridBlock + 2,
                               100'000,
                               kSeriesRunsFrom - 3,
                               kSeriesRunsFrom - 2,
                               kSeriesRunsFrom - 1,
                               kSeriesRunsFrom,
                               kSeriesRunsFrom + 1,
                               kSeriesRunsFrom + 2,
                               kSeriesRunsFrom + 3,
                               10'000'000,
                               94'906'264}) {
    EXPECT_EQ(Bits(SeriesSumOnRoute(GetParam(), n)), Bits(plain_sum(n))) << n;
  }
  // The last term that still adds a unit is the 94,906,265th.
  const double before_settled = plain;
  const double settled = plain_sum(94'906'265);
  EXPECT_NE(Bits(before_settled), Bits(settled));
  EXPECT_EQ(Bits(plain_sum(100'000'000)), Bits(settled));
  for (const std::int32_t n : {94'906'265, 94'906'266, std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ(Bits(SeriesSumOnRoute(GetParam(), n)), Bits(settled)) << n;
  }
}

// A spread of sizes up to 10⁸, against one pass of the plain loop that
// notes its sum at each of them.
TEST_P(SumOnEveryRoute, SameBitsAsThePlainLoopForASpreadOfSizes) {
  std::mt19937 random(20261222);  // NOLINT(cert-msc32-c): a fixed seed, so a failure repeats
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
    EXPECT_EQ(Bits(SeriesSumOnRoute(GetParam(), n)), Bits(sum)) << n;
  }
}

// The fused term against two divisions (Term 1 and 2 of
// series/series_term.hpp), at every index the program can meet where the
// build is asked for the exhaustive check (PI_EXHAUSTIVE_TESTS),
// in slices that run side by side; in every other build at a sample that
// still checks its own code: a prime stride through the whole range, both
// ends of it, and the indices about each power of two, where q's exponent
// steps.
constexpr std::int64_t kLastIndex = std::int64_t{1} << 31;

[[gnu::always_inline]] inline std::int64_t TermsThatDiffer(std::uint32_t from, std::uint32_t to, std::uint32_t step) {
  std::int64_t differ = 0;
  // An unsigned 32-bit index converts to double in vector registers.
  for (std::uint32_t i = from; i <= to; i += step) {
    const auto x = static_cast<double>(i);
    differ += static_cast<std::int64_t>(SeriesTermByFma(x) != SeriesTerm(x));
  }
  return differ;
}

#if defined(__x86_64__)
[[gnu::target("avx2,fma")]] std::int64_t TermsThatDifferWithFma(std::uint32_t from, std::uint32_t to,
                                                                std::uint32_t step) {
  return TermsThatDiffer(from, to, step);
}
#endif

// The program takes the fused term only where the fused step is an
// instruction.
bool FusedMultiplyAddHere() {
#if defined(__x86_64__)
  return ProcessorRuns(Route::kAvx2);
#elif defined(FP_FAST_FMA)
  return true;
#else
  return false;
#endif
}

std::int64_t FusedTermsThatDiffer(std::uint32_t from, std::uint32_t to, std::uint32_t step = 1) {
#if defined(__x86_64__)
  return TermsThatDifferWithFma(from, to, step);
#else
  return TermsThatDiffer(from, to, step);
#endif
}

#if PI_EXHAUSTIVE_TESTS
constexpr int kSlices = 8;

class FusedTermSlice : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(SeriesTermByFma, FusedTermSlice, testing::Range(0, kSlices));

TEST_P(FusedTermSlice, EqualsTwoDivisionsAtEveryIndex) {
  if (!FusedMultiplyAddHere()) {
    GTEST_SKIP() << "no fused multiply-add instruction here";
  }
  const std::int64_t length = (kLastIndex - 1) / kSlices + 1;
  const auto from = static_cast<std::uint32_t>(2 + GetParam() * length);
  const auto to = static_cast<std::uint32_t>(std::min(kLastIndex, 1 + (GetParam() + 1) * length));
  EXPECT_EQ(FusedTermsThatDiffer(from, to), 0) << from << " ... " << to;
}
#else
TEST(SeriesTermByFma, EqualsTwoDivisionsAtASampleOfIndices) {
  if (!FusedMultiplyAddHere()) {
    GTEST_SKIP() << "no fused multiply-add instruction here";
  }
  constexpr auto kLast = static_cast<std::uint32_t>(kLastIndex);
  constexpr std::uint32_t kEnd = 1U << 16;
  EXPECT_EQ(FusedTermsThatDiffer(2, kLast, 401), 0) << "every 401st index";
  EXPECT_EQ(FusedTermsThatDiffer(2, kEnd), 0) << "the first indices";
  EXPECT_EQ(FusedTermsThatDiffer(kLast - kEnd, kLast), 0) << "the last indices";
  for (std::uint32_t power = 2 * kEnd; power < kLast; power *= 2) {
    EXPECT_EQ(FusedTermsThatDiffer(power - 64, power + 64), 0) << power;
  }
}
#endif

// The sum's parts, with terms of the tests' own, on each route's lanes.
template <typename Term>
double HeadPlain(double sum, std::int32_t first, std::int32_t last, Term term) {
  return SumInGridUnits<TwoWide::Doubles>(sum, first, last, term);
}

template <typename Term>
double RunsPlain(double sum, std::int32_t first, std::int32_t last, Term term) {
  return SumByRuns<TwoWide::Doubles>(sum, first, last, term);
}

#if defined(__x86_64__)
template <typename Term>
[[gnu::target("avx2,fma")]] double HeadAvx2(double sum, std::int32_t first, std::int32_t last, Term term) {
  return SumInGridUnits<FourWide::Doubles>(sum, first, last, term, AnyLaneOfFour{});
}

template <typename Term>
[[gnu::target("avx2,fma")]] double RunsAvx2(double sum, std::int32_t first, std::int32_t last, Term term) {
  return SumByRuns<FourWide::Doubles>(sum, first, last, term, AnyLaneOfFour{});
}

template <typename Term>
[[gnu::target("avx512f,avx512dq,avx512vl")]] double HeadAvx512(double sum, std::int32_t first, std::int32_t last,
                                                               Term term) {
  return SumInGridUnits<EightWide::Doubles>(sum, first, last, term, AnyLaneOfFour{});
}
#endif

// part(sum, first, last, term) on every route this processor runs: the
// AVX-512 route's runs are the AVX2 route's.
template <typename Check>
void OnEveryRoute(Check check) {
  check(
      "baseline",
      [](double sum, std::int32_t first, std::int32_t last, auto term) { return HeadPlain(sum, first, last, term); },
      [](double sum, std::int32_t first, std::int32_t last, auto term) { return RunsPlain(sum, first, last, term); });
#if defined(__x86_64__)
  if (ProcessorRuns(Route::kAvx2)) {
    check(
        "avx2",
        [](double sum, std::int32_t first, std::int32_t last, auto term) { return HeadAvx2(sum, first, last, term); },
        [](double sum, std::int32_t first, std::int32_t last, auto term) { return RunsAvx2(sum, first, last, term); });
  }
  if (ProcessorRuns(Route::kAvx512)) {
    check(
        "avx512",
        [](double sum, std::int32_t first, std::int32_t last, auto term) { return HeadAvx512(sum, first, last, term); },
        [](double sum, std::int32_t first, std::int32_t last, auto term) { return RunsAvx2(sum, first, last, term); });
  }
#endif
}

template <typename Term>
double PlainLoop(double sum, std::int32_t first, std::int32_t last, Term term) {
  for (std::int32_t i = first; i <= last; ++i) {
    sum = sum + term(static_cast<double>(i));
  }
  return sum;
}

// Terms rounded to the 2⁻⁵³ grid: ties about half the time.
// Inlined, as every helper of the lanes is (common/lanes.hpp).
const auto kOnTheHalfGrid = [](auto i) __attribute__((always_inline)) {
  return EachLane(i, [](double x) { return std::nearbyint(SeriesTerm(x) * 0x1p53) * 0x1p-53; });
};

// The series' terms, but a tie at index j: its units rounded, less a half.
// The terms still do not grow where j ends a run (or before the runs).
auto TieAt(std::int32_t j) {
  return [j](auto i) __attribute__((always_inline)) {
    return EachLane(i, [j](double x) {
      const double t = SeriesTerm(x);
      return x == j ? (std::nearbyint(t * 0x1p52) - 0.5) * 0x1p-52 : t;
    });
  };
}

// The last index whose term lies above v − ½ units: where a run ends.
std::int32_t RunEnd(double v) {
  const auto above = [v](double i) { return SeriesTerm(i) * 0x1p52 > v - 0.5; };
  auto end = std::floor(std::sqrt(0x1p52 / (v - 0.5)));
  while (above(end + 1)) {
    ++end;
  }
  while (!above(end)) {
    --end;
  }
  return static_cast<std::int32_t>(end);
}

// The sum just before the first term, as the plain loop has it, and the one
// a unit above: the tie then rounds the other way.
std::vector<double> SumsOfBothParities(std::int32_t first) {
  const double sum = PlainSeriesSum(first - 1);
  return {sum, sum + 0x1p-52};
}

// Ties everywhere, so every block goes in order: Grid 2 and 4 of
// series/sum_in_grid_units.hpp.
TEST(SumInGridUnits, TiesRoundAsThePlainLoopRoundsThem) {
  OnEveryRoute([](const char* route, auto head, auto /*runs*/) {
    EXPECT_EQ(Bits(head(1.0, 2, 5'000, kOnTheHalfGrid)), Bits(PlainLoop(1.0, 2, 5'000, kOnTheHalfGrid))) << route;
  });
}

// One tie: its block, and only its block, goes in order (Grid 4); the others
// are added side by side (Grid 3). The blocks start at term 2 and the tail
// after the last whole block is added in order.
TEST(SumInGridUnits, ABlockWithATieGoesInOrder) {
  constexpr std::int32_t kLast = 2 + 3 * kGridBlock + 100;
  OnEveryRoute([](const char* route, auto head, auto /*runs*/) {
    for (const std::int32_t j : {2, 300, kGridBlock + 1, kGridBlock + 2, 2 * kGridBlock + 1, kLast - 50, kLast}) {
      for (const double sum : SumsOfBothParities(2)) {
        EXPECT_EQ(Bits(head(sum, 2, kLast, TieAt(j))), Bits(PlainLoop(sum, 2, kLast, TieAt(j)))) << route << " " << j;
      }
    }
  });
}

// What SumByRuns promises: the plain loop's bits from any first term, the
// terms counted by value (Runs 1 and 2 of series/sum_by_runs.hpp).
TEST(SumByRuns, SameBitsAsThePlainLoopFromAnyFirstTerm) {
  struct Terms {
    std::int32_t first;
    std::int32_t last;
  };
  OnEveryRoute([](const char* route, auto /*head*/, auto runs) {
    for (const Terms terms :
         {Terms{2, 2}, Terms{2, 3}, Terms{2, 100'000}, Terms{1'000, 2'000'000},
          Terms{kSeriesRunsFrom, kSeriesRunsFrom + 1}, Terms{kSeriesRunsFrom, 3'000'000}, Terms{1'000'000, 1'000'005},
          Terms{5'000'000, 20'000'000}, Terms{94'000'000, 100'000'000}, Terms{10, 5}}) {
      const double sum = PlainSeriesSum(terms.first - 1);
      EXPECT_EQ(Bits(runs(sum, terms.first, terms.last, SeriesTerm)),
                Bits(PlainLoop(sum, terms.first, terms.last, SeriesTerm)))
          << route << " " << terms.first << " ... " << terms.last;
    }
  });
}

// Terms shifted three places: every estimate of an end is off, and each is
// settled a step at a time (Runs 3).
TEST(SumByRuns, EndsOfAnotherShapeAreSettledStepByStep) {
  const auto shifted = [](auto i) __attribute__((always_inline)) { return SeriesTerm(i + 3.0); };
  OnEveryRoute([&shifted](const char* route, auto /*head*/, auto runs) {
    const double sum = PlainLoop(1.0, 2, kSeriesRunsFrom - 1, shifted);
    EXPECT_EQ(Bits(runs(sum, kSeriesRunsFrom, 3'000'000, shifted)),
              Bits(PlainLoop(sum, kSeriesRunsFrom, 3'000'000, shifted)))
        << route;
  });
}

// Ties everywhere: the terms in order, each tie rounded to the even sum
// (Runs 5).
TEST(SumByRuns, TiesRoundAsThePlainLoopRoundsThem) {
  OnEveryRoute([](const char* route, auto /*head*/, auto runs) {
    for (const std::int32_t first : {2, 1000, kSeriesRunsFrom}) {
      const double sum = PlainLoop(1.0, 2, first - 1, kOnTheHalfGrid);
      EXPECT_EQ(Bits(runs(sum, first, 2'000'000, kOnTheHalfGrid)),
                Bits(PlainLoop(sum, first, 2'000'000, kOnTheHalfGrid)))
          << route << " " << first;
    }
  });
}

// A single tie where a run ends, first, inside or last: the values counted
// side by side find it just past the run's end (Runs 4) and send the sum in
// order (Runs 5).
TEST(SumByRuns, ATieSendsTheSumInOrder) {
  const std::int32_t inside = RunEnd(1'000.0);
  const std::int32_t early = RunEnd(5'000.0);
  struct Tie {
    std::int32_t first;
    std::int32_t at;
    std::int32_t last;
  };
  OnEveryRoute([&](const char* route, auto /*head*/, auto runs) {
    for (const Tie tie : {Tie{kSeriesRunsFrom, inside, 3'000'000}, Tie{early, early, 3'000'000},
                          Tie{kSeriesRunsFrom, inside, inside}}) {
      for (const double sum : SumsOfBothParities(tie.first)) {
        EXPECT_EQ(Bits(runs(sum, tie.first, tie.last, TieAt(tie.at))),
                  Bits(PlainLoop(sum, tie.first, tie.last, TieAt(tie.at))))
            << route << " " << tie.first << " " << tie.at << " " << tie.last;
      }
    }
  });
}

// What the arguments rest on, broken: a Debug build stops where it breaks.
TEST(SumPreconditionsDeathTest, ABrokenOneStopsADebugBuild) {
#if defined(NDEBUG)
  GTEST_SKIP() << "asserts are compiled out of this build";
#else
  const auto growing = [](auto i) __attribute__((always_inline)) { return i * 0x1p-40; };
  const auto one = [](auto i) __attribute__((always_inline)) { return i * 0.0 + 1.0; };
  const auto negative = [](auto i) __attribute__((always_inline)) { return i * 0.0 - 0x1p-60; };
  const char* const sum_in_range = "`1\\.0 <= sum && sum < 2\\.0'";
  EXPECT_DEATH(HeadPlain(2.0, 2, 5'000, SeriesTerm), sum_in_range) << "a sum of 2";
  EXPECT_DEATH(HeadPlain(0.5, 2, 5'000, SeriesTerm), sum_in_range) << "a sum below 1";
  EXPECT_DEATH(HeadPlain(1.0, 2, 5'000, one), "any_lane") << "a term of 1";
  EXPECT_DEATH(HeadPlain(1.0, 2, 5'000, negative), "any_lane") << "a negative term";
  EXPECT_DEATH(HeadPlain(1.9, 2, 5'000, SeriesTerm), "`sum < 2\\.0'") << "a sum that reaches 2";
  EXPECT_DEATH(RunsPlain(0.5, 2, 5'000, SeriesTerm), sum_in_range) << "a sum below 1";
  EXPECT_DEATH(RunsPlain(1.0, 2, 5'000, growing), "`units\\(from\\) >= units\\(to\\)") << "growing terms";
  EXPECT_DEATH(RunsPlain(1.99, 2, 5'000, SeriesTerm), "`sum \\+ s \\* 0x1p-52 < 2\\.0'") << "a sum that reaches 2";
#endif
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
