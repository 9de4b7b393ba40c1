/*
 * Checks the exact lines that the report writers send, using a ScriptedConsole that keeps them in
 * order. The header takes just the trial count, while the final report reads a state that AfterRun
 * fills from a chosen hit count, so no sampling is needed. Each report goes to a fresh console, so
 * an index into its lines names a line of that report.
 */
#include "montecarlo/reports.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "montecarlo/estimator_state.hpp"
#include "tests/scripted_console.hpp"

namespace {

using testing::ElementsAre;

TEST(Header, AnnouncesMethodTrialsAndKeys) {
  ScriptedConsole console;
  WriteHeader(console, kTrials);
  // A hex escape takes in every hex digit after it, so the literals are split before letters such
  // as b, c and e.
  EXPECT_THAT(console.lines, ElementsAre("Obliczanie warto\x9c"
                                         "ci Pi metod\xb9 Wolfa.",
                                         "Wykonywana liczba pr\xf3"
                                         "b: 10000000",
                                         "Naci\x9cnij Enter, je\xbf"
                                         "eli obliczenia trwaj\xb9 i chcesz pozna\xe6 stan oblicze\xf1.",
                                         "Naci\x9cnij Escape, je\xbf"
                                         "eli chcesz zakonczyc obliczenia.",
                                         ""));
}

EstimatorState AfterRun(std::int32_t hits) {
  EstimatorState state;
  state.hits = hits;
  state.estimate = static_cast<double>(hits) / static_cast<double>(state.trials) * 4.0;
  return state;
}

TEST(FinalReport, ErrorBelowPi) {
  ScriptedConsole console;
  // 7,853,981 hits of 10,000,000 give 4 * 0.7853981 = 3.1415924, which is 0.0000002536 below pi;
  // one more hit adds 0.0000004 and turns the error negative.
  WriteFinalReport(console, AfterRun(7'853'981));
  EXPECT_THAT(console.lines, ElementsAre("Rezultaty ko\xf1"
                                         "cowe:",
                                         "Liczba trafie\xf1: 7853981 (78.54%)", "Wynik oblicze\xf1: pi = 3.1415924000",
                                         "Dok\xb3"
                                         "adno\x9c\xe6: 0.0011209982",
                                         "B\xb3\xb9"
                                         "d oblicze\xf1: 0.0000002536"));
}

TEST(FinalReport, ErrorAbovePiKeepsItsSignAndWidth) {
  ScriptedConsole console;
  WriteFinalReport(console, AfterRun(7'853'982));
  ASSERT_EQ(console.lines.size(), 5U);
  EXPECT_EQ(console.lines[4],
            "B\xb3\xb9"
            "d oblicze\xf1: -0.0000001464");
}

TEST(FinalReport, HitShareIsNeverPadded) {
  // One hit is 0.00001%, which rounds to 0.00; the shares differ in length, so padding to a fixed
  // width would show.
  const std::vector<std::pair<std::int32_t, const char*>> cases = {
      {0, "Liczba trafie\xf1: 0 (0.00%)"},
      {1, "Liczba trafie\xf1: 1 (0.00%)"},
      {kTrials, "Liczba trafie\xf1: 10000000 (100.00%)"},
  };
  for (const auto& [hits, line] : cases) {
    ScriptedConsole console;
    WriteFinalReport(console, AfterRun(hits));
    ASSERT_EQ(console.lines.size(), 5U);
    EXPECT_EQ(console.lines[1], line);
  }
}

}  // namespace
