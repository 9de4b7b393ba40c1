#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <regex>
#include <string>

#include "tests/program_runner.hpp"
#include "tests/pty_session.hpp"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr const char* kProgram = PI_MONTECARLO_PATH;

const std::string kHeader =
    "Obliczanie warto\x9c"
    "ci Pi metod\xb9 Wolfa.\r\n"
    "Wykonywana liczba pr\xf3"
    "b: 10000000\r\n"
    "Naci\x9cnij Enter, je\xbf"
    "eli obliczenia trwaj\xb9 i chcesz pozna\xe6 stan oblicze\xf1.\r\n"
    "Naci\x9cnij Escape, je\xbf"
    "eli chcesz zakonczyc obliczenia.\r\n"
    "\r\n";

// The final report of a whole run, its figures tied to the hit count it shows.
void ExpectFinalReport(const std::string& report) {
  static const std::regex shape(
      "Rezultaty ko\xf1"
      "cowe:\r\n"
      "Liczba trafie\xf1: ([0-9]+) \\([0-9]+\\.[0-9]{2}%\\)\r\n"
      "Wynik oblicze\xf1: pi = (3\\.14[0-9]{8})\r\n"
      "Dok\xb3"
      "adno\x9c\xe6: 0\\.0011[0-9]{6}\r\n"
      "B\xb3\xb9"
      "d oblicze\xf1: -?0\\.00[0-9]{8}\r\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(report, match, shape)) << report;
  const double hits = std::stod(match[1]);
  std::array<char, 32> estimate{};
  (void)std::snprintf(estimate.data(), estimate.size(), "%.10f", hits / 10'000'000 * 4);
  EXPECT_EQ(match[2], estimate.data());
}

std::string AfterHeader(const std::string& out) {
  EXPECT_THAT(out, StartsWith(kHeader));
  return out.substr(std::min(kHeader.size(), out.size()));
}

const char* const kReportAtFirstTrial =
    "Zosta\xb3o wykonane 1 \\( 0%\\) pr\xf3"
    "b\\.\r\n"
    "Wynik dotychczasowy: pi = [04]\\.0000000000\r\n"
    "\r\n";

TEST(MontecarloProgram, RunsToTheEndWithNoKeys) {
  const Finished run = RunWithNoKeys(kProgram);
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(run.err, "");
  ExpectFinalReport(AfterHeader(run.out));
}

TEST(MontecarloProgram, RunsToTheEndWithStandardInputClosed) {
  const Finished run = RunWithInput(kProgram, -1);
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out));
}

TEST(MontecarloProgram, EnterTypedAheadGivesAStatusReportAtTheFirstTrial) {
  const Finished run = RunWithKeys(kProgram, "\r");
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::string rest = AfterHeader(run.out);
  std::smatch report;
  ASSERT_TRUE(std::regex_search(rest, report, std::regex(std::string("^") + kReportAtFirstTrial))) << rest;
  ExpectFinalReport(report.suffix());
}

TEST(MontecarloProgram, KeysTypedTogetherAreAnsweredOnSuccessiveTrials) {
  // Up costs trials 1 and 2, a letter and Ctrl+C trials 3 and 4, then Enter
  // three times.
  const Finished run = RunWithKeys(kProgram, "\x1b[Aq\x03\r\r\r");
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::string rest = AfterHeader(run.out);
  const std::regex reports(
      "^Zosta\xb3o wykonane 5 \\( 0%\\) pr\xf3"
      "b\\.\r\nWynik dotychczasowy: pi = [0-9.]{12}\r\n\r\n"
      "Zosta\xb3o wykonane 6 \\( 0%\\) pr\xf3"
      "b\\.\r\nWynik dotychczasowy: pi = [0-9.]{12}\r\n\r\n"
      "Zosta\xb3o wykonane 7 \\( 0%\\) pr\xf3"
      "b\\.\r\nWynik dotychczasowy: pi = [0-9.]{12}\r\n\r\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(rest, match, reports)) << rest;
  ExpectFinalReport(match.suffix());
}

TEST(MontecarloProgram, EscapeStopsWithASummaryAndNoFinalReport) {
  // Escape at the end of the input is Escape, not the start of a sequence.
  const Finished run = RunWithKeys(kProgram, "\x1b");
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_TRUE(std::regex_match(AfterHeader(run.out), std::regex("Obliczenia zakonczono po wykonaniu  0% prob\r\n"
                                                                "Wynik dotychczasowy: pi = [04]\\.0000000000\r\n")))
      << run.out;
}

// Nothing follows the ESC, but the input stays open: the ESC is Escape once
// the window for the rest of a sequence has passed.
TEST(MontecarloProgram, EscapeWithNothingAfterItIsEscapeAfterTheWindow) {
  std::array<int, 2> in{};
  ASSERT_EQ(pipe2(in.data(), O_CLOEXEC), 0);
  ASSERT_EQ(write(in[1], "\x1b", 1), 1);
  const Finished run = RunWithInput(kProgram, in[0]);
  close(in[0]);
  close(in[1]);
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_TRUE(std::regex_match(AfterHeader(run.out), std::regex("Obliczenia zakonczono po wykonaniu  0% prob\r\n"
                                                                "Wynik dotychczasowy: pi = [04]\\.0000000000\r\n")))
      << run.out;
}

TEST(MontecarloProgram, ReadsKeysFromARegularFile) {
  std::string path = "/tmp/pi_keysXXXXXX";
  const int file = mkstemp(path.data());
  ASSERT_GE(file, 0);
  unlink(path.c_str());
  ASSERT_EQ(write(file, "\r\x1b", 2), 2);
  lseek(file, 0, SEEK_SET);
  const Finished run = RunWithInput(kProgram, file);
  close(file);
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_TRUE(std::regex_match(AfterHeader(run.out), std::regex(std::string(kReportAtFirstTrial) +
                                                                "Obliczenia zakonczono po wykonaniu  0% prob\r\n"
                                                                "Wynik dotychczasowy: pi = [0-9.]{12}\r\n")))
      << run.out;
}

class MontecarloOnTerminal : public testing::Test {
 protected:
  void ExpectInputRestored() {
    const PtySession::InputState after = pty.Input();
    EXPECT_TRUE(SameSettings(after.settings, before.settings));
    EXPECT_EQ(after.flags, before.flags);
    EXPECT_EQ(after.owner, before.owner);
  }

  PtySession pty;
  PtySession::InputState before = pty.Input();
};

TEST_F(MontecarloOnTerminal, WholeRunLeavesTheTerminalAsItWas) {
  pty.Start(kProgram);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out));
  ExpectInputRestored();
}

TEST_F(MontecarloOnTerminal, EnterInKeyModeArrivesAsThirteen) {
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Type("\r");
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::string rest = AfterHeader(run.out);
  std::smatch report;
  ASSERT_TRUE(std::regex_search(rest, report, std::regex(std::string("^") + kReportAtFirstTrial))) << rest;
  ExpectFinalReport(report.suffix());
  ExpectInputRestored();
}

TEST_F(MontecarloOnTerminal, EscapeTypedBeforeTheRunIsKeptAndStopsIt) {
  pty.Type("\x1b");
  pty.Start(kProgram);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_THAT(run.out, HasSubstr("Obliczenia zakonczono po wykonaniu  0% prob\r\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("Rezultaty")));
  ExpectInputRestored();
}

TEST_F(MontecarloOnTerminal, CtrlCIsAnOrdinaryKey) {
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Type("\x03\x1a\x1c");
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out));
  ExpectInputRestored();
}

class MontecarloEndedBySignal : public MontecarloOnTerminal, public testing::WithParamInterface<int> {};

// The program is held at its first line, in key mode, when the signal comes.
TEST_P(MontecarloEndedBySignal, GivesTheTerminalBackAndEndsByThatSignal) {
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Signal(GetParam());
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, KilledBy(GetParam()));
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, MontecarloEndedBySignal,
                         testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT),
                         [](const testing::TestParamInfo<int>& case_info) { return sigabbrev_np(case_info.param); });

class MontecarloStopped : public MontecarloOnTerminal, public testing::WithParamInterface<int> {};

// A stop (asked for, or forced), a shell resetting the terminal meanwhile,
// an Escape typed while stopped, then a continue: the run still sees it.
TEST_P(MontecarloStopped, TakesTheTerminalAgainAndSeesKeysTypedMeanwhile) {
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Signal(GetParam());
  pty.WaitForStop();
  if (GetParam() == SIGTSTP) {
    const PtySession::InputState stopped = pty.Input();
    EXPECT_TRUE(SameSettings(stopped.settings, before.settings));
    EXPECT_EQ(stopped.flags, before.flags);
  }
  pty.SetSettings(before.settings);
  pty.Type("\x1b");
  pty.Signal(SIGCONT);
  pty.WaitForKeyMode();
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_THAT(run.out, HasSubstr("Obliczenia zakonczono po wykonaniu  0% prob\r\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("Rezultaty")));
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, MontecarloStopped, testing::Values(SIGTSTP, SIGSTOP),
                         [](const testing::TestParamInfo<int>& case_info) { return sigabbrev_np(case_info.param); });

// Held in the middle of a status report, past its first look at the keys:
// only a fresh look after the continue can find the Escape typed while it
// was stopped.
TEST_F(MontecarloOnTerminal, LooksForKeysAgainAfterAStopInTheRun) {
  // Without CR-to-LF translation an Enter typed ahead stays 13; without echo
  // no output drains on the terminal, which can raise a notice of its own.
  before.settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
  before.settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  pty.SetSettings(before.settings);
  pty.Type("\r");
  FullPipe out(kHeader.size());
  pty.Start(kProgram, out.write_end);
  WaitUntilBlocked(pty.pid(), out, kHeader.size());
  pty.Signal(SIGTSTP);
  pty.WaitForStop();
  pty.Type("\x1b");
  pty.Signal(SIGCONT);
  const std::string output = out.DrainAfterFiller();
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_TRUE(std::regex_match(AfterHeader(output), std::regex(std::string(kReportAtFirstTrial) +
                                                               "Obliczenia zakonczono po wykonaniu  0% prob\r\n"
                                                               "Wynik dotychczasowy: pi = [0-9.]{12}\r\n")))
      << output;
  ExpectInputRestored();
}

}  // namespace
