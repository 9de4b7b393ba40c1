#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/montecarlo_output.hpp"
#include "tests/pc_key_codes.hpp"
#include "tests/pc_key_reports.hpp"
#include "tests/program_runner.hpp"
#include "tests/pty_session.hpp"

namespace {

// Every key of the PC table typed on the terminal in key mode, each followed
// by Enter, in one run, while the program is held at its first line: each
// key costs its two trials and gives no output. The terminal comes back as
// it was.
TEST(PcKeysTypedIntoTheProgram, CostTwoTrialsEachAndNoOutput) {
  PtySession pty;
  const PtySession::InputState before = pty.Input();
  pty.BlockOutput();
  pty.Start(PI_MONTECARLO_PATH);
  pty.WaitForKeyMode();
  std::string keys;
  for (const pc_keys::PcKeyCase& key : pc_keys::kPcKeys) {
    keys += key.terminal + "\r";
  }
  pty.Type(keys);
  pty.WaitForInputWaiting(static_cast<int>(keys.size()));
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::optional<std::string> rest = AfterTheReportOfEachPcKey(
      AfterHeader(run.out, Letters::kBase), [](int trial) { return ReportAt(trial, false, Letters::kBase); });
  if (rest) {
    ExpectFinalReport(*rest, Letters::kBase);
  }
  EXPECT_TRUE(SameSettings(pty.Input().settings, before.settings));
}

}  // namespace
