#include "montecarlo/sample_run.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/clock.hpp"
#include "montecarlo/estimator_state.hpp"
#include "montecarlo/random.hpp"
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

TEST_F(SampleRunTest, KeyAfterTheLastTrialIsAnsweredAtFullCount) {
  console.TypeAt(4, {13});
  Run(4);
  EXPECT_THAT(console.lines, ElementsAre("Zosta\xb3o wykonane 4 (100%) pr\xf3"
                                         "b.",
                                         "Wynik dotychczasowy: pi = 2.0000000000", ""));
}

TEST_F(SampleRunTest, StatusReportSeesTheTrialJustCounted) {
  console.TypeAt(1, {13});
  Run(4);
  EXPECT_THAT(console.lines, ElementsAre("Zosta\xb3o wykonane 1 (25%) pr\xf3"
                                         "b.",
                                         "Wynik dotychczasowy: pi = 4.0000000000", ""));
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

TEST(SampleRunWithGenerator, SameTimeOfDayGivesTheSameRun) {
  const TimeOfDay time{13, 45, 7, 42};
  auto run = [&time] {
    ScriptedConsole console;
    Xoshiro256Plus random(SeedFromTimeOfDay(time));
    EstimatorState state;
    const double estimate = SampleRun(console, random, state, 100'000);
    return std::pair{state.hits, estimate};
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
