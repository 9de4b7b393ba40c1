/*
 * Checks what a key pressed during the sampling does to the console's lines and to the running
 * estimate. Enter reports and returns, Escape writes a summary and ends the program, seen here as
 * a ProgramEnded exception, and the other keys tried are read and change nothing. Each test goes
 * through Press, which scripts one key on the fixture's console and then hands it to HandleKey.
 */
#include "montecarlo/handle_key.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "montecarlo/estimator_state.hpp"
#include "tests/scripted_console.hpp"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HandleKeyTest : public testing::Test {
 protected:
  // Scripts the key for the next KeyWaiting call, counting on from those already made, so a test
  // can press several keys in turn. HandleKey runs only after the console has reported the key.
  void Press(std::uint8_t key, std::int32_t i, std::int32_t hits) {
    console.TypeAt(console.key_tests + 1, {key});
    ASSERT_TRUE(console.KeyWaiting());
    HandleKey(console, state, kTrials, i, hits);
  }

  ScriptedConsole console;
  EstimatorState state;
};

TEST_F(HandleKeyTest, EnterWritesStatusReportAndReturns) {
  Press(13, 1'234'567, 969'621);
  EXPECT_THAT(console.lines, ElementsAre("Zosta\xb3o wykonane 1234567 (12%) pr\xf3"
                                         "b.",
                                         "Wynik dotychczasowy: pi = 3.1415743333", ""));
  // The estimate is four times the share of hits: 4 * 969621 / 1234567, about 3.14157.
  EXPECT_DOUBLE_EQ(state.estimate, 969'621.0 * 4 / 1'234'567);
}

TEST_F(HandleKeyTest, EscapeWritesSummaryAndEndsWithStatusZero) {
  try {
    Press(27, 2'500'000, 1'963'495);
    // Reached only when no exception came, so a plain return after Escape fails the test.
    FAIL() << "HandleKey returned after Escape";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 0);
  }
  EXPECT_THAT(console.lines,
              ElementsAre("Obliczenia zakonczono po wykonaniu 25% prob", "Wynik dotychczasowy: pi = 3.1415920000"));
  EXPECT_DOUBLE_EQ(state.estimate, 3.141592);
}

TEST_F(HandleKeyTest, ProgressFieldIsTwoWideRoundedAndNeverCut) {
  // The percentage is of 10000000 trials. 1049999 is 10.49999% and rounds to 10, while 1050001 is
  // 10.50001% and rounds to 11.
  const std::vector<std::pair<std::int32_t, const char*>> cases = {
      {1,
       "Zosta\xb3o wykonane 1 ( 0%) pr\xf3"
       "b."},
      {500'000,
       "Zosta\xb3o wykonane 500000 ( 5%) pr\xf3"
       "b."},
      {1'049'999,
       "Zosta\xb3o wykonane 1049999 (10%) pr\xf3"
       "b."},
      {1'050'001,
       "Zosta\xb3o wykonane 1050001 (11%) pr\xf3"
       "b."},
      {10'000'000,
       "Zosta\xb3o wykonane 10000000 (100%) pr\xf3"
       "b."},
  };
  for (const auto& [i, line] : cases) {
    console.lines.clear();
    // The hits equal the trials because only the first line, which does not show the estimate, is
    // compared.
    Press(13, i, i);
    ASSERT_FALSE(console.lines.empty());
    EXPECT_EQ(console.lines.front(), line);
  }
}

TEST_F(HandleKeyTest, OtherKeysAreReadAndIgnored) {
  // A value no key here would produce, so any write to the estimate shows.
  state.estimate = 1.5;
  // Ctrl+C, the 0 of an extended key, a scan code, Enter's LF cousin, a letter.
  const std::vector<std::uint8_t> keys = {3, 0, 72, 10, 'q', 255};
  for (const std::uint8_t key : keys) {
    // Starts the count afresh, so the check below sees exactly one read for this key.
    console.key_reads = 0;
    Press(key, 100, 80);
    EXPECT_EQ(console.key_reads, 1) << int{key};
  }
  EXPECT_THAT(console.lines, IsEmpty());
  EXPECT_EQ(state.estimate, 1.5);
}

}  // namespace
