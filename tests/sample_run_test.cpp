#include "montecarlo/sample_run.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "montecarlo/eight_lanes.hpp"
#include "montecarlo/estimator_state.hpp"
#include "montecarlo/random.hpp"
#include "tests/every_route.hpp"
#include "tests/lane_model.hpp"
#include "tests/scripted_console.hpp"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Points: a hit at the corner, a miss whose squares sum to exactly 1.0 after
// rounding (on the circle counts as a miss), a hit, a clear miss.
const std::vector<double> kDraws = {0.0, 0.0, 0.6, 0.8, 0.5, 0.5, 0.99, 0.2};

class SampleRunTest : public testing::Test {
 protected:
  double Run(std::int32_t trials) {
    state.trials = trials;
    return SampleRun(console, random, state, trials);
  }

  ScriptedConsole console;
  ScriptedRandom random{kDraws};
  EstimatorState state;
};

TEST_F(SampleRunTest, CountsStrictlyInsideAndTestsKeysOncePerTrial) {
  state.hits = 99;  // a run starts counting from zero
  const double estimate = Run(8);
  EXPECT_EQ(state.hits, 4);  // two passes over the four points
  EXPECT_EQ(random.draws_made, 16);
  EXPECT_EQ(console.key_tests, 8);
  EXPECT_EQ(console.key_reads, 0);
  EXPECT_THAT(console.lines, IsEmpty());
  EXPECT_EQ(estimate, 2.0);
}

TEST_F(SampleRunTest, NoTrialsMeansNoDrawsAndNoKeyTests) {
  Run(0);
  EXPECT_EQ(random.draws_made, 0);
  EXPECT_EQ(console.key_tests, 0);
}

TEST_F(SampleRunTest, KeysTypedTogetherAreAnsweredOnePerTrial) {
  console.TypeAt(2, {13, 13, 13});
  Run(4);
  EXPECT_THAT(console.lines, ElementsAre("Zosta\xb3o wykonane 2 (50%) pr\xf3"
                                         "b.",
                                         "Wynik dotychczasowy: pi = 2.0000000000", "",
                                         "Zosta\xb3o wykonane 3 (75%) pr\xf3"
                                         "b.",
                                         "Wynik dotychczasowy: pi = 2.6666666667", "",
                                         "Zosta\xb3o wykonane 4 (100%) pr\xf3"
                                         "b.",
                                         "Wynik dotychczasowy: pi = 2.0000000000", ""));
}

TEST_F(SampleRunTest, ExtendedKeyCostsTwoTrialsAndWritesNothing) {
  console.TypeAt(2, {0, 72, 13});
  Run(4);
  EXPECT_EQ(console.key_reads, 3);
  EXPECT_THAT(console.lines, ElementsAre("Zosta\xb3o wykonane 4 (100%) pr\xf3"
                                         "b.",
                                         "Wynik dotychczasowy: pi = 2.0000000000", ""));
}

TEST_F(SampleRunTest, ExtendedKeyStartedOnTheLastTrialLeavesItsSecondCode) {
  console.TypeAt(4, {0, 72});
  Run(4);
  EXPECT_EQ(console.key_reads, 1);
  EXPECT_THAT(console.waiting, ElementsAre(72));
  EXPECT_THAT(console.lines, IsEmpty());
}

TEST_F(SampleRunTest, EscapeStopsTheRunAtThatTrial) {
  console.TypeAt(3, {27});
  try {
    Run(8);
    FAIL() << "the run went on after Escape";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 0);
  }
  EXPECT_EQ(console.key_tests, 3);
  EXPECT_THAT(console.lines,
              ElementsAre("Obliczenia zakonczono po wykonaniu 38% prob", "Wynik dotychczasowy: pi = 2.6666666667"));
}

// 70 trials: a whole draw and a short one. Keys at the first trial, in the
// middle of a group, at a group's last trial and the next one's first, at a
// draw's last trial and the next one's first, and at the last trial of the
// run (at the full count, 100%) are each answered after exactly that trial,
// which the report has counted.
TEST(SampleRunInDraws, KeysAreAnsweredAtTheirTrialsInAndAcrossDraws) {
  static_assert(kPointsPerDraw + 1 < 70);
  for (const int test : {1, 5, kLanes, kLanes + 1, kPointsPerDraw, kPointsPerDraw + 1, 70}) {
    ScriptedConsole keys;
    ScriptedRandom draws{kDraws};
    EstimatorState counted;
    counted.trials = 70;
    keys.TypeAt(test, {13});
    SampleRun(keys, draws, counted, 70);
    ASSERT_EQ(keys.lines.size(), 3U) << test;
    // No share of 70 trials lies halfway between two whole percents.
    std::array<char, 64> done{};
    (void)std::snprintf(done.data(), done.size(),
                        "Zosta\xb3o wykonane %d (%2.0f%%) pr\xf3"
                        "b.",
                        test, test * 100.0 / 70);
    EXPECT_EQ(keys.lines[0], done.data()) << test;
    // Four points repeat: hits at the first and third of each four.
    const int hits = (test + 3) / 4 + (test + 1) / 4;
    std::array<char, 32> so_far{};
    (void)std::snprintf(so_far.data(), so_far.size(), "%.10f", 4.0 * hits / test);
    EXPECT_EQ(keys.lines[1], std::string("Wynik dotychczasowy: pi = ") + so_far.data()) << test;
    EXPECT_EQ(keys.lines[2], "") << test;
    EXPECT_EQ(keys.key_tests, 70);
    EXPECT_EQ(draws.draws_made, 140);
    EXPECT_EQ(counted.hits, 35);
  }
}

class SampleRunOnEveryRoute : public EveryRoute {};

INSTANTIATE_TEST_SUITE_P(Routes, SampleRunOnEveryRoute, testing::ValuesIn(kRoutes), NameOfRoute);

// The hit count for the seed of a time of day, against a plain scalar model
// of the eight lanes written here: the same on every route and every
// machine the suite runs on, so the same time of day gives the same run
// (the seeds themselves are pinned in random_test.cpp). The counts end on a
// draw cut short (1, 63, 65, 100,003 trials) or on a whole one (64); every
// trial is tested for a key.
TEST_P(SampleRunOnEveryRoute, SameHitsAsAPlainModelOfTheLanes) {
  for (const std::int32_t count : {1, kPointsPerDraw - 1, kPointsPerDraw, kPointsPerDraw + 1, 100'003}) {
    for (const TimeOfDay time : {TimeOfDay{0, 0, 0, 0}, TimeOfDay{1, 2, 3, 4}, TimeOfDay{23, 59, 59, 99}}) {
      const std::uint64_t seed = SeedFromTimeOfDay(time);
      std::vector<Xoshiro256Plus> lanes = LaneModel(seed);
      std::int32_t model_hits = 0;
      for (std::int32_t trial = 0; trial < count; ++trial) {
        Xoshiro256Plus& lane = lanes[static_cast<std::size_t>(trial % kLanes)];
        const double x = lane.NextUniform();
        const double y = lane.NextUniform();
        model_hits += x * x + y * y < 1.0 ? 1 : 0;
      }
      ScriptedConsole console;
      EightLaneRandom random(seed, GetParam());
      EstimatorState state;
      state.trials = count;
      SampleRun(console, random, state, count);
      EXPECT_EQ(state.hits, model_hits) << count << " trials, seed " << seed;
      EXPECT_EQ(console.key_tests, count) << count << " trials, seed " << seed;
    }
  }
}

}  // namespace
