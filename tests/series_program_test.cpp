#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/program_runner.hpp"
#include "tests/pty_session.hpp"
#include "tests/series_output.hpp"

namespace {

const std::string& kReport = kSeriesReport;

const std::string kAsciiReport =
    "Liczba pi = 3.1415925581\r\n"
    "Dokladnosc: 0.0000001000\r\n"
    "Blad: 0.0000000955\r\n";

TEST(SeriesProgram, WritesItsThreeLinesAndEnds) {
  const Finished run = RunWithNoKeys(PI_SERIES_PATH);
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kReport);
}

TEST(SeriesProgram, PipeGetsWindows1250InAUtf8Locale) {
  const Finished run = RunWithInput(PI_SERIES_PATH, -1, Launch("C.UTF-8"));
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(run.out, kReport);
}

struct LocaleCase {
  const char* name;
  const char* locale;
  std::string report;
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class SeriesShownByLocale : public testing::TestWithParam<LocaleCase> {};

// On a terminal the letters come in the locale's set, where it has them;
// where it has not, as their base letters.
TEST_P(SeriesShownByLocale, WritesTheReportInTheTerminalsSet) {
  if (std::string(GetParam().locale) == "C.UTF-8" && !CanShowUtf8()) {
    GTEST_SKIP() << "this system has no C.UTF-8 locale";
  }
  PtySession pty;
  pty.Start(PI_SERIES_PATH, -1, Launch(GetParam().locale));
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(run.out, GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(Locales, SeriesShownByLocale,
                         testing::Values(LocaleCase{"Utf8", "C.UTF-8",
                                                    "Liczba pi = 3.1415925581\r\n"
                                                    "Dok\xc5\x82"
                                                    "adno\xc5\x9b\xc4\x87: 0.0000001000\r\n"
                                                    "B\xc5\x82\xc4\x85"
                                                    "d: 0.0000000955\r\n"},
                                         LocaleCase{"C", "C", kAsciiReport},
                                         LocaleCase{"UnknownLocale", "xx_XX.NOSUCH", kAsciiReport}),
                         [](const testing::TestParamInfo<LocaleCase>& case_info) { return case_info.param.name; });

}  // namespace
