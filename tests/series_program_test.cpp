/*
 * Runs the built series program with no keys and compares its exit status, error output and whole
 * report exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/program_runner.hpp"
#include "tests/series_output.hpp"

namespace {

const std::string& kReport = kSeriesReport;

TEST(SeriesProgram, WritesItsThreeLinesAndEnds) {
  const Finished run = RunWithNoKeys(PI_SERIES_PATH);
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kReport);
}

}  // namespace
