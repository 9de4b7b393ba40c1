#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/montecarlo_output.hpp"
#include "tests/pc_key_codes.hpp"
#include "tests/program_runner.hpp"
#include "tests/pty_session.hpp"

namespace {

class PcKeysTypedIntoTheProgram : public testing::TestWithParam<pc_keys::PcKeyCase> {};

// Typed on the terminal in key mode, while the program is held at its first
// line: the key's two codes cost trials 1 and 2, so an Enter right after it
// gives its report at trial 3, and the key itself no output.
TEST_P(PcKeysTypedIntoTheProgram, CostTwoTrialsAndNoOutput) {
  PtySession pty;
  const PtySession::InputState before = pty.Input();
  pty.BlockOutput();
  pty.Start(PI_MONTECARLO_PATH);
  pty.WaitForKeyMode();
  const std::string keys = GetParam().terminal + "\r";
  pty.Type(keys);
  pty.WaitForInputWaiting(static_cast<int>(keys.size()));
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::string rest = AfterHeader(run.out, Letters::kBase);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(rest, match, std::regex(ReportAt(3, true, Letters::kBase)))) << rest;
  ExpectFinalReport(match.suffix(), Letters::kBase);
  EXPECT_TRUE(SameSettings(pty.Input().settings, before.settings));
}

INSTANTIATE_TEST_SUITE_P(Keys, PcKeysTypedIntoTheProgram, testing::ValuesIn(pc_keys::kPcKeys),
                         [](const testing::TestParamInfo<pc_keys::PcKeyCase>& case_info) {
                           return case_info.param.name;
                         });

}  // namespace
