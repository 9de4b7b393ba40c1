#include <gtest/gtest.h>

#include "tests/program_runner.hpp"

namespace {

TEST(SeriesProgram, WritesItsThreeLinesAndEnds) {
  const Finished run = RunWithNoKeys(PI_SERIES_PATH);
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Liczba pi = 3.1415925581\r\n"
            "Dok\xb3"
            "adno\x9c\xe6: 0.0000001000\r\n"
            "B\xb3\xb9"
            "d: 0.0000000955\r\n");
}

}  // namespace
