#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <tuple>

#include "tests/built_locale.hpp"
#include "tests/program_runner.hpp"
#include "tests/programs.hpp"
#include "tests/pty_session.hpp"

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

// Where the C library keeps its Polish messages: without them the reason
// would be English whatever locale the program chose.
const char* const kPolishMessages = "/usr/share/locale/pl/LC_MESSAGES/libc.mo";

// The locale chooses only the character set: the reason stays the system's
// English one whatever the user's language, as the Output section of the
// README shows. Standard input a terminal, so that the locale is read.
TEST(FailedWriteInAPolishLocale, NamesTheReasonInEnglish) {
  if (!std::filesystem::exists(kPolishMessages)) {
    GTEST_SKIP() << "no " << kPolishMessages << " (Debian's package libc-l10n)";
  }
  const BuiltLocale locale("pl_PL.UTF-8", "pl_PL", "UTF-8");
  if (!locale.failure().empty()) {
    GTEST_SKIP() << locale.failure();
  }
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  Check(full >= 0, "opening /dev/full");
  PtySession pty;
  pty.Start(PI_MONTECARLO_PATH, full, Launch("pl_PL.UTF-8").WithLocalesIn(locale.folder()));
  close(full);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(ENOSPC));
  EXPECT_EQ(run.out, "pi_montecarlo: cannot write to standard output: No space left on device\n");
}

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
