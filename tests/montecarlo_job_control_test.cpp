// pi_montecarlo under a shell's job control and a parent's signal settings:
// stops as the shell sees them, a continue from the background, signals the
// parent left blocked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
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

constexpr const char* kMontecarloPath = PI_MONTECARLO_PATH;
// The program runs on the terminal in the C locale: base letters.
constexpr Letters kShown = Letters::kBase;

std::string SignalAbbreviation(int signal) { return sigabbrev_np(signal); }

class MontecarloUnderAShell : public testing::Test {
 protected:
  void ExpectInputRestored() {
    const PtySession::InputState after = pty.Input();
    EXPECT_TRUE(SameSettings(after.settings, before.settings));
    EXPECT_EQ(after.flags, before.flags);
    EXPECT_EQ(after.owner.type, before.owner.type);
    EXPECT_EQ(after.owner.pid, before.owner.pid);
  }

  PtySession pty;
  PtySession::InputState before = pty.Input();
};

class MontecarloStoppedUnderAShell : public MontecarloUnderAShell, public testing::WithParamInterface<int> {
 protected:
  // Starts the program as the shell's foreground job, its output held, and
  // stops it by the signal of the case once it is in key mode.
  void StopInKeyModeWithItsFirstLineHeld() {
    pty.BlockOutput();
    pty.HoldAtTheNextStop();
    pty.StartInForeground(kMontecarloPath);
    pty.WaitForKeyMode();
    pty.Signal(GetParam());
    pty.WaitForJobStop();
  }
};

// The shell stand-in ends with 200 + the signal that stopped its job, killed
// then: the terminal stays as the stop left it.
TEST_P(MontecarloStoppedUnderAShell, IsSeenStoppedByThatSignalWithTheTerminalGivenBack) {
  pty.BlockOutput();
  pty.StartInForeground(kMontecarloPath);
  pty.WaitForKeyMode();
  pty.Signal(GetParam());
  EXPECT_EQ(pty.Finish().status, ExitedWith(200 + GetParam()));
  ExpectInputRestored();
}

// Stopped, the shell resetting the terminal and an Escape typed meanwhile,
// then `fg`: the program takes the terminal again and sees the Escape.
TEST_P(MontecarloStoppedUnderAShell, TakesTheTerminalAgainAtFgAndSeesKeysTypedMeanwhile) {
  StopInKeyModeWithItsFirstLineHeld();
  const PtySession::InputState stopped = pty.Input();
  EXPECT_TRUE(SameSettings(stopped.settings, before.settings));
  EXPECT_EQ(stopped.flags, before.flags);
  pty.SetSettings(before.settings);
  pty.Type("\x1b");
  pty.BringToForeground();
  pty.WaitForKeyMode();
  // Held in its first line again, it cannot have read the Escape yet; in key
  // mode the terminal counts it as waiting once it has come.
  pty.WaitForInputWaiting(1);
  pty.WaitForNotices();
  const Finished run = pty.Finish();
  ExpectStoppedByEscapeAtTheStart(run);
  ExpectInputRestored();
}

// Stopped while its first line waits on the held output, the shell resetting
// the terminal, then `fg`: the terminal is in key mode again before that
// write returns, so keys typed then are neither echoed nor lost.
TEST_P(MontecarloStoppedUnderAShell, KeysTypedAfterFgWhileTheOutputIsHeldAreNeitherEchoedNorLost) {
  StopInKeyModeWithItsFirstLineHeld();
  pty.SetSettings(before.settings);
  pty.BringToForeground();
  pty.WaitForJobRunning();
  // Waiting in that write again: the continue has been acted on.
  WaitUntilBlockedInAWrite(pty.pid());
  ASSERT_EQ(pty.Input().settings.c_lflag & (ICANON | ECHO), 0U) << "the terminal echoes keys typed now";
  pty.Type("x\x1b");
  pty.WaitForInputWaiting(2);
  const Finished run = pty.Finish();
  ExpectStoppedByEscapeAtTheStart(run);
  EXPECT_THAT(run.out, Not(HasSubstr("x")));
  ExpectInputRestored();
}

// Stopped, brought back with `fg`, and stopped again: the handler that gave
// the terminal back at the first stop is there for the second too.
TEST_P(MontecarloStoppedUnderAShell, GivesTheTerminalBackAtEachStop) {
  pty.BlockOutput();
  pty.StartInForeground(kMontecarloPath);
  for (int stop = 1; stop <= 2; ++stop) {
    pty.WaitForKeyMode();
    pty.HoldAtTheNextStop();
    pty.Signal(GetParam());
    pty.WaitForJobStop();
    const PtySession::InputState stopped = pty.Input();
    EXPECT_TRUE(SameSettings(stopped.settings, before.settings)) << "stop " << stop;
    EXPECT_EQ(stopped.flags, before.flags) << "stop " << stop;
    pty.BringToForeground();
  }
  pty.WaitForKeyMode();
  pty.Type("\x1b");
  pty.WaitForInputWaiting(1);
  pty.WaitForNotices();
  const Finished run = pty.Finish();
  ExpectStoppedByEscapeAtTheStart(run);
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, MontecarloStoppedUnderAShell, testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const testing::TestParamInfo<int>& case_info) {
                           return SignalAbbreviation(case_info.param);
                         });

// Held at the first step of its way out, continued by `fg`, then Ctrl+Z
// (SIGTSTP): the terminal and the flags are back before it stops, and it
// stops by that signal.
TEST_F(MontecarloUnderAShell, StoppedOnTheWayOutGivesTheTerminalBackFirst) {
  pty.HoldAtTheNextStop();
  pty.StartInForeground(PI_MONTECARLO_HELD_ON_THE_WAY_OUT_PATH);
  pty.WaitForJobStop();
  pty.BringToForeground();
  pty.WaitForJobRunning();
  pty.Signal(SIGTSTP);
  // The byte the held program waits for.
  pty.Type("x");
  EXPECT_EQ(pty.Finish().status, ExitedWith(200 + SIGTSTP));
  ExpectInputRestored();
}

// With no shell to continue it (a process group the kernel calls orphaned),
// a stop signal does not stop it: it gives the terminal back, takes it
// again and runs on, reading keys.
TEST_F(MontecarloUnderAShell, StopSignalWithNoShellToContinueItLetsItRunOn) {
  pty.BlockOutput();
  pty.Start(kMontecarloPath);
  pty.WaitForKeyMode();
  pty.Signal(SIGTSTP);
  pty.Type("\x1b");
  pty.WaitForInputWaiting(1);
  const Finished run = pty.Finish();
  ExpectStoppedByEscapeAtTheStart(run);
  ExpectInputRestored();
}

class MontecarloReadFromTheBackground : public MontecarloUnderAShell, public testing::WithParamInterface<bool> {};

// Stopped between finding keys readable and reading them, continued in the
// background (`bg`), where it reads, then brought to the foreground (`fg`),
// with SIGTTIN at its default or ignored: the read from the background is
// no end of input, and keys typed after `fg` are answered.
TEST_P(MontecarloReadFromTheBackground, KeepsTheKeysForTheForeground) {
  const bool ttin_ignored = GetParam();
  pty.HoldOutput(true);
  pty.BackgroundAtTheNextStop();
  pty.StartInForeground(PI_MONTECARLO_STOPPED_BEFORE_READING_PATH, ttin_ignored ? Launch("C", {SIGTTIN}) : Launch("C"));
  pty.WaitForKeyMode();
  // A key waiting at the first key test: the read that stops.
  pty.Type("x");
  pty.WaitForInputWaiting(1);
  pty.HoldOutput(false);
  // In the background past its read, waiting for the foreground; or ended.
  const pid_t pid = pty.pid();
  WaitUntil(
      [pid] {
        const char state = ProcessState(pid);
        return (state == 'S' && TerminalForeground(pid) != pid) || state == 'Z' || state == '?';
      },
      "the program never read from the background");
  pty.BringToForeground();
  pty.Type("\r");
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::string rest = AfterHeader(run.out, kShown);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(rest, match, std::regex(In(kShown, "^Zosta\xb3o wykonane [0-9]+ ")))) << rest;
}

INSTANTIATE_TEST_SUITE_P(Ttin, MontecarloReadFromTheBackground, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& case_info) {
                           return case_info.param ? std::string("Ignored") : std::string("Default");
                         });

struct BlockedSignals {
  const char* name;
  std::vector<int> signals;
};

void PrintTo(const BlockedSignals& c, std::ostream* out) { *out << c.name; }

std::vector<int> EveryBlockableSignal() {
  std::vector<int> signals;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal != SIGKILL && signal != SIGSTOP) {
      signals.push_back(signal);
    }
  }
  return signals;
}

// A pattern for a status report at trial `trial`, anywhere in the run.
std::string ReportAnywhereAt(int trial) {
  return In(kShown, "Zosta\xb3o wykonane " + std::to_string(trial) +
                        " \\( *[0-9]+%\\) pr\xf3"
                        "b\\.\r\nWynik dotychczasowy: pi = [0-9.]{12}\r\n\r\n");
}

// The signals `pid` blocks, as /proc shows them.
sigset_t BlockedBy(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  unsigned long long mask = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigBlk:", 0) == 0) {
      mask = std::stoull(line.substr(7), nullptr, 16);
    }
  }
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int signal = 1; signal <= 64; ++signal) {
    if ((mask >> (signal - 1) & 1U) != 0) {
      sigaddset(&blocked, signal);
    }
  }
  return blocked;
}

class MontecarloStartedWithSignalsBlocked : public testing::TestWithParam<BlockedSignals> {};

// Held at its first line, in key mode: the signals its keyboard stands on
// come through (the input notice, the stops and the continue, those that end
// it after giving the terminal back); the others stay as they were.
TEST_P(MontecarloStartedWithSignalsBlocked, LetsTheKeyboardsSignalsThrough) {
  if (UnderEmulator()) {
    GTEST_SKIP() << "/proc shows the signal mask of qemu-user, not of the program it runs";
  }
  PtySession pty;
  pty.BlockOutput();
  pty.Start(kMontecarloPath, -1, Launch("C").Blocking(GetParam().signals));
  pty.WaitForKeyMode();
  // Past the steps of its start that hold the stops and the continue a moment.
  WaitUntilBlockedInAWrite(pty.pid());
  const sigset_t blocked = BlockedBy(pty.pid());
  for (const int signal : {SIGIO, SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGRTMIN}) {
    EXPECT_EQ(sigismember(&blocked, signal), 0) << SignalAbbreviation(signal);
  }
  for (const int signal : GetParam().signals) {
    if (signal == SIGINT || signal == SIGCHLD || signal == SIGWINCH || signal == SIGURG) {
      EXPECT_EQ(sigismember(&blocked, signal), 1) << SignalAbbreviation(signal);
    }
  }
  EXPECT_EQ(pty.Finish().status, ExitedWith(0));
}

// Stopped in its run, an Enter typed and a continue (which the continue's
// handler must see through): its report waits on the held output. A second
// Enter typed then is answered at the next trial.
TEST_P(MontecarloStartedWithSignalsBlocked, AnswersEnterTypedDuringTheRun) {
  constexpr int kRuns = 10;
  int runs = 0;
  for (int attempt = 0; attempt < 300 && runs < kRuns; ++attempt) {
    PtySession session;
    session.Start(kMontecarloPath, -1, Launch("C").Blocking(GetParam().signals).AtTheLowestPriority());
    session.WaitForOutput(kHeader.size());
    session.HoldOutput(true);
    if (!session.StopInItsOwnCode()) {
      continue;
    }
    session.Type("\r");
    session.WaitForInputWaiting(1);
    session.Signal(SIGCONT);
    // Caught past the run: on its way out, with every line written, it ends;
    // or, past its last key test, it waits in its final report with the
    // Enter unread. In the run only the Enter's report writes, once read.
    if (!WaitUntilBlockedInAWriteOrEnded(session.pid()) || session.InputWaiting() != 0) {
      continue;
    }
    session.Type("\r");
    session.WaitForInputWaiting(1);
    session.HoldOutput(false);
    const Finished run = session.Finish();
    const std::string rest = AfterHeader(run.out, kShown);
    EXPECT_EQ(run.status, ExitedWith(0));
    std::smatch first;
    ASSERT_TRUE(std::regex_search(rest, first, std::regex(In(kShown, "^Zosta\xb3o wykonane ([0-9]+) ")))) << rest;
    const int trial = std::stoi(first[1]);
    constexpr int kLastTrial = 10'000'000;
    if (trial == kLastTrial) {
      // Read at the last trial's key test: no trial is left for the second.
      continue;
    }
    ++runs;
    std::string reports = "^";
    reports += ReportAnywhereAt(trial);
    reports += ReportAnywhereAt(trial + 1);
    reports += "Rezultaty";
    EXPECT_TRUE(std::regex_search(rest, std::regex(reports))) << rest;
  }
  EXPECT_EQ(runs, kRuns) << "the program was too seldom caught in its run";
}

INSTANTIATE_TEST_SUITE_P(Signals, MontecarloStartedWithSignalsBlocked,
                         testing::Values(BlockedSignals{"Sigio", {SIGIO}},
                                         BlockedSignals{"EveryBlockable", EveryBlockableSignal()}),
                         [](const testing::TestParamInfo<BlockedSignals>& case_info) { return case_info.param.name; });

// A break blocked by the parent stays blocked, as an ignored one stays
// ignored: kill -INT does not end the run.
TEST_F(MontecarloUnderAShell, BreakBlockedWhenStartedStaysBlocked) {
  pty.BlockOutput();
  pty.Start(kMontecarloPath, -1, Launch("C").Blocking({SIGINT}));
  pty.WaitForKeyMode();
  pty.Signal(SIGINT);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out, kShown), kShown);
  ExpectInputRestored();
}

}  // namespace
