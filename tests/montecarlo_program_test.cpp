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
#include <vector>

#include "tests/montecarlo_output.hpp"
#include "tests/program_runner.hpp"
#include "tests/pty_session.hpp"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr const char* kProgram = PI_MONTECARLO_PATH;

std::string SignalName(int signal) {
  if (signal >= SIGRTMIN) {
    std::string name = "RTMIN_";
    name += std::to_string(signal - SIGRTMIN);
    return name;
  }
  return sigabbrev_np(signal);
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

struct TypedAhead {
  const char* name;
  std::string keys;
  std::vector<int> report_trials;
};

void PrintTo(const TypedAhead& c, std::ostream* out) { *out << c.name; }

class MontecarloKeysInAPipe : public testing::TestWithParam<TypedAhead> {};

// Each key costs a trial; an Enter among them gives a report at its trial.
TEST_P(MontecarloKeysInAPipe, GiveReportsAtTheirTrialsAndRunToTheEnd) {
  const Finished run = RunWithKeys(kProgram, GetParam().keys);
  EXPECT_EQ(run.status, ExitedWith(0));
  std::string reports = "^";
  for (const int trial : GetParam().report_trials) {
    reports += ReportAt(trial);
  }
  const std::string rest = AfterHeader(run.out);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(rest, match, std::regex(reports))) << rest;
  ExpectFinalReport(match.suffix());
}

INSTANTIATE_TEST_SUITE_P(Keys, MontecarloKeysInAPipe,
                         testing::Values(TypedAhead{"LineFeed", "\n", {1}}, TypedAhead{"CrLfTwice", "\r\n\r\n", {1, 2}},
                                         // Alt+x and Alt+Enter are extended keys, two trials each.
                                         TypedAhead{"AltXThenEnter", "\x1bx\r", {3}},
                                         TypedAhead{"AltEnterThenEnter", "\x1b\r\r", {3}},
                                         TypedAhead{"AltUpThenEnter", "\x1b\x1b[A\n", {3}}),
                         [](const testing::TestParamInfo<TypedAhead>& case_info) { return case_info.param.name; });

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

struct InputKind {
  const char* name;
  int (*open)();
};

void PrintTo(const InputKind& c, std::ostream* out) { *out << c.name; }

class MontecarloBreakInTheRun : public testing::TestWithParam<InputKind> {};

// Held by a stop in its run, right after its header, the program gets the
// break key: it acts at the next key test, with no final report, whatever
// standard input is.
TEST_P(MontecarloBreakInTheRun, EndsAtOnceWithCaretC) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    FullPipe out(kHeader.size());
    const int in = GetParam().open();
    const pid_t pid = Spawn(kProgram, in, out.write_end, STDERR_FILENO);
    if (in >= 0) {
      close(in);
    }
    WaitUntilWritten(out, kHeader.size());
    if (!StopInItsOwnCode(pid)) {
      // Caught in a system call: perhaps the final report. Try again.
      kill(pid, SIGKILL);
      WaitFor(pid);
      continue;
    }
    ASSERT_EQ(kill(pid, SIGINT), 0);
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    EXPECT_EQ(out.DrainAfterFiller(), kHeader + "^C\r\n");
    EXPECT_EQ(WaitFor(pid), ExitedWith(255));
    return;
  }
  FAIL() << "the program was never caught in its run";
}

int OpenNull() { return open("/dev/null", O_RDONLY | O_CLOEXEC); }
int NoInput() { return -1; }
// A pipe that stays open with nothing in it: its writing end leaks on purpose
// for the length of the test program.
int OpenEmptyPipe() {
  std::array<int, 2> ends{};
  return pipe2(ends.data(), O_CLOEXEC) == 0 ? ends[0] : -1;
}
int OpenEmptyFile() {
  std::string path = "/tmp/pi_keysXXXXXX";
  const int file = mkstemp(path.data());
  unlink(path.c_str());
  return file;
}

INSTANTIATE_TEST_SUITE_P(Inputs, MontecarloBreakInTheRun,
                         testing::Values(InputKind{"DevNull", OpenNull}, InputKind{"Closed", NoInput},
                                         InputKind{"EmptyPipe", OpenEmptyPipe}, InputKind{"EmptyFile", OpenEmptyFile}),
                         [](const testing::TestParamInfo<InputKind>& case_info) { return case_info.param.name; });

class MontecarloOnTerminal : public testing::Test {
 protected:
  // The program runs on the terminal in the C locale, whose set has no
  // Polish letters.
  static constexpr Letters kShown = Letters::kBase;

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
  ExpectFinalReport(AfterHeader(run.out, kShown), kShown);
  ExpectInputRestored();
}

TEST_F(MontecarloOnTerminal, EnterInKeyModeArrivesAsThirteen) {
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Type("\r");
  pty.WaitForInputWaiting(1);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::string rest = AfterHeader(run.out, kShown);
  std::smatch report;
  ASSERT_TRUE(std::regex_search(rest, report, std::regex(std::string("^") + In(kShown, kReportAtFirstTrial)))) << rest;
  ExpectFinalReport(report.suffix(), kShown);
  ExpectInputRestored();
}

TEST_F(MontecarloOnTerminal, EscapeTypedBeforeTheRunIsKeptAndStopsIt) {
  pty.Type("\x1b");
  // Not a whole line yet, so not counted as waiting; the echo shows it came.
  pty.WaitForEcho("^[");
  pty.Start(kProgram);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_THAT(run.out, HasSubstr("Obliczenia zakonczono po wykonaniu  0% prob\r\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("Rezultaty")));
  ExpectInputRestored();
}

// Keys typed while the shell starts the program pass a cooked terminal,
// which turns Enter into LF.
TEST_F(MontecarloOnTerminal, EnterTypedAheadIntoACookedTerminalGivesReports) {
  ASSERT_NE(before.settings.c_iflag & ICRNL, 0U);
  pty.Type("\r\r\r");
  pty.WaitForInputWaiting(3);
  pty.Start(kProgram);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  // The terminal echoed the three Enters before the program started.
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.out, match,
                                std::regex(In(kShown, kHeader) + ReportAt(1, false, kShown) +
                                           ReportAt(2, false, kShown) + ReportAt(3, false, kShown))))
      << run.out;
  ExpectFinalReport(match.suffix(), kShown);
  ExpectInputRestored();
}

TEST_F(MontecarloOnTerminal, AltKeyTypedInKeyModeDoesNotStopTheRun) {
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Type(
      "\x1b"
      "a\r");
  pty.WaitForInputWaiting(3);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::string rest = AfterHeader(run.out, kShown);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(rest, match, std::regex(ReportAt(3, true, kShown)))) << rest;
  ExpectFinalReport(match.suffix(), kShown);
  ExpectInputRestored();
}

// A letter typed on a UTF-8 terminal is one key, however many its bytes: ą,
// then Alt+ą (two codes), then Enter, answered at the fourth trial.
TEST_F(MontecarloOnTerminal, LetterTypedOnAUtf8TerminalIsOneKey) {
  if (!CanShowUtf8()) {
    GTEST_SKIP() << "this C library has no converter to UTF-8 (a cross build's, under qemu)";
  }
  pty.BlockOutput();
  pty.Start(kProgram, -1, Launch("C.UTF-8"));
  pty.WaitForKeyMode();
  pty.Type("\xc4\x85\x1b\xc4\x85\r");
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  std::smatch report;
  ASSERT_TRUE(std::regex_search(run.out, report, std::regex("wykonane ([0-9]+) "))) << run.out;
  EXPECT_EQ(report[1], "4");
  ExpectInputRestored();
}

// The break key in the run, the terminal in key mode on standard input.
TEST_F(MontecarloOnTerminal, BreakInTheRunEndsItAndGivesTheTerminalBack) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    FullPipe out(kHeader.size());
    PtySession session;
    session.Start(kProgram, out.write_end);
    WaitUntilWritten(out, kHeader.size());
    if (!StopInItsOwnCode(session.pid())) {
      continue;
    }
    session.Signal(SIGINT);
    session.Signal(SIGCONT);
    EXPECT_EQ(out.DrainAfterFiller(), kHeader + "^C\r\n");
    EXPECT_EQ(session.Finish().status, ExitedWith(255));
    EXPECT_TRUE(SameSettings(session.Input().settings, before.settings));
    return;
  }
  FAIL() << "the program was never caught in its run";
}

// A background job has no keyboard: it leaves the terminal alone and runs to
// its end, its output going to the terminal.
TEST_F(MontecarloOnTerminal, InTheBackgroundRunsToTheEndAndLeavesTheTerminalAlone) {
  pty.StartInBackground(kProgram);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out, kShown), kShown);
  ExpectInputRestored();
}

// Held at its first line in the background, then brought to the foreground:
// it takes the terminal then, and reads the keys typed there.
TEST_F(MontecarloOnTerminal, BroughtToTheForegroundTakesTheTerminal) {
  pty.BlockOutput();
  pty.StartInBackground(kProgram);
  WaitUntilCaught(pty.pid(), SIGIO);
  EXPECT_TRUE(SameSettings(pty.Input().settings, before.settings));
  pty.BringToForeground();
  pty.WaitForKeyMode();
  pty.Type("\x1b");
  pty.WaitForInputWaiting(1);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_THAT(run.out, HasSubstr("Obliczenia zakonczono po wykonaniu  0% prob\r\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("Rezultaty")));
  ExpectInputRestored();
}

class MontecarloBackgroundEndedBySignal : public MontecarloOnTerminal, public testing::WithParamInterface<int> {};

// Held at its first line in the background, with a continue sent first when
// asked: the signal ends it, and nothing stops it on the way.
TEST_P(MontecarloBackgroundEndedBySignal, EndsAtOnce) {
  pty.BlockOutput();
  pty.StartInBackground(kProgram);
  WaitUntilCaught(pty.pid(), SIGIO);
  if (GetParam() == SIGCONT) {
    pty.Signal(SIGCONT);
  }
  pty.Signal(SIGTERM);
  EXPECT_EQ(pty.Finish().status, ExitedWith(128 + SIGTERM));
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, MontecarloBackgroundEndedBySignal, testing::Values(SIGTERM, SIGCONT),
                         [](const testing::TestParamInfo<int>& case_info) {
                           return case_info.param == SIGCONT ? std::string("AfterAContinue") : std::string("AtOnce");
                         });

struct LocaleCase {
  const char* name;
  const char* locale;
  std::string title;
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class MontecarloShownByLocale : public MontecarloOnTerminal, public testing::WithParamInterface<LocaleCase> {};

// On a terminal the letters come in the locale's set, where it has them;
// where it has not, as their base letters.
TEST_P(MontecarloShownByLocale, WritesTheTitleInTheTerminalsSet) {
  if (std::string(GetParam().locale) != "C" && std::string(GetParam().locale) != "POSIX" && !CanShowUtf8()) {
    GTEST_SKIP() << "this C library has no converter to UTF-8 (a cross build's, under qemu)";
  }
  pty.Start(kProgram, -1, Launch(GetParam().locale));
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_THAT(run.out, StartsWith(GetParam().title));
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Locales, MontecarloShownByLocale,
                         testing::Values(LocaleCase{"Utf8", "C.UTF-8",
                                                    "Obliczanie warto\xc5\x9b"
                                                    "ci Pi metod\xc4\x85 Wolfa.\r\n"},
                                         LocaleCase{"C", "C", "Obliczanie wartosci Pi metoda Wolfa.\r\n"},
                                         LocaleCase{"Posix", "POSIX", "Obliczanie wartosci Pi metoda Wolfa.\r\n"}),
                         [](const testing::TestParamInfo<LocaleCase>& case_info) { return case_info.param.name; });

TEST(MontecarloProgram, PipeGetsWindows1250InAUtf8Locale) {
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const Finished run = RunWithInput(kProgram, null, Launch("C.UTF-8"));
  close(null);
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out));
}

TEST_F(MontecarloOnTerminal, CtrlCIsAnOrdinaryKey) {
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Type("\x03\x1a\x1c");
  pty.WaitForInputWaiting(3);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out, kShown), kShown);
  ExpectInputRestored();
}

class MontecarloEndedBySignal : public MontecarloOnTerminal, public testing::WithParamInterface<int> {};

// The program is held at its first line, in key mode, when the signal comes.
TEST_P(MontecarloEndedBySignal, GivesTheTerminalBackAndEndsByThatSignal) {
  if (GetParam() == SIGRTMAX && UnderEmulator()) {
    GTEST_SKIP() << "qemu-user keeps the last real-time signal for itself and cannot hand it on";
  }
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Signal(GetParam());
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, KilledBy(GetParam()));
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, MontecarloEndedBySignal,
                         testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGUSR1,
                                         SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR, SIGSYS,
                                         SIGTRAP, SIGSTKFLT, SIGRTMIN, SIGRTMAX),
                         [](const testing::TestParamInfo<int>& case_info) { return SignalName(case_info.param); });

class MontecarloStopped : public MontecarloOnTerminal, public testing::WithParamInterface<int> {};

// A stop (asked for, or forced), a shell resetting the terminal meanwhile,
// an Escape typed while stopped, then a continue: the run still sees it.
TEST_P(MontecarloStopped, TakesTheTerminalAgainAndSeesKeysTypedMeanwhile) {
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Signal(GetParam());
  pty.WaitForStop();
  if (GetParam() != SIGSTOP) {
    const PtySession::InputState stopped = pty.Input();
    EXPECT_TRUE(SameSettings(stopped.settings, before.settings));
    EXPECT_EQ(stopped.flags, before.flags);
  }
  pty.SetSettings(before.settings);
  pty.Type("\x1b");
  pty.Signal(SIGCONT);
  pty.WaitForKeyMode();
  // Held in its first line again, it cannot have read the Escape yet; in key
  // mode the terminal counts it as waiting once it has come.
  pty.WaitForInputWaiting(1);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_THAT(run.out, HasSubstr("Obliczenia zakonczono po wykonaniu  0% prob\r\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("Rezultaty")));
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, MontecarloStopped, testing::Values(SIGTSTP, SIGTTIN, SIGTTOU, SIGSTOP),
                         [](const testing::TestParamInfo<int>& case_info) { return SignalName(case_info.param); });

// Stopped in the middle of a status report, and continued: the report goes
// on where it was, and an Escape typed meanwhile stops the run after it.
TEST_F(MontecarloOnTerminal, StopInAStatusReportFinishesItAndSeesKeysTypedMeanwhile) {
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

// Stopped in its own code, in the run, past the key test that cleared the
// first notice: an Escape typed while stopped raises no notice of its own, so
// the continue must look again.
TEST_F(MontecarloOnTerminal, LooksForKeysAgainAfterAContinueInTheRun) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    FullPipe out(kHeader.size());
    PtySession session;
    session.Start(kProgram, out.write_end);
    WaitUntilWritten(out, kHeader.size());
    if (!StopInItsOwnCode(session.pid())) {
      continue;
    }
    // The shell takes the terminal back while the job is stopped.
    session.SetSettings(before.settings);
    session.Type("\x1b");
    session.Signal(SIGCONT);
    const std::string output = out.DrainAfterFiller();
    EXPECT_EQ(session.Finish().status, ExitedWith(0));
    EXPECT_TRUE(std::regex_match(AfterHeader(output), std::regex("Obliczenia zakonczono po wykonaniu +[0-9]+% prob\r\n"
                                                                 "Wynik dotychczasowy: pi = [0-9.]{12}\r\n")))
        << output;
    return;
  }
  FAIL() << "the program was never caught in its run";
}

TEST_F(MontecarloOnTerminal, KeyModeKeepsTheBreakAndReadsOneByteAtATime) {
  // A terminal BREAK is the break key, as `stty sane` leaves it.
  before.settings.c_iflag |= BRKINT;
  pty.SetSettings(before.settings);
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  termios expected = before.settings;
  expected.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  expected.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  expected.c_cc[VMIN] = 1;
  expected.c_cc[VTIME] = 0;
  const termios during = pty.Input().settings;
  EXPECT_NE(during.c_iflag & BRKINT, 0U);
  EXPECT_EQ(during.c_cc[VMIN], 1);
  EXPECT_EQ(during.c_cc[VTIME], 0);
  EXPECT_TRUE(SameSettings(during, expected));
  EXPECT_EQ(pty.Finish().status, ExitedWith(0));
  ExpectInputRestored();
}

// Keys typed while the program was held in a write must not reach the
// shell after the break.
TEST_F(MontecarloOnTerminal, BreakDropsTheKeysWaiting) {
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Type("abc");
  pty.WaitForInputWaiting(3);
  pty.Signal(SIGINT);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(255));
  EXPECT_EQ(run.out, In(kShown, kHeader.substr(0, kHeader.find('\n') + 1)) + "^C\r\n");
  EXPECT_EQ(pty.InputWaiting(), 0);
  ExpectInputRestored();
}

// Under nohup SIGHUP is ignored, and stays so.
TEST_F(MontecarloOnTerminal, SignalIgnoredAtTheStartStaysIgnored) {
  pty.BlockOutput();
  pty.Start(kProgram, -1, Launch("C", {SIGHUP}));
  pty.WaitForKeyMode();
  pty.Signal(SIGHUP);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out, kShown), kShown);
  ExpectInputRestored();
}

// The terminal hung up under the program: the run ends, but the terminal
// cannot be given back, and the program says so and fails.
TEST_F(MontecarloOnTerminal, TerminalThatCannotBeGivenBackFailsTheRun) {
  FullPipe out;
  std::array<int, 2> err{};
  ASSERT_EQ(pipe2(err.data(), O_CLOEXEC), 0);
  const pid_t pid = Spawn(kProgram, pty.slave(), out.write_end, err[1]);
  close(err[1]);
  pty.WaitForKeyMode();
  WaitUntilBlocked(pid, out, 0);
  pty.HangUp();
  const std::string output = out.DrainAfterFiller();
  const std::string message = ReadAll(err[0]);
  close(err[0]);
  EXPECT_EQ(WaitFor(pid), ExitedWith(EIO));
  EXPECT_EQ(message, "pi_montecarlo: cannot restore the terminal settings: Input/output error\n");
  ExpectFinalReport(AfterHeader(output));
}

// Standard input made non-blocking and shared with another reader: a read
// that finds nothing (EAGAIN) must not end the keyboard.
TEST(MontecarloProgram, ReadThatFindsNothingKeepsTheKeyboard) {
  const Finished run = RunWithKeys(PI_MONTECARLO_READ_FAILS_ONCE_PATH, "\x1b");
  EXPECT_EQ(run.status, ExitedWith(0));
  // The read that found nothing cost the first trial: the Escape is read at
  // the second, with 0, 1 or 2 hits.
  EXPECT_TRUE(std::regex_match(AfterHeader(run.out), std::regex("Obliczenia zakonczono po wykonaniu  0% prob\r\n"
                                                                "Wynik dotychczasowy: pi = [024]\\.0000000000\r\n")))
      << run.out;
}

}  // namespace
