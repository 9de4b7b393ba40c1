#include <gtest/gtest.h>

#include <string>

#include "tests/built_locale.hpp"
#include "tests/can_convert.hpp"
#include "tests/program_runner.hpp"
#include "tests/pty_session.hpp"
#include "tests/series_output.hpp"

namespace {

const std::string& kReport = kSeriesReport;

TEST(SeriesProgram, WritesItsThreeLinesAndEnds) {
  const Finished run = RunWithNoKeys(PI_SERIES_PATH);
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kReport);
}

// A multibyte set that is not UTF-8, in which each Polish letter takes three
// bytes (JIS X 0212 in EUC-JP): the letters as that set spells them.
TEST(SeriesProgram, OnAnEucJpTerminalShowsTheLettersAsThatSetSpellsThem) {
  if (!CanConvert("UTF-8", "EUC-JP")) {
    GTEST_SKIP() << "this C library has no converter to EUC-JP";
  }
  const BuiltLocale locale("ja_JP.EUC-JP", "ja_JP", "EUC-JP");
  if (!locale.failure().empty()) {
    GTEST_SKIP() << locale.failure();
  }
  PtySession pty;
  pty.Start(PI_SERIES_PATH, -1, Launch("ja_JP.EUC-JP").WithLocalesIn(locale.folder()));
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(run.out,
            "Liczba pi = 3.1415925581\r\n"
            "Dok\x8f\xa9\xc8"               // ł
            "adno\x8f\xab\xdc\x8f\xab\xab"  // ść
            ": 0.0000001000\r\n"
            "B\x8f\xa9\xc8\x8f\xab\xa8"  // łą
            "d: 0.0000000955\r\n");
}

}  // namespace
