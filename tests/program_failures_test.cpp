/*
 * Runs the real programs as child processes and checks how they end when standard output fails or
 * a break arrives. The first suite pairs each program with each kind of failed write and compares
 * exit status and error text. The second holds a program inside a write on a full pipe, so that
 * the signal lands at a known point.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <tuple>

#include "tests/program_runner.hpp"
#include "tests/programs.hpp"

namespace {

class FailedWriteTest : public testing::TestWithParam<std::tuple<Program, FailedWrite>> {};

TEST_P(FailedWriteTest, NamesTheReasonAndExitsWithTheErrorNumber) {
  const auto& [program, c] = GetParam();
  const Finished run = RunWithFailingOutput(program.path, -1, c);
  EXPECT_EQ(run.status, ExitedWith(c.status));
  EXPECT_EQ(run.err, std::string(program.name) + ": cannot write to standard output: " + c.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(Outputs, FailedWriteTest,
                         testing::Combine(testing::Values(kMontecarlo, kSeries), testing::ValuesIn(kFailedWrites)),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param).name) + "_" +
                                  std::get<1>(case_info.param).name;
                         });

class BreakKeyTest : public testing::TestWithParam<Program> {};

// The first line waits in a full pipe, the break handler in place before it:
// the break comes while that line is being written, and takes effect once
// it is out.
TEST_P(BreakKeyTest, TakesEffectAfterTheLineBeingWritten) {
  FullPipe out;
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t pid = Spawn(GetParam().path, null, out.write_end, STDERR_FILENO);
  close(null);
  WaitUntilBlockedInAWrite(pid);
  ASSERT_EQ(kill(pid, SIGINT), 0);
  // Draining must come before WaitFor: until the pipe is read the program stays blocked in its
  // write and cannot act on the break.
  EXPECT_EQ(out.DrainAfterFiller(), GetParam().first_line + "^C\r\n");
  EXPECT_EQ(WaitFor(pid), ExitedWith(255));
}

INSTANTIATE_TEST_SUITE_P(Programs, BreakKeyTest, testing::Values(kMontecarlo, kSeries),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
