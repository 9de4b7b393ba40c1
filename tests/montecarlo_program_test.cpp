#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/montecarlo_output.hpp"
#include "tests/program_runner.hpp"
#include "tests/pty_session.hpp"

namespace {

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

// A stop "in its own code" may also land past the run's last key test, as
// the final report is made: a test that needs the run then tries again.
bool CaughtPastTheRun(const std::string& out) { return out.find("Rezultaty ko") != std::string::npos; }

// Makes `attempt` until it says it caught the program in its run, at most
// 300 times: a stop may land in a system call, after the program has ended,
// or past the run (CaughtPastTheRun), and each of those is tried again. The
// attempts start it at the lowest priority, so that under load the stop
// comes before its short run has ended. Under qemu-user a stop right after
// the header can land in the system calls the program makes before its run,
// and 50 attempts, 36 ms each, have all landed there.
void UntilCaughtInTheRun(const std::function<bool()>& attempt) {
  for (int tries = 0; tries < 300; ++tries) {
    if (attempt()) {
      return;
    }
  }
  FAIL() << "the program was never caught in its run";
}

struct TypedAhead {
  const char* name;
  std::string keys;
  std::vector<int> report_trials;
};

void PrintTo(const TypedAhead& c, std::ostream* out) { *out << c.name; }

// A whole run with a status report at each of `report_trials` and nothing else.
void ExpectReportsAt(const Finished& run, const std::vector<int>& report_trials, Letters letters = Letters::kStored) {
  EXPECT_EQ(run.status, ExitedWith(0));
  std::string reports = "^";
  for (const int trial : report_trials) {
    reports += ReportAt(trial, false, letters);
  }
  const std::string rest = AfterHeader(run.out, letters);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(rest, match, std::regex(reports))) << rest;
  ExpectFinalReport(match.suffix(), letters);
}

class MontecarloKeysInAPipe : public testing::TestWithParam<TypedAhead> {};

// Each key costs a trial; an Enter among them gives a report at its trial.
TEST_P(MontecarloKeysInAPipe, GiveReportsAtTheirTrialsAndRunToTheEnd) {
  ExpectReportsAt(RunWithKeys(kProgram, GetParam().keys), GetParam().report_trials);
}

INSTANTIATE_TEST_SUITE_P(Keys, MontecarloKeysInAPipe,
                         testing::Values(TypedAhead{"Enter", "\r", {1}}, TypedAhead{"LineFeed", "\n", {1}},
                                         TypedAhead{"CrLfTwice", "\r\n\r\n", {1, 2}},
                                         // Up costs trials 1 and 2, a letter and Ctrl+C trials 3 and 4,
                                         // then Enter three times.
                                         TypedAhead{"KeysThenEnterThreeTimes", "\x1b[Aq\x03\r\r\r", {5, 6, 7}},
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

struct HeldEscape {
  const char* name;
  std::string keys;
  const char* estimate;  // the summary's estimate, as a pattern
};

void PrintTo(const HeldEscape& c, std::ostream* out) { *out << c.name; }

class MontecarloEscapeLast : public testing::TestWithParam<HeldEscape> {};

// Nothing follows the last ESC, but the input stays open: the ESC is Escape
// once the window for the rest of a sequence has passed.
TEST_P(MontecarloEscapeLast, IsEscapeAfterTheWindow) {
  std::array<int, 2> in{};
  ASSERT_EQ(pipe2(in.data(), O_CLOEXEC), 0);
  const std::string& keys = GetParam().keys;
  ASSERT_EQ(write(in[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  const Finished run = RunWithInput(kProgram, in[0]);
  close(in[0]);
  close(in[1]);
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_TRUE(
      std::regex_match(AfterHeader(run.out), std::regex(std::string("Obliczenia zakonczono po wykonaniu  0% prob\r\n"
                                                                    "Wynik dotychczasowy: pi = ") +
                                                        GetParam().estimate + "\r\n")))
      << run.out;
}

INSTANTIATE_TEST_SUITE_P(Keys, MontecarloEscapeLast,
                         testing::Values(HeldEscape{"Alone", "\x1b", "[04]\\.0000000000"},
                                         // The second ESC cuts the sequence short (two codes, two trials).
                                         HeldEscape{"AfterACutShortSequence", "\x1b[\x1b", "[0-9.]{12}"}),
                         [](const testing::TestParamInfo<HeldEscape>& case_info) { return case_info.param.name; });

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
  UntilCaughtInTheRun([] {
    std::array<int, 2> out{};
    Check(pipe2(out.data(), O_CLOEXEC) == 0, "pipe");
    const int in = GetParam().open();
    const pid_t pid = Spawn(kProgram, in, out[1], STDERR_FILENO, Launch().AtTheLowestPriority());
    if (in >= 0) {
      close(in);
    }
    close(out[1]);
    WaitUntil(
        [&out] {
          int waiting = 0;
          return ioctl(out[0], FIONREAD, &waiting) == 0 && static_cast<std::size_t>(waiting) >= kHeader.size();
        },
        "the program never wrote its header");
    if (!StopInItsOwnCode(pid)) {
      kill(pid, SIGKILL);
      WaitFor(pid);
      close(out[0]);
      return false;
    }
    EXPECT_EQ(kill(pid, SIGINT), 0);
    EXPECT_EQ(kill(pid, SIGCONT), 0);
    const std::string output = ReadAll(out[0]);
    close(out[0]);
    const ExitStatus status = WaitFor(pid);
    if (CaughtPastTheRun(output)) {
      return false;
    }
    EXPECT_EQ(output, kHeader + "^C\r\n");
    EXPECT_EQ(status, ExitedWith(255));
    return true;
  });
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

// A read of a directory fails (EISDIR): that ends the input as its end does.
int OpenDirectory() { return open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

class MontecarloWithNoKeys : public testing::TestWithParam<InputKind> {};

TEST_P(MontecarloWithNoKeys, RunsToTheEnd) {
  const int in = GetParam().open();
  const Finished run = RunWithInput(kProgram, in);
  if (in >= 0) {
    close(in);
  }
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(run.err, "");
  ExpectFinalReport(AfterHeader(run.out));
}

INSTANTIATE_TEST_SUITE_P(Inputs, MontecarloWithNoKeys,
                         testing::Values(InputKind{"DevNull", OpenNull}, InputKind{"Closed", NoInput},
                                         InputKind{"Directory", OpenDirectory}),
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
    EXPECT_EQ(after.owner.type, before.owner.type);
    EXPECT_EQ(after.owner.pid, before.owner.pid);
  }

  // Starts the program on `session` and stops it in its own code after its
  // header, in its run, with the terminal's output held; false when it was
  // caught elsewhere (in a system call, or past its end).
  static bool CaughtInTheRun(PtySession& session) {
    session.Start(kProgram, -1, Launch().AtTheLowestPriority());
    session.WaitForOutput(kHeader.size());
    session.HoldOutput(true);
    return session.StopInItsOwnCode();
  }

  // Types `keys` ahead, then runs the program on the terminal in the C.UTF-8
  // locale with its output in a file, as `pi_montecarlo > out.txt`: the
  // file's bytes.
  std::string RunWithOutputInAFile(const std::string& keys) {
    pty.Type(keys);
    pty.WaitForInputWaiting(static_cast<int>(keys.size()));
    const int file = OpenEmptyFile();
    Check(file >= 0, "making a file for the output");
    pty.Start(kProgram, file, Launch("C.UTF-8"));
    EXPECT_EQ(pty.Finish().status, ExitedWith(0));
    lseek(file, 0, SEEK_SET);
    std::string out = ReadAll(file);
    close(file);
    return out;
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

class MontecarloTypedInKeyMode : public MontecarloOnTerminal, public testing::WithParamInterface<TypedAhead> {};

// Typed while the program is held at its first line, read together at the
// first key test. The LF of a CR LF gives no code, and nothing waits for a
// byte after it.
TEST_P(MontecarloTypedInKeyMode, GiveReportsAtTheirTrialsAndRunToTheEnd) {
  // A user's terminal may map what is typed (stty inlcr igncr): key mode
  // takes the keys as they are typed all the same.
  before.settings.c_iflag |= INLCR | IGNCR;
  pty.SetSettings(before.settings);
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Type(GetParam().keys);
  pty.WaitForInputWaiting(static_cast<int>(GetParam().keys.size()));
  ExpectReportsAt(pty.Finish(), GetParam().report_trials, kShown);
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Keys, MontecarloTypedInKeyMode,
                         testing::Values(TypedAhead{"Cr", "\r", {1}}, TypedAhead{"CrLf", "\r\n", {1}},
                                         TypedAhead{"CrCrLf", "\r\r\n", {1, 2}},
                                         // Alt+a, an extended key that does not stop the run.
                                         TypedAhead{"AltLetterThenCr",
                                                    "\x1b"
                                                    "a\r",
                                                    {3}},
                                         // Keys, not signals: Ctrl+C, Ctrl+Z, Ctrl+\.
                                         TypedAhead{"CtrlCCtrlZCtrlBackslash", "\x03\x1a\x1c", {}},
                                         // Keys, not flow control.
                                         TypedAhead{"CtrlSCtrlQThenCr", "\x13\x11\r", {3}},
                                         TypedAhead{"LetterCrLf", "x\r\n", {2}},
                                         // Alt+Enter, an extended key, then the LF of its CR.
                                         TypedAhead{"AltEnterLf", "\x1b\r\n", {}}),
                         [](const testing::TestParamInfo<TypedAhead>& case_info) { return case_info.param.name; });

TEST_F(MontecarloOnTerminal, EscapeTypedBeforeTheRunIsKeptAndStopsIt) {
  pty.Type("\x1b");
  // Not a whole line yet, so not counted as waiting; the echo shows it came.
  pty.WaitForEcho("^[");
  pty.Start(kProgram);
  const Finished run = pty.Finish();
  ExpectStoppedByEscapeAtTheStart(run);
  ExpectInputRestored();
}

// Keys typed while the shell starts the program pass a cooked terminal,
// which turns Enter into LF.
class MontecarloTypedAheadIntoACookedTerminal : public MontecarloOnTerminal,
                                                public testing::WithParamInterface<TypedAhead> {};

TEST_P(MontecarloTypedAheadIntoACookedTerminal, GiveReportsAtTheirTrials) {
  ASSERT_NE(before.settings.c_iflag & ICRNL, 0U);
  pty.Type(GetParam().keys);
  pty.WaitForInputWaiting(static_cast<int>(GetParam().keys.size()));
  pty.Start(kProgram);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  // The terminal echoed the keys before the program started.
  std::string reports = In(kShown, kHeader);
  for (const int trial : GetParam().report_trials) {
    reports += ReportAt(trial, false, kShown);
  }
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.out, match, std::regex(reports))) << run.out;
  ExpectFinalReport(match.suffix(), kShown);
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Keys, MontecarloTypedAheadIntoACookedTerminal,
                         testing::Values(TypedAhead{"ThreeEnters", "\r\r\r", {1, 2, 3}},
                                         // Alt+Enter (ESC CR) arrives as ESC LF: still Alt+Enter,
                                         // two codes, not Escape and Enter.
                                         TypedAhead{"AltEnterThenEnter", "\x1b\r\r", {3}}),
                         [](const testing::TestParamInfo<TypedAhead>& case_info) { return case_info.param.name; });

// The trial of the one status report in `out`, 0 for none.
int TrialOfTheReport(const std::string& out) {
  std::smatch report;
  if (!std::regex_search(out, report, std::regex("wykonane ([0-9]+) "))) {
    return 0;
  }
  EXPECT_EQ(report.suffix().str().find("wykonane"), std::string::npos) << out;
  return std::stoi(report[1]);
}

// A letter typed on a UTF-8 terminal is one key, however many its bytes: ą,
// then Alt+ą (two codes), then Enter, answered at the fourth trial; every
// bit of its bytes is kept, though the user's terminal strips the eighth
// (stty istrip).
TEST_F(MontecarloOnTerminal, LetterTypedOnAUtf8TerminalIsOneKey) {
  if (!CanShowUtf8()) {
    GTEST_SKIP() << "this system has no C.UTF-8 locale";
  }
  before.settings.c_iflag |= ISTRIP;
  pty.SetSettings(before.settings);
  pty.BlockOutput();
  pty.Start(kProgram, -1, Launch("C.UTF-8"));
  pty.WaitForKeyMode();
  pty.Type("\xc4\x85\x1b\xc4\x85\r");
  pty.WaitForInputWaiting(6);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(TrialOfTheReport(run.out), 4) << run.out;
  ExpectInputRestored();
}

// Standard input sets the keys' character set, not standard output: ą
// typed on a UTF-8 terminal is one key with the output in a file, so the
// Enter after it is answered at the second trial.
TEST_F(MontecarloOnTerminal, LetterTypedOnAUtf8TerminalIsOneKeyWithTheOutputInAFile) {
  if (!CanShowUtf8()) {
    GTEST_SKIP() << "this system has no C.UTF-8 locale";
  }
  const std::string out = RunWithOutputInAFile("\xc4\x85\r");
  EXPECT_EQ(TrialOfTheReport(out), 2) << out;
  ExpectInputRestored();
}

// The same bytes piped in are two keys, read as Windows-1250, though the
// output goes to a UTF-8 terminal: the Enter is answered at the third trial.
TEST_F(MontecarloOnTerminal, BytesPipedInAreOneKeyEachWithTheOutputOnAUtf8Terminal) {
  if (!CanShowUtf8()) {
    GTEST_SKIP() << "this system has no C.UTF-8 locale";
  }
  std::array<int, 2> in{};
  ASSERT_EQ(pipe2(in.data(), O_CLOEXEC), 0);
  ASSERT_EQ(write(in[1], "\xc4\x85\r", 3), 3);
  close(in[1]);
  pty.Start(kProgram, -1, Launch("C.UTF-8"), in[0]);
  close(in[0]);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(TrialOfTheReport(run.out), 3) << run.out;
  ExpectInputRestored();
}

// The break key in the run, the terminal in key mode on standard input.
TEST_F(MontecarloOnTerminal, BreakInTheRunEndsItAndGivesTheTerminalBack) {
  UntilCaughtInTheRun([this] {
    PtySession session;
    if (!CaughtInTheRun(session)) {
      return false;
    }
    session.Signal(SIGINT);
    session.Signal(SIGCONT);
    session.HoldOutput(false);
    const Finished run = session.Finish();
    if (CaughtPastTheRun(run.out)) {
      return false;
    }
    EXPECT_EQ(run.status, ExitedWith(255));
    EXPECT_EQ(run.out, In(kShown, kHeader) + "^C\r\n");
    EXPECT_TRUE(SameSettings(session.Input().settings, before.settings));
    return true;
  });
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

// The terminal's flags and the owner of its notices belong to its open file,
// shared with whoever has the terminal now: a run in the background, which
// never took it, leaves them as they are at its end. Here the foreground
// changed both meanwhile (a flag of no effect on a terminal stands in for
// the notices a foreground program asks for).
TEST_F(MontecarloOnTerminal, InTheBackgroundLeavesTheTerminalsFlagsAndOwnerToTheForeground) {
  pty.BlockOutput();
  pty.StartInBackground(kProgram);
  WaitUntilCaught(pty.pid(), SIGIO);
  const f_owner_ex foreground{F_OWNER_PID, getpid()};
  ASSERT_EQ(fcntl(pty.slave(), F_SETOWN_EX, &foreground), 0);
  ASSERT_EQ(fcntl(pty.slave(), F_SETFL, before.flags | O_APPEND), 0);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  const PtySession::InputState after = pty.Input();
  EXPECT_EQ(after.flags, before.flags | O_APPEND);
  EXPECT_EQ(after.owner.type, foreground.type);
  EXPECT_EQ(after.owner.pid, foreground.pid);
}

// How a shell brings a background job to the foreground.
struct Foreground {
  const char* name;
  void (PtySession::*bring)() const;
};

void PrintTo(const Foreground& c, std::ostream* out) { *out << c.name; }

class MontecarloBroughtToTheForeground : public MontecarloOnTerminal, public testing::WithParamInterface<Foreground> {};

// Held at its first line in the background, then brought to the foreground:
// it takes the terminal then, and reads the keys typed there.
TEST_P(MontecarloBroughtToTheForeground, TakesTheTerminal) {
  pty.BlockOutput();
  pty.StartInBackground(kProgram);
  WaitUntilCaught(pty.pid(), SIGIO);
  EXPECT_TRUE(SameSettings(pty.Input().settings, before.settings));
  (pty.*GetParam().bring)();
  pty.WaitForKeyMode();
  pty.Type("\x1b");
  pty.WaitForInputWaiting(1);
  const Finished run = pty.Finish();
  ExpectStoppedByEscapeAtTheStart(run);
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Shells, MontecarloBroughtToTheForeground,
                         testing::Values(Foreground{"Continued", &PtySession::BringToForeground},
                                         Foreground{"WhileItRuns", &PtySession::GiveTheTerminal}),
                         [](const testing::TestParamInfo<Foreground>& case_info) { return case_info.param.name; });

class MontecarloInTheBackground : public MontecarloOnTerminal {
 protected:
  // Starts the program as a background job held at its first line, with a
  // line typed for the foreground waiting on the terminal.
  void StartWithALineWaiting() {
    before.settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    pty.SetSettings(before.settings);
    pty.Type("x\r");
    pty.WaitForInputWaiting(2);
    pty.BlockOutput();
    pty.StartInBackground(kProgram);
    // Waiting in its first line: its handlers are in place.
    WaitUntilBlockedInAWrite(pty.pid());
  }
};

// A continue in the background looks for keys, but a read there would stop
// the job: the line is left to the foreground.
TEST_F(MontecarloInTheBackground, ContinuedReadsNoKeys) {
  StartWithALineWaiting();
  pty.Signal(SIGCONT);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out, kShown), kShown);
  EXPECT_EQ(pty.InputWaiting(), 2);
  ExpectInputRestored();
}

// The break key ends a background job at once; it drops no keys of the
// foreground's, which a flush from the background would try, and be stopped.
TEST_F(MontecarloInTheBackground, BreakEndsItAndLeavesTheKeysWaiting) {
  StartWithALineWaiting();
  pty.Signal(SIGINT);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(255));
  EXPECT_EQ(run.out, In(kShown, kHeader.substr(0, kHeader.find('\n') + 1)) + "^C\r\n");
  EXPECT_EQ(pty.InputWaiting(), 2);
  ExpectInputRestored();
}

// In the foreground, stopped with kill -STOP (no handler runs), then the
// shell takes the terminal back, sets its own modes and continues the job in
// the background: the terminal is the shell's, and is left as the shell set
// it.
TEST_F(MontecarloOnTerminal, ContinuedInTheBackgroundLeavesTheShellsSettings) {
  pty.BlockOutput();
  pty.StartInBackground(kProgram);
  WaitUntilCaught(pty.pid(), SIGIO);
  pty.BringToForeground();
  pty.WaitForKeyMode();
  pty.BackgroundAtTheNextStop();
  pty.Signal(SIGSTOP);
  termios shell = before.settings;
  shell.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  pty.SetSettings(shell);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out, kShown), kShown);
  EXPECT_TRUE(SameSettings(pty.Input().settings, shell));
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

class MontecarloEndedBySignal : public MontecarloOnTerminal, public testing::WithParamInterface<int> {};

// The program is held at its first line, in key mode, when the signal comes.
TEST_P(MontecarloEndedBySignal, GivesTheTerminalBackAndEndsByThatSignal) {
  if (GetParam() == SIGRTMAX && UnderEmulator()) {
    GTEST_SKIP() << "qemu-user keeps the last real-time signal for itself and cannot hand it on";
  }
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  // qemu-user (7.2) ends a program by SIGSEGV, its handler never run, when
  // one of these, sent by another process, waits while the program holds
  // signals back (as it does as it takes the terminal) and is then let
  // through: there the signal comes once the program waits in its write.
  if (UnderEmulator() && (GetParam() == SIGSEGV || GetParam() == SIGBUS || GetParam() == SIGFPE ||
                          GetParam() == SIGILL || GetParam() == SIGTRAP)) {
    WaitUntilBlockedInAWrite(pty.pid());
  }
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

// A forced stop (kill -STOP, no handler runs), a shell resetting the
// terminal meanwhile, an Escape typed while stopped, then a continue: the run
// still sees it. (Stops asked for, under a shell: the job control tests.)
TEST_F(MontecarloOnTerminal, ForcedStopTakesTheTerminalAgainAndSeesKeysTypedMeanwhile) {
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  pty.Signal(SIGSTOP);
  pty.WaitForStop();
  pty.SetSettings(before.settings);
  pty.Type("\x1b");
  pty.Signal(SIGCONT);
  pty.WaitForKeyMode();
  // Held in its first line again, it cannot have read the Escape yet; in key
  // mode the terminal counts it as waiting once it has come.
  pty.WaitForInputWaiting(1);
  // Keys typed later must raise a notice too.
  pty.WaitForNotices();
  const Finished run = pty.Finish();
  ExpectStoppedByEscapeAtTheStart(run);
  ExpectInputRestored();
}

struct StoppedInTheRun {
  const char* name;
  const char* path;  // a copy of the program that stops itself in its run
  std::string typed_ahead;
  std::string typed_while_stopped;
  std::string output;  // what follows the header, as a pattern
  bool runs_to_the_end;
};

void PrintTo(const StoppedInTheRun& c, std::ostream* out) { *out << c.name; }

class MontecarloStoppedInTheRun : public MontecarloOnTerminal, public testing::WithParamInterface<StoppedInTheRun> {};

// Stopped (Ctrl+Z) in the middle of the run, as a shell's foreground job, a
// key typed while the shell holds the terminal, then `fg`. The stop gave the
// terminal back and with it the input notices, so that key raised none: the
// continue must look for keys again, and the key is answered at the next
// trial. Stopped after a key test that found
// nothing, no notice is left up to find it otherwise; stopped halfway
// through a status report, the report goes on where it was.
TEST_P(MontecarloStoppedInTheRun, AnswersAKeyTypedMeanwhile) {
  // Without echo, keys typed while the terminal is given back leave no
  // output of their own; in the shell's non-canonical mode the terminal
  // counts them as waiting once they have come.
  before.settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
  pty.SetSettings(before.settings);
  pty.Type(GetParam().typed_ahead);
  pty.WaitForInputWaiting(static_cast<int>(GetParam().typed_ahead.size()));
  pty.HoldAtTheNextStop();
  pty.StartInForeground(GetParam().path);
  pty.WaitForJobStop();
  const PtySession::InputState stopped = pty.Input();
  EXPECT_TRUE(SameSettings(stopped.settings, before.settings));
  EXPECT_EQ(stopped.flags, before.flags);
  pty.Type(GetParam().typed_while_stopped);
  pty.WaitForInputWaiting(static_cast<int>(GetParam().typed_while_stopped.size()));
  pty.BringToForeground();
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::string rest = AfterHeader(run.out, kShown);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(rest, match, std::regex("^" + GetParam().output))) << rest;
  if (GetParam().runs_to_the_end) {
    ExpectFinalReport(match.suffix(), kShown);
  } else {
    EXPECT_EQ(match.suffix(), "");
  }
  ExpectInputRestored();
}

const std::string kSummaryAtTheSecondTrial =
    "Obliczenia zakonczono po wykonaniu  0% prob\r\n"
    "Wynik dotychczasowy: pi = [0-9.]{12}\r\n";

INSTANTIATE_TEST_SUITE_P(
    Stops, MontecarloStoppedInTheRun,
    testing::Values(StoppedInTheRun{"AfterAKeyTest", PI_MONTECARLO_STOPPED_AFTER_A_KEY_TEST_PATH, "", "\r",
                                    ReportAt(2, false, Letters::kBase), true},
                    // The Enter typed ahead gives the report at the first trial.
                    StoppedInTheRun{"InAStatusReport", PI_MONTECARLO_STOPPED_IN_A_STATUS_REPORT_PATH, "\r", "\r",
                                    ReportAt(1, false, Letters::kBase) + ReportAt(2, false, Letters::kBase), true},
                    StoppedInTheRun{"InAStatusReportThenEscape", PI_MONTECARLO_STOPPED_IN_A_STATUS_REPORT_PATH, "\r",
                                    "\x1b", ReportAt(1, false, Letters::kBase) + kSummaryAtTheSecondTrial, false}),
    [](const testing::TestParamInfo<StoppedInTheRun>& case_info) { return case_info.param.name; });

// Stopped with SIGSTOP in its own code, in the run: no handler runs, so the
// input notices stay asked for, and the shell takes the terminal back
// meanwhile. An Escape typed then is still read after the continue. (A stop
// that gives the notices back is MontecarloStoppedInTheRun's.)
TEST_F(MontecarloOnTerminal, LooksForKeysAgainAfterAContinueInTheRun) {
  // Without echo, the Escape typed into the shell's terminal leaves no
  // output of its own; in the shell's non-canonical mode the terminal
  // counts it as waiting once it has come.
  before.settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
  UntilCaughtInTheRun([this] {
    PtySession session;
    session.SetSettings(before.settings);
    if (!CaughtInTheRun(session)) {
      return false;
    }
    // The shell takes the terminal back while the job is stopped.
    session.SetSettings(before.settings);
    session.Type("\x1b");
    session.WaitForInputWaiting(1);
    session.Signal(SIGCONT);
    session.HoldOutput(false);
    const Finished run = session.Finish();
    if (CaughtPastTheRun(run.out)) {
      return false;
    }
    EXPECT_EQ(run.status, ExitedWith(0));
    EXPECT_TRUE(
        std::regex_match(AfterHeader(run.out, kShown), std::regex("Obliczenia zakonczono po wykonaniu +[0-9]+% prob\r\n"
                                                                  "Wynik dotychczasowy: pi = [0-9.]{12}\r\n")))
        << run.out;
    return true;
  });
}

// Key mode changes only how keys come in: a terminal BREAK is still the
// break key (BRKINT, as `stty sane` leaves it), a read returns as soon as
// one byte is there, and the output and line settings and the other control
// characters stay as the user had them. How each key then comes (no line
// editing, no echo, no signals, no flow control, CR as it is, every bit of
// a byte) is for the rows of MontecarloTypedInKeyMode and the tests of
// letters typed on a UTF-8 terminal.
TEST_F(MontecarloOnTerminal, KeyModeKeepsTheBreakAndTheOutputSettings) {
  before.settings.c_iflag |= BRKINT;
  pty.SetSettings(before.settings);
  pty.BlockOutput();
  pty.Start(kProgram);
  pty.WaitForKeyMode();
  const termios during = pty.Input().settings;
  EXPECT_NE(during.c_iflag & BRKINT, 0U);
  EXPECT_EQ(during.c_cc[VMIN], 1);
  EXPECT_EQ(during.c_cc[VTIME], 0);
  EXPECT_EQ(during.c_oflag, before.settings.c_oflag);
  EXPECT_EQ(during.c_cflag, before.settings.c_cflag);
  for (std::size_t i = 0; i < NCCS; ++i) {
    if (i != VMIN && i != VTIME) {
      EXPECT_EQ(during.c_cc[i], before.settings.c_cc[i]) << "control character " << i;
    }
  }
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

class MontecarloIgnoringSignal : public MontecarloOnTerminal, public testing::WithParamInterface<int> {};

// Under nohup SIGHUP is ignored, and stays so; so does SIGINT where a shell
// ignores it (`trap '' INT`, a background job of sh).
TEST_P(MontecarloIgnoringSignal, KeepsItIgnored) {
  pty.BlockOutput();
  pty.Start(kProgram, -1, Launch("C", {GetParam()}));
  pty.WaitForKeyMode();
  pty.Signal(GetParam());
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out, kShown), kShown);
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, MontecarloIgnoringSignal, testing::Values(SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& case_info) { return SignalName(case_info.param); });

struct PipelineOutput {
  const char* name;
  int (*make)(std::array<int, 2>& ends);  // reading end first, as pipe2 gives them
};

void PrintTo(const PipelineOutput& c, std::ostream* out) { *out << c.name; }

int MakePipe(std::array<int, 2>& ends) { return pipe2(ends.data(), O_CLOEXEC); }
int MakeSocket(std::array<int, 2>& ends) { return socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()); }

class MontecarloOutputDownAPipeline : public MontecarloOnTerminal,
                                      public testing::WithParamInterface<PipelineOutput> {};

// A pager after the program in a pipeline saves the terminal's settings when
// it starts and puts them back when it quits. The program leaves the
// terminal, and the keys typed there, to the pipeline, whether the shell
// joins them with a pipe or a socket.
TEST_P(MontecarloOutputDownAPipeline, LeavesTheTerminalAndItsKeysAlone) {
  pty.Type("\x1b\r");
  pty.WaitForInputWaiting(2);
  std::array<int, 2> pager{};
  ASSERT_EQ(GetParam().make(pager), 0);
  pty.Start(kProgram, pager[1], Launch("C.UTF-8"));
  close(pager[1]);
  // The pager starts once the header has come, the program's keyboard set up.
  std::string out;
  std::array<char, 4096> chunk{};
  for (ssize_t count = 1; out.size() < kHeader.size() && count > 0;) {
    count = read(pager[0], chunk.data(), chunk.size());
    out.append(chunk.data(), static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
  }
  const termios found = pty.Input().settings;
  out += ReadAll(pager[0]);
  close(pager[0]);
  pty.SetSettings(found);
  EXPECT_EQ(pty.Finish().status, ExitedWith(0));
  EXPECT_TRUE(SameSettings(found, before.settings));
  // Windows-1250 down the pipeline, whatever the locale; the Escape not read.
  ExpectFinalReport(AfterHeader(out));
  EXPECT_EQ(pty.InputWaiting(), 2);
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Outputs, MontecarloOutputDownAPipeline,
                         testing::Values(PipelineOutput{"Pipe", MakePipe}, PipelineOutput{"Socket", MakeSocket}),
                         [](const testing::TestParamInfo<PipelineOutput>& case_info) { return case_info.param.name; });

// `pi_montecarlo > out.txt`: the keys still come from the terminal, and the
// file gets Windows-1250 bytes whatever the locale.
TEST_F(MontecarloOnTerminal, WithOutputInAFileReadsTheKeys) {
  // Enter, then Escape and Ctrl+A (ESC and Enter would be Alt+Enter): four
  // bytes in two lines, as the cooked terminal passes them on.
  const std::string out = RunWithOutputInAFile("\r\x1b\x01\r");
  EXPECT_TRUE(std::regex_match(
      AfterHeader(out), std::regex(std::string(kReportAtFirstTrial) + "Obliczenia zakonczono po wykonaniu  0% prob\r\n"
                                                                      "Wynik dotychczasowy: pi = [0-9.]{12}\r\n")))
      << out;
  ExpectInputRestored();
}

// A parent left the terminal non-blocking (standard input and output share
// its open file) and the terminal reads slowly: each write waits for room.
// A copy of the program stops itself when its first line finds none.
TEST_F(MontecarloOnTerminal, NonBlockingTerminalThatReadsSlowlyGetsEveryLine) {
  ASSERT_EQ(fcntl(pty.slave(), F_SETFL, before.flags | O_NONBLOCK), 0);
  before = pty.Input();
  pty.BlockOutput();
  pty.Start(PI_MONTECARLO_STOPPED_AT_A_FULL_OUTPUT_PATH);
  pty.WaitForStop();
  pty.Signal(SIGCONT);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out, kShown), kShown);
  ExpectInputRestored();
}

struct Owner {
  const char* name;
  decltype(f_owner_ex::type) type;
  pid_t (*id)();
};

void PrintTo(const Owner& c, std::ostream* out) { *out << c.name; }

class MontecarloNoticesOwnedBefore : public MontecarloOnTerminal, public testing::WithParamInterface<Owner> {};

// Whoever had standard input's notices before, a process, a process group
// or a thread, has them again after the run.
TEST_P(MontecarloNoticesOwnedBefore, GoBackToTheirOwner) {
  const f_owner_ex owner{GetParam().type, GetParam().id()};
  ASSERT_EQ(fcntl(pty.slave(), F_SETOWN_EX, &owner), 0);
  before = pty.Input();
  pty.Start(kProgram);
  EXPECT_EQ(pty.Finish().status, ExitedWith(0));
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Owners, MontecarloNoticesOwnedBefore,
                         testing::Values(Owner{"Process", F_OWNER_PID, getpid}, Owner{"Group", F_OWNER_PGRP, getpgrp},
                                         Owner{"Thread", F_OWNER_TID, gettid}),
                         [](const testing::TestParamInfo<Owner>& case_info) { return case_info.param.name; });

TEST_F(MontecarloOnTerminal, KeyModeThatCannotBeEnteredFailsTheRun) {
  pty.Start(PI_MONTECARLO_KEY_MODE_FAILS_PATH);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(EIO));
  EXPECT_EQ(run.out, "pi_montecarlo: cannot put the terminal into key mode: Input/output error\n");
  ExpectInputRestored();
}

// Stopped just as its terminal went into key mode, before it had checked the
// change, then continued in the background while the shell has the terminal
// as it wants it: the program leaves it so, and runs to its end.
TEST_F(MontecarloOnTerminal, StoppedAsItTakesTheTerminalAndSentToTheBackgroundRunsOn) {
  termios shell = before.settings;
  shell.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  // Asked first: the stop comes at once.
  pty.BackgroundAtTheNextStop(shell);
  pty.StartInForeground(PI_MONTECARLO_STOPPED_TAKING_KEY_MODE_PATH);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out, kShown), kShown);
  EXPECT_TRUE(SameSettings(pty.Input().settings, shell));
}

// Stopped (Ctrl+Z) just as it goes into key mode, before the change is made,
// then continued in the background: the change is not made from there, and
// the terminal stays as the shell had it.
TEST_F(MontecarloOnTerminal, StoppedBeforeTakingTheTerminalAndSentToTheBackgroundLeavesIt) {
  pty.BackgroundAtTheNextStop();
  pty.StartInForeground(PI_MONTECARLO_STOPPED_BEFORE_KEY_MODE_PATH);
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out, kShown), kShown);
  ExpectInputRestored();
}

class MontecarloSignalledOnTheWayOut : public MontecarloOnTerminal, public testing::WithParamInterface<int> {};

// Held at the first step of its way out, the terminal still in key mode, the
// program gets a signal: it gives the terminal and the flags back before the
// signal ends it. (A stop there: the job control tests.)
TEST_P(MontecarloSignalledOnTheWayOut, GivesTheTerminalBackFirst) {
  pty.Start(PI_MONTECARLO_HELD_ON_THE_WAY_OUT_PATH);
  pty.WaitForStop();
  pty.Signal(SIGCONT);
  pty.Signal(GetParam());
  // The byte the held program waits for.
  pty.Type("x");
  EXPECT_EQ(pty.Finish().status, KilledBy(GetParam()));
  ExpectInputRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, MontecarloSignalledOnTheWayOut,
                         testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGRTMIN),
                         [](const testing::TestParamInfo<int>& case_info) { return SignalName(case_info.param); });

// The terminal hung up under the program, held on its way out: the run has
// ended, but the terminal cannot be given back, and the program says so and
// fails.
TEST_F(MontecarloOnTerminal, TerminalThatCannotBeGivenBackFailsTheRun) {
  const int out = OpenEmptyFile();
  ASSERT_GE(out, 0);
  std::array<int, 2> err{};
  ASSERT_EQ(pipe2(err.data(), O_CLOEXEC), 0);
  const pid_t pid = Spawn(PI_MONTECARLO_HELD_ON_THE_WAY_OUT_PATH, pty.slave(), out, err[1]);
  close(err[1]);
  WaitUntilStopped(pid);
  pty.HangUp();
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  const std::string message = ReadAll(err[0]);
  close(err[0]);
  EXPECT_EQ(WaitFor(pid), ExitedWith(EIO));
  EXPECT_EQ(message, "pi_montecarlo: cannot restore the terminal settings: Input/output error\n");
  lseek(out, 0, SEEK_SET);
  ExpectFinalReport(AfterHeader(ReadAll(out)));
  close(out);
}

// How many bytes the program has written into `file`.
std::size_t WrittenInto(int file) {
  struct stat written {};
  return fstat(file, &written) == 0 ? static_cast<std::size_t>(written.st_size) : 0;
}

// Its output in a file and SIGHUP ignored (nohup), the program is stopped in
// its run and its terminal hung up meanwhile: continued, it cannot tell
// whose foreground the terminal is, so it takes no keys from it and does not
// try to give it back, and ends its run as usual.
TEST(MontecarloProgram, TerminalHungUpWhileStoppedInTheRunLetsTheRunEnd) {
  UntilCaughtInTheRun([] {
    PtySession session;
    const int out = OpenEmptyFile();
    Check(out >= 0, "making a file for the output");
    session.Start(kProgram, out, Launch("C", {SIGHUP}).AtTheLowestPriority());
    WaitUntil([out] { return WrittenInto(out) >= kHeader.size(); }, "the program never wrote its header");
    // Anything past the header: caught past the run.
    if (!session.StopInItsOwnCode() || WrittenInto(out) != kHeader.size()) {
      close(out);
      return false;
    }
    session.HangUp();
    session.Signal(SIGCONT);
    const Finished run = session.Finish();
    lseek(out, 0, SEEK_SET);
    const std::string written = ReadAll(out);
    close(out);
    EXPECT_EQ(run.status, ExitedWith(0));
    ExpectFinalReport(AfterHeader(written));
    return true;
  });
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
